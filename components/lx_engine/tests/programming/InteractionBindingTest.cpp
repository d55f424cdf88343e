// Interaction bindings and their transform definitions: defaults and
// descriptors of the fourteen kinds, stored forms (golden bytes, binary and
// text round trips, damaged input), and the shared transform of copies.

#include "components/lx_engine/programming/FlipBoolTransformDefinition.h"
#include "components/lx_engine/programming/FractionPairTransformDefinition.h"
#include "components/lx_engine/programming/FractionRaiseLowerTransformDefinition.h"
#include "components/lx_engine/programming/FractionThresholdTransformDefinition.h"
#include "components/lx_engine/programming/InteractionBinding.h"
#include "components/lx_engine/programming/SceneAdvanceTransformDefinition.h"
#include "components/lx_engine/programming/SceneEqualityTransformDefinition.h"
#include "components/lx_engine/programming/SceneLookupTransformDefinition.h"
#include "components/lx_engine/programming/SceneNumberTransformDefinition.h"
#include "components/lx_engine/programming/ScenePairTransformDefinition.h"
#include "components/lx_engine/programming/TagAdvanceTransformDefinition.h"
#include "components/lx_engine/programming/TagEqualityTransformDefinition.h"
#include "components/lx_engine/programming/TagFractionTransformDefinition.h"
#include "components/lx_engine/programming/TagLookupTransformDefinition.h"
#include "components/lx_engine/programming/TagPairTransformDefinition.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Kind = InteractionTransformDefinition::ValueKind;

InteractionPropertyKey someKey(quint32 seed)
{
    InteractionPropertyKey key;
    key.object = QUuid::fromString(QStringLiteral("{6f1c2a3b-0000-4000-8000-00000000000%1}").arg(seed % 10));
    key.selector1 = seed;
    key.selector2 = seed + 1;
    key.selector3 = seed + 2;
    return key;
}

// One transform kind: how to make it with non-default fields and how to tell
// that two of them hold the same fields.
struct KindRow
{
    int code;
    const char *name;
    qint32 input;
    qint32 output;
    const char *shortName;
    const char *description;
    const char *editTitle;
    std::function<std::shared_ptr<InteractionTransformDefinition>()> makeFilled;
    std::function<bool(const InteractionTransformDefinition &, const InteractionTransformDefinition &)> sameFields;
};

template <class T>
KindRow kindRow(const char *name, qint32 input, qint32 output, const char *shortName, const char *description,
                const char *editTitle, std::function<void(T &)> fill,
                std::function<bool(const T &, const T &)> same)
{
    return {T::kTypeCode, name, input, output, shortName, description, editTitle,
            [fill] {
                auto made = std::make_shared<T>();
                fill(*made);
                return made;
            },
            [same](const InteractionTransformDefinition &a, const InteractionTransformDefinition &b) {
                const auto *typedA = dynamic_cast<const T *>(&a);
                const auto *typedB = dynamic_cast<const T *>(&b);
                return typedA && typedB && same(*typedA, *typedB);
            }};
}

template <class T>
bool sameAdvance(const T &a, const T &b)
{
    return a.sequence() == b.sequence() && a.optionA() == b.optionA() && a.optionB() == b.optionB();
}

