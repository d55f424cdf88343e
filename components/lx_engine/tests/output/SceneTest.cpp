#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/output/OldVersionStream.h"

#include "components/lx_engine/output/Scene.h"
#include "components/lx_engine/output/TaggableObject.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/StreamCodes.h"

#include <QtCore/QTemporaryDir>

#include <stdexcept>

namespace {

BitVector tagsWith(std::size_t width, std::initializer_list<std::size_t> bits)
{
    BitVector tags(width);
    for (const std::size_t bit : bits)
        tags.set(bit);
    return tags;
}

Scene someScene()
{
    Scene scene;
    scene.setTags(tagsWith(71, {0, 33, 70}));
    scene.setUserObjectId(UserObjectId(12, QStringLiteral("Lobby warm")));
    scene.setSceneSetting(7);
    scene.setLocation(SpaceLocation(4, QPointF(1.5, -2.25)));
    scene.setSceneReference(0x12345678);
    scene.setSceneFlag(false);
    return scene;
}

void expectSameFields(const Scene &actual, const Scene &expected)
{
    EXPECT_EQ(actual.tags(), expected.tags());
    EXPECT_EQ(actual.userObjectId(), expected.userObjectId());
    EXPECT_EQ(actual.sceneSetting(), expected.sceneSetting());
    EXPECT_EQ(actual.location(), expected.location());
    EXPECT_EQ(actual.sceneReference(), expected.sceneReference());
    EXPECT_EQ(actual.sceneFlag(), expected.sceneFlag());
}

// The fields between the two possible places of the tag set, as written by
// the current save and by every older one.
void writeMiddle(OutStream &out, const Scene &scene)
{
    out.beginElement(UserObjectId::kRecordTag, true);
    out << scene.userObjectId().number() << scene.userObjectId().name();
    out.endElement(UserObjectId::kRecordTag);
    out << scene.sceneSetting();
    out.beginElement(SpaceLocation::kRecordTag, true);
    out << quint32(scene.location().spaceId()) << scene.location().position();
    out.endElement(SpaceLocation::kRecordTag);
    out << quint32(scene.sceneReference()) << scene.sceneFlag();
}

} // namespace

TEST(Scene, FactoryDefaultsAndTheirStoredBytes)
{
    const auto made = Archive::makeObject(Scene::kTypeCode);
    const auto *scene = dynamic_cast<const Scene *>(made.get());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->typeId(), 446);
    EXPECT_EQ(Archive::typeNameOf(446), QStringLiteral("Scene"));
    EXPECT_EQ(Scene::kArrayId, 48);
    EXPECT_EQ(scene->tags().size(), 0u);
    EXPECT_EQ(scene->userObjectId().number(), 0u);
    EXPECT_TRUE(scene->userObjectId().name().isEmpty());
    EXPECT_EQ(scene->sceneSetting(), 255);
    EXPECT_EQ(scene->location().spaceId(), -1);
    EXPECT_EQ(scene->location().position(), QPointF(0, 0));
    EXPECT_EQ(scene->sceneReference(), -1);
    EXPECT_TRUE(scene->sceneFlag());

    const QByteArray expected = QByteArray::fromHex("01be"                // element 446
                                                    "0018 00000000"       // bitvector, no bits
                                                    "01b9 00000000"       // element 441, number 0
                                                    "ffffffff"            // name: null text
                                                    "ff"                  // sceneSetting
                                                    "01bd ffffffff"       // element 445, no space
                                                    "0000000000000000"    // x 0.0
                                                    "0000000000000000"    // y 0.0
                                                    "ffffffff"            // sceneReference -1
                                                    "01");                // sceneFlag
    EXPECT_EQ(ArchiveRoundTrip::store(*scene).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
}

TEST(Scene, RoundTripsBinaryTextAndClone)
{
    Scene scene = someScene();
    scene.setObjectId(5);

    const auto binary = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(scene));
    expectSameFields(dynamic_cast<const Scene &>(*binary), scene);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("scene.txt"));
    ArchiveRoundTrip::storeText(scene, path);
    const auto text = ArchiveRoundTrip::restoreText(path);
    expectSameFields(dynamic_cast<const Scene &>(*text), scene);

    const auto copy = scene.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    expectSameFields(dynamic_cast<const Scene &>(*copy), scene);
}

