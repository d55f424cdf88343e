// A fixture element: its stored form (golden bytes, binary and text round
// trip, clone), the older forms at both edges of their gates with and without
// a load context, and the slot texts over the element's model element.

#include "components/lx_engine/output/FixtureElement.h"
#include "components/lx_engine/output/LegacyPatchRecord.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/output/FixtureTestDatabase.h"
#include "components/lx_engine/tests/output/OldVersionStream.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/StreamCodes.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <memory>
#include <vector>

namespace {

ParamRange range(const QString &name, quint16 modeBits = 0)
{
    ParamRange r;
    r.from = 0;
    r.to = 10;
    r.name = name;
    r.mode.bits = modeBits;
    return r;
}

// Function 11 (a colour wheel) with slots 0, 3 and 4: range 1 has a range
// mode and range 2 is "open", so neither is a slot.
FixtureModelElement wheelElement()
{
    FixtureModelElement e;
    e.name = QStringLiteral("Head");
    Parameter wheel;
    wheel.type = Parameter::kLtp8Bit;
    wheel.offset = 0;
    wheel.ranges = {range(QStringLiteral("red")), range(QStringLiteral("red shake"), 1u << 9),
                    range(QStringLiteral("open")), range(QStringLiteral("blue")), range(QStringLiteral("Red wash"))};
    e.parameters[11] = wheel;
    return e;
}

FixtureElement sampleElement()
{
    FixtureElement element;
    element.setOwner(7, 2);
    const FixtureModelElement model = wheelElement();
    EXPECT_TRUE(element.setSlotValue(model, 11, 0, QStringLiteral("Crimson")));
    EXPECT_TRUE(element.setSlotValue(model, 11, 4, QStringLiteral("Rouge\nlight")));
    return element;
}

void expectSameElement(const FixtureElement &a, const FixtureElement &b)
{
    EXPECT_EQ(a.fixtureId(), b.fixtureId());
    EXPECT_EQ(a.modelElementIndex(), b.modelElementIndex());
    EXPECT_EQ(a.allSlotValues(), b.allSlotValues());
}

// A model element as a stream before version 62 holds it (element 130).
void writeVersion61ModelElement(OutStream &out, const FixtureModelElement &e)
{
    out.beginElement(FixtureModelElement::kRecordTag, true);
    out << e.name << e.index << e.extra;
    out.beginElement(StreamCode::Map, true);
    out << quint32(e.parameters.size());
    for (const auto &[id, p] : e.parameters) {
        out << id;
        out.beginElement(Parameter::kRecordTag, true);
        out << qint8(p.type) << p.offset << p.defaultValue << p.highlight << qint8(p.crossfade) << p.isVirtual
            << p.scaledByVirtualIntensity << false << p.dimmerCurve;
        Archive::writeValue(out, p.ranges);
        out.endElement(Parameter::kRecordTag);
    }
    out.endElement(StreamCode::Map);
    Archive::writeValue(out, e.constChannels);
    out.beginElement(StreamCode::List, true);
    out << quint32(0);
    out.endElement(StreamCode::List);
    out << e.panDeflection << e.panOffset << e.tiltDeflection << e.tiltOffset << e.mirror << e.flags;
    out << quint16(0) << quint16(0);
    out.endElement(FixtureModelElement::kRecordTag);
}

void writeLegacyPatch(OutStream &out, const std::vector<LegacyPatchRecord> &records)
{
    out.beginElement(StreamCode::Set, true);
    out << quint32(records.size());
    for (const LegacyPatchRecord &record : records)
        Archive::writeValue(out, record);
    out.endElement(StreamCode::Set);
}

// Unordered, with a repeat and a patch point that orders as a signed number.
const std::vector<LegacyPatchRecord> kStoredPatch = {
    {5, 256, 10, 2}, {5, 0xFFFFFFFF, 10, 2}, {2, 256, 0, 1}, {5, 256, 10, 2}};
const std::vector<LegacyPatchRecord> kLoadedPatch = {{2, 256, 0, 1}, {5, 0xFFFFFFFF, 10, 2}, {5, 256, 10, 2}};

} // namespace