const std::vector<KindRow> &kindRows()
{
    static const std::vector<KindRow> rows = {
        kindRow<FlipBoolTransformDefinition>(
            "FlipBoolTransformDefinition", Kind::OnOff, Kind::OnOff, "Flip", "Flip the output", "Edit the Flip properties",
            [](auto &t) { t.setMode(3); }, [](const auto &a, const auto &b) { return a.mode() == b.mode(); }),
        kindRow<FractionPairTransformDefinition>(
            "FractionPairTransformDefinition", Kind::OnOff, Kind::Level, "Toggle", "Toggle between two values",
            "Edit the Toggle properties",
            [](auto &t) {
                t.setFirst(0.25);
                t.setSecond(0.75);
            },
            [](const auto &a, const auto &b) { return a.first() == b.first() && a.second() == b.second(); }),
        kindRow<FractionRaiseLowerTransformDefinition>(
            "FractionRaiseLowerTransformDefinition", Kind::OnOff, Kind::Level, "Raise/Lower",
            "Raise or lower the current level", "Edit the Raise/Lower properties", [](auto &t) { t.setAmount(-0.125); },
            [](const auto &a, const auto &b) { return a.amount() == b.amount(); }),
        kindRow<FractionThresholdTransformDefinition>(
            "FractionThresholdTransformDefinition", Kind::Level, Kind::OnOff, "Threshold",
            "Test if the level has crossed a threshold", "Edit the Threshold properties",
            [](auto &t) {
                t.setThreshold(0.9);
                t.setOption(false);
            },
            [](const auto &a, const auto &b) { return a.threshold() == b.threshold() && a.option() == b.option(); }),
        kindRow<SceneAdvanceTransformDefinition>(
            "SceneAdvanceTransformDefinition", Kind::OnOff, Kind::SceneValue, "Advance", "Advance to the next scene",
            "Edit the Advance properties",
            [](auto &t) {
                t.setSequence({4, 0xFFFFFFFF, 2});
                t.setOptionA(1);
                t.setOptionB(200);
            },
            sameAdvance<SceneAdvanceTransformDefinition>),
        kindRow<SceneEqualityTransformDefinition>(
            "SceneEqualityTransformDefinition", Kind::SceneValue, Kind::OnOff, "Scene match",
            "Test if the scene is a match", "Edit the Scene match properties", [](auto &t) { t.setMatch(17); },
            [](const auto &a, const auto &b) { return a.match() == b.match(); }),
        kindRow<SceneLookupTransformDefinition>(
            "SceneLookupTransformDefinition", Kind::Number, Kind::SceneValue, "Mapping",
            "Associate numbers with project scenes", "Edit scene mapping", [](auto &t) { t.setTable({9, 8, 7}); },
            [](const auto &a, const auto &b) { return a.table() == b.table(); }),
        kindRow<SceneNumberTransformDefinition>(
            "SceneNumberTransformDefinition", Kind::SceneValue, Kind::Number, "Number", "Assign a number to a scene",
            "Edit the Number properties",
            [](auto &t) {
                t.setLowerLimit(-5);
                t.setUpperLimit(50);
                t.setNumbers({{3, -1}, {1, 10}, {0xFFFFFFFE, 2}});
            },
            [](const auto &a, const auto &b) {
                return a.lowerLimit() == b.lowerLimit() && a.upperLimit() == b.upperLimit() && a.numbers() == b.numbers();
            }),
        kindRow<ScenePairTransformDefinition>(
            "ScenePairTransformDefinition", Kind::OnOff, Kind::SceneValue, "Toggle", "Toggle between two scenes",
            "Edit the Toggle properties",
            [](auto &t) {
                t.setFirst(1);
                t.setSecond(2);
            },
            [](const auto &a, const auto &b) { return a.first() == b.first() && a.second() == b.second(); }),
        kindRow<TagAdvanceTransformDefinition>(
            "TagAdvanceTransformDefinition", Kind::OnOff, Kind::TagValue, "Advance", "Advance to the next tag",
            "Edit the Advance properties",
            [](auto &t) {
                t.setSequence({1});
                t.setOptionB(1);
            },
            sameAdvance<TagAdvanceTransformDefinition>),
        kindRow<TagEqualityTransformDefinition>(
            "TagEqualityTransformDefinition", Kind::TagValue, Kind::OnOff, "Matches", "Test if the tag is a match",
            "Edit the Matches properties", [](auto &t) { t.setMatch(0); },
            [](const auto &a, const auto &b) { return a.match() == b.match(); }),
        kindRow<TagFractionTransformDefinition>(
            "TagFractionTransformDefinition", Kind::TagValue, Kind::Level, "Level", "Get a level for a tag",
            "Edit the Level properties", [](auto &t) { t.setLevels({{8, 0.5}, {2, 1.0}}); },
            [](const auto &a, const auto &b) { return a.levels() == b.levels(); }),
        kindRow<TagLookupTransformDefinition>(
            "TagLookupTransformDefinition", Kind::Number, Kind::TagValue, "Mapping",
            "Associate numbers with project tags", "Edit tag mapping", [](auto &t) { t.setTable({0, 1}); },
            [](const auto &a, const auto &b) { return a.table() == b.table(); }),
        kindRow<TagPairTransformDefinition>(
            "TagPairTransformDefinition", Kind::OnOff, Kind::TagValue, "Toggle", "Toggle between two tags",
            "Edit the Toggle properties",
            [](auto &t) {
                t.setFirst(0xFFFFFFFF);
                t.setSecond(6);
            },
            [](const auto &a, const auto &b) { return a.first() == b.first() && a.second() == b.second(); }),
    };
    return rows;
}

