// Custom presets: the object's stored form (bytes, round trips, the dropped
// compiled chunk of old files, damaged input), its copies, and the merge of a
// fresh script declaration into the stored property values.

#include "components/lx_engine/programming/CustomPreset.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/StreamCodes.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using Value = CustomPresetPropertyValue;

constexpr RGBData kRed{255, 0, 0, 255, 128, RGBData::kAllChannels};
constexpr RGBData kGreen{0, 255, 0, 255, 128, RGBData::kAllChannels};

Value boolean(bool value, quint16 order)
{
    Value v;
    v.order = order;
    v.kind = Value::kBoolean;
    v.boolean = value;
    return v;
}

Value integer(qint32 value, qint32 minimum, qint32 maximum, qint32 step, quint16 order = 0)
{
    Value v;
    v.order = order;
    v.kind = Value::kInteger;
    v.integer = {value, minimum, maximum, step};
    return v;
}

Value number(double value, double minimum, double maximum, quint8 decimals, quint16 order = 0)
{
    Value v;
    v.order = order;
    v.kind = Value::kNumber;
    v.number = {value, minimum, maximum, decimals};
    return v;
}

Value colour(quint8 red, quint8 green, quint8 blue, quint16 order = 0)
{
    Value v;
    v.order = order;
    v.kind = Value::kColour;
    v.colour = {red, green, blue};
    return v;
}

Value gradient(const RGBData &end, quint16 order = 0)
{
    Value v;
    v.order = order;
    v.kind = Value::kGradient;
    v.gradient = std::make_unique<ColourGradient>(std::vector<std::pair<double, RGBData>>{{0.0, kRed}, {1.0, end}});
    return v;
}

CustomPresetValues mapOf(std::initializer_list<std::pair<const char *, Value>> entries)
{
    CustomPresetValues values;
    for (const auto &[name, value] : entries)
        values.emplace(QString::fromLatin1(name), value);
    return values;
}

CustomPreset fullPreset()
{
    CustomPreset preset;
    preset.setName(QStringLiteral("Fire"));
    preset.setSource(QStringLiteral("property(\"Speed\", FLOAT)\nfunction pixel(f, x, y) return 0 end"));
    preset.setCompiledChunk(QByteArray("\x1bLua compiled", 13));
    preset.setProperties(mapOf({
        {"Blink", boolean(true, 4)},
        {"Count", integer(-7, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), 1, 1)},
        {"Speed", number(0.125, -std::numeric_limits<double>::infinity(), 10.0, 3, 0)},
        {"Tint", colour(1, 2, 255, 2)},
        {"Fade", gradient(kGreen, 3)},
    }));
    return preset;
}

// Every stored field; the compiled chunk is never stored.
void expectSameStoredPreset(const CustomPreset &actual, const CustomPreset &expected)
{
    EXPECT_EQ(actual.name(), expected.name());
    EXPECT_EQ(actual.source(), expected.source());
    EXPECT_FALSE(customPresetValuesDiffer(actual.properties(), expected.properties()));
    EXPECT_TRUE(actual.compiledChunk().isEmpty());
}

const CustomPreset &asPreset(const std::unique_ptr<Archive::ObjectBase> &object)
{
    const auto *preset = dynamic_cast<const CustomPreset *>(object.get());
    if (!preset)
        throw std::logic_error("not a custom preset");
    return *preset;
}

// The stored fields of a preset holding `chunk` (when given) between the
// source and the property map.
void oldPresetFields(LegacyStreamBuilder &b, const std::optional<QByteArray> &chunk)
{
    b << QStringLiteral("Old") << QStringLiteral("-- script");
    if (chunk)
        b << *chunk;
    b.begin(Value::kMapRecordTag).with([](OutStream &out) {
        writeCustomPresetValues(out, mapOf({{"n", integer(5, 0, 9, 1)}}));
    });
    b.end(Value::kMapRecordTag);
}

// The same inside the object's element, as the database stores it.
void oldPreset(LegacyStreamBuilder &b, const std::optional<QByteArray> &chunk)
{
    b.begin(CustomPreset::kTypeCode);
    oldPresetFields(b, chunk);
    b.end(CustomPreset::kTypeCode);
}

} // namespace

