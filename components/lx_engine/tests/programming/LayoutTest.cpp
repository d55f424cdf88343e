#include "components/lx_engine/programming/BackgroundElement.h"
#include "components/lx_engine/programming/Layout.h"
#include "components/lx_engine/programming/LayoutProperties.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr quint32 kLayoutNumber = 9;
const QUuid kResource = QUuid::fromString(QStringLiteral("{0b7d3f5e-1c2a-4e8b-9f10-2a3b4c5d6e7f}"));

Layout sampleLayout()
{
    Layout layout;
    layout.setIdentity(UserObjectId(12, QStringLiteral("Ground floor")));
    LayoutProperties properties;
    properties.setSize(QSize(16000, 9000));
    properties.setBackgroundColour(0x80102030);
    properties.setBackgroundElements({4, 2, 77});
    properties.setGridVisible(false);
    properties.setGridColour(0xFF00FF00);
    properties.setGridSpacing(QPoint(100, 300));
    properties.setGridSubdivisions(QPoint(2, 5));
    properties.setGridAsymmetric(true);
    layout.setProperties(properties);
    layout.setSpace(31);
    return layout;
}

// Loads a layout built by `write` at `version` the way the database reads
// array 23, object kLayoutNumber, with `legacy` as the load's record (none
// when null).
std::unique_ptr<Layout> loadOldLayout(quint16 version, const std::function<void(LegacyStreamBuilder &)> &write,
                                      const std::shared_ptr<LegacyStreamedData> &legacy)
{
    LegacyStreamBuilder old(version);
    old.begin(Layout::kTypeCode);
    write(old);
    old.end(Layout::kTypeCode);
    old.setContext(kLayoutNumber, legacy ? QVariant::fromValue(legacy) : QVariant());
    auto layout = std::make_unique<Layout>();
    old.read([&](InStream &in) {
        in.setContextValue(LegacyStreamedData::kContextArrayId, QVariant::fromValue(quint32(Layout::kArrayId)));
        in.beginElement(in.peekElement());
        layout->load(in);
        in.endElement(Layout::kTypeCode);
    });
    return layout;
}

// What each version range holds where the current form has the background
// element list.
enum class Background
{
    Dropped,   // QString + int8
    Pair,      // int32 t + int8 u
    Resource,  // QUuid + QString + int8 fit mode
    List,      // vector of int32
};

Background backgroundFormOf(quint16 version)
{
    if (version <= 12)
        return Background::Dropped;
    if (version <= 61)
        return Background::Pair;
    if (version <= 302)
        return Background::Resource;
    return Background::List;
}

} // namespace

TEST(Layout, NewLayoutDefaults)
{
    const Layout layout;
    const LayoutProperties &p = layout.properties();
    EXPECT_EQ(p.size(), QSize(8000, 6000));
    EXPECT_EQ(p.backgroundColour(), 0xFFFFFFFFu);
    EXPECT_TRUE(p.backgroundElements().empty());
    EXPECT_TRUE(p.isGridVisible());
    EXPECT_EQ(p.gridColour(), 0xFFA0A0A4u);
    EXPECT_EQ(p.gridSpacing(), QPoint(240, 240));
    EXPECT_EQ(p.gridSubdivisions(), QPoint(4, 4));
    EXPECT_FALSE(p.isGridAsymmetric());
    EXPECT_EQ(layout.space(), -1);
    EXPECT_EQ(layout.identity(), UserObjectId());
    EXPECT_EQ(layout.typeId(), 131);
}

TEST(Layout, SetGridSpacingReplacesBothAxes)
{
    Layout layout;
    layout.setGridSpacing(QPoint(120, 60));
    EXPECT_EQ(layout.properties().gridSpacing(), QPoint(120, 60));
    EXPECT_EQ(layout.properties().gridSubdivisions(), QPoint(4, 4));
}

TEST(Layout, RoundTripsInBothStreamsAndClones)
{
    Layout layout = sampleLayout();
    layout.setObjectId(5);

    const auto binary = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(layout));
    const auto *fromBinary = dynamic_cast<const Layout *>(binary.get());
    ASSERT_NE(fromBinary, nullptr);
    EXPECT_EQ(fromBinary->identity(), layout.identity());
    EXPECT_EQ(fromBinary->properties(), layout.properties());
    EXPECT_EQ(fromBinary->space(), 31);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("layout.txt"));
    ArchiveRoundTrip::storeText(layout, path);
    const auto text = ArchiveRoundTrip::restoreText(path);
    const auto *fromText = dynamic_cast<const Layout *>(text.get());
    ASSERT_NE(fromText, nullptr);
    EXPECT_EQ(fromText->identity(), layout.identity());
    EXPECT_EQ(fromText->properties(), layout.properties());
    EXPECT_EQ(fromText->space(), 31);

    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(layout.properties()), layout.properties());

    const auto copy = layout.clone();
    const auto *cloned = dynamic_cast<const Layout *>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->objectId(), Archive::kNoObject);
    EXPECT_EQ(cloned->properties(), layout.properties());
    EXPECT_EQ(cloned->identity(), layout.identity());
}