const InteractionBinding &asBinding(const std::unique_ptr<Archive::ObjectBase> &object)
{
    const auto *binding = dynamic_cast<const InteractionBinding *>(object.get());
    EXPECT_NE(binding, nullptr);
    return *binding;
}

// The bytes a transform's save writes (no element around them).
QByteArray transformBytes(const InteractionTransformDefinition &transform)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream stream(ArchiveRoundTrip::kMemoryVersion);
    stream.setDevice(&buffer);
    transform.save(stream);
    stream.setDevice(nullptr);
    return bytes;
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

} // namespace

TEST(InteractionTransformDefinition, KindsAreRegisteredWithTheirDescriptors)
{
    for (const KindRow &row : kindRows()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Archive::typeNameOf(row.code).toStdString(), row.name);
        const std::unique_ptr<Archive::ObjectBase> made = Archive::makeObject(row.code);
        const auto *transform = dynamic_cast<const InteractionTransformDefinition *>(made.get());
        ASSERT_NE(transform, nullptr);
        EXPECT_EQ(transform->typeId(), row.code);
        EXPECT_EQ(transform->inputKind(), row.input);
        EXPECT_EQ(transform->outputKind(), row.output);
        EXPECT_EQ(transform->name().toStdString(), row.shortName);
        EXPECT_EQ(transform->description().toStdString(), row.description);
        EXPECT_EQ(transform->editTitle().toStdString(), row.editTitle);
        // Every instance of a kind points to the one descriptor of the kind.
        const std::shared_ptr<InteractionTransformDefinition> other = row.makeFilled();
        EXPECT_EQ(&transform->descriptor(), &other->descriptor());
        EXPECT_EQ(transform->objectId(), Archive::kNoObject);
    }
}

TEST(InteractionTransformDefinition, FactoryDefaults)
{
    const FlipBoolTransformDefinition flip;
    EXPECT_EQ(flip.mode(), 0);
    const FractionPairTransformDefinition pair;
    EXPECT_EQ(pair.first(), 0.0);
    EXPECT_EQ(pair.second(), 1.0);
    EXPECT_EQ(FractionRaiseLowerTransformDefinition().amount(), 0.0);
    const FractionThresholdTransformDefinition threshold;
    EXPECT_EQ(threshold.threshold(), 0.5);
    EXPECT_TRUE(threshold.option());
    const SceneAdvanceTransformDefinition advance;
    EXPECT_TRUE(advance.sequence().empty());
    EXPECT_EQ(advance.optionA(), 0);
    EXPECT_EQ(advance.optionB(), 0);
    EXPECT_EQ(TagEqualityTransformDefinition().match(), 0xFFFFFFFFu);
    EXPECT_TRUE(TagLookupTransformDefinition().table().empty());
    const SceneNumberTransformDefinition number;
    EXPECT_EQ(number.lowerLimit(), std::numeric_limits<qint32>::min());
    EXPECT_EQ(number.upperLimit(), std::numeric_limits<qint32>::max());
    EXPECT_TRUE(number.numbers().empty());
    const TagPairTransformDefinition tags;
    EXPECT_EQ(tags.first(), 0xFFFFFFFFu);
    EXPECT_EQ(tags.second(), 0xFFFFFFFFu);
    EXPECT_TRUE(TagFractionTransformDefinition().levels().empty());
}