TEST(CustomPreset, DefaultsAndSetters)
{
    CustomPreset preset;
    EXPECT_TRUE(preset.name().isEmpty());
    EXPECT_TRUE(preset.source().isEmpty());
    EXPECT_TRUE(preset.compiledChunk().isEmpty());
    EXPECT_TRUE(preset.properties().empty());
    EXPECT_EQ(preset.typeId(), 182);
    preset.setName(QStringLiteral("Two\nLines\r\n"));
    EXPECT_EQ(preset.name(), QStringLiteral("Two Lines\r "));
}

TEST(CustomPreset, RoundTripsInBinaryAndTextWithoutTheCompiledChunk)
{
    const CustomPreset full = fullPreset();
    const CustomPreset empty;
    QTemporaryDir folder;
    for (const CustomPreset *preset : {&full, &empty}) {
        SCOPED_TRACE(preset->name().toStdString());
        expectSameStoredPreset(asPreset(ArchiveRoundTrip::restore(ArchiveRoundTrip::store(*preset))), *preset);

        const QString path = folder.filePath(QStringLiteral("preset.txt"));
        ArchiveRoundTrip::storeText(*preset, path);
        expectSameStoredPreset(asPreset(ArchiveRoundTrip::restoreText(path)), *preset);
    }
}

TEST(CustomPreset, GoldenBytes)
{
    CustomPreset preset;
    preset.setName(QStringLiteral("P"));
    preset.setSource(QStringLiteral("s"));
    preset.setCompiledChunk("never stored");
    preset.setProperties(mapOf({
        {"i", integer(-1, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), 1, 0)},
        {"b", boolean(true, 1)},
    }));
    EXPECT_EQ(ArchiveRoundTrip::store(preset).toHex(),
              QByteArray("00b6"                   // CustomPreset
                         "00000002" "0050"        // name
                         "00000002" "0073"        // source
                         "00b7" "0008" "00000002" // property map: element 183, map, count
                         "00000002" "0062" "00b8" "0001" "0000" "01"
                         "00000002" "0069" "00b8" "0000" "0001" "ffffffff" "80000000" "7fffffff" "00000001"));
}

// Streams older than 70 hold a compiled chunk between the source and the
// property map; it is read and dropped.
TEST(CustomPreset, OldStreamsDropTheStoredChunk)
{
    const struct
    {
        quint16 version;
        std::optional<QByteArray> chunk;
    } rows[] = {
        {1, QByteArray()},
        {69, QByteArray("compiled by an old version")},
        {70, std::nullopt},
        {Archive::kCurrentFormatVersion, std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.version);
        LegacyStreamBuilder old(row.version);
        oldPreset(old, row.chunk);
        const std::unique_ptr<CustomPreset> preset = old.loadObjectAs<CustomPreset>();
        ASSERT_NE(preset, nullptr);
        EXPECT_EQ(preset->name(), QStringLiteral("Old"));
        EXPECT_EQ(preset->source(), QStringLiteral("-- script"));
        EXPECT_TRUE(preset->compiledChunk().isEmpty());
        ASSERT_EQ(preset->properties().size(), 1u);
        EXPECT_EQ(preset->properties().at(QStringLiteral("n")).integer.value, 5);
    }
}

