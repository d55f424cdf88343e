// Skins, skin sets, transitions, skin property keys, the easing names and the
// built-in default skin properties: stored forms (round trips, golden bytes,
// repeated names, hostile counts and kinds) and the operations' edge cases.

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include "components/lx_engine/interface/BoolSkinProperty.h"
#include "components/lx_engine/interface/ColourSkinProperty.h"
#include "components/lx_engine/interface/DefaultSkinProperties.h"
#include "components/lx_engine/interface/DoubleSkinProperty.h"
#include "components/lx_engine/interface/IntSkinProperty.h"
#include "components/lx_engine/interface/InterfaceSkin.h"
#include "components/lx_engine/interface/InterfaceSkinSet.h"
#include "components/lx_engine/interface/SkinPropertyKey.h"
#include "components/lx_engine/interface/SkinTransition.h"
#include "components/lx_engine/interface/StringSkinProperty.h"
#include "zephon_core/archive/ArchiveFormat.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// A record written in the current binary form and read back through its load.
template <class Record>
Record binaryRoundTrip(const Record &record)
{
    LegacyStreamBuilder stream(Archive::kCurrentFormatVersion);
    stream.with([&](OutStream &out) { Archive::writeValue(out, record); });
    return stream.loadRecord<Record>();
}

std::unique_ptr<SkinProperty> wideInteger(int value)
{
    return std::make_unique<IntSkinProperty>(QStringLiteral("period"), QStringLiteral("Period"), QVariant(value),
                                             QStringLiteral("msecs"), 0, 2147483647, QStringLiteral("off"), false);
}

InterfaceSkin sampleSkin()
{
    InterfaceSkin skin(1, QStringLiteral("Warm"));
    skin.transition = {120, 40};
    skin.addOrUpdateProperty(wideInteger(5000));
    skin.addOrUpdateProperty(
        std::make_unique<ColourSkinProperty>(QStringLiteral("textColour"), QStringLiteral("Text colour"),
                                             QVariant(QStringLiteral("#808080")), true));
    return skin;
}

void expectSameSkin(const InterfaceSkin &actual, const InterfaceSkin &expected)
{
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.itemType, expected.itemType);
    EXPECT_EQ(actual.transition, expected.transition);
    ASSERT_EQ(actual.properties.size(), expected.properties.size());
    for (const auto &[key, property] : expected.properties) {
        SCOPED_TRACE(key.toStdString());
        const SkinProperty *loaded = actual.property(key);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->kind(), property->kind());
        EXPECT_EQ(loaded->key(), property->key());
        EXPECT_EQ(loaded->name(), property->name());
        EXPECT_EQ(loaded->value(), property->value());
    }
}

} // namespace

TEST(InterfaceSkin, StoredFormKeepsTheCommonPartOfEachProperty)
{
    const InterfaceSkin skin = sampleSkin();
    const InterfaceSkin binary = binaryRoundTrip(skin);
    const InterfaceSkin text = ArchiveRoundTrip::textRoundTripValue(skin);
    for (const InterfaceSkin *loaded : {&binary, &text}) {
        expectSameSkin(*loaded, skin);
        // The range, suffix and special-value text are not part of a skin:
        // the property comes back as a new integer property would be.
        const auto *period = dynamic_cast<const IntSkinProperty *>(loaded->property(QStringLiteral("period")));
        ASSERT_NE(period, nullptr);
        EXPECT_EQ(period->value(), QVariant(5000));
        EXPECT_EQ(period->minimum(), 0);
        EXPECT_EQ(period->maximum(), 99);
        EXPECT_TRUE(period->suffix().isEmpty());
        EXPECT_TRUE(period->specialValueText().isEmpty());
        EXPECT_TRUE(period->editable());
    }
    // A new skin keeps the default transition through a save and load.
    EXPECT_EQ(binaryRoundTrip(InterfaceSkin(2, QStringLiteral("New"))).transition, (SkinTransition{300, 3}));
}

TEST(InterfaceSkin, GoldenBytes)
{
    InterfaceSkinSet set(6);
    set.skin(QStringLiteral("S"), true)
        ->addOrUpdateProperty(std::make_unique<BoolSkinProperty>(QStringLiteral("b"), QStringLiteral("B"), true, true));
    LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
    current.with([&](OutStream &out) { Archive::writeValue(out, set); });
    EXPECT_EQ(current.content().toHex().toStdString(),
              std::string("0095" "00000006" "00000001"              // set: kind, skin count
                          "0094" "00000002" "0053" "00000006"       // skin "S", kind
                          "00000001" "00000003"                     // one property of kind Bool
                          "0097" "00000002" "0062" "00000002" "0042" // key "b", name "B"
                          "00000001" "00" "01"                       // value: bool true
                          "0093" "0000012c" "00000003"));           // transition 300 ms, InOutQuad
    LegacyStreamBuilder stream(Archive::kCurrentFormatVersion);
    stream.raw(current.content());
    const InterfaceSkinSet loaded = stream.loadRecord<InterfaceSkinSet>();
    EXPECT_EQ(loaded.itemType, 6);
    ASSERT_EQ(loaded.skins.size(), 1u);
    expectSameSkin(*loaded.skins.at(QStringLiteral("S")), *set.skins.at(QStringLiteral("S")));
}