TEST(FixtureElement, CurrentFormBytesRoundTripsAndClone)
{
    const FixtureElement element = sampleElement();
    EXPECT_EQ(element.slotValue(11, 4), QStringLiteral("Rouge\nlight")); // slot texts are free text

    EXPECT_EQ(ArchiveRoundTrip::store(element).toHex(),
              QByteArray("007d"                              // element 125
                         "00000007" "0002"                   // fixture, model element index
                         "0008" "00000002"                   // map, two entries
                         "0010" "0000000b" "00000000"        // pair (11, 0)
                         "0000000e" "00430072" "0069006d" "0073006f" "006e" // "Crimson"
                         "0010" "0000000b" "00000004"        // pair (11, 4)
                         "00000016" "0052006f007500670065000a006c0069006700680074")); // "Rouge\nlight"

    const auto binary = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(element));
    ASSERT_TRUE(dynamic_cast<FixtureElement *>(binary.get()));
    expectSameElement(*static_cast<FixtureElement *>(binary.get()), element);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("element.txt"));
    ArchiveRoundTrip::storeText(element, path);
    const auto text = ArchiveRoundTrip::restoreText(path);
    ASSERT_TRUE(dynamic_cast<FixtureElement *>(text.get()));
    expectSameElement(*static_cast<FixtureElement *>(text.get()), element);

    FixtureElement stored = element;
    stored.setObjectId(12);
    const auto copy = stored.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    expectSameElement(*static_cast<FixtureElement *>(copy.get()), element);

    FixtureElement empty;
    const auto emptyBack = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(empty));
    expectSameElement(*static_cast<FixtureElement *>(emptyBack.get()), empty);
    EXPECT_EQ(empty.fixtureId(), -1);
}

TEST(FixtureElement, LegacyPatchRecordOrderAndTag)
{
    std::set<LegacyPatchRecord> set(kStoredPatch.begin(), kStoredPatch.end());
    EXPECT_EQ(std::vector<LegacyPatchRecord>(set.begin(), set.end()), kLoadedPatch);
    // First channel before patch point; channel count last.
    EXPECT_LT((LegacyPatchRecord{1, 0, 1, 9}), (LegacyPatchRecord{1, 0xFFFFFFFF, 2, 1}));
    EXPECT_LT((LegacyPatchRecord{1, 0, 1, 1}), (LegacyPatchRecord{1, 0, 1, 2}));
    EXPECT_EQ(Archive::typeNameOf(LegacyPatchRecord::kRecordTag), QStringLiteral("LegacyStreamedData"));
}

// Every gate at both edges, each with and without a load context: the model
// element of streams before 62 gives the index and the old range names, and
// goes to the context with the old patch of streams before 362.
TEST(FixtureElement, OlderFormsAtEveryGate)
{
    FixtureModelElement oldModel;
    oldModel.name = QStringLiteral("Old head");
    oldModel.index = 3;
    Parameter wheel;
    wheel.ranges = {range(QStringLiteral("red")), range(QStringLiteral("spin"), 1u << 2), range(QStringLiteral("blue"))};
    oldModel.parameters[11] = wheel;
    Parameter gobo;
    gobo.ranges = {range(QStringLiteral("dots"))};
    oldModel.parameters[13] = gobo;
    Parameter other; // not a function whose names are kept
    other.ranges = {range(QStringLiteral("x"))};
    oldModel.parameters[12] = other;

    const FixtureElement::SlotValueMap fromOldModel = {
        {{11, 0}, QStringLiteral("red")}, {{11, 2}, QStringLiteral("blue")}, {{13, 0}, QStringLiteral("dots")}};
    const FixtureElement::SlotValueMap stored = {{{15, 1}, QStringLiteral("Frost")}};

    const quint16 versions[] = {1, 61, 62, 361, 362, 780};
    for (const quint16 version : versions) {
        for (const bool withContext : {true, false}) {
            SCOPED_TRACE(testing::Message() << "version " << version << (withContext ? " with" : " without")
                                            << " context");
            auto legacy = std::make_shared<LegacyStreamedData>();
            const auto element = OldVersionStream::loadAs<FixtureElement>(
                version,
                [&](OutStream &out) {
                    out << quint32(9);
                    if (version >= 62) {
                        out << quint16(3);
                        Archive::writeValue(out, stored);
                    } else {
                        writeVersion61ModelElement(out, oldModel);
                    }
                    if (version < 362)
                        writeLegacyPatch(out, kStoredPatch);
                },
                withContext ? QVariant::fromValue(legacy) : QVariant(), 40);

            EXPECT_EQ(element->fixtureId(), 9);
            EXPECT_EQ(element->modelElementIndex(), 3);
            EXPECT_EQ(element->allSlotValues(), version >= 62 ? stored : fromOldModel);
            if (withContext && version < 62) {
                ASSERT_EQ(legacy->elementModelElements.count(40), 1u);
                EXPECT_EQ(legacy->elementModelElements.at(40).name, QStringLiteral("Old head"));
                EXPECT_EQ(legacy->elementModelElements.at(40).parameters.size(), 3u);
            } else {
                EXPECT_TRUE(legacy->elementModelElements.empty());
            }
            if (withContext && version < 362) {
                ASSERT_EQ(legacy->elementPatches.count(40), 1u);
                EXPECT_EQ(legacy->elementPatches.at(40), kLoadedPatch);
            } else {
                EXPECT_TRUE(legacy->elementPatches.empty());
            }
        }
    }
}

