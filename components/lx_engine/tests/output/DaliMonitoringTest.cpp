#include "components/lx_engine/tests/ArchiveRoundTrip.h"

#include "components/lx_engine/output/DaliMonitoringAbstractBallastData.h"
#include "components/lx_engine/output/DaliMonitoringBallastData.h"
#include "components/lx_engine/output/DaliMonitoringEmergencyBallastData.h"
#include "components/lx_engine/output/DaliMonitoringTable.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QTemporaryDir>

#include <stdexcept>

using namespace DaliMonitoring;

namespace {

std::string hexOf(const QByteArray &bytes)
{
    return bytes.toHex(' ').toStdString();
}

// The record inside the element of its code, in the in-memory binary form.
QByteArray store(const AbstractBallastData &record)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(ArchiveRoundTrip::kMemoryVersion);
    out.setDevice(&buffer);
    out.beginElement(record.typeId(), true);
    record.save(out);
    out.endElement(record.typeId());
    out.setDevice(nullptr);
    return bytes;
}

// Reads a record as an owner that holds one of the family would: the code
// of the next element picks the class.
std::unique_ptr<AbstractBallastData> read(InStream &in)
{
    const int code = in.peekElement();
    auto record = makeBallastData(code);
    in.beginElement(code);
    record->load(in);
    in.endElement(code);
    return record;
}

std::unique_ptr<AbstractBallastData> restore(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in;
    in.setDevice(&buffer);
    auto record = read(in);
    EXPECT_TRUE(buffer.atEnd());
    in.setDevice(nullptr);
    return record;
}

std::unique_ptr<AbstractBallastData> textRoundTrip(const AbstractBallastData &record)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ballast.txt"));
    {
        TextOutStream out(ArchiveRoundTrip::kFileVersion);
        out.open(path);
        out.beginElement(record.typeId(), true);
        record.save(out);
        out.endElement(record.typeId());
        out.close();
    }
    TextInStream in;
    in.open(path, ArchiveRoundTrip::kFileVersion);
    auto back = read(in);
    in.close();
    return back;
}

DateTime dateTime(quint8 day, quint8 month, quint8 year)
{
    DateTime value;
    value.seconds = 1;
    value.minutes = 2;
    value.hours = 3;
    value.weekday = Weekday::Tuesday;
    value.day = day;
    value.month = month;
    value.year = year;
    return value;
}

EmergencyBallastData someEmergency()
{
    EmergencyBallastData data;
    data.setCommunicationError(true);
    data.setFirstTimeStamp(dateTime(4, 5, 24));
    data.setSecondTimeStamp(dateTime(30, 11, 254));
    data.setFirstByte(0x11);
    data.setTestFlags(0x0C);
    data.setFlag(true);
    data.setSecondByte(0x22);
    data.setFirstWord(0x3344);
    data.setThirdByte(0x55);
    data.setSecondWord(0xFFFF);
    data.setFourthByte(0);
    return data;
}

void expectSameStored(const EmergencyBallastData &a, const EmergencyBallastData &b)
{
    EXPECT_EQ(a.communicationError(), b.communicationError());
    EXPECT_EQ(a.firstTimeStamp(), b.firstTimeStamp());
    EXPECT_EQ(a.firstTimeStamp().weekday, b.firstTimeStamp().weekday);
    EXPECT_EQ(a.secondTimeStamp(), b.secondTimeStamp());
    EXPECT_EQ(a.firstByte(), b.firstByte());
    EXPECT_EQ(a.testFlags(), b.testFlags());
    EXPECT_EQ(a.flag(), b.flag());
    EXPECT_EQ(a.secondByte(), b.secondByte());
    EXPECT_EQ(a.firstWord(), b.firstWord());
    EXPECT_EQ(a.thirdByte(), b.thirdByte());
    EXPECT_EQ(a.secondWord(), b.secondWord());
    EXPECT_EQ(a.fourthByte(), b.fourthByte());
}

} // namespace