TEST(InterfaceSkin, LoadingRepeatedNamesAndHostileInput)
{
    const auto skinBytes = [](LegacyStreamBuilder &b, const char *name, int value) {
        b.begin(148) << QString::fromLatin1(name) << quint32(2) << quint32(1) << quint32(1);
        b.begin(151) << QStringLiteral("width") << QStringLiteral("Width") << QVariant(value);
        b.end(151).begin(147) << qint32(10) << qint32(0);
        b.end(147).end(148);
    };
    {
        // Two skins of one name: the last wins. Two properties of one key in
        // a skin: the last wins too.
        LegacyStreamBuilder stream(Archive::kCurrentFormatVersion);
        stream.begin(149) << quint32(2) << quint32(2);
        skinBytes(stream, "Same", 1);
        stream.begin(148) << QStringLiteral("Same") << quint32(2) << quint32(2);
        for (const int value : {7, 8}) {
            stream << quint32(1);
            stream.begin(151) << QStringLiteral("width") << QStringLiteral("Width") << QVariant(value);
            stream.end(151);
        }
        stream.begin(147) << qint32(10) << qint32(0);
        stream.end(147).end(148).end(149);
        const InterfaceSkinSet set = stream.loadRecord<InterfaceSkinSet>();
        ASSERT_EQ(set.skins.size(), 1u);
        EXPECT_EQ(set.skins.at(QStringLiteral("Same"))->propertyValue(QStringLiteral("width")), QVariant(8));
    }

    const struct
    {
        const char *name;
        std::function<void(LegacyStreamBuilder &)> build;
        std::string failure;
    } rows[] = {
        {"property kind 7",
         [](LegacyStreamBuilder &b) {
             b.begin(149) << quint32(2) << quint32(1);
             b.begin(148) << QStringLiteral("X") << quint32(2) << quint32(1) << quint32(7);
             b.end(148).end(149);
         },
         "Unknown skin property kind 7 in skin \"X\""},
        {"property kind 0",
         [](LegacyStreamBuilder &b) {
             b.begin(149) << quint32(2) << quint32(1);
             b.begin(148) << QStringLiteral("Y") << quint32(2) << quint32(1) << quint32(0);
             b.end(148).end(149);
         },
         "Unknown skin property kind 0 in skin \"Y\""},
        {"skin count beyond any stream",
         [](LegacyStreamBuilder &b) { b.begin(149) << quint32(2) << quint32(0xFFFFFFF0u); },
         "Stored count 4294967280"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        LegacyStreamBuilder stream(Archive::kCurrentFormatVersion);
        row.build(stream);
        std::optional<std::string> failure;
        try {
            stream.loadRecord<InterfaceSkinSet>();
        } catch (const std::runtime_error &error) {
            failure = error.what();
        }
        ASSERT_TRUE(failure.has_value());
        EXPECT_NE(failure->find(row.failure), std::string::npos) << *failure;
    }
}

TEST(InterfaceSkin, AddOrUpdateProperty)
{
    const QString key = QStringLiteral("textColour");
    const auto colour = [&](const char *name, const char *value) {
        return std::make_unique<ColourSkinProperty>(key, QString::fromLatin1(name), QVariant(QString::fromLatin1(value)), true);
    };
    InterfaceSkin skin(1, QStringLiteral("A"));
    SkinProperty *filed = skin.addOrUpdateProperty(colour("Text colour", "white"));
    ASSERT_NE(filed, nullptr);
    EXPECT_EQ(skin.propertyKind(key), int(SkinPropertyKind::Colour));

    const struct
    {
        const char *name;
        std::function<std::unique_ptr<SkinProperty>()> offer;
        bool accepted;
        QVariant after;
    } rows[] = {
        {"same name and kind replaces the value", [&] { return colour("Text colour", "black"); }, true,
         QStringLiteral("black")},
        {"another display name", [&] { return colour("Caption colour", "red"); }, false, QStringLiteral("black")},
        {"another kind",
         [&] { return std::make_unique<StringSkinProperty>(key, QStringLiteral("Text colour"), QStringLiteral("red"), true); },
         false, QStringLiteral("black")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SkinProperty *result = skin.addOrUpdateProperty(row.offer());
        EXPECT_EQ(result, row.accepted ? filed : nullptr); // the existing object stays in place
        EXPECT_EQ(skin.propertyValue(key), row.after);
        EXPECT_EQ(skin.property(key)->name(), QStringLiteral("Text colour"));
    }

    // Absent keys.
    const QString missing = QStringLiteral("missing");
    EXPECT_EQ(skin.propertyKind(missing), 0);
    EXPECT_FALSE(skin.propertyValue(missing).isValid());
    skin.setPropertyValue(missing, 3);
    skin.removeProperty(missing);
    EXPECT_FALSE(skin.hasProperty(missing));
    EXPECT_EQ(skin.properties.size(), 1u);
    skin.removeProperty(key);
    EXPECT_TRUE(skin.properties.empty());
}

TEST(InterfaceSkin, CopiesDuplicatePropertiesByKind)
{
    InterfaceSkinSet set(1);
    set.putSkin(std::make_unique<InterfaceSkin>(sampleSkin()));
    const InterfaceSkinSet copy(set);
    const InterfaceSkin &source = *set.skins.at(QStringLiteral("Warm"));
    const InterfaceSkin &duplicate = *copy.skins.at(QStringLiteral("Warm"));
    expectSameSkin(duplicate, source);
    // A copy is assigned into a new property of the kind: the range of a
    // same-class source comes along, `editable` does not.
    const auto *period = dynamic_cast<const IntSkinProperty *>(duplicate.property(QStringLiteral("period")));
    ASSERT_NE(period, nullptr);
    EXPECT_EQ(period->maximum(), 2147483647);
    EXPECT_TRUE(period->editable());
    EXPECT_NE(period, source.property(QStringLiteral("period")));
    set.skins.at(QStringLiteral("Warm"))->setPropertyValue(QStringLiteral("period"), 1);
    EXPECT_EQ(duplicate.propertyValue(QStringLiteral("period")), QVariant(5000));
}

TEST(InterfaceSkinSet, SkinLookupCreationAndRenaming)
{
    InterfaceSkinSet set(4);
    EXPECT_EQ(set.skin(QStringLiteral("Blue"), false), nullptr);
    EXPECT_TRUE(set.skins.empty());
    InterfaceSkin *blue = set.skin(QStringLiteral("Blue"), true);
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->itemType, 4);
    EXPECT_EQ(blue->name, QStringLiteral("Blue"));
    EXPECT_EQ(blue->transition, SkinTransition{});
    EXPECT_EQ(set.skin(QStringLiteral("Blue"), true), blue);
    set.skin(QStringLiteral("Red"), true);

    const struct
    {
        const char *name;
        QString from;
        QString to;
        std::vector<QString> after;
    } rows[] = {
        {"absent name changes nothing", QStringLiteral("Green"), QStringLiteral("X"), {QStringLiteral("Blue"), QStringLiteral("Red")}},
        {"line feed becomes a space", QStringLiteral("Blue"), QStringLiteral("Deep\nBlue"), {QStringLiteral("Deep Blue"), QStringLiteral("Red")}},
        {"onto an existing name replaces it", QStringLiteral("Red"), QStringLiteral("Deep Blue"), {QStringLiteral("Deep Blue")}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        set.renameSkin(row.from, row.to);
        std::vector<QString> names;
        for (const auto &[name, skin] : set.skins) {
            names.push_back(name);
            EXPECT_EQ(skin->name, name);
        }
        EXPECT_EQ(names, row.after);
    }

    auto replacement = std::make_unique<InterfaceSkin>(4, QStringLiteral("Deep Blue"));
    const InterfaceSkin *replacementAddress = replacement.get();
    set.putSkin(std::move(replacement));
    EXPECT_EQ(set.skin(QStringLiteral("Deep Blue")), replacementAddress);
    set.removeSkin(QStringLiteral("Absent"));
    set.removeSkin(QStringLiteral("Deep Blue"));
    EXPECT_TRUE(set.skins.empty());
}

TEST(InterfaceSkinSet, RoundTripsWithEverySkin)
{
    InterfaceSkinSet set(1);
    set.putSkin(std::make_unique<InterfaceSkin>(sampleSkin()));
    set.skin(QStringLiteral("Empty"), true);
    for (const InterfaceSkinSet &loaded : {binaryRoundTrip(set), ArchiveRoundTrip::textRoundTripValue(set)}) {
        EXPECT_EQ(loaded.itemType, 1);
        ASSERT_EQ(loaded.skins.size(), 2u);
        for (const auto &[name, skin] : set.skins)
            expectSameSkin(*loaded.skins.at(name), *skin);
    }
}

TEST(SkinTransitionAndKey, RoundTripsAndEasingNames)
{
    const SkinTransition transition{0, 40};
    EXPECT_EQ(binaryRoundTrip(transition), transition);
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(transition), transition);
    const SkinPropertyKey key{7, QStringLiteral("faceImage")};
    EXPECT_EQ(binaryRoundTrip(key), key);
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(key), key);

    const struct
    {
        int value;
        const char *name;
    } named[] = {{0, "Linear"}, {3, "InOutQuad"}, {39, "InOutBounce"}, {40, "OutInBounce"}};
    for (const auto &row : named) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(easingCurveName(row.value), QString::fromLatin1(row.name));
        EXPECT_EQ(easingCurveValue(QString::fromLatin1(row.name)), row.value);
    }
    for (const int unnamed : {-1, 41, 47})
        EXPECT_TRUE(easingCurveName(unnamed).isEmpty()) << unnamed;
    for (const char *unknown : {"inoutquad", "InCurve", ""})
        EXPECT_FALSE(easingCurveValue(QString::fromLatin1(unknown)).has_value()) << unknown;
}

