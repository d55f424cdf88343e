// The interface theme and its image lookups: the image tables' free indexes
// and room, splash slots, skin-image usage, skin creation from the default
// skin and the default properties, copies that share no skin; the stored form
// (round trips, golden bytes, the layout before 695 with and without legacy
// load data, repeated entries, hostile counts); and an older project's theme
// taken through its load and the load fix-up into resource files.

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "components/lx_engine/tests/programming/FixupTestDatabase.h"

#include "components/lx_engine/interface/ColourSkinProperty.h"
#include "components/lx_engine/interface/ImageData.h"
#include "components/lx_engine/interface/InterfaceTheme.h"
#include "components/lx_engine/interface/SharedImageData.h"
#include "components/lx_engine/programming/InterfaceFixups.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

QByteArray md5(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

QString writeFile(const QTemporaryDir &folder, const char *name, const QByteArray &bytes)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

ThemeImageSourceLookup lookup(const char *path, int orientation = 0)
{
    ThemeImageSourceLookup image;
    image.sourcePath = QString::fromLatin1(path);
    image.orientation = orientation;
    return image;
}

InterfaceTheme::ImageTable tableWith(std::initializer_list<quint32> indexes)
{
    InterfaceTheme::ImageTable table;
    for (const quint32 index : indexes)
        table[index] = lookup("x");
    return table;
}

InterfaceTheme::ImageTable tableOfRange(quint32 first, quint32 last)
{
    InterfaceTheme::ImageTable table;
    for (quint32 index = first; index <= last; ++index)
        table[index] = lookup("x");
    return table;
}

// A theme with something in every field.
InterfaceTheme fullTheme()
{
    InterfaceTheme theme;
    theme.setName(QStringLiteral("Night"));
    theme.setSplashImage(1, ThemeImageSourceLookup{QUuid::createUuid(), QStringLiteral("/a/land.png"), 1});
    ThemeImageSourceLookup portrait = lookup("/a/port.png", 2);
    portrait.contentHash = md5("port");
    theme.setSplashImage(2, portrait);
    theme.addPageBackgroundImage(lookup("/a/bg.png", 2));
    theme.addIcon(lookup("/a/icon.png"));
    theme.addIcon(lookup("/a/icon2.png"));
    theme.addControlImage(lookup("/a/control.png"));
    theme.addSkinImage(lookup("/a/face.svg"));
    theme.addSkinImageUsage({7, QStringLiteral("faceImage")}, 0);
    theme.addSkinImageUsage({1, QStringLiteral("backgroundImage")}, 4);
    auto buttons = std::make_unique<InterfaceSkinSet>(1);
    buttons->skin(QStringLiteral("Plain"), true)
        ->addOrUpdateProperty(std::make_unique<ColourSkinProperty>(QStringLiteral("textColour"), QStringLiteral("Text colour"),
                                                                   QStringLiteral("white"), true));
    theme.setSkinSet(std::move(buttons));
    theme.setSkinSet(std::make_unique<InterfaceSkinSet>(7));
    theme.setDefaultSkinName(1, QStringLiteral("Plain"));
    theme.setDefaultItemProperty(1, QStringLiteral("fontSize"), 18);
    theme.setDefaultItemProperty(1, QStringLiteral("wordWrap"), true);
    theme.setDefaultItemProperty(2, QStringLiteral("handleSize"), 0.25);
    return theme;
}

InterfaceTheme &asTheme(const std::unique_ptr<Archive::ObjectBase> &object)
{
    return dynamic_cast<InterfaceTheme &>(*object);
}

// Writes one image of the layout before 695: element 159 around element 158.
void legacyImage(LegacyStreamBuilder &b, const QByteArray &data, qint32 orientation, const QByteArray &hash = QByteArray())
{
    b.begin(159).begin(158) << data << hash << orientation;
    b.end(158).end(159);
}

void legacyTable(LegacyStreamBuilder &b, const std::map<quint32, std::pair<QByteArray, qint32>> &images)
{
    b.begin(8) << quint32(images.size());
    for (const auto &[index, image] : images) {
        b << index;
        legacyImage(b, image.first, image.second);
    }
    b.end(8);
}

void currentLookup(LegacyStreamBuilder &b, const QString &path, quint8 orientation)
{
    b.begin(711) << QUuid() << path << orientation << QByteArray("hash");
    b.end(711);
}

// Everything after the images, with nothing stored.
void emptyTail(LegacyStreamBuilder &b)
{
    b.begin(8) << quint32(0);
    b.end(8) << quint32(0) << quint32(0) << quint32(0);
}

std::optional<std::string> loadFailure(LegacyStreamBuilder &stream)
{
    try {
        stream.loadObject();
    } catch (const std::runtime_error &error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

// Loads a theme from a file of `version` holding exactly `bytes`, with load
// data; the text of the error the load threw, or nothing when it loaded.
std::optional<std::string> cutLoadFailure(const QTemporaryDir &folder, quint16 version, const QByteArray &bytes)
{
    const QString path = folder.filePath(QStringLiteral("cut.db"));
    BinaryOutStream out(version);
    out.open(path);
    out.writeRaw(bytes.constData(), quint32(bytes.size()));
    out.close();
    BinaryInStream in;
    in.open(path, Archive::kCurrentFormatVersion);
    in.setContextValue(LegacyStreamedData::kContextObjectNumber, QVariant::fromValue(quint32(3)));
    in.setContextValue(LegacyStreamedData::kContextLegacyData,
                       QVariant::fromValue(std::make_shared<LegacyStreamedData>()));
    try {
        const std::unique_ptr<Archive::ObjectBase> theme = ArchiveRoundTrip::readObject(in);
        EXPECT_NE(dynamic_cast<InterfaceTheme *>(theme.get()), nullptr);
    } catch (const std::runtime_error &error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

} // namespace

TEST(ThemeImageSourceLookup, PathHashAndValidity)
{
    QTemporaryDir folder;
    const QByteArray content("image bytes");
    const QString path = writeFile(folder, "image.png", content);
    const QString missing = folder.filePath(QStringLiteral("missing.png"));

    const ThemeImageSourceLookup byPath(path, 2);
    EXPECT_TRUE(byPath.resourceId.isNull());
    EXPECT_EQ(byPath.sourcePath, path);
    EXPECT_EQ(byPath.orientation, 2);
    EXPECT_EQ(byPath.contentHash, md5(content));

    const QUuid id = QUuid::createUuid();
    ThemeImageSourceLookup byId(id, missing, 1);
    EXPECT_EQ(byId.resourceId, id);
    EXPECT_TRUE(byId.contentHash.isEmpty()); // unreadable file: no hash, no error

    // A file that cannot be opened leaves the previous hash.
    ThemeImageSourceLookup moved = byPath;
    moved.setSourcePath(missing);
    EXPECT_EQ(moved.sourcePath, missing);
    EXPECT_EQ(moved.contentHash, md5(content));

    const struct
    {
        const char *name;
        ThemeImageSourceLookup image;
        bool valid;
    } rows[] = {
        {"empty", ThemeImageSourceLookup(), false},
        {"existing file", byPath, true},
        {"missing file", ThemeImageSourceLookup(missing, 1), false},
        {"resource id, missing file", byId, true},
        {"folder path", ThemeImageSourceLookup(folder.path(), 1), true}, // something exists there
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.image.isValid(), row.valid);
    }

    moved.reset();
    EXPECT_EQ(moved, ThemeImageSourceLookup());
    EXPECT_EQ(qHash(byPath, 3), qHash(ThemeImageSourceLookup(path, 2), 3));
    EXPECT_NE(byPath, ThemeImageSourceLookup(path, 1));

    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(byId), byId);
}

TEST(InterfaceTheme, NextFreeImageIndex)
{
    const struct
    {
        const char *name;
        InterfaceTheme::ImageTable table;
        quint32 next;
    } rows[] = {
        {"empty", {}, 0},
        {"gap at the start", tableWith({1, 2}), 0},
        {"0, 1, 3", tableWith({0, 1, 3}), 2},
        {"0 to 198", tableOfRange(0, 198), 199},
        {"0 to 199", tableOfRange(0, 199), InterfaceTheme::kNoImageIndex},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(InterfaceTheme::nextFreeIndex(row.table), row.next);
    }

    InterfaceTheme theme;
    theme.setIcons(tableWith({0, 1, 3}));
    EXPECT_EQ(theme.addIcon(lookup("new", 2)), 2u);
    EXPECT_EQ(theme.icons().at(2), lookup("new", 2));
    EXPECT_EQ(theme.nextFreeIconIndex(), 4u);
    theme.removeIcon(1);
    theme.removeIcon(77); // absent: nothing
    EXPECT_EQ(theme.icons().size(), 3u);
    EXPECT_EQ(theme.addIcon(lookup("again")), 1u); // freed indexes are reused, lowest first

    // The room counts entries of any index; a full table takes nothing.
    theme.setControlImages(tableOfRange(1, 199));
    EXPECT_TRUE(theme.canAddControlImages(1));
    EXPECT_FALSE(theme.canAddControlImages(2));
    EXPECT_EQ(theme.addControlImage(lookup("first")), 0u);
    EXPECT_FALSE(theme.canAddControlImages(1));
    EXPECT_EQ(theme.addControlImage(lookup("one too many")), InterfaceTheme::kNoImageIndex);
    EXPECT_EQ(theme.controlImages().size(), 200u);
    EXPECT_EQ(theme.controlImages().count(InterfaceTheme::kNoImageIndex), 0u);

    theme.setSkinImages(tableOfRange(0, 199));
    EXPECT_EQ(theme.addSkinImage(lookup("s")), InterfaceTheme::kNoImageIndex);
    EXPECT_TRUE(theme.canAddSkinImages(0));
    EXPECT_TRUE(theme.canAddPageBackgroundImages(200));
    EXPECT_FALSE(theme.canAddPageBackgroundImages(201));
    EXPECT_FALSE(theme.canAddIcons(0xFFFFFFFFu)); // no wrap-around

    EXPECT_EQ(theme.addPageBackgroundImage(lookup("bg", 2)), 0u);
    EXPECT_EQ(theme.nextFreePageBackgroundImageIndex(), 1u);
    EXPECT_EQ(theme.pageBackgroundImageOrientation(0), 2);
    EXPECT_EQ(theme.pageBackgroundImageOrientation(5), 0);
    theme.setPageBackgroundImageOrientation(0, 1);
    theme.setPageBackgroundImageOrientation(5, 1); // absent: nothing
    EXPECT_EQ(theme.pageBackgroundImageOrientation(0), 1);
    EXPECT_EQ(theme.pageBackgroundImages().size(), 1u);
    theme.removePageBackgroundImage(0);
    EXPECT_TRUE(theme.pageBackgroundImages().empty());
}

TEST(InterfaceTheme, SplashSlotsAndSkinImageUsage)
{
    const struct
    {
        int orientation;
        bool landscape;
        int storedOrientation;
    } rows[] = {{1, true, 1}, {2, false, 2}, {0, false, 2}, {7, false, 2}, {-1, false, 2}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.orientation);
        InterfaceTheme theme;
        const ThemeImageSourceLookup image = lookup("splash.png", 5);
        theme.setSplashImage(row.orientation, image);
        EXPECT_EQ(row.landscape ? theme.landscapeSplashImage() : theme.portraitSplashImage(), image);
        EXPECT_EQ(row.landscape ? theme.portraitSplashImage() : theme.landscapeSplashImage(), ThemeImageSourceLookup());
        EXPECT_EQ(theme.splashImage(row.orientation), image);
        EXPECT_EQ(InterfaceTheme::splashImageOrientation(row.orientation), row.storedOrientation);
    }

    InterfaceTheme theme;
    const SkinPropertyKey face{7, QStringLiteral("faceImage")};
    const SkinPropertyKey hand{7, QStringLiteral("hourHandImage")};
    theme.addSkinImageUsage(face, 3);
    theme.addSkinImageUsage(face, 1);
    theme.addSkinImageUsage(hand, 3);
    theme.removeSkinImageUsage(face, 9);                    // absent index
    theme.removeSkinImageUsage({1, QStringLiteral("x")}, 3); // absent key
    EXPECT_EQ(theme.skinImageUsage().at(face), (std::set<quint32>{1, 3}));
    theme.removeSkinImageUsage(hand, 3); // the last index removes the key ...
    EXPECT_EQ(theme.skinImageUsage().count(hand), 0u);
    const auto reloaded = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(theme));
    EXPECT_EQ(asTheme(reloaded).skinImageUsage().size(), 1u); // ... so the save writes one entry fewer
}