TEST(CustomPreset, DamagedStreamsFailAndLeaveThePresetUnchanged)
{
    const struct
    {
        const char *name;
        quint16 version;
        std::function<void(LegacyStreamBuilder &)> build;
        const char *error;
    } rows[] = {
        {"version 69 without its chunk", 69, [](LegacyStreamBuilder &b) { oldPresetFields(b, std::nullopt); }, "Error reading"},
        {"version 70 with a chunk", 70, [](LegacyStreamBuilder &b) { oldPresetFields(b, QByteArray("x")); }, "Tag mismatch"},
        {"hostile chunk length", 69,
         [](LegacyStreamBuilder &b) { b << QStringLiteral("n") << QStringLiteral("s") << quint32(0xFFFFFFF0u); },
         "Error reading"},
        {"map without element 183", 780,
         [](LegacyStreamBuilder &b) {
             b << QStringLiteral("n") << QStringLiteral("s");
             b.with([](OutStream &out) { writeCustomPresetValues(out, {}); });
         },
         "Tag mismatch when trying to read opening tag CustomPreset"},
        {"hostile property count", 780,
         [](LegacyStreamBuilder &b) {
             b << QStringLiteral("n") << QStringLiteral("s");
             b.begin(Value::kMapRecordTag).begin(StreamCode::Map) << quint32(0x7FFFFFFF);
         },
         "exceeds the limit"},
        {"value cut short", 780,
         [](LegacyStreamBuilder &b) {
             b << QStringLiteral("n") << QStringLiteral("s");
             b.begin(Value::kMapRecordTag).begin(StreamCode::Map) << quint32(1) << QStringLiteral("p");
             b.begin(Value::kRecordTag) << quint16(0) << quint16(Value::kInteger) << qint32(1);
         },
         "Error reading"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CustomPreset preset = fullPreset();
        LegacyStreamBuilder stream(row.version);
        row.build(stream);
        std::optional<std::string> failure;
        // The load fails before the sentinel is reached, so the builder's
        // own check is never run.
        try {
            stream.read([&](InStream &in) { preset.load(in); });
        } catch (const std::runtime_error &error) {
            failure = error.what();
        }
        ASSERT_TRUE(failure.has_value());
        EXPECT_NE(failure->find(row.error), std::string::npos) << *failure;
        const CustomPreset unchanged = fullPreset();
        EXPECT_EQ(preset.name(), unchanged.name());
        EXPECT_EQ(preset.source(), unchanged.source());
        EXPECT_FALSE(customPresetValuesDiffer(preset.properties(), unchanged.properties()));
    }
}

TEST(CustomPreset, LoadingReplacesThePropertiesItHeld)
{
    CustomPreset preset = fullPreset();
    LegacyStreamBuilder stream(Archive::kCurrentFormatVersion);
    oldPreset(stream, std::nullopt);
    stream.read([&](InStream &in) {
        in.beginElement(CustomPreset::kTypeCode);
        preset.load(in);
        in.endElement(CustomPreset::kTypeCode);
    });
    ASSERT_EQ(preset.properties().size(), 1u);
    EXPECT_EQ(preset.properties().count(QStringLiteral("n")), 1u);
    // The compiled chunk is in-memory state; a load leaves it to the
    // recompile that follows every project load.
    EXPECT_EQ(preset.compiledChunk(), fullPreset().compiledChunk());
}

TEST(CustomPreset, CloneIsADeepCopyWithNoObjectId)
{
    CustomPreset preset = fullPreset();
    preset.setObjectId(12);
    const std::unique_ptr<Archive::ObjectBase> copy = preset.clone();
    const CustomPreset &cloned = asPreset(copy);
    EXPECT_EQ(cloned.objectId(), Archive::kNoObject);
    EXPECT_EQ(cloned.name(), preset.name());
    EXPECT_EQ(cloned.source(), preset.source());
    EXPECT_EQ(cloned.compiledChunk(), preset.compiledChunk());
    EXPECT_FALSE(customPresetValuesDiffer(cloned.properties(), preset.properties()));
    const auto &gradientCopy = cloned.properties().at(QStringLiteral("Fade")).gradient;
    ASSERT_NE(gradientCopy, nullptr);
    EXPECT_NE(gradientCopy.get(), preset.properties().at(QStringLiteral("Fade")).gradient.get());
}

// ---------------------------------------------------------------------------
// mergeDeclarations

namespace {

// What the script declared on its second run.
CustomPresetValues redeclared()
{
    return mapOf({
        {"Count", integer(3, 0, 10, 2, 0)},      // range narrowed
        {"Level", integer(50, 0, 100, 1, 1)},    // was a FLOAT
        {"Speed", number(1.0, 0.0, 5.0, 1, 2)},  // range and decimals changed
        {"Tint", colour(9, 9, 9, 3)},
        {"Fade", gradient(kRed, 4)},
        {"Blink", boolean(false, 5)},
        {"Fresh", boolean(true, 6)},             // new
    });
}

// What the preset held from the first run, edited by the user.
CustomPresetValues storedBefore()
{
    return mapOf({
        {"Count", integer(40, -100, 100, 5, 3)}, // outside the new range
        {"Level", number(0.75, 0.0, 1.0, 2, 0)},
        {"Speed", number(4.5, -1.0, 9.0, 3, 1)},
        {"Tint", colour(1, 2, 3, 0)},
        {"Fade", gradient(kGreen, 2)},
        {"Blink", boolean(true, 4)},
        {"Stale", boolean(true, 7)},             // no longer declared
    });
}

const CustomPreset::EditedProperties kAllEdited{
    {QStringLiteral("Count"), Value::kInteger}, {QStringLiteral("Level"), Value::kInteger},
    {QStringLiteral("Level"), Value::kNumber},  {QStringLiteral("Speed"), Value::kNumber},
    {QStringLiteral("Tint"), Value::kColour},   {QStringLiteral("Fade"), Value::kGradient},
    {QStringLiteral("Stale"), Value::kBoolean},
    // "Blink" is recorded with another kind: it counts as not edited.
    {QStringLiteral("Blink"), Value::kInteger},
};

} // namespace

TEST(CustomPresetMergeDeclarations, EditedValuesStayWithTheNewDeclaration)
{
    CustomPresetValues stored = storedBefore();
    CustomPreset::mergeDeclarations(stored, redeclared(), kAllEdited);

    const CustomPresetValues declared = redeclared();
    ASSERT_EQ(stored.size(), declared.size());
    auto d = declared.begin();
    for (auto s = stored.cbegin(); s != stored.cend(); ++s, ++d) {
        EXPECT_EQ(s->first, d->first);
        EXPECT_EQ(s->second.order, d->second.order) << s->first.toStdString();
        EXPECT_EQ(s->second.kind, d->second.kind) << s->first.toStdString();
    }
    EXPECT_EQ(stored.count(QStringLiteral("Stale")), 0u);

    // Edited integer: the value stays (not clamped), the limits follow.
    const Value &count = stored.at(QStringLiteral("Count"));
    EXPECT_EQ(count.integer.value, 40);
    EXPECT_EQ(count.integer.minimum, 0);
    EXPECT_EQ(count.integer.maximum, 10);
    EXPECT_EQ(count.integer.step, 2);
    // Stored as a FLOAT, declared as an INTEGER: the declared default,
    // whatever the edited set says.
    EXPECT_FALSE(customPresetValuesDiffer({*stored.find(QStringLiteral("Level"))},
                                          {*declared.find(QStringLiteral("Level"))}));
    // Edited number: the value stays, the range and decimals follow.
    const Value &speed = stored.at(QStringLiteral("Speed"));
    EXPECT_EQ(speed.number.value, 4.5);
    EXPECT_EQ(speed.number.minimum, 0.0);
    EXPECT_EQ(speed.number.maximum, 5.0);
    EXPECT_EQ(speed.number.decimals, 1);
    // Edited colour and gradient keep their values under the new order.
    EXPECT_EQ(stored.at(QStringLiteral("Tint")).colour.blue, 3);
    ASSERT_NE(stored.at(QStringLiteral("Fade")).gradient, nullptr);
    EXPECT_EQ(*stored.at(QStringLiteral("Fade")).gradient, *gradient(kGreen).gradient);
    // Not edited under its own kind, and new: the declared defaults.
    EXPECT_FALSE(stored.at(QStringLiteral("Blink")).boolean);
    EXPECT_TRUE(stored.at(QStringLiteral("Fresh")).boolean);
}

TEST(CustomPresetMergeDeclarations, UneditedValuesTakeTheNewDefaults)
{
    const CustomPresetValues declared = redeclared();
    for (const bool startEmpty : {false, true}) {
        SCOPED_TRACE(startEmpty);
        CustomPresetValues stored = startEmpty ? CustomPresetValues() : storedBefore();
        CustomPreset::mergeDeclarations(stored, declared, startEmpty ? kAllEdited : CustomPreset::EditedProperties());
        EXPECT_FALSE(customPresetValuesDiffer(stored, declared));
    }

    // An empty declaration empties the map; a declaration merged into itself
    // keeps it.
    CustomPresetValues stored = storedBefore();
    CustomPreset::mergeDeclarations(stored, {}, kAllEdited);
    EXPECT_TRUE(stored.empty());
    CustomPresetValues self = redeclared();
    CustomPreset::mergeDeclarations(self, self, kAllEdited);
    EXPECT_FALSE(customPresetValuesDiffer(self, redeclared()));
}