TEST(InteractionTransformDefinition, CloneIsAnEqualIndependentCopyOfTheSameKind)
{
    for (const KindRow &row : kindRows()) {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<InteractionTransformDefinition> original = row.makeFilled();
        original->setObjectId(12);
        const std::shared_ptr<InteractionTransformDefinition> copy = original->cloneShared();
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy.get(), original.get());
        EXPECT_EQ(typeid(*copy), typeid(*original));
        EXPECT_EQ(&copy->descriptor(), &original->descriptor());
        EXPECT_EQ(copy->objectId(), Archive::kNoObject);
        EXPECT_TRUE(row.sameFields(*copy, *original));
        EXPECT_EQ(transformBytes(*copy), transformBytes(*original));
    }
}

TEST(InteractionTransformDefinition, GoldenBytesOfTheStoredForms)
{
    struct Golden
    {
        const char *name;
        std::function<std::shared_ptr<InteractionTransformDefinition>()> make;
        const char *hex;
    };
    const std::vector<Golden> rows = {
        {"threshold defaults: 0.5 then true", [] { return std::make_shared<FractionThresholdTransformDefinition>(); },
         "3fe0000000000000" "01"},
        {"level pair defaults: 0.0 then 1.0", [] { return std::make_shared<FractionPairTransformDefinition>(); },
         "0000000000000000" "3ff0000000000000"},
        {"flip option byte", [] { return std::make_shared<FlipBoolTransformDefinition>(); }, "00"},
        {"scene numbers in ascending key order",
         [] {
             auto t = std::make_shared<SceneNumberTransformDefinition>();
             t->setNumbers({{3, 30}, {1, -1}, {2, 20}});
             return t;
         },
         "80000000" "7fffffff"            // lowest, highest
         "0008" "00000003"                // "map", count 3
         "00000001" "ffffffff" "00000002" "00000014" "00000003" "0000001e"},
        {"tag levels in ascending key order",
         [] {
             auto t = std::make_shared<TagFractionTransformDefinition>();
             t->setLevels({{9, 1.0}, {2, 0.5}});
             return t;
         },
         "0008" "00000002" "00000002" "3fe0000000000000" "00000009" "3ff0000000000000"},
        {"advance: vector, then the two option bytes",
         [] {
             auto t = std::make_shared<TagAdvanceTransformDefinition>();
             t->setSequence({5, 6});
             t->setOptionA(1);
             return t;
         },
         "0006" "00000002" "00000005" "00000006" "01" "00"},
        {"lookup: an empty vector", [] { return std::make_shared<SceneLookupTransformDefinition>(); },
         "0006" "00000000"},
        {"equality default", [] { return std::make_shared<SceneEqualityTransformDefinition>(); }, "ffffffff"},
        {"map keys in unsigned order: 0xFFFFFFFF after 1",
         [] {
             auto t = std::make_shared<TagFractionTransformDefinition>();
             t->setLevels({{0xFFFFFFFF, 0.0}, {0x80000000, 1.0}, {1, 0.5}});
             return t;
         },
         "0008" "00000003" "00000001" "3fe0000000000000" "80000000" "3ff0000000000000" "ffffffff" "0000000000000000"},
    };
    for (const Golden &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(transformBytes(*row.make()).toHex(), hex(row.hex).toHex());
    }
}

TEST(InteractionBinding, NewBindingGoldenBytes)
{
    const QByteArray key = "0209" "00000000000000000000000000000000" "ffffffff" "ffffffff" "00000000";
    const QByteArray expected = hex("020a" + key + key + "0012");
    const InteractionBinding binding;
    EXPECT_EQ(ArchiveRoundTrip::store(binding).toHex(), expected.toHex());

    const auto loaded = ArchiveRoundTrip::restore(expected);
    EXPECT_EQ(asBinding(loaded).sourceKey(), InteractionPropertyKey{});
    EXPECT_EQ(asBinding(loaded).targetKey(), InteractionPropertyKey{});
    EXPECT_EQ(asBinding(loaded).transform(), nullptr);
}