TEST(FixtureElement, OldPatchAppendsAndEmptySetMakesNoEntry)
{
    auto legacy = std::make_shared<LegacyStreamedData>();
    const auto content = [](const std::vector<LegacyPatchRecord> &records) {
        return [records](OutStream &out) {
            out << quint32(1) << quint16(0);
            Archive::writeValue(out, FixtureElement::SlotValueMap());
            writeLegacyPatch(out, records);
        };
    };
    OldVersionStream::loadAs<FixtureElement>(300, content({}), QVariant::fromValue(legacy), 8);
    EXPECT_TRUE(legacy->elementPatches.empty());

    OldVersionStream::loadAs<FixtureElement>(300, content({{4, 256, 0, 3}}), QVariant::fromValue(legacy), 8);
    OldVersionStream::loadAs<FixtureElement>(300, content({{1, 256, 0, 3}}), QVariant::fromValue(legacy), 8);
    EXPECT_EQ(legacy->elementPatches.at(8), (std::vector<LegacyPatchRecord>{{4, 256, 0, 3}, {1, 256, 0, 3}}));

    // A context value holding no record is no context.
    const auto element = OldVersionStream::loadAs<FixtureElement>(
        300, content({{4, 256, 0, 3}}), QVariant::fromValue(std::shared_ptr<LegacyStreamedData>()), 8);
    EXPECT_EQ(element->fixtureId(), 1);
}

TEST(FixtureElement, HostileCountsRejectTheStream)
{
    const struct
    {
        const char *name;
        quint16 version;
        quint32 count;
    } rows[] = {
        {"huge slot map", 780, 0xFFFFFFFFu},
        {"slot map longer than the stream", 780, 1000},
        {"huge old patch set", 300, 0xFFFFFFFFu},
        {"old patch set longer than the stream", 300, 1000},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const bool inPatch = row.version < FixtureElement::kNoLegacyPatchVersion;
        EXPECT_THROW(OldVersionStream::load(row.version, FixtureElement::kTypeCode,
                                            [&](OutStream &out) {
                                                out << quint32(1) << quint16(0);
                                                out.beginElement(StreamCode::Map, true);
                                                out << (inPatch ? 0u : row.count);
                                                out.endElement(StreamCode::Map);
                                                if (inPatch) {
                                                    out.beginElement(StreamCode::Set, true);
                                                    out << row.count;
                                                    out.endElement(StreamCode::Set);
                                                }
                                            }),
                     std::exception);
    }
}