TEST(InterfaceTheme, SkinsAndDefaultSkin)
{
    InterfaceTheme theme;
    EXPECT_FALSE(theme.createSkin(7, QStringLiteral("Any"))); // no set for the kind
    auto orphan = std::make_unique<InterfaceSkin>(7, QStringLiteral("Any"));
    EXPECT_FALSE(theme.addSkin(orphan));
    EXPECT_NE(orphan, nullptr); // left with the caller

    theme.setSkinSet(std::make_unique<InterfaceSkinSet>(7));
    // No default skin: every value comes from the default properties.
    ASSERT_TRUE(theme.createSkin(7, QStringLiteral("Base")));
    const InterfaceSkin *base = theme.skin(7, QStringLiteral("Base"));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->itemType, 7);
    EXPECT_EQ(base->properties.size(), 15u);
    EXPECT_EQ(base->propertyValue(QStringLiteral("faceImage")), QVariant(QStringLiteral("qrc:/default_clock_face.svg")));
    EXPECT_EQ(base->transition, SkinTransition{});
    EXPECT_EQ(theme.defaultSkin(7), nullptr);

    // The default skin lends its values where it has them.
    theme.setSkinPropertyValue(7, QStringLiteral("Base"), QStringLiteral("borderWidth"), 4);
    theme.skin(7, QStringLiteral("Base"))->removeProperty(QStringLiteral("textShadowColour"));
    theme.setDefaultSkinName(7, QStringLiteral("Base"));
    EXPECT_EQ(theme.defaultSkin(7), base);
    ASSERT_TRUE(theme.createSkin(7, QStringLiteral("Copy")));
    const InterfaceSkin *copy = theme.skin(7, QStringLiteral("Copy"));
    EXPECT_EQ(copy->propertyValue(QStringLiteral("borderWidth")), QVariant(4));
    EXPECT_EQ(copy->propertyValue(QStringLiteral("textShadowColour")), QVariant(QStringLiteral("black")));
    EXPECT_EQ(copy->propertyKind(QStringLiteral("borderWidth")), int(SkinPropertyKind::Int));

    // A taken name changes nothing.
    const QByteArray before = ArchiveRoundTrip::store(theme);
    EXPECT_FALSE(theme.createSkin(7, QStringLiteral("Copy")));
    auto duplicate = std::make_unique<InterfaceSkin>(7, QStringLiteral("Copy"));
    EXPECT_FALSE(theme.addSkin(duplicate));
    EXPECT_NE(duplicate, nullptr);
    EXPECT_EQ(ArchiveRoundTrip::store(theme), before);

    // A default name that names no skin: no default skin, and new skins take
    // the default properties.
    theme.setDefaultSkinName(7, QStringLiteral("Gone"));
    EXPECT_EQ(theme.defaultSkin(7), nullptr);
    ASSERT_TRUE(theme.createSkin(7, QStringLiteral("Fresh")));
    EXPECT_EQ(theme.skin(7, QStringLiteral("Fresh"))->propertyValue(QStringLiteral("borderWidth")), QVariant(1));
    theme.clearDefaultSkinName(7);
    EXPECT_TRUE(theme.defaultSkinNames().empty());

    // A kind without default properties gets an empty skin.
    theme.setSkinSet(std::make_unique<InterfaceSkinSet>(5));
    ASSERT_TRUE(theme.createSkin(5, QStringLiteral("Tabs")));
    EXPECT_TRUE(theme.skin(5, QStringLiteral("Tabs"))->properties.empty());

    auto added = std::make_unique<InterfaceSkin>(5, QStringLiteral("Added"));
    const InterfaceSkin *addedAddress = added.get();
    EXPECT_TRUE(theme.addSkin(added));
    EXPECT_EQ(added, nullptr);
    EXPECT_EQ(theme.skin(5, QStringLiteral("Added")), addedAddress);
    theme.removeSkin(5, QStringLiteral("Added"));
    theme.removeSkin(6, QStringLiteral("Added")); // no set: nothing
    EXPECT_EQ(theme.skin(5, QStringLiteral("Added")), nullptr);
    EXPECT_EQ(theme.skin(6, QStringLiteral("Added")), nullptr);
}

