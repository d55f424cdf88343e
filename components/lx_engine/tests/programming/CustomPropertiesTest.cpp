#include "components/lx_engine/programming/CustomProperties.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "zephon_core/archive/ArchiveFormat.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>

namespace {

const QString kZone = QStringLiteral("Zone");
const QString kArea = QStringLiteral("Area");

std::set<quint32> objectRange(quint32 first, quint32 count)
{
    std::set<quint32> objects;
    for (quint32 i = 0; i < count; ++i)
        objects.insert(objects.end(), first + i);
    return objects;
}

std::string lengthErrorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const std::length_error &error) {
        return error.what();
    }
    return "(no length_error)";
}

} // namespace

TEST(CustomProperties, ValuesOfOneObjectInNameOrder)
{
    CustomProperties properties;
    EXPECT_TRUE(properties.valuesOf(6, 4).isEmpty());

    properties.setValue(6, 4, kZone, QStringLiteral("North")); // no such name: ignored
    EXPECT_TRUE(properties.valuesOf(6, 4).isEmpty());
    EXPECT_EQ(properties.nameCount(6), 0);

    properties.addName(6, kZone);
    properties.addName(6, kArea);
    properties.addName(14, kZone);
    properties.setValue(6, 4, kZone, QStringLiteral("North"));
    properties.setValue(6, 4, kArea, QStringLiteral("Foyer"));
    properties.setValue(6, 5, kZone, QStringLiteral("South"));
    properties.setValue(14, 4, kZone, QStringLiteral("Timeline zone"));

    EXPECT_EQ(properties.names(6), (QStringList{kArea, kZone}));
    const QMap<QString, QString> expected{{kArea, QStringLiteral("Foyer")}, {kZone, QStringLiteral("North")}};
    EXPECT_EQ(properties.valuesOf(6, 4), expected);

    properties.addName(6, kZone); // adding an existing name keeps its values
    properties.setValue(6, 4, kArea, QString()); // an empty text removes the value
    EXPECT_EQ(properties.valuesOf(6, 4), (QMap<QString, QString>{{kZone, QStringLiteral("North")}}));
    EXPECT_TRUE(properties.value(6, 4, kArea).isEmpty());
    EXPECT_TRUE(properties.valuesOf(6, 99).isEmpty());
    EXPECT_TRUE(properties.valuesOf(2, 4).isEmpty());

    properties.addName(6, QStringLiteral("zone")); // another case is another name
    EXPECT_EQ(properties.nameCount(6), 3);
    EXPECT_TRUE(properties.value(6, 4, QStringLiteral("zone")).isEmpty());
}