TEST(InteractionBinding, PairKindsDifferOnlyInTheirElementTag)
{
    InteractionBinding scenes;
    auto scenePair = std::make_shared<ScenePairTransformDefinition>();
    scenePair->setFirst(4);
    scenePair->setSecond(5);
    scenes.setTransform(scenePair);
    InteractionBinding tags;
    auto tagPair = std::make_shared<TagPairTransformDefinition>();
    tagPair->setFirst(4);
    tagPair->setSecond(5);
    tags.setTransform(tagPair);

    const QByteArray sceneBytes = ArchiveRoundTrip::store(scenes);
    const QByteArray tagBytes = ArchiveRoundTrip::store(tags);
    // The transform's element is the last 10 bytes: tag, then two numbers.
    EXPECT_EQ(sceneBytes.right(10).toHex(), QByteArray("020f" "00000004" "00000005"));
    EXPECT_EQ(tagBytes.right(10).toHex(), QByteArray("0211" "00000004" "00000005"));
    EXPECT_EQ(sceneBytes.chopped(10), tagBytes.chopped(10));
}

TEST(InteractionBinding, RoundTripsEveryKindAsItsOwnClass)
{
    QTemporaryDir folder;
    for (const KindRow &row : kindRows()) {
        SCOPED_TRACE(row.name);
        InteractionBinding binding;
        binding.setSourceKey(someKey(1));
        binding.setTargetKey(someKey(7));
        binding.setTransform(row.makeFilled());

        const QString path = folder.filePath(QStringLiteral("%1.txt").arg(row.code));
        ArchiveRoundTrip::storeText(binding, path);
        const std::vector<std::unique_ptr<Archive::ObjectBase>> loaded = [&] {
            std::vector<std::unique_ptr<Archive::ObjectBase>> both;
            both.push_back(ArchiveRoundTrip::restore(ArchiveRoundTrip::store(binding)));
            both.push_back(ArchiveRoundTrip::restoreText(path));
            return both;
        }();
        for (const auto &object : loaded) {
            const InteractionBinding &copy = asBinding(object);
            EXPECT_EQ(copy.sourceKey(), binding.sourceKey());
            EXPECT_EQ(copy.targetKey(), binding.targetKey());
            ASSERT_NE(copy.transform(), nullptr);
            EXPECT_EQ(typeid(*copy.transform()), typeid(*binding.transform()));
            EXPECT_EQ(&copy.transform()->descriptor(), &binding.transform()->descriptor());
            EXPECT_TRUE(row.sameFields(*copy.transform(), *binding.transform()));
        }
    }
}

TEST(InteractionBinding, NoVersionGates)
{
    // The oldest and the current version read the same form.
    for (const quint16 version : {quint16(1), quint16(780)}) {
        SCOPED_TRACE(version);
        LegacyStreamBuilder old(version);
        old.begin(InteractionBinding::kTypeCode);
        Archive::writeValue(old.out(), someKey(2));
        Archive::writeValue(old.out(), someKey(3));
        old.begin(TagEqualityTransformDefinition::kTypeCode) << quint32(44);
        old.end(TagEqualityTransformDefinition::kTypeCode);
        old.end(InteractionBinding::kTypeCode);
        const auto binding = old.loadObjectAs<InteractionBinding>();
        ASSERT_NE(binding, nullptr);
        EXPECT_EQ(binding->targetKey(), someKey(3));
        const auto *equality = dynamic_cast<const TagEqualityTransformDefinition *>(binding->transform().get());
        ASSERT_NE(equality, nullptr);
        EXPECT_EQ(equality->match(), 44u);
    }
}