TEST(InterfaceTheme, CopiesShareNoSkinAndAbsentDefaultsAreInvalid)
{
    const InterfaceTheme source = fullTheme();
    InterfaceTheme copy(source);
    const std::unique_ptr<Archive::ObjectBase> cloned = source.clone();
    InterfaceTheme assigned;
    assigned = source;
    for (InterfaceTheme *theme : {&copy, &asTheme(cloned), &assigned}) {
        EXPECT_EQ(ArchiveRoundTrip::store(*theme), ArchiveRoundTrip::store(source));
        EXPECT_NE(theme->skinSet(1), source.skinSet(1));
        theme->setSkinPropertyValue(1, QStringLiteral("Plain"), QStringLiteral("textColour"), QStringLiteral("red"));
        EXPECT_EQ(theme->skin(1, QStringLiteral("Plain"))->propertyValue(QStringLiteral("textColour")),
                  QVariant(QStringLiteral("red")));
    }
    EXPECT_EQ(source.skin(1, QStringLiteral("Plain"))->propertyValue(QStringLiteral("textColour")),
              QVariant(QStringLiteral("white")));

    EXPECT_EQ(source.defaultItemProperty(1, QStringLiteral("fontSize")), QVariant(18));
    EXPECT_FALSE(source.defaultItemProperty(1, QStringLiteral("fontsize")).isValid()); // case-sensitive
    EXPECT_FALSE(source.defaultItemProperty(4, QStringLiteral("fontSize")).isValid());
    EXPECT_EQ(&source.defaultItemProperty(4, QStringLiteral("a")), &source.defaultItemProperty(3, QStringLiteral("b")));
}