TEST(CustomProperties, CommonValueTreatsMissingEntriesAsEmpty)
{
    CustomProperties properties;
    properties.addName(2, kZone);
    properties.setValue(2, std::set<quint32>{1, 3}, kZone, QStringLiteral("East"));

    const struct
    {
        const char *what;
        std::set<quint32> objects;
        const char *expected;
    } rows[] = {
        {"a gap between equal values", {1, 2, 3}, ""},
        {"equal values only", {1, 3}, "East"},
        {"one object", {3}, "East"},
        {"only objects without entries", {2, 7}, ""},
        {"no objects", {}, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(properties.commonValue(2, kZone, row.objects), QString::fromLatin1(row.expected));
    }
    properties.setValue(2, 2, kZone, QStringLiteral("East"));
    EXPECT_EQ(properties.commonValue(2, kZone, {1, 2, 3}), QStringLiteral("East"));
    EXPECT_TRUE(properties.commonValue(2, kArea, {1}).isEmpty()) << "missing name";
    EXPECT_TRUE(properties.commonValue(6, kZone, {1}).isEmpty()) << "missing kind";

    properties.setValue(2, std::set<quint32>{1, 2}, kZone, QString());
    EXPECT_EQ(properties.valuesOf(2, 3).value(kZone), QStringLiteral("East"));
    EXPECT_TRUE(properties.valuesOf(2, 1).isEmpty());
}

TEST(CustomProperties, RemoveAndRenameNames)
{
    CustomProperties properties;
    properties.addName(23, kZone);
    properties.addName(23, kArea);
    properties.setValue(23, std::set<quint32>{1, 2}, kZone, QStringLiteral("old"));
    properties.setValue(23, std::set<quint32>{2, 9}, kArea, QStringLiteral("area"));

    // Onto a name that holds values: those values are replaced by the moved ones.
    properties.rename(23, kZone, kArea);
    EXPECT_EQ(properties.names(23), QStringList{kArea});
    EXPECT_EQ(properties.value(23, 1, kArea), QStringLiteral("old"));
    EXPECT_EQ(properties.value(23, 2, kArea), QStringLiteral("old"));
    EXPECT_TRUE(properties.value(23, 9, kArea).isEmpty());

    properties.rename(23, kArea, kArea); // onto itself: nothing is lost
    EXPECT_EQ(properties.value(23, 1, kArea), QStringLiteral("old"));
    properties.rename(23, QStringLiteral("Missing"), kZone);
    properties.rename(6, kArea, kZone);
    EXPECT_EQ(properties.names(23), QStringList{kArea});

    EXPECT_EQ(properties.removeName(23, kZone), 0);
    EXPECT_EQ(properties.removeName(6, kArea), 0);
    EXPECT_EQ(properties.removeName(23, kArea), 1);
    EXPECT_EQ(properties.nameCount(23), 0);
    properties.addName(23, kArea);
    EXPECT_TRUE(properties.valuesOf(23, 1).isEmpty()) << "removing took the values along";
}

TEST(CustomProperties, TakeRestoreAndCopyValues)
{
    CustomProperties properties;
    properties.addName(2, kZone);
    properties.addName(2, kArea);
    properties.setValue(2, 4, kZone, QStringLiteral("North"));
    properties.setValue(2, 4, kArea, QStringLiteral("Foyer"));

    const QMap<QString, QString> taken = properties.takeValuesOf(2, 4);
    EXPECT_EQ(taken.size(), 2);
    EXPECT_TRUE(properties.valuesOf(2, 4).isEmpty());

    // Restoring keeps a value set meanwhile, skips empty texts and recreates
    // a name removed meanwhile with only this value.
    properties.setValue(2, 4, kArea, QStringLiteral("Meanwhile"));
    properties.removeName(2, kZone);
    properties.setValue(2, 5, kArea, QStringLiteral("Other"));
    QMap<QString, QString> restored = taken;
    restored.insert(QStringLiteral("Blank"), QString());
    properties.restoreValues(2, 4, restored);
    EXPECT_EQ(properties.value(2, 4, kArea), QStringLiteral("Meanwhile"));
    EXPECT_EQ(properties.value(2, 4, kZone), QStringLiteral("North"));
    EXPECT_EQ(properties.names(2), (QStringList{kArea, kZone}));
    properties.restoreValues(7, 1, {{kZone, QStringLiteral("New kind")}});
    EXPECT_EQ(properties.names(7), QStringList{kZone});

    // Copying fills only the names the target has no value for.
    properties.copyValues(2, 4, 5);
    EXPECT_EQ(properties.value(2, 5, kArea), QStringLiteral("Other"));
    EXPECT_EQ(properties.value(2, 5, kZone), QStringLiteral("North"));
    properties.copyValues(2, 99, 6);
    EXPECT_TRUE(properties.valuesOf(2, 6).isEmpty());
}

// The stored form counts kinds and names in 8 bits and values in 16 bits:
// the operations refuse what it could not hold, and change nothing then.
TEST(CustomProperties, RefusesWhatTheStoredCountsCannotHold)
{
    CustomProperties properties;
    for (int n = 0; n < CustomProperties::kMaxNamesPerKind; ++n)
        properties.addName(2, QStringLiteral("P%1").arg(n));
    EXPECT_TRUE(properties.canAddName(2, QStringLiteral("P0")));
    EXPECT_FALSE(properties.canAddName(2, QStringLiteral("One more")));
    EXPECT_EQ(lengthErrorOf([&] { properties.addName(2, QStringLiteral("One more")); }),
              CustomProperties::kTooManyNames);
    properties.addName(2, QStringLiteral("P7")); // existing: no growth, no refusal
    EXPECT_EQ(properties.nameCount(2), 255);
    EXPECT_EQ(lengthErrorOf([&] { properties.restoreValues(2, 1, {{QStringLiteral("One more"), QStringLiteral("x")}}); }),
              CustomProperties::kTooManyNames);
    EXPECT_TRUE(properties.valuesOf(2, 1).isEmpty());

    for (quint32 kind = 100; kind < 100 + CustomProperties::kMaxKinds - 1; ++kind)
        properties.addName(kind, kZone);
    EXPECT_FALSE(properties.canAddName(1, kZone));
    EXPECT_EQ(lengthErrorOf([&] { properties.addName(1, kZone); }), CustomProperties::kTooManyKinds);
    EXPECT_EQ(properties.nameCount(1), 0);

    CustomProperties values;
    values.addName(6, kZone);
    values.setValue(6, objectRange(0, CustomProperties::kMaxValuesPerName), kZone, QStringLiteral("v"));
    EXPECT_EQ(values.roomForValues(6, kZone), 0);
    EXPECT_EQ(values.roomForValues(6, kArea), 0);
    values.setValue(6, objectRange(0, 10), kZone, QStringLiteral("w")); // replacing: no growth
    EXPECT_EQ(lengthErrorOf([&] { values.setValue(6, objectRange(65530, 10), kZone, QStringLiteral("x")); }),
              CustomProperties::kTooManyValues);
    EXPECT_TRUE(values.value(6, 65534, kZone) == QStringLiteral("v")) << "a refused set changes nothing";
    EXPECT_TRUE(values.value(6, 65535, kZone).isEmpty());
    EXPECT_EQ(lengthErrorOf([&] { values.copyValues(6, 1, 70000); }), CustomProperties::kTooManyValues);
    EXPECT_EQ(lengthErrorOf([&] { values.restoreValues(6, 70000, {{kZone, QStringLiteral("x")}}); }),
              CustomProperties::kTooManyValues);

    // The largest count the form holds still round-trips.
    const auto loaded = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(values));
    const auto *typed = dynamic_cast<const CustomProperties *>(loaded.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->value(6, 65534, kZone), QStringLiteral("v"));
    EXPECT_EQ(typed->value(6, 3, kZone), QStringLiteral("w"));
}