// The tag set sits at the end of the record below version 612 and at its
// start from 612 on; every other field is the same at every version.
TEST(Scene, OldFormsAtTheVersionGate)
{
    struct Row {
        quint16 version;
        bool tagsFirst;
    };
    const Row rows[] = {{1, false}, {611, false}, {612, true}, {780, true}};
    const Scene expected = someScene();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.version);
        const auto scene = OldVersionStream::loadAs<Scene>(row.version, [&](OutStream &out) {
            if (row.tagsFirst)
                out << expected.tags();
            writeMiddle(out, expected);
            if (!row.tagsFirst)
                out << expected.tags();
        });
        expectSameFields(*scene, expected);
        // Saved again, the tags come first whatever the version read.
        EXPECT_EQ(ArchiveRoundTrip::store(*scene), ArchiveRoundTrip::store(expected));
    }
}

// Damaged records fail the load (the database reports the file as damaged)
// rather than reading past the record or sizing memory from a count.
TEST(Scene, HostileInput)
{
    const auto load = [](const std::function<void(OutStream &)> &content) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream out(ArchiveRoundTrip::kMemoryVersion);
        out.setDevice(&buffer);
        out.beginElement(Scene::kTypeCode, true);
        content(out);
        out.endElement(Scene::kTypeCode);
        out.setDevice(nullptr);
        return ArchiveRoundTrip::restore(bytes);
    };
    const Scene scene = someScene();

    // A bit count far beyond the bytes that follow.
    EXPECT_THROW(load([&](OutStream &out) {
                     out.beginElement(StreamCode::BitVector, true);
                     out << quint32(0xFFFFFFFF) << quint8(1);
                     out.endElement(StreamCode::BitVector);
                 }),
                 std::exception);
    // The record cut off after the location.
    EXPECT_THROW(load([&](OutStream &out) {
                     out << scene.tags();
                     out.beginElement(UserObjectId::kRecordTag, true);
                     out << quint32(1) << QStringLiteral("x");
                     out.endElement(UserObjectId::kRecordTag);
                     out << quint8(1);
                 }),
                 std::exception);
    // Another element where the user object id belongs.
    EXPECT_THROW(load([&](OutStream &out) {
                     out << scene.tags();
                     out.beginElement(SpaceLocation::kRecordTag, true);
                     out << quint32(1) << QPointF();
                     out.endElement(SpaceLocation::kRecordTag);
                 }),
                 std::exception);
    // A stored name with line feeds is put on one line; 0xFFFFFFFF is no space.
    const auto loaded = load([&](OutStream &out) {
        out << BitVector();
        out.beginElement(UserObjectId::kRecordTag, true);
        out << quint32(3) << QStringLiteral("two\nlines");
        out.endElement(UserObjectId::kRecordTag);
        out << quint8(0);
        out.beginElement(SpaceLocation::kRecordTag, true);
        out << quint32(0xFFFFFFFF) << QPointF(3, 4);
        out.endElement(SpaceLocation::kRecordTag);
        out << quint32(0x80000000) << true;
    });
    const auto &read = dynamic_cast<const Scene &>(*loaded);
    EXPECT_EQ(read.userObjectId().name(), QStringLiteral("two lines"));
    EXPECT_EQ(read.location().spaceId(), SpaceLocation::kNoSpace);
    EXPECT_EQ(read.sceneReference(), qint32(0x80000000));
}

TEST(TaggableObject, RegisteredAndStoresOnlyItsTags)
{
    const auto made = Archive::makeObject(TaggableObject::kTypeCode);
    auto *object = dynamic_cast<TaggableObject *>(made.get());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Archive::typeNameOf(673), QStringLiteral("TaggableObject"));
    EXPECT_EQ(object->tags().size(), 0u);
    EXPECT_FALSE(object->hasTag(0));

    object->setTags(tagsWith(10, {1, 9}));
    EXPECT_TRUE(object->hasTag(9));
    EXPECT_FALSE(object->hasTag(10));
    const QByteArray stored = ArchiveRoundTrip::store(*object);
    EXPECT_EQ(stored.toHex(' ').toStdString(),
              QByteArray::fromHex("02a1 0018 0000000a 02 02").toHex(' ').toStdString());
    const auto back = ArchiveRoundTrip::restore(stored);
    EXPECT_EQ(dynamic_cast<const TaggableObject &>(*back).tags(), object->tags());
    EXPECT_EQ(object->clone()->objectId(), Archive::kNoObject);
}