TEST(InteractionBinding, LoadingReplacesTheFields)
{
    // A map key stored twice keeps the value read last; a later load of a
    // binding without transform drops the earlier one.
    const QByteArray key = "0209" "00000000000000000000000000000000" "00000001" "00000002" "00000003";
    const QByteArray withTransform = hex("020a" + key + key + "0249" "0008" "00000002" "00000005"
                                         "3fe0000000000000" "00000005" "3ff0000000000000");
    InteractionBinding binding;
    EXPECT_FALSE(ArchiveRoundTrip::readFailure(withTransform.mid(2), [&](InStream &in) { binding.load(in); }));
    const auto *levels = dynamic_cast<const TagFractionTransformDefinition *>(binding.transform().get());
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->levels(), (std::map<quint32, double>{{5, 1.0}}));
    EXPECT_EQ(binding.sourceKey().selector3, 3u);

    const std::weak_ptr<const InteractionTransformDefinition> previous = binding.transform();
    const std::optional<std::string> failure = ArchiveRoundTrip::readFailure(
        hex(key + key + "0012"), [&](InStream &in) { binding.load(in); });
    EXPECT_FALSE(failure) << *failure;
    EXPECT_EQ(binding.transform(), nullptr);
    EXPECT_TRUE(previous.expired());
}

TEST(InteractionBinding, DamagedTransformsFailTheLoad)
{
    const QByteArray keys = "0209" "00000000000000000000000000000000" "ffffffff" "ffffffff" "00000000"
                            "0209" "00000000000000000000000000000000" "ffffffff" "ffffffff" "00000000";
    struct Case
    {
        const char *name;
        QByteArray tail;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"unknown code", "00d9", "Bad registry lookup, id 217"},
        {"code without factory", "0097", "Trying to make an abstract object, id 151"},
        {"a registered class that is not a transform", "020a" + keys + "0012",
         "Stored object code 522 (InteractionBinding) is not of the class expected at this place"},
        {"lookup count above the limit", "026e" "0006" "01000001",
         "Stored count 16777217 in element vector exceeds the limit of 16777216"},
        {"stream cut inside a transform", "020d" "3fe00000", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InteractionBinding binding;
        const std::optional<std::string> failure =
            ArchiveRoundTrip::readFailure(hex(keys + c.tail), [&](InStream &in) { binding.load(in); });
        ASSERT_TRUE(failure.has_value());
        if (!c.message.empty()) {
            EXPECT_EQ(*failure, c.message);
        }
    }
}

TEST(InteractionBinding, CloneSharesTheTransformAndOutlivesTheOriginal)
{
    auto original = std::make_unique<InteractionBinding>();
    original->setObjectId(12);
    original->setSourceKey(someKey(1));
    auto numbers = std::make_shared<SceneNumberTransformDefinition>();
    numbers->setNumbers({{1, 100}});
    original->setTransform(numbers);
    const std::weak_ptr<const InteractionTransformDefinition> watch = numbers;
    numbers.reset();

    std::unique_ptr<Archive::ObjectBase> cloned = original->clone();
    auto &copy = dynamic_cast<InteractionBinding &>(*cloned);
    EXPECT_EQ(copy.objectId(), Archive::kNoObject);
    EXPECT_EQ(copy.transform().get(), original->transform().get());
    EXPECT_EQ(watch.use_count(), 2);

    // Changing the copy's keys leaves the source's alone.
    copy.setSourceKey(someKey(5));
    EXPECT_EQ(original->sourceKey(), someKey(1));

    original.reset();
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(watch.use_count(), 1);
    const auto *kept = dynamic_cast<const SceneNumberTransformDefinition *>(copy.transform().get());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->numbers(), (std::map<quint32, qint32>{{1, 100}}));
    EXPECT_EQ(ArchiveRoundTrip::store(copy).right(14).toHex(), QByteArray("0008" "00000001" "00000001" "00000064"));
}

TEST(InteractionTransformDefinition, TogglesMapOnAndOff)
{
    FractionPairTransformDefinition levels;
    EXPECT_EQ(levels.levelFor(false), 0.0);
    EXPECT_EQ(levels.levelFor(true), 1.0);
    // Levels are given back as stored, reversed or outside 0 to 1 alike.
    levels.setFirst(0.8);
    levels.setSecond(-0.25);
    EXPECT_EQ(levels.levelFor(false), 0.8);
    EXPECT_EQ(levels.levelFor(true), -0.25);

    ScenePairTransformDefinition scenes;
    EXPECT_EQ(scenes.numberFor(false), InteractionTransformDefinition::kNoNumber);
    EXPECT_EQ(scenes.numberFor(true), InteractionTransformDefinition::kNoNumber);
    TagPairTransformDefinition tags;
    tags.setFirst(0);
    tags.setSecond(0xFFFFFFFE);
    EXPECT_EQ(tags.numberFor(false), 0u);
    EXPECT_EQ(tags.numberFor(true), 0xFFFFFFFEu);
}