TEST(Layout, OlderStoredFormsAtEveryGate)
{
    struct Row
    {
        quint16 version;
        // The stored background datum: t of the pair, or whether the
        // resource is set.
        qint32 pairValue;
        bool resourceSet;
    };
    const Row rows[] = {
        {1, 0, false},     {12, 0, false},   {13, 5, false},   {13, -1, false}, {40, -1, false},
        {40, 7, false},    {61, 3, false},   {62, 0, true},    {62, 0, false},  {250, 0, false},
        {250, 0, true},    {299, 0, true},   {300, 0, true},   {302, 0, true},  {303, 0, false},
        {500, 0, false},   {762, 0, false},  {763, 0, false},  {780, 0, false},
    };
    for (const Row &row : rows) {
        for (const bool withContext : {true, false}) {
            const quint16 v = row.version;
            SCOPED_TRACE(testing::Message() << "version " << v << (withContext ? "" : " without context")
                                            << " t " << row.pairValue << " resource " << row.resourceSet);
            auto legacy = withContext ? std::make_shared<LegacyStreamedData>() : nullptr;
            const Background form = backgroundFormOf(v);
            const auto layout = loadOldLayout(
                v,
                [&](LegacyStreamBuilder &out) {
                    if (v >= 300) {
                        out.begin(UserObjectId::kRecordTag) << quint32(3) << QStringLiteral("Hall\none");
                        out.end(UserObjectId::kRecordTag);
                    } else {
                        out << quint32(3) << QStringLiteral("Hall\none");
                    }
                    out.begin(LayoutProperties::kRecordTag) << QSize(1200, 800) << quint32(0xFF112233);
                    switch (form) {
                    case Background::Dropped:
                        out << QStringLiteral("old.bmp") << qint8(1);
                        break;
                    case Background::Pair:
                        out << row.pairValue << qint8(6);
                        break;
                    case Background::Resource:
                        out << (row.resourceSet ? kResource : QUuid()) << QStringLiteral("plan.png") << qint8(2);
                        break;
                    case Background::List:
                        out.begin(StreamCode::Vector) << quint32(2) << qint32(8) << qint32(3);
                        out.end(StreamCode::Vector);
                        break;
                    }
                    out << false << quint32(0xFF445566);
                    if (v >= 763)
                        out << QPoint(100, 50) << QPoint(5, 2) << true;
                    else
                        out << quint32(100) << quint32(5);
                    out.end(LayoutProperties::kRecordTag);
                    if (v >= 300)
                        out << qint32(14);
                },
                legacy);

            EXPECT_EQ(layout->identity(), UserObjectId(3, QStringLiteral("Hall one")));
            const LayoutProperties &p = layout->properties();
            EXPECT_EQ(p.size(), QSize(1200, 800));
            EXPECT_EQ(p.backgroundColour(), 0xFF112233u);
            EXPECT_FALSE(p.isGridVisible());
            EXPECT_EQ(p.gridColour(), 0xFF445566u);
            if (v >= 763) {
                EXPECT_EQ(p.gridSpacing(), QPoint(100, 50));
                EXPECT_EQ(p.gridSubdivisions(), QPoint(5, 2));
                EXPECT_TRUE(p.isGridAsymmetric());
            } else {
                EXPECT_EQ(p.gridSpacing(), QPoint(100, 100));
                EXPECT_EQ(p.gridSubdivisions(), QPoint(5, 5));
                EXPECT_FALSE(p.isGridAsymmetric());
            }
            EXPECT_EQ(layout->space(), v >= 300 ? 14 : -1);
            EXPECT_EQ(p.backgroundElements(), (form == Background::List ? std::vector<qint32>{8, 3}
                                                                        : std::vector<qint32>{}));
            if (!legacy)
                continue;

            const LegacyStreamedData::ObjectKey key{Layout::kArrayId, kLayoutNumber};
            if (form == Background::Pair && row.pairValue != -1) {
                ASSERT_EQ(legacy->legacyLayoutResources.size(), 1u);
                EXPECT_EQ(legacy->legacyLayoutResources.at(key), std::pair(row.pairValue, quint8(6)));
            } else {
                EXPECT_TRUE(legacy->legacyLayoutResources.empty());
            }
            if (form == Background::Resource && row.resourceSet) {
                ASSERT_EQ(legacy->legacyBackgrounds.size(), 1u);
                const BackgroundElement &element = legacy->legacyBackgrounds.at(key);
                EXPECT_EQ(element.resource(), kResource);
                EXPECT_EQ(element.path(), QStringLiteral("plan.png"));
                EXPECT_EQ(element.fitMode(), 2);
                EXPECT_EQ(element.scale(), 10.0);
                EXPECT_EQ(element.position(), QPointF(0, 0));
                EXPECT_TRUE(element.crop().isNull());
            } else {
                EXPECT_TRUE(legacy->legacyBackgrounds.empty());
            }
        }
    }
}