// Loading adds to what the object holds, so a load into a full object can
// go beyond the limits; save then refuses rather than write a count that
// drops entries.
TEST(CustomProperties, SaveRefusesContentsBeyondTheLimits)
{
    CustomProperties full;
    for (int n = 0; n < CustomProperties::kMaxNamesPerKind; ++n)
        full.addName(2, QStringLiteral("P%1").arg(n, 3, 10, QLatin1Char('0')));

    LegacyStreamBuilder stream(Archive::kCurrentFormatVersion);
    stream.begin(CustomProperties::kTypeCode) << quint8(1) << quint32(2) << quint8(1) << QStringLiteral("Extra")
                                               << quint16(0);
    stream.end(CustomProperties::kTypeCode);
    stream.read([&](InStream &in) {
        in.beginElement(CustomProperties::kTypeCode);
        full.load(in);
        in.endElement(CustomProperties::kTypeCode);
    });
    EXPECT_EQ(full.nameCount(2), 256);
    try {
        ArchiveRoundTrip::store(full);
        ADD_FAILURE() << "save wrote 256 names under an 8-bit count";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), CustomProperties::kTooManyNames);
    }
}

TEST(CustomProperties, GoldenBytesAndRoundTrip)
{
    CustomProperties properties;
    properties.addName(6, QStringLiteral("Z"));
    properties.addName(6, QStringLiteral("A"));
    properties.setValue(6, 4, QStringLiteral("Z"), QStringLiteral("N"));

    LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
    current.with([&](OutStream &out) { properties.save(out); });
    EXPECT_EQ(current.content().toHex(), QByteArray("01" "00000006" "02"
                                                    "00000002" "0041" "0000"
                                                    "00000002" "005a" "0001" "00000004" "00000002" "004e"));

    properties.addName(2, QStringLiteral("Circuit"));
    properties.setValue(2, 0xFFFFFFFFu, QStringLiteral("Circuit"), QStringLiteral("C12 <&>"));
    const QByteArray bytes = ArchiveRoundTrip::store(properties);
    const auto loaded = ArchiveRoundTrip::restore(bytes);
    ASSERT_NE(dynamic_cast<const CustomProperties *>(loaded.get()), nullptr);
    EXPECT_EQ(ArchiveRoundTrip::store(*loaded), bytes);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("custom.txt"));
    ArchiveRoundTrip::storeText(properties, path);
    const auto fromText = ArchiveRoundTrip::restoreText(path);
    EXPECT_EQ(static_cast<const CustomProperties &>(*fromText).value(2, 0xFFFFFFFFu, QStringLiteral("Circuit")),
              QStringLiteral("C12 <&>"));
    EXPECT_EQ(ArchiveRoundTrip::store(*fromText), bytes);
}