TEST(InteractionTransformDefinition, MatchesTable)
{
    constexpr quint32 none = InteractionTransformDefinition::kNoNumber;
    struct Case
    {
        quint32 match;
        quint32 incoming;
        bool expected;
    };
    const std::vector<Case> cases = {
        {17, 17, true},
        {17, 16, false},
        {17, 18, false},
        {0, 0, true},
        {0, none, false},
        {0xFFFFFFFE, 0xFFFFFFFE, true},
        // An unset match matches nothing, not even an incoming "none".
        {none, none, false},
        {none, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.match << " against " << c.incoming);
        SceneEqualityTransformDefinition scenes;
        scenes.setMatch(c.match);
        EXPECT_EQ(scenes.matches(c.incoming), c.expected);
        TagEqualityTransformDefinition tags;
        tags.setMatch(c.match);
        EXPECT_EQ(tags.matches(c.incoming), c.expected);
    }
}

TEST(InteractionTransformDefinition, LookupsTable)
{
    constexpr quint32 none = InteractionTransformDefinition::kNoNumber;
    struct Case
    {
        const char *name;
        std::vector<quint32> table;
        qint64 incoming;
        quint32 expected;
    };
    const std::vector<Case> cases = {
        {"first position", {9, 8, 7}, 0, 9},
        {"last position", {9, 8, 7}, 2, 7},
        {"one past the end", {9, 8, 7}, 3, none},
        {"negative", {9, 8, 7}, -1, none},
        {"most negative", {9, 8, 7}, std::numeric_limits<qint64>::min(), none},
        {"far beyond the end", {9, 8, 7}, std::numeric_limits<qint64>::max(), none},
        {"32-bit wrap of -1 is not a position", {9, 8, 7}, qint64(0xFFFFFFFF), none},
        {"empty table", {}, 0, none},
        {"a position that names none", {none, 4}, 0, none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SceneLookupTransformDefinition scenes;
        scenes.setTable(c.table);
        EXPECT_EQ(scenes.numberFor(c.incoming), c.expected);
        TagLookupTransformDefinition tags;
        tags.setTable(c.table);
        EXPECT_EQ(tags.numberFor(c.incoming), c.expected);
    }
}

TEST(InteractionTransformDefinition, SceneNumbersAndTagLevelsTable)
{
    constexpr quint32 none = InteractionTransformDefinition::kNoNumber;
    SceneNumberTransformDefinition numbers;
    numbers.setLowerLimit(0);
    numbers.setUpperLimit(10);
    numbers.setNumbers({{1, 5}, {2, -7}, {0x80000000, std::numeric_limits<qint32>::min()}, {none, 3}});
    TagFractionTransformDefinition levels;
    levels.setLevels({{1, 0.25}, {2, 0.0}, {0x80000000, 1.0}});

    struct Case
    {
        quint32 incoming;
        std::optional<qint32> number;
        std::optional<double> level;
    };
    const std::vector<Case> cases = {
        {1, 5, 0.25},
        // Stored values come back unchanged, outside the limits too; a level
        // of 0 is an entry, not a missing one.
        {2, -7, 0.0},
        {0x80000000, std::numeric_limits<qint32>::min(), 1.0},
        {0, std::nullopt, std::nullopt},
        {3, std::nullopt, std::nullopt},
        {0x7FFFFFFF, std::nullopt, std::nullopt},
        // A stored entry for "none" is honoured like any other key.
        {none, 3, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.incoming);
        EXPECT_EQ(numbers.numberFor(c.incoming), c.number);
        EXPECT_EQ(levels.levelFor(c.incoming), c.level);
    }
    EXPECT_EQ(SceneNumberTransformDefinition().numberFor(0), std::nullopt);
    EXPECT_EQ(TagFractionTransformDefinition().levelFor(none), std::nullopt);
}