TEST(DaliMonitoring, RegistrationsAndMaking)
{
    for (const int code : {213, 214, 215, 216}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Archive::typeNameOf(code), QStringLiteral("DaliMonitoring"));
    }
    EXPECT_EQ(makeBallastData(215)->typeId(), 215);
    EXPECT_NE(dynamic_cast<BallastData *>(makeBallastData(215).get()), nullptr);
    EXPECT_NE(dynamic_cast<EmergencyBallastData *>(makeBallastData(216).get()), nullptr);

    const struct
    {
        int code;
        const char *failure;
    } rows[] = {
        {214, "Trying to make an abstract object, id 214"},
        {213, "Trying to make an abstract object, id 213"},
        {59999, "Bad registry lookup, id 59999"},
        // A code that makes an archive object is not a ballast record.
        {553, "Stored object code 553 (SimpleEthernetApiSettings) is not of the class expected at this place"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.code);
        try {
            (void)makeBallastData(row.code);
            ADD_FAILURE() << "no failure";
        } catch (const std::runtime_error &error) {
            EXPECT_STREQ(error.what(), row.failure);
        }
    }
}

TEST(DaliMonitoring, Defaults)
{
    const BallastData ballast;
    EXPECT_FALSE(ballast.communicationError());
    EXPECT_EQ(ballast.word(), -1);
    EXPECT_EQ(ballast.bytes(), (AbstractBallastData::Bytes{0, 1, 0, 0, 0, 0, 1, 0}));
    EXPECT_FALSE(ballast.timeStamp().isValid());
    EXPECT_EQ(ballast.lastByte(), 255);

    const EmergencyBallastData emergency;
    EXPECT_FALSE(emergency.firstTimeStamp().isValid());
    EXPECT_FALSE(emergency.secondTimeStamp().isValid());
    EXPECT_EQ(emergency.testFlags(), 0);
    EXPECT_FALSE(emergency.flag());
    EXPECT_EQ(emergency.firstWord(), 0);
    EXPECT_EQ(emergency.fourthByte(), 255);

    const Table table;
    for (const auto &slot : table.ballasts)
        EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(table.word, -1);
    EXPECT_EQ(table.firstMarker, (Table::Marker{0xFFFFFFFFFFFFFFFFull, 64}));
    EXPECT_EQ(table.secondMarker, (Table::Marker{0xFFFFFFFFFFFFFFFFull, 64}));
}

