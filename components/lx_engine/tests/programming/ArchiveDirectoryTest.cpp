// The stored directories of triggers and DALI scenes: registered under their
// own codes, both maps kept through a save, a load and a clone.

#include "components/lx_engine/output/DaliSceneDirectory.h"
#include "components/lx_engine/programming/TriggerDirectory.h"

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

// Fills the maps the way the directory's editing operations will.
template <class D>
class FilledDirectory : public D
{
public:
    void add(decimal number, Archive::ObjectId id)
    {
        this->m_numberToObject[number] = id;
        this->m_objectToNumber[id] = number;
    }
};

template <class D>
void expectSameMaps(const Archive::ObjectBase *object, const D &expected)
{
    const auto *directory = dynamic_cast<const D *>(object);
    ASSERT_NE(directory, nullptr);
    EXPECT_EQ(directory->numberToObject(), expected.numberToObject());
    EXPECT_EQ(directory->objectToNumber(), expected.objectToNumber());
}

template <class D>
void checkDirectory(int code, const char *name)
{
    EXPECT_EQ(D::kTypeCode, code);
    EXPECT_EQ(Archive::typeCodeOf(QString::fromLatin1(name)), code);
    auto made = Archive::makeObject(code);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->typeId(), code);
    EXPECT_NE(dynamic_cast<D *>(made.get()), nullptr);

    FilledDirectory<D> directory;
    directory.add(1.0, 12);
    directory.add(2.5, 3);
    directory.add(10.25, 40);
    directory.setObjectId(7);

    expectSameMaps<D>(ArchiveRoundTrip::restore(ArchiveRoundTrip::store(directory)).get(), directory);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("directory.txt"));
    ArchiveRoundTrip::storeText(directory, path);
    expectSameMaps<D>(ArchiveRoundTrip::restoreText(path).get(), directory);

    auto copy = directory.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    expectSameMaps<D>(copy.get(), directory);

    // An empty directory: the two elements and two empty maps.
    expectSameMaps<D>(ArchiveRoundTrip::restore(ArchiveRoundTrip::store(D())).get(), D());
}

TEST(ArchiveDirectory, TriggerDirectory)
{
    checkDirectory<TriggerDirectory>(170, "TriggerDirectory");
}

TEST(ArchiveDirectory, DaliSceneDirectory)
{
    checkDirectory<DaliSceneDirectory>(201, "DaliSceneDirectory");
}

TEST(ArchiveDirectory, StandInsOfTheDirectedClasses)
{
    EXPECT_EQ(Archive::typeCodeOf(QStringLiteral("Trigger")), 107);
    EXPECT_EQ(Archive::typeCodeOf(QStringLiteral("DaliScene")), 133);
    EXPECT_EQ(Trigger::kArrayId, 16u);
    EXPECT_EQ(DaliScene::kArrayId, 13u);
    EXPECT_EQ(Archive::makeObject(107)->typeId(), 107);
    EXPECT_EQ(Archive::makeObject(133)->typeId(), 133);
}

// The text form shows the element layout: an empty object-base element, then
// the directory element with its two maps.
TEST(ArchiveDirectory, TextForm)
{
    FilledDirectory<TriggerDirectory> directory;
    directory.add(2.0, 5);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("directory.txt"));
    ArchiveRoundTrip::storeText(directory, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("    <TriggerDirectory>\n"
                              "        <ObjectBase>\n"
                              "        </ObjectBase>\n"
                              "        <DirectoryBase>\n"
                              "            <map>"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("</map>\n"
                              "        </DirectoryBase>\n"
                              "    </TriggerDirectory>\n"))
        << text.toStdString();
}

} // namespace