TEST(InterfaceTheme, RoundTripsInBothStreams)
{
    const InterfaceTheme theme = fullTheme();
    const QByteArray stored = ArchiveRoundTrip::store(theme);
    const auto binary = ArchiveRoundTrip::restore(stored);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("theme.txt"));
    ArchiveRoundTrip::storeText(theme, path);
    const auto text = ArchiveRoundTrip::restoreText(path);
    for (const auto *loaded : {&binary, &text}) {
        const InterfaceTheme &restored = asTheme(*loaded);
        EXPECT_EQ(ArchiveRoundTrip::store(restored), stored);
        EXPECT_EQ(restored.name(), QStringLiteral("Night"));
        EXPECT_EQ(restored.landscapeSplashImage(), theme.landscapeSplashImage());
        EXPECT_EQ(restored.portraitSplashImage(), theme.portraitSplashImage());
        EXPECT_EQ(restored.icons(), theme.icons());
        EXPECT_EQ(restored.skinImageUsage(), theme.skinImageUsage());
        EXPECT_EQ(restored.defaultItemProperty(2, QStringLiteral("handleSize")), QVariant(0.25));
        ASSERT_NE(restored.defaultSkin(1), nullptr);
        EXPECT_EQ(restored.defaultSkin(1)->propertyValue(QStringLiteral("textColour")), QVariant(QStringLiteral("white")));
        ASSERT_NE(restored.skinSet(7), nullptr);
        EXPECT_TRUE(restored.skinSet(7)->skins.empty());
    }
}