TEST(Layout, DamagedInputFailsTheLoad)
{
    const QByteArray whole = ArchiveRoundTrip::store(sampleLayout());
    struct Row
    {
        const char *name;
        QByteArray bytes;
        std::string expected; // empty: any failure
    };
    // The background list's count sits after the two tags and the identity:
    // find it by its known value 3 followed by the elements 4, 2, 77.
    QByteArray hugeCount = whole;
    const qsizetype at = whole.indexOf(QByteArray::fromHex("00000003" "00000004" "00000002" "0000004d"));
    ASSERT_GT(at, 0);
    hugeCount.replace(at, 4, QByteArray::fromHex("7fffffff"));
    QByteArray wrongTag = whole;
    wrongTag[3] = char(0xBA); // the identity element's tag (441 -> 442)
    const Row rows[] = {
        {"cut short", whole.left(whole.size() - 2), ""},
        {"hostile background count", hugeCount, "Stored count 2147483647 in element vector exceeds the limit of 16777216"},
        {"wrong identity tag", wrongTag, "Tag mismatch when trying to read opening tag UserObjectId"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto failure = ArchiveRoundTrip::readFailure(row.bytes, [](InStream &in) {
            ArchiveRoundTrip::readObject(in);
        });
        ASSERT_TRUE(failure);
        if (!row.expected.empty()) {
            EXPECT_EQ(*failure, row.expected);
        }
    }
}

TEST(BackgroundElement, RoundTripsAndClones)
{
    BackgroundElement element;
    element.setResource(kResource);
    element.setPath(QStringLiteral("images/plan.png"));
    element.setScale(0.5);
    element.setPosition(QPointF(-250.5, -10));
    element.setCrop(QRectF(10, 20, 30, 40));
    element.setFitMode(3);
    element.setObjectId(8);

    const auto binary = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(element));
    const auto *fromBinary = dynamic_cast<const BackgroundElement *>(binary.get());
    ASSERT_NE(fromBinary, nullptr);
    EXPECT_EQ(*fromBinary, element);
    EXPECT_EQ(fromBinary->crop(), QRectF(10, 20, 30, 40));
    EXPECT_EQ(fromBinary->scale(), 0.5);
    EXPECT_EQ(fromBinary->position(), QPointF(-250.5, -10));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("background.txt"));
    ArchiveRoundTrip::storeText(element, path);
    const auto text = ArchiveRoundTrip::restoreText(path);
    const auto *fromText = dynamic_cast<const BackgroundElement *>(text.get());
    ASSERT_NE(fromText, nullptr);
    EXPECT_EQ(*fromText, element);

    // A default element keeps its null resource and null crop.
    const auto defaults = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(BackgroundElement()));
    EXPECT_EQ(*dynamic_cast<const BackgroundElement *>(defaults.get()), BackgroundElement());

    const auto copy = element.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    EXPECT_EQ(*dynamic_cast<const BackgroundElement *>(copy.get()), element);
}

TEST(BackgroundElement, GoldenBytesOfTheStoredForm)
{
    BackgroundElement element;
    element.setPath(QStringLiteral("a"));
    element.setScale(2.0);
    element.setPosition(QPointF(1, -1));
    element.setFitMode(255);
    const QByteArray expected = QByteArray::fromHex(
        "01cc"                                                      // element BackgroundElement (460)
        "00000000000000000000000000000000"                          // null resource
        "000000020061"                                              // path "a"
        "4000000000000000"                                          // scale 2.0
        "3ff0000000000000" "bff0000000000000"                       // position (1, -1)
        "0000000000000000000000000000000000000000000000000000000000000000" // null crop
        "ff");                                                      // fit mode 255
    EXPECT_EQ(ArchiveRoundTrip::store(element).toHex(), expected.toHex());
    const auto loaded = ArchiveRoundTrip::restore(expected);
    EXPECT_EQ(*dynamic_cast<const BackgroundElement *>(loaded.get()), element);
}

TEST(BackgroundElement, ExtentOnTheLayout)
{
    BackgroundElement element;
    element.setPosition(QPointF(-100, 50));
    element.setScale(10.0);
    EXPECT_EQ(element.extent(QSizeF(64, 32), false), QRectF(-100, 50, 640, 320));
    EXPECT_EQ(element.extent(QSizeF(64, 32), true), QRectF(-100, 50, 64, 32)) << "a canvas draws at scale 1";
    element.setCrop(QRectF(8, 8, 16, 4));
    EXPECT_EQ(element.extent(QSizeF(64, 32), false), QRectF(-100, 50, 160, 40));
}
