// Custom preset property values: stored form (bytes, round trips, damaged
// input), copies that own their gradient, and the compare, common-value and
// merge rules of the property maps.

#include "components/lx_engine/programming/CustomPreset.h"
#include "components/lx_engine/programming/CustomPresetPropertyValue.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "components/lx_engine/tests/programming/RecordFormRoundTrip.h"

#include "zephon_core/archive/ArchiveFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using Value = CustomPresetPropertyValue;

constexpr RGBData kRed{255, 0, 0, 255, 128, RGBData::kAllChannels};
constexpr RGBData kBlue{0, 0, 255, 255, 128, RGBData::kAllChannels};

Value boolean(bool value, quint16 order = 0, bool uniform = true)
{
    Value v;
    v.order = order;
    v.kind = Value::kBoolean;
    v.boolean = value;
    v.uniform = uniform;
    return v;
}

Value integer(qint32 value, bool uniform = true, qint32 step = 1)
{
    Value v;
    v.kind = Value::kInteger;
    v.integer = {value, -10, 10, step};
    v.uniform = uniform;
    return v;
}

Value number(double value, quint8 decimals = 2)
{
    Value v;
    v.kind = Value::kNumber;
    v.number = {value, -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), decimals};
    return v;
}

Value colour(quint8 red, quint8 green, quint8 blue)
{
    Value v;
    v.kind = Value::kColour;
    v.colour = {red, green, blue};
    return v;
}

Value gradient(const RGBData &end)
{
    Value v;
    v.kind = Value::kGradient;
    v.gradient = std::make_unique<ColourGradient>(std::vector<std::pair<double, RGBData>>{{0.0, kRed}, {1.0, end}});
    return v;
}

Value none(quint16 order = 0)
{
    Value v;
    v.order = order;
    return v;
}

CustomPresetValues mapOf(std::initializer_list<std::pair<const char *, Value>> entries)
{
    CustomPresetValues values;
    for (const auto &[name, value] : entries)
        values.emplace(QString::fromLatin1(name), value);
    return values;
}

// Every entry's stored fields and payload, kind 5 included (which the
// differs test never finds equal).
void expectSameStoredValues(const CustomPresetValues &actual, const CustomPresetValues &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (auto a = actual.begin(), e = expected.begin(); a != actual.end(); ++a, ++e) {
        SCOPED_TRACE(a->first.toStdString());
        EXPECT_EQ(a->first, e->first);
        EXPECT_TRUE(a->second.uniform);
        if (e->second.kind == Value::kNone) {
            EXPECT_EQ(a->second.kind, Value::kNone);
            EXPECT_EQ(a->second.order, e->second.order);
        } else {
            EXPECT_FALSE(customPresetValuesDiffer({*a}, {*e}));
        }
    }
}

const RecordFormRoundTrip::Writer<CustomPresetValues> kWrite = [](OutStream &out, const CustomPresetValues &values) {
    writeCustomPresetValues(out, values);
};
const RecordFormRoundTrip::Reader<CustomPresetValues> kRead = [](InStream &in, CustomPresetValues &values) {
    readCustomPresetValues(in, values);
};

} // namespace

TEST(CustomPresetPropertyValue, EveryKindRoundTripsInBinaryAndText)
{
    const CustomPresetValues values = mapOf({
        {"Blink", boolean(true, 3)},
        {"Count", integer(-7)},
        {"Speed", number(0.125, 3)},
        {"Tint", colour(1, 2, 3)},
        {"Fade", gradient(kBlue)},
        {"Pending", none(9)},
        {"speed", number(-2.5)}, // names are case-sensitive
    });
    expectSameStoredValues(RecordFormRoundTrip::binary(values, kWrite, kRead), values);
    expectSameStoredValues(RecordFormRoundTrip::text(values, kWrite, kRead), values);
    expectSameStoredValues(RecordFormRoundTrip::binary(CustomPresetValues(), kWrite, kRead), {});
}