TEST(InterfaceTheme, CurrentFormGoldenBytes)
{
    InterfaceTheme theme;
    theme.setName(QStringLiteral("T"));
    ThemeImageSourceLookup landscape;
    landscape.resourceId = QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
    landscape.sourcePath = QStringLiteral("p");
    landscape.orientation = 1;
    landscape.contentHash = QByteArray("\x01\x02", 2);
    theme.setSplashImage(1, landscape);
    InterfaceTheme::ImageTable icons;
    icons[3] = ThemeImageSourceLookup();
    theme.setIcons(icons);
    theme.addSkinImageUsage({1, QStringLiteral("a")}, 3);
    theme.setSkinSet(std::make_unique<InterfaceSkinSet>(5));
    theme.setDefaultSkinName(5, QStringLiteral("S"));
    theme.setDefaultItemProperty(1, QStringLiteral("w"), 5);

    LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
    current.with([&](OutStream &out) { theme.save(out); });
    const std::string emptyLookup = "02c7" "00000000000000000000000000000000" "ffffffff" "00" "ffffffff";
    EXPECT_EQ(current.content().toHex().toStdString(),
              std::string("00000002" "0054")                                                   // name "T"
                  + "02c7" "00112233445566778899aabbccddeeff" "00000002" "0070" "01" "00000002" "0102" // landscape
                  + emptyLookup                                                                // portrait
                  + "0008" "00000000"                                                          // page backgrounds
                  + "0008" "00000001" "00000003" + emptyLookup                                 // icons
                  + "0008" "00000000" "0008" "00000000"                                        // control, skin images
                  + "0008" "00000001" "0096" "00000001" "00000002" "0061" "0009" "00000001" "00000003" // usage
                  + "00000001" "0095" "00000005" "00000000"                                    // one empty skin set
                  + "00000001" "00000005" "00000002" "0053"                                    // default skin name
                  + "00000001" "00000001" "00000001" "00000002" "0077" "00000002" "00" "00000005"); // "w" = 5

    // The same bytes read back give the same theme.
    LegacyStreamBuilder stream(Archive::kCurrentFormatVersion);
    stream.begin(InterfaceTheme::kTypeCode).raw(current.content()).end(InterfaceTheme::kTypeCode);
    const auto loaded = stream.loadObjectAs<InterfaceTheme>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(ArchiveRoundTrip::store(*loaded), ArchiveRoundTrip::store(theme));
    EXPECT_EQ(loaded->landscapeSplashImage(), landscape);
    EXPECT_EQ(loaded->defaultItemProperty(1, QStringLiteral("w")), QVariant(5));
}