TEST(FixtureElement, SlotTextsOverTheModelElement)
{
    const FixtureModelElement model = wheelElement();
    FixtureElement element;
    EXPECT_FALSE(element.setSlotValue(model, 11, 1, QStringLiteral("ranged"))); // range mode
    EXPECT_FALSE(element.setSlotValue(model, 11, 2, QStringLiteral("open")));   // "open"
    EXPECT_FALSE(element.setSlotValue(model, 11, 9, QStringLiteral("none")));   // no such range
    EXPECT_FALSE(element.setSlotValue(model, 12, 0, QStringLiteral("none")));   // no such function
    EXPECT_TRUE(element.allSlotValues().empty());

    EXPECT_TRUE(element.setSlotValue(model, 11, 0, QStringLiteral("Crimson")));
    EXPECT_TRUE(element.setSlotValue(model, 11, 3, QString()));
    EXPECT_EQ(element.slotText(model, 11, 0), QStringLiteral("Crimson"));
    EXPECT_EQ(element.slotText(model, 11, 3), QStringLiteral("blue")); // empty text: the model's name
    EXPECT_EQ(element.slotText(model, 11, 4), QStringLiteral("Red wash"));
    EXPECT_TRUE(element.slotText(model, 11, 1).isEmpty());
    EXPECT_EQ(element.slotValues(11), (std::map<quint32, QString>{{0, QStringLiteral("Crimson")}, {3, QString()}}));
    EXPECT_TRUE(element.slotValues(12).empty());

    // A leading part equal to a slot's model name takes the slot's text;
    // the comparison is case-sensitive.
    EXPECT_EQ(element.rangeText(model, 11, 1), QStringLiteral("Crimson shake"));
    EXPECT_EQ(element.rangeText(model, 11, 0), QStringLiteral("Crimson"));
    EXPECT_EQ(element.rangeText(model, 11, 4), QStringLiteral("Red wash"));
    EXPECT_EQ(element.rangeText(model, 11, 3), QStringLiteral("blue"));
    EXPECT_TRUE(element.rangeText(model, 11, 5).isEmpty());
    EXPECT_TRUE(element.rangeText(model, 11, -1).isEmpty());

    element.clearSlotValue(11, 0);
    EXPECT_EQ(element.slotText(model, 11, 0), QStringLiteral("red"));
    FixtureElement other;
    other.copySlotValuesFrom(sampleElement());
    EXPECT_EQ(other.allSlotValues(), sampleElement().allSlotValues());
    other.reset();
    EXPECT_EQ(other.fixtureId(), -1);
    EXPECT_EQ(other.modelElementIndex(), 0);
    EXPECT_TRUE(other.allSlotValues().empty());
}

// The database forms find the model element through the owning fixture and
// its model; anything missing on the way makes every slot invalid.
TEST_F(FixtureDatabase, ElementSlotsResolvedThroughFixtureAndModel)
{
    FixtureModel model;
    model.addElement(FixtureModelElement());
    model.addElement(wheelElement());
    const quint32 modelId = add(model);
    Fixture fixture;
    fixture.setNumber(1);
    const quint32 unboundFixtureId = add(fixture);
    inTransaction([&] {
        auto edited = Archive::editObject<Fixture>(unboundFixtureId, m_db);
        edited->setModel(qint32(modelId), m_db);
    });
    const quint32 fixtureId = unboundFixtureId;
    const quint32 secondElement = get<Fixture>(fixtureId)->elementIds().at(1);

    FixtureElement element = *get<FixtureElement>(secondElement);
    EXPECT_EQ(element.modelElementIndex(), 1);
    EXPECT_TRUE(element.setSlotValue(11, 3, QStringLiteral("Navy"), m_db));
    EXPECT_FALSE(element.setSlotValue(11, 2, QStringLiteral("x"), m_db));
    EXPECT_TRUE(element.isValidSlot(11, 4, m_db));
    EXPECT_EQ(element.slotText(11, 3, m_db), QStringLiteral("Navy"));
    EXPECT_EQ(element.slotText(11, 0, m_db), QStringLiteral("red"));
    EXPECT_EQ(element.rangeText(11, 3, m_db), QStringLiteral("Navy"));

    const struct
    {
        const char *name;
        qint32 fixture;
        quint16 index;
    } missing[] = {{"no fixture", -1, 1}, {"fixture not stored", 30, 1}, {"index beyond the model", qint32(fixtureId), 2}};
    for (const auto &row : missing) {
        SCOPED_TRACE(row.name);
        FixtureElement lost = element;
        lost.setOwner(row.fixture, row.index);
        EXPECT_FALSE(lost.setSlotValue(11, 0, QStringLiteral("x"), m_db));
        EXPECT_FALSE(lost.isValidSlot(11, 0, m_db));
        EXPECT_TRUE(lost.slotText(11, 3, m_db).isEmpty());
        EXPECT_TRUE(lost.rangeText(11, 0, m_db).isEmpty());
    }
}