TEST(CustomPresetPropertyValue, GoldenBytesOfEachKind)
{
    Value oneStop;
    oneStop.kind = Value::kGradient;
    oneStop.gradient = std::make_unique<ColourGradient>();
    oneStop.gradient->setStop(0x0100, kRed);
    Value outsideKinds = none(1);
    outsideKinds.kind = 0x12345; // beyond the stored 16 bits: stored as "none"
    Value notUniform = boolean(false, 2, false);

    const struct
    {
        const char *name;
        Value value;
        const char *hex; // inside element 184 (00b8)
    } rows[] = {
        {"boolean", boolean(true, 3), "0003" "0000" "01"},
        {"boolean, uniform not stored", notUniform, "0002" "0000" "00"},
        {"integer: value, minimum, maximum, step", integer(-7, true, 2),
         "0000" "0001" "fffffff9" "fffffff6" "0000000a" "00000002"},
        {"number: three doubles, decimals", number(0.5, 3),
         "0000" "0002" "3fe0000000000000" "fff0000000000000" "7ff0000000000000" "03"},
        {"colour", colour(1, 2, 3), "0000" "0003" "010203"},
        {"gradient in element 185", oneStop,
         "0000" "0004" "00b9" "0001" "0100" "0000" "ff0000ff801f" "8000"},
        {"gradient missing: no stops", [] { Value v; v.kind = Value::kGradient; return v; }(),
         "0000" "0004" "00b9" "0000"},
        {"none", none(9), "0009" "0005"},
        {"kind beyond 16 bits", outsideKinds, "0001" "0005"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
        current.with([&](OutStream &out) { Archive::writeValue(out, row.value); });
        EXPECT_EQ(current.content().toHex(), QByteArray("00b8") + row.hex);
    }

    // The map: element 8, count, then name and value per entry in name order.
    LegacyStreamBuilder map(Archive::kCurrentFormatVersion);
    map.with([&](OutStream &out) { writeCustomPresetValues(out, mapOf({{"b", none(1)}, {"a", boolean(true)}})); });
    EXPECT_EQ(map.content().toHex(), QByteArray("0008" "00000002"
                                                "00000002" "0061" "00b8" "0000" "0000" "01"
                                                "00000002" "0062" "00b8" "0001" "0005"));
}

TEST(CustomPresetPropertyValue, ReadingReplacesTheMapAndMarksEveryEntryUniform)
{
    // "g" twice: first a gradient, then a boolean read over it.
    LegacyStreamBuilder stream(Archive::kCurrentFormatVersion);
    stream.begin(8) << quint32(3);
    stream << QStringLiteral("g");
    stream.begin(184).with([](OutStream &out) { gradient(kBlue).save(out); }).end(184);
    stream << QStringLiteral("i");
    stream.begin(184).with([](OutStream &out) { integer(4, false).save(out); }).end(184);
    stream << QStringLiteral("g");
    stream.begin(184).with([](OutStream &out) { boolean(true, 6).save(out); }).end(184);
    stream.end(8);

    CustomPresetValues values = mapOf({{"old", integer(1, false)}});
    stream.read([&](InStream &in) { readCustomPresetValues(in, values); });
    ASSERT_EQ(values.size(), 2u);
    const Value &g = values.at(QStringLiteral("g"));
    EXPECT_EQ(g.kind, Value::kBoolean);
    EXPECT_EQ(g.order, 6);
    EXPECT_TRUE(g.boolean);
    EXPECT_EQ(g.gradient, nullptr); // the gradient read first is freed
    EXPECT_TRUE(g.uniform);
    EXPECT_TRUE(values.at(QStringLiteral("i")).uniform);
    EXPECT_EQ(values.at(QStringLiteral("i")).integer.value, 4);
}

// A kind this program does not know (a newer program's) holds no value: it
// reads as its order and kind and is written back unchanged.
TEST(CustomPresetPropertyValue, UnknownKindKeepsOrderAndKind)
{
    const QByteArray stored = QByteArray::fromHex("0008" "00000001" "00000002" "0061" "00b8" "0003" "0006");
    LegacyStreamBuilder stream(Archive::kCurrentFormatVersion);
    stream.raw(stored);
    CustomPresetValues values;
    stream.read([&](InStream &in) { readCustomPresetValues(in, values); });
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values.begin()->second.kind, 6);
    EXPECT_EQ(values.begin()->second.order, 3);

    LegacyStreamBuilder written(Archive::kCurrentFormatVersion);
    written.with([&](OutStream &out) { writeCustomPresetValues(out, values); });
    EXPECT_EQ(written.content().toHex(), stored.toHex());
}