TEST(InterfaceTheme, OlderAndCurrentLayouts)
{
    const QByteArray splash("landscape bytes");
    const auto legacyTheme = [&](LegacyStreamBuilder &b) {
        b.begin(160) << QStringLiteral("Old");
        legacyImage(b, splash, 1);
        legacyImage(b, QByteArray("portrait"), 2, md5("portrait"));
        legacyTable(b, {{0, {QByteArray("bg"), 1}}, {4, {QByteArray("bg4"), 2}}});
        legacyTable(b, {{2, {QByteArray("icon"), 0}}});
        legacyTable(b, {});
        legacyTable(b, {{199, {QByteArray("face"), 0}}});
        b.begin(8) << quint32(1);
        b.begin(150) << quint32(7) << QStringLiteral("faceImage");
        b.end(150).begin(9) << quint32(1) << quint32(199);
        b.end(9).end(8) << quint32(0) << quint32(1) << quint32(7) << QStringLiteral("Dial") << quint32(0);
        b.end(160);
    };
    const auto currentTheme = [&](LegacyStreamBuilder &b) {
        b.begin(160) << QStringLiteral("New");
        currentLookup(b, QStringLiteral("land.png"), 1);
        currentLookup(b, QStringLiteral("port.png"), 2);
        b.begin(8) << quint32(1) << quint32(6);
        currentLookup(b, QStringLiteral("bg.png"), 2);
        b.end(8);
        b.begin(8) << quint32(0);
        b.end(8).begin(8) << quint32(0);
        b.end(8).begin(8) << quint32(0);
        b.end(8);
        emptyTail(b);
        b.end(160);
    };

    LegacyStreamedData::LegacyTheme parked;
    parked.slotOneImage = splash;
    parked.slotTwoImage = QByteArray("portrait");
    parked.imageMap = {{0, {QByteArray("bg"), 1}}, {4, {QByteArray("bg4"), 2}}};
    parked.mapB = {{2, {QByteArray("icon"), 0}}};
    parked.mapD = {{199, {QByteArray("face"), 0}}};

    const struct
    {
        const char *name;
        quint16 version;
        bool context;
        std::function<void(LegacyStreamBuilder &)> build;
        std::optional<LegacyStreamedData::LegacyTheme> parked; // what the load data holds after
    } rows[] = {
        {"694 parks the image bytes", 694, true, legacyTheme, parked},
        {"694 without load data reads them past", 694, false, legacyTheme, std::nullopt},
        {"695 reads the lookups", 695, true, currentTheme, std::nullopt},
        {"the current version", Archive::kCurrentFormatVersion, true, currentTheme, std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto legacy = std::make_shared<LegacyStreamedData>();
        LegacyStreamBuilder stream(row.version);
        row.build(stream);
        stream.setContext(9, row.context ? QVariant::fromValue(legacy) : QVariant());
        const auto theme = stream.loadObjectAs<InterfaceTheme>();
        ASSERT_NE(theme, nullptr);
        if (row.version < InterfaceTheme::kImageLookupVersion) {
            EXPECT_EQ(theme->name(), QStringLiteral("Old"));
            EXPECT_EQ(theme->landscapeSplashImage(), ThemeImageSourceLookup());
            EXPECT_EQ(theme->portraitSplashImage(), ThemeImageSourceLookup());
            EXPECT_TRUE(theme->pageBackgroundImages().empty() && theme->icons().empty()
                        && theme->controlImages().empty() && theme->skinImages().empty());
            // What follows the images is read in place.
            EXPECT_EQ(theme->skinImageUsage().at({7, QStringLiteral("faceImage")}), std::set<quint32>{199});
            EXPECT_EQ(theme->defaultSkinNames().at(7), QStringLiteral("Dial"));
        } else {
            EXPECT_EQ(theme->landscapeSplashImage().sourcePath, QStringLiteral("land.png"));
            EXPECT_EQ(theme->portraitSplashImage().orientation, 2);
            EXPECT_EQ(theme->pageBackgroundImages().at(6).contentHash, QByteArray("hash"));
        }
        if (row.parked) {
            ASSERT_EQ(legacy->legacyThemes.count(9), 1u);
            EXPECT_EQ(legacy->legacyThemes.at(9), *row.parked);
        } else {
            EXPECT_TRUE(legacy->isEmpty());
        }
    }
}

TEST(InterfaceTheme, RepeatedEntriesAndHostileStreams)
{
    LegacyStreamBuilder stream(Archive::kCurrentFormatVersion);
    stream.begin(160) << QStringLiteral("Twice");
    currentLookup(stream, QString(), 0);
    currentLookup(stream, QString(), 0);
    for (int table = 0; table < 5; ++table) {
        stream.begin(8) << quint32(0);
        stream.end(8);
    }
    // Two skin sets of kind 3: the second replaces the first.
    stream << quint32(2);
    for (const char *skin : {"One", "Two"}) {
        stream.begin(149) << quint32(3) << quint32(1);
        stream.begin(148) << QString::fromLatin1(skin) << quint32(3) << quint32(0);
        stream.begin(147) << qint32(300) << qint32(3);
        stream.end(147).end(148).end(149);
    }
    // Two default skin names of kind 3: the last wins.
    stream << quint32(2) << quint32(3) << QStringLiteral("One") << quint32(3) << QStringLiteral("Two");
    // Kind 1 names "fontSize" twice: the first wins; kind 4 holds none.
    stream << quint32(2) << quint32(1) << quint32(2) << QStringLiteral("fontSize") << QVariant(12)
           << QStringLiteral("fontSize") << QVariant(40) << quint32(4) << quint32(0);
    stream.end(160);
    const auto theme = stream.loadObjectAs<InterfaceTheme>();
    ASSERT_NE(theme, nullptr);
    ASSERT_EQ(theme->skinSets().size(), 1u);
    EXPECT_NE(theme->skin(3, QStringLiteral("Two")), nullptr);
    EXPECT_EQ(theme->skin(3, QStringLiteral("One")), nullptr);
    EXPECT_EQ(theme->defaultSkinNames().at(3), QStringLiteral("Two"));
    EXPECT_EQ(theme->defaultItemProperty(1, QStringLiteral("fontSize")), QVariant(12));
    EXPECT_EQ(theme->defaultItemProperties().count(4), 0u);

    const struct
    {
        const char *name;
        quint16 version;
        std::function<void(LegacyStreamBuilder &)> build;
        std::string failure;
    } rows[] = {
        {"skin set count", Archive::kCurrentFormatVersion,
         [](LegacyStreamBuilder &b) {
             b.begin(160) << QStringLiteral("X");
             for (int i = 0; i < 2; ++i)
                 currentLookup(b, QString(), 0);
             for (int table = 0; table < 5; ++table) {
                 b.begin(8) << quint32(0);
                 b.end(8);
             }
             b << quint32(0x7FFFFFFF);
         },
         "Stored count 2147483647"},
        {"image table count before 695", 694,
         [](LegacyStreamBuilder &b) {
             b.begin(160) << QStringLiteral("X");
             legacyImage(b, QByteArray(), 0);
             legacyImage(b, QByteArray(), 0);
             b.begin(8) << quint32(0xFFFFFFFF);
         },
         "Stored count 4294967295"},
        {"an image where a lookup belongs", 695,
         [](LegacyStreamBuilder &b) {
             b.begin(160) << QStringLiteral("X");
             legacyImage(b, QByteArray("bytes"), 1);
         },
         ""},
        {"a stream that ends after the images", 695,
         [](LegacyStreamBuilder &b) {
             b.begin(160) << QStringLiteral("X");
             for (int i = 0; i < 2; ++i)
                 currentLookup(b, QString(), 0);
             for (int table = 0; table < 5; ++table) {
                 b.begin(8) << quint32(0);
                 b.end(8);
             }
         },
         ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        LegacyStreamBuilder hostile(row.version);
        row.build(hostile);
        const std::optional<std::string> failure = loadFailure(hostile);
        ASSERT_TRUE(failure.has_value());
        EXPECT_NE(failure->find(row.failure), std::string::npos) << *failure;
    }
}

TEST(InterfaceTheme, EveryCutOfAStoredThemeFailsTheLoad)
{
    // A theme in the current form and one in the form before 695, each cut
    // after every byte: the load reports a stream error and never crashes or
    // comes back as a theme.
    LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
    current.with([](OutStream &out) { ArchiveRoundTrip::writeObject(out, fullTheme()); });
    LegacyStreamBuilder older(694);
    older.begin(160) << QStringLiteral("Old");
    legacyImage(older, QByteArray("land"), 1);
    legacyImage(older, QByteArray(), 2);
    legacyTable(older, {{0, {QByteArray("bg"), 1}}});
    legacyTable(older, {});
    legacyTable(older, {{5, {QByteArray("control"), 0}}});
    legacyTable(older, {});
    older.with([](OutStream &out) {
        InterfaceTheme tail = fullTheme();
        // Only what follows the images: the usage, skin sets and defaults.
        Archive::writeValue(out, tail.skinImageUsage());
        out << quint32(tail.skinSets().size());
        for (const auto &[itemType, set] : tail.skinSets())
            Archive::writeRecord(out, InterfaceSkinSet::kRecordTag, *set);
        out << quint32(0) << quint32(0);
    });
    older.end(160);

    QTemporaryDir folder;
    for (LegacyStreamBuilder *whole : {&current, &older}) {
        SCOPED_TRACE(whole->version());
        const QByteArray bytes = whole->content();
        ASSERT_FALSE(cutLoadFailure(folder, whole->version(), bytes).has_value()); // the uncut stream loads
        for (qsizetype length = 0; length < bytes.size(); ++length) {
            const std::optional<std::string> failure = cutLoadFailure(folder, whole->version(), bytes.left(length));
            EXPECT_TRUE(failure.has_value()) << "cut after " << length << " bytes";
        }
    }
}

TEST(InterfaceTheme, OlderImageRecords)
{
    ImageData image;
    image.data = QByteArray("ab");
    image.contentHash = QByteArray("\x0f", 1);
    image.orientation = 2;
    LegacyStreamBuilder golden(694);
    golden.with([&](OutStream &out) { Archive::writeValue(out, image); });
    EXPECT_EQ(golden.content().toHex().toStdString(), std::string("009e"     // element 158
                                                                  "00000002" "6162" // data
                                                                  "00000001" "0f"   // content hash
                                                                  "00000002"));     // orientation

    // A hash stored empty is the MD5 of the data; a stored hash is kept.
    for (const QByteArray &storedHash : {QByteArray(), QByteArray("\x0f", 1)}) {
        SCOPED_TRACE(storedHash.toHex().toStdString());
        LegacyStreamBuilder stream(694);
        stream.begin(159).begin(158) << QByteArray("pixels") << storedHash << qint32(1);
        stream.end(158).end(159);
        const SharedImageData loaded = stream.loadRecord<SharedImageData>();
        EXPECT_EQ(loaded.data()->data, QByteArray("pixels"));
        EXPECT_EQ(loaded.data()->contentHash, storedHash.isEmpty() ? md5("pixels") : storedHash);
        EXPECT_EQ(loaded.data()->orientation, 1);
    }

    // Loading gives a handle new data: a handle that shared the old keeps it.
    SharedImageData handle;
    const SharedImageData earlier = handle;
    LegacyStreamBuilder stream(694);
    stream.with([&](OutStream &out) { Archive::writeValue(out, image); });
    LegacyStreamBuilder wrapped(694);
    wrapped.begin(159).raw(stream.content()).end(159);
    wrapped.read([&](InStream &in) {
        in.beginElement(SharedImageData::kRecordTag);
        handle.load(in);
        in.endElement(SharedImageData::kRecordTag);
    });
    EXPECT_EQ(*handle.data(), image);
    EXPECT_EQ(*earlier.data(), ImageData{});
}

// An older project's theme read by its load with the project's load data,
// then converted by the load fix-up: the images move into resource files and
// the theme's lookups.
class InterfaceThemeMigration : public FixupTestDatabase
{
};

TEST_F(InterfaceThemeMigration, ImagesOfAVersion694ThemeBecomeLookups)
{
    const QByteArray splash = png(40, 20);
    const QByteArray background = png(800, 480);
    const QByteArray icon = png(16, 16);
    LegacyStreamBuilder stream(694);
    stream.begin(160) << QStringLiteral("Classic");
    legacyImage(stream, splash, 1);
    legacyImage(stream, QByteArray(), 2);
    legacyTable(stream, {{0, {background, 1}}});
    legacyTable(stream, {{3, {icon, 2}}});
    legacyTable(stream, {});
    legacyTable(stream, {});
    stream.begin(8) << quint32(0);
    stream.end(8) << quint32(1);
    stream.begin(149) << quint32(1) << quint32(1);
    stream.begin(148) << QStringLiteral("Plain") << quint32(1) << quint32(1) << quint32(5);
    stream.begin(151) << QStringLiteral("textColour") << QStringLiteral("Text colour") << QVariant(QStringLiteral("white"));
    stream.end(151).begin(147) << qint32(300) << qint32(3);
    stream.end(147).end(148).end(149) << quint32(1) << quint32(1) << QStringLiteral("Plain") << quint32(0);
    stream.end(160);
    auto legacy = std::make_shared<LegacyStreamedData>();
    stream.setContext(4, QVariant::fromValue(legacy));
    const auto loaded = stream.loadObjectAs<InterfaceTheme>();
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(legacy->legacyThemes.count(4), 1u);

    add(*loaded, 4);
    QTemporaryDir working;
    inTransaction([&] { fixupInterfaceThemes(694, m_db, working.path(), *legacy); });
    const auto theme = get<InterfaceTheme>(4);
    ASSERT_TRUE(theme);

    const ThemeImageSourceLookup &landscape = theme->landscapeSplashImage();
    EXPECT_FALSE(landscape.resourceId.isNull());
    EXPECT_EQ(landscape.orientation, 1);
    EXPECT_EQ(fileBytes(landscape.sourcePath), splash);
    EXPECT_EQ(landscape.contentHash, md5(splash));
    EXPECT_TRUE(landscape.isValid());
    EXPECT_EQ(theme->portraitSplashImage(), ThemeImageSourceLookup()); // no bytes, no file

    ASSERT_EQ(theme->pageBackgroundImages().size(), 1u);
    EXPECT_EQ(fileBytes(theme->pageBackgroundImages().at(0).sourcePath), background); // not scaled after 266
    EXPECT_EQ(theme->pageBackgroundImageOrientation(0), 1);
    ASSERT_EQ(theme->icons().size(), 1u);
    EXPECT_EQ(theme->icons().at(3).orientation, 2);
    EXPECT_EQ(fileBytes(theme->icons().at(3).sourcePath), icon);
    EXPECT_TRUE(theme->controlImages().empty());
    EXPECT_TRUE(theme->skinImages().empty());

    // The rest of the theme came through untouched, and now saves in the
    // current form with its lookups.
    ASSERT_NE(theme->defaultSkin(1), nullptr);
    EXPECT_EQ(theme->defaultSkin(1)->propertyValue(QStringLiteral("textColour")), QVariant(QStringLiteral("white")));
    const auto reloaded = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(*theme));
    EXPECT_EQ(asTheme(reloaded).icons(), theme->icons());
}
