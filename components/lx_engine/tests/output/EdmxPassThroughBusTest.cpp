#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/output/OldVersionStream.h"

#include "components/lx_engine/output/EdmxPassThroughBus.h"
#include "zephon_core/archive/StreamCodes.h"

#include <QtCore/QTemporaryDir>

#include <vector>

namespace {

EdmxPassThroughBus someBus()
{
    EdmxPassThroughBus bus;
    bus.setUserObjectId(UserObjectId(4, QStringLiteral("Foyer\nin")));
    bus.setSourceProtocol(EdmxPassThroughBus::kProtocolSacn);
    bus.setSourceUniverse(41);
    bus.setLossTimeout(30);
    bus.addOutputUniverse(7);
    bus.addOutputUniverse(2);
    bus.addOutputUniverse(9);
    return bus;
}

void expectSameBus(const EdmxPassThroughBus &actual, const EdmxPassThroughBus &expected)
{
    EXPECT_EQ(actual.userObjectId(), expected.userObjectId());
    EXPECT_EQ(actual.sourceProtocol(), expected.sourceProtocol());
    EXPECT_EQ(actual.sourceUniverse(), expected.sourceUniverse());
    EXPECT_EQ(actual.lossTimeout(), expected.lossTimeout());
    EXPECT_EQ(actual.outputUniverses(), expected.outputUniverses());
}

void writeUniverses(OutStream &out, const std::vector<quint32> &numbers)
{
    out.beginElement(StreamCode::Vector, true);
    out << quint32(numbers.size());
    for (quint32 n : numbers)
        out << n;
    out.endElement(StreamCode::Vector);
}

} // namespace

TEST(EdmxPassThroughBus, DefaultsAndNameOnOneLine)
{
    const EdmxPassThroughBus bus;
    EXPECT_EQ(bus.typeId(), 710);
    EXPECT_EQ(bus.number(), 0u);
    EXPECT_TRUE(bus.name().isEmpty());
    EXPECT_EQ(bus.sourceProtocol(), 0);
    EXPECT_EQ(bus.sourceUniverse(), 0);
    EXPECT_EQ(bus.lossTimeout(), 0);
    EXPECT_TRUE(bus.outputUniverses().empty());
    EXPECT_EQ(someBus().name(), QStringLiteral("Foyer in"));
}

TEST(EdmxPassThroughBus, OutputUniverseListKeepsOrderWithoutRepeats)
{
    EdmxPassThroughBus bus = someBus();
    bus.addOutputUniverse(2); // already there
    EXPECT_EQ(bus.outputUniverses(), (std::vector<quint32>{7, 2, 9}));
    bus.removeOutputUniverse(5); // absent
    EXPECT_EQ(bus.outputUniverses(), (std::vector<quint32>{7, 2, 9}));
    bus.removeOutputUniverse(2);
    EXPECT_EQ(bus.outputUniverses(), (std::vector<quint32>{7, 9}));
    EXPECT_TRUE(bus.hasOutputUniverse(9));
    EXPECT_FALSE(bus.hasOutputUniverse(2));
}

TEST(EdmxPassThroughBus, RoundTripsBinaryTextAndClone)
{
    EdmxPassThroughBus bus = someBus();
    bus.setObjectId(12);

    const auto binary = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(bus));
    expectSameBus(dynamic_cast<const EdmxPassThroughBus &>(*binary), bus);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bus.txt"));
    ArchiveRoundTrip::storeText(bus, path);
    const auto text = ArchiveRoundTrip::restoreText(path);
    expectSameBus(dynamic_cast<const EdmxPassThroughBus &>(*text), bus);

    const auto copy = bus.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    expectSameBus(dynamic_cast<const EdmxPassThroughBus &>(*copy), bus);
}

TEST(EdmxPassThroughBus, WritesCurrentFormGoldenBytes)
{
    EdmxPassThroughBus bus;
    bus.setUserObjectId(UserObjectId(3, QStringLiteral("A")));
    bus.setSourceProtocol(2);
    bus.setSourceUniverse(0x0102);
    bus.setLossTimeout(0x0A0B);
    bus.addOutputUniverse(5);

    const QByteArray expected("\x02\xC6"                 // element 710
                              "\x01\xB9"                 // element 441
                              "\x00\x00\x00\x03"         // number 3
                              "\x00\x00\x00\x02\x00\x41" // name "A" (UTF-16)
                              "\x02"                     // source protocol Art-Net
                              "\x01\x02"                 // source universe
                              "\x0A\x0B"                 // loss timeout
                              "\x00\x06"                 // element vector
                              "\x00\x00\x00\x01"         // one universe
                              "\x00\x00\x00\x05",        // universe object 5
                              29);
    EXPECT_EQ(ArchiveRoundTrip::store(bus).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    expectSameBus(dynamic_cast<const EdmxPassThroughBus &>(*ArchiveRoundTrip::restore(expected)), bus);
}

// Each row writes the layout of its version by hand.
TEST(EdmxPassThroughBus, LoadsEveryOlderFormAtItsGates)
{
    struct Row
    {
        const char *name;
        quint16 version;
        bool userObjectIdElement;
        bool lossTimeout;
        bool universes;
        quint16 expectedTimeout;
        std::vector<quint32> expectedUniverses;
    };
    const Row rows[] = {
        {"696: name, protocol, universe", 696, false, false, false, 0, {}},
        {"697: loss timeout added", 697, false, true, false, 25, {}},
        {"699: last bare name", 699, false, true, false, 25, {}},
        {"700: number and name element", 700, true, true, false, 25, {}},
        {"704: still no universes", 704, true, true, false, 25, {}},
        {"705: universes added", 705, true, true, true, 25, {8, 3}},
        {"780: current", 780, true, true, true, 25, {8, 3}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto bus = OldVersionStream::loadAs<EdmxPassThroughBus>(row.version, [&](OutStream &out) {
            if (row.userObjectIdElement) {
                out.beginElement(441, true);
                out << quint32(6) << QStringLiteral("Bar\nstage");
                out.endElement(441);
            } else {
                out << QStringLiteral("Bar\nstage");
            }
            out << quint8(3) << quint16(17);
            if (row.lossTimeout)
                out << quint16(25);
            if (row.universes)
                writeUniverses(out, {8, 3});
        });
        EXPECT_EQ(bus->name(), QStringLiteral("Bar stage"));
        EXPECT_EQ(bus->number(), row.userObjectIdElement ? 6u : 0u);
        EXPECT_EQ(bus->sourceProtocol(), 3);
        EXPECT_EQ(bus->sourceUniverse(), 17);
        EXPECT_EQ(bus->lossTimeout(), row.expectedTimeout);
        EXPECT_EQ(bus->outputUniverses(), row.expectedUniverses);
    }
}

TEST(EdmxPassThroughBus, EmptyAndRepeatedUniverseListsOnLoad)
{
    const auto load = [](const std::vector<quint32> &stored) {
        return OldVersionStream::loadAs<EdmxPassThroughBus>(705, [&](OutStream &out) {
            out.beginElement(441, true);
            out << quint32(1) << QString();
            out.endElement(441);
            out << quint8(2) << quint16(0) << quint16(0);
            writeUniverses(out, stored);
        });
    };
    EXPECT_TRUE(load({})->outputUniverses().empty());
    // A repeated universe would be driven twice: it is kept once, at its
    // first place.
    EXPECT_EQ(load({4, 9, 4, 4, 1, 9})->outputUniverses(), (std::vector<quint32>{4, 9, 1}));
}