TEST(CustomPresetPropertyValue, DamagedStreamsFailTheLoad)
{
    const auto read = [](InStream &in) {
        CustomPresetValues values;
        readCustomPresetValues(in, values);
    };
    const struct
    {
        const char *name;
        const char *hex;
        const char *error;
    } rows[] = {
        {"more entries than 16-bit orders", "0008" "00010001", "exceeds the limit of 65536"},
        {"hostile count", "0008" "ffffffff", "exceeds the limit"},
        {"wrong value tag", "0008" "00000001" "00000002" "0061" "00b7" "0000" "0005", "Tag mismatch"},
        {"gradient without its element", "0008" "00000001" "00000002" "0061" "00b8" "0000" "0004" "0000", "Tag mismatch"},
        {"integer cut short", "0008" "00000001" "00000002" "0061" "00b8" "0000" "0001" "0000", "Error reading"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<std::string> failure = ArchiveRoundTrip::readFailure(QByteArray::fromHex(row.hex), read);
        ASSERT_TRUE(failure.has_value());
        EXPECT_NE(failure->find(row.error), std::string::npos) << *failure;
    }
}

TEST(CustomPresetPropertyValue, CopiesOwnTheirGradient)
{
    Value original = gradient(kBlue);
    original.order = 4;
    original.uniform = false;
    Value copy(original);
    ASSERT_NE(copy.gradient, nullptr);
    EXPECT_NE(copy.gradient.get(), original.gradient.get());
    EXPECT_EQ(*copy.gradient, *original.gradient);
    EXPECT_EQ(copy.order, 4);
    EXPECT_FALSE(copy.uniform);
    copy.gradient->setStop(0x8000, kRed);
    EXPECT_EQ(original.gradient->stops().size(), 2u);

    // Assignment frees the target's gradient and copies only the payload of
    // the source's kind; assigning a value to itself keeps it.
    copy = integer(5);
    EXPECT_EQ(copy.gradient, nullptr);
    EXPECT_EQ(copy.integer.value, 5);
    Value &alias = original;
    original = alias;
    ASSERT_NE(original.gradient, nullptr);
    EXPECT_EQ(original.gradient->stops().size(), 2u);
}

TEST(CustomPresetPropertyValue, APresetsCloneOwnsItsOwnGradients)
{
    CustomPreset preset;
    preset.setProperties(mapOf({{"g", gradient(kBlue)}}));
    const std::unique_ptr<Archive::ObjectBase> copy = preset.clone();
    const auto &copied = static_cast<const CustomPreset &>(*copy).properties().at(QStringLiteral("g"));
    ASSERT_NE(copied.gradient, nullptr);
    EXPECT_NE(copied.gradient.get(), preset.properties().at(QStringLiteral("g")).gradient.get());
    EXPECT_FALSE(customPresetValuesDiffer(static_cast<const CustomPreset &>(*copy).properties(), preset.properties()));
}

TEST(CustomPresetPropertyValue, DiffersComparesNamesOrderKindAndPayload)
{
    const double nan = std::nan("");
    const struct
    {
        const char *name;
        CustomPresetValues a;
        CustomPresetValues b;
        bool differ;
    } rows[] = {
        {"equal maps", mapOf({{"x", integer(3)}, {"y", colour(1, 2, 3)}}),
         mapOf({{"x", integer(3)}, {"y", colour(1, 2, 3)}}), false},
        {"uniform takes no part", mapOf({{"x", integer(3, true)}}), mapOf({{"x", integer(3, false)}}), false},
        {"empty maps", {}, {}, false},
        {"equal gradients", mapOf({{"g", gradient(kBlue)}}), mapOf({{"g", gradient(kBlue)}}), false},
        {"kind 5 equals itself", mapOf({{"n", none()}}), mapOf({{"n", none()}}), false},
        {"NaN equals nothing", mapOf({{"f", number(nan)}}), mapOf({{"f", number(nan)}}), true},
        {"another name", mapOf({{"x", integer(3)}}), mapOf({{"X", integer(3)}}), true},
        {"one entry more", mapOf({{"x", integer(3)}}), mapOf({{"x", integer(3)}, {"y", integer(3)}}), true},
        {"order", mapOf({{"x", boolean(true, 1)}}), mapOf({{"x", boolean(true, 2)}}), true},
        {"kind", mapOf({{"x", integer(0)}}), mapOf({{"x", boolean(false)}}), true},
        {"integer step", mapOf({{"x", integer(3, true, 1)}}), mapOf({{"x", integer(3, true, 2)}}), true},
        {"decimals", mapOf({{"f", number(1.0, 2)}}), mapOf({{"f", number(1.0, 3)}}), true},
        {"colour", mapOf({{"c", colour(1, 2, 3)}}), mapOf({{"c", colour(1, 2, 4)}}), true},
        {"gradient stops", mapOf({{"g", gradient(kBlue)}}), mapOf({{"g", gradient(kRed)}}), true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(customPresetValuesDiffer(row.a, row.b), row.differ);
        EXPECT_EQ(customPresetValuesDiffer(row.b, row.a), row.differ);
    }
}

TEST(CustomPresetPropertyValue, CommonValueClearsUniformWhereTheMapsDisagree)
{
    const double nan = std::nan("");
    const struct
    {
        const char *name;
        Value mine;
        std::optional<Value> other; // none: the other map lacks the name
        bool uniform;
    } rows[] = {
        {"same value", integer(3), integer(3), true},
        {"other map lacks the name", integer(3), std::nullopt, false},
        {"another value", integer(3), integer(4), false},
        {"another order", boolean(true, 1), boolean(true, 2), false},
        {"another kind", integer(0), boolean(false), false},
        {"two kind-5 values are the same here", none(1), none(1), true},
        {"kind 5 of another order", none(1), none(2), false},
        {"NaN", number(nan), number(nan), false},
        {"same gradient", gradient(kBlue), gradient(kBlue), true},
        {"other gradient", gradient(kBlue), gradient(kRed), false},
        {"already clear stays clear", integer(3, false), integer(3), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CustomPresetValues mine{{QStringLiteral("p"), row.mine}};
        CustomPresetValues other;
        if (row.other)
            other.emplace(QStringLiteral("p"), *row.other);
        other.emplace(QStringLiteral("q"), integer(1)); // a name only the other map has is ignored
        commonCustomPresetValues(mine, other);
        ASSERT_EQ(mine.size(), 1u);
        EXPECT_EQ(mine.at(QStringLiteral("p")).uniform, row.uniform);
    }
}

TEST(CustomPresetPropertyValue, MergeKeepsUniformSourceValuesAndTheTargetsOwnOthers)
{
    const auto valueOf = [](const CustomPresetValues &values, const char *name) {
        return values.at(QString::fromLatin1(name)).integer.value;
    };
    const auto namesOf = [](const CustomPresetValues &values) {
        QStringList names;
        for (const auto &entry : values)
            names << entry.first;
        return names.join(QLatin1Char(','));
    };

    const struct
    {
        const char *name;
        CustomPresetValues target;
        CustomPresetValues source;
        const char *names;
        std::vector<std::pair<const char *, qint32>> values;
    } rows[] = {
        {"uniform from the source, the rest from the target",
         mapOf({{"b", integer(3)}, {"c", integer(4)}}),
         mapOf({{"a", integer(1, true)}, {"b", integer(2, false)}}), "a,b", {{"a", 1}, {"b", 3}}},
        {"all uniform: a copy of the source", mapOf({{"a", integer(9)}, {"z", integer(9)}}),
         mapOf({{"a", integer(1)}, {"b", integer(2)}}), "a,b", {{"a", 1}, {"b", 2}}},
        {"empty source empties the target", mapOf({{"a", integer(1)}}), {}, "", {}},
        {"not uniform and not in the target: left out", {}, mapOf({{"a", integer(1, false)}}), "", {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CustomPresetValues target = row.target;
        mergeCustomPresetValues(target, row.source);
        EXPECT_EQ(namesOf(target), QString::fromLatin1(row.names));
        for (const auto &[name, value] : row.values)
            EXPECT_EQ(valueOf(target, name), value) << name;
    }

    // A kept target value keeps its own uniform flag; a source value brings its own.
    CustomPresetValues target = mapOf({{"b", integer(3, false)}});
    mergeCustomPresetValues(target, mapOf({{"a", integer(1, true)}, {"b", integer(2, false)}}));
    EXPECT_TRUE(target.at(QStringLiteral("a")).uniform);
    EXPECT_FALSE(target.at(QStringLiteral("b")).uniform);

    // Merging a map into itself changes nothing.
    CustomPresetValues self = mapOf({{"a", integer(1, false)}, {"g", gradient(kBlue)}});
    mergeCustomPresetValues(self, self);
    ASSERT_EQ(self.size(), 2u);
    EXPECT_EQ(self.at(QStringLiteral("a")).integer.value, 1);
    EXPECT_NE(self.at(QStringLiteral("g")).gradient, nullptr);
}