TEST(DefaultSkinProperties, SetsOfEachKind)
{
    const struct
    {
        int itemType;
        std::size_t count; // 0: no set
    } rows[] = {{0, 0}, {1, 22}, {2, 30}, {3, 6}, {4, 31}, {5, 0}, {6, 14}, {7, 15}, {8, 0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.itemType);
        const DefaultSkinProperties *set = defaultSkinProperties(row.itemType);
        if (row.count == 0) {
            EXPECT_EQ(set, nullptr);
            continue;
        }
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->itemType(), row.itemType);
        EXPECT_EQ(set->properties().size(), row.count);
        for (const auto &[key, property] : set->properties()) {
            SCOPED_TRACE(key.toStdString());
            EXPECT_EQ(property->key(), key);
            // Font families are the only properties the editor does not list.
            EXPECT_EQ(property->editable(), property->kind() != SkinPropertyKind::String);
            if (property->kind() == SkinPropertyKind::String)
                EXPECT_EQ(property->value(), QVariant(QStringLiteral("DejaVu Sans")));
            if (const auto *integer = dynamic_cast<const IntSkinProperty *>(property.get())) {
                EXPECT_EQ(integer->maximum(), key == QStringLiteral("opacityAnimationPeriod") ? 2147483647 : 99);
                EXPECT_EQ(integer->minimum(), 0);
            }
            if (const auto *real = dynamic_cast<const DoubleSkinProperty *>(property.get())) {
                EXPECT_EQ(real->maximum(), 1.0);
                EXPECT_EQ(real->singleStep(), 0.1);
            }
        }
    }
    EXPECT_EQ(defaultSkinProperties(1), defaultSkinProperties(1)); // built once

    // Walks follow the key order, not the order of the tables.
    std::vector<QString> keys;
    for (const auto &[key, property] : defaultSkinProperties(1)->properties())
        keys.push_back(key);
    const auto position = [&](const char *key) {
        return std::find(keys.begin(), keys.end(), QString::fromLatin1(key)) - keys.begin();
    };
    EXPECT_LT(position("backgroundImage"), position("backgroundImage_pressed"));
    EXPECT_LT(position("backgroundImage_pressed"), position("borderColour"));
    EXPECT_LT(position("fontBold"), position("fontFamily"));
    EXPECT_LT(position("gradientBottomColour"), position("gradientBottomColour_pressed"));
    EXPECT_LT(position("gradientBottomColour_pressed"), position("gradientBottomPosition"));
    EXPECT_EQ(keys.front(), QStringLiteral("backgroundImage"));

    const SkinProperty *face = defaultSkinProperties(7)->property(QStringLiteral("faceImage"));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->value(), QVariant(QStringLiteral("qrc:/default_clock_face.svg")));
    EXPECT_FALSE(defaultSkinProperties(1)->property(QStringLiteral("backgroundImage"))->value().isValid());
    const SkinProperty *width = defaultSkinProperties(2)->property(QStringLiteral("trackBorderWidth"));
    EXPECT_EQ(static_cast<const IntSkinProperty *>(width)->suffix(), QStringLiteral("px"));

    // A repeated key keeps the first property.
    DefaultSkinProperties own(9);
    own.add(makeColourSkinProperty(QStringLiteral("c"), QStringLiteral("First"), QStringLiteral("red")));
    own.add(makeIntSkinProperty(QStringLiteral("c"), QStringLiteral("Second"), 1, QStringLiteral("px")));
    ASSERT_EQ(own.properties().size(), 1u);
    EXPECT_EQ(own.property(QStringLiteral("c"))->name(), QStringLiteral("First"));
}