TEST(DaliMonitoring, StatusTexts)
{
    const struct
    {
        const char *name;
        bool emergency;
        bool communicationError;
        quint8 status;
        quint8 testFlags;
        quint8 mode;
        const char *text;
    } rows[] = {
        {"error hides the status bits", false, true, 0x03, 0, 0, "Communication Error"},
        {"bit 5 has no text", false, false, 0x26, 0, 0, "Lamp Failure, Arc Power On"},
        {"nothing set", false, false, 0, 0, 0, "OK"},
        {"only bit 5", false, false, 0x20, 0, 0, "OK"},
        {"every bit", false, false, 0xFF, 0, 0,
         "Control Gear Fault, Lamp Failure, Arc Power On, Arc Power Outside Limits, Fade Running, "
         "Missing Short Address, Awaiting Arc Power Command"},
        {"emergency: both tests running", true, false, 0, 0x03, 0, "Function Test Running"},
        {"emergency: duration test running", true, false, 0, 0x02, 0x04, "Duration Test Running"},
        {"emergency: both pending", true, false, 0, 0x0C, 0, "Function Test Pending, Duration Test Pending"},
        {"emergency: all flags", true, false, 0x01, 0x0F, 0x04,
         "Control Gear Fault, Function Test Running, Function Test Pending, Duration Test Pending"},
        {"emergency: lamp failure in emergency operation", true, false, 0x02, 0, 0x04, "Lamp Failure, Emergency"},
        {"emergency: lamp failure, no OK", true, false, 0x02, 0, 0xFB, "Lamp Failure"},
        {"emergency: nothing", true, false, 0, 0, 0, "OK"},
        {"emergency: in emergency operation", true, false, 0, 0, 0x04, "Emergency"},
        {"emergency: error with a test running", true, true, 0xFF, 0x01, 0x04,
         "Communication Error, Function Test Running"},
        {"emergency: error, no test", true, true, 0, 0, 0, "Communication Error"},
        {"emergency: unknown flag bits only", true, false, 0, 0xF0, 0x04, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<AbstractBallastData> record;
        if (row.emergency) {
            auto emergency = std::make_unique<EmergencyBallastData>();
            emergency->setTestFlags(row.testFlags);
            emergency->setMode(row.mode);
            record = std::move(emergency);
        } else {
            record = std::make_unique<BallastData>();
        }
        record->setCommunicationError(row.communicationError);
        record->setStatus(row.status);
        EXPECT_EQ(record->statusText().toStdString(), row.text);
    }
}

TEST(DaliMonitoring, BallastStoresOnlyItsErrorFlag)
{
    BallastData ballast;
    ballast.setCommunicationError(true);
    ballast.setWord(5);
    ballast.setBytes({9, 9, 9, 9, 9, 9, 9, 9});
    ballast.setStatus(0x02);
    ballast.setTimeStamp(dateTime(1, 1, 30));
    ballast.setLastByte(7);
    EXPECT_EQ(hexOf(store(ballast)), hexOf(QByteArray::fromHex("00d7 01")));

    for (const auto &back : {restore(store(ballast)), textRoundTrip(ballast), ballast.cloneRecord()}) {
        const auto *loaded = dynamic_cast<const BallastData *>(back.get());
        ASSERT_NE(loaded, nullptr);
        EXPECT_TRUE(loaded->communicationError());
    }
    const auto loaded = restore(store(ballast));
    EXPECT_EQ(loaded->word(), -1);
    EXPECT_EQ(loaded->bytes(), BallastData().bytes());
    EXPECT_EQ(loaded->status(), 0);
    EXPECT_FALSE(loaded->timeStamp().isValid());
    EXPECT_EQ(loaded->lastByte(), 255);

    // The copy keeps the fields that are not stored.
    const auto copy = ballast.cloneRecord();
    EXPECT_EQ(copy->word(), 5);
    EXPECT_EQ(copy->status(), 0x02);
    EXPECT_EQ(copy->statusText(), QStringLiteral("Communication Error"));
}

TEST(DaliMonitoring, EmergencyStoredFormAndRoundTrips)
{
    EmergencyBallastData data = someEmergency();
    data.setStatus(0x02);
    data.setMode(0x04);
    const QByteArray expected = QByteArray::fromHex("00d8 01"               // element 216, error
                                                    "0023 01020302040518"   // DateTime 2024-06-05 03:02:01
                                                    "0023 010203021e0bfe"   // DateTime 2254-12-31 03:02:01
                                                    "11 0c 01 22 3344 55 ffff 00");
    EXPECT_EQ(hexOf(store(data)), hexOf(expected));

    for (const auto &back : {restore(expected), textRoundTrip(data), data.cloneRecord()}) {
        const auto *loaded = dynamic_cast<const EmergencyBallastData *>(back.get());
        ASSERT_NE(loaded, nullptr);
        expectSameStored(*loaded, data);
    }
    // Neither the status nor the mode is stored.
    const auto loaded = restore(expected);
    EXPECT_EQ(loaded->status(), 0);
    EXPECT_EQ(dynamic_cast<const EmergencyBallastData &>(*loaded).mode(), 0);

    // Cut short: the load fails instead of reading past the record.
    EXPECT_TRUE(ArchiveRoundTrip::readFailure(expected.left(expected.size() - 3), [](InStream &in) {
                    (void)read(in);
                }).has_value());
}

TEST(DaliMonitoring, TableCopiesAreDeep)
{
    Table table;
    auto emergency = std::make_unique<EmergencyBallastData>(someEmergency());
    table.ballasts[63] = std::move(emergency);
    table.ballasts[0] = std::make_unique<BallastData>();
    table.word = 3;
    table.secondMarker = {1, 2};

    Table copy(table);
    ASSERT_NE(copy.ballasts[63], nullptr);
    EXPECT_NE(copy.ballasts[63].get(), table.ballasts[63].get());
    expectSameStored(dynamic_cast<const EmergencyBallastData &>(*copy.ballasts[63]), someEmergency());
    EXPECT_NE(dynamic_cast<const BallastData *>(copy.ballasts[0].get()), nullptr);
    EXPECT_EQ(copy.ballasts[1], nullptr);
    EXPECT_EQ(copy.word, 3);
    EXPECT_EQ(copy.secondMarker, (Table::Marker{1, 2}));

    table.ballasts[0]->setCommunicationError(true);
    EXPECT_FALSE(copy.ballasts[0]->communicationError());
    Table assigned;
    assigned = table;
    EXPECT_TRUE(assigned.ballasts[0]->communicationError());
    EXPECT_NE(assigned.ballasts[0].get(), table.ballasts[0].get());
}
