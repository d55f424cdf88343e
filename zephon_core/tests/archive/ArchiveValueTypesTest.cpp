// The generic stored forms: every form through the binary and the text
// stream, exact binary bytes of a few, records that leave fields out at older
// versions, and damaged or hostile streams.

#include "ArchiveStreamTestSupport.h"

#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TextInStream.h"
#include "zephon_core/archive/TextOutStream.h"
#include "zephon_core/archive/TypeRegistry.h"
#include "zephon_core/util/DateTime.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using StreamTest::messageOf;

// A nested record framed by a tag of its own. `extra` exists only from
// version 500 on, so older streams leave it at its default.
struct TestRecord
{
    static constexpr int kRecordTag = 60300;
    static constexpr quint16 kExtraSince = 500;

    qint32 number = 7;
    QString label;
    quint16 extra = 99;

    void save(OutStream &stream) const { stream << number << label << extra; }
    void load(InStream &stream)
    {
        stream >> number >> label;
        if (stream.version() >= kExtraSince)
            stream >> extra;
    }
    friend bool operator==(const TestRecord &, const TestRecord &) = default;
};

class TestShape : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 60301;
    quint32 size = 0;
    void load(InStream &stream) override { stream >> size; }
    void save(OutStream &stream) const override { stream << size; }
    int typeId() const override { return kTypeCode; }
};

class TestCircle : public TestShape
{
public:
    static constexpr int kTypeCode = 60302;
    double radius = 0;
    void load(InStream &stream) override
    {
        TestShape::load(stream);
        stream >> radius;
    }
    void save(OutStream &stream) const override
    {
        TestShape::save(stream);
        stream << radius;
    }
    int typeId() const override { return kTypeCode; }
};

// A registered class outside the TestShape hierarchy.
class TestOther : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 60303;
    int typeId() const override { return kTypeCode; }
};

// Registered under the name of TestShape, whose code is lower.
class TestSquare : public TestShape
{
public:
    static constexpr int kTypeCode = 60305;
    int typeId() const override { return kTypeCode; }
};

constexpr int kAbstractCode = 60304;
constexpr int kUnregisteredCode = 60399;

const Archive::TypeRegistration s_recordType{TestRecord::kRecordTag, "ValueTestRecord"};
const Archive::TypeRegistration s_shapeType{TestShape::kTypeCode, "ValueTestShape",
                                            &Archive::factoryOf<TestShape>};
const Archive::TypeRegistration s_circleType{TestCircle::kTypeCode, "ValueTestCircle",
                                             &Archive::factoryOf<TestCircle>};
const Archive::TypeRegistration s_otherType{TestOther::kTypeCode, "ValueTestOther",
                                            &Archive::factoryOf<TestOther>};
const Archive::TypeRegistration s_abstractType{kAbstractCode, "ValueTestAbstract"};
const Archive::TypeRegistration s_squareType{TestSquare::kTypeCode, "ValueTestShape",
                                             &Archive::factoryOf<TestSquare>};

std::unique_ptr<TestShape> makeCircle(quint32 size, double radius)
{
    auto circle = std::make_unique<TestCircle>();
    circle->size = size;
    circle->radius = radius;
    return circle;
}

// Same class and same fields.
bool sameShape(const TestShape *a, const TestShape *b)
{
    if (!a || !b)
        return a == b;
    if (a->typeId() != b->typeId() || a->size != b->size)
        return false;
    const auto *circleA = dynamic_cast<const TestCircle *>(a);
    const auto *circleB = dynamic_cast<const TestCircle *>(b);
    return !circleA || circleA->radius == circleB->radius;
}

// One stream kind: write, then read back what was written.
class StreamPair
{
public:
    virtual ~StreamPair() = default;
    virtual OutStream &writer() = 0;
    virtual InStream &reader() = 0;
};

class BinaryPair final : public StreamPair
{
public:
    OutStream &writer() override
    {
        m_writeBuffer.setBuffer(&m_bytes);
        m_writeBuffer.open(QIODevice::WriteOnly);
        m_out.setDevice(&m_writeBuffer);
        return m_out;
    }
    InStream &reader() override
    {
        m_out.setDevice(nullptr);
        m_writeBuffer.close();
        m_readBuffer.setData(m_bytes);
        m_readBuffer.open(QIODevice::ReadOnly);
        m_in.setDevice(&m_readBuffer);
        return m_in;
    }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    QBuffer m_writeBuffer;
    QBuffer m_readBuffer;
    BinaryOutStream m_out{Archive::kCurrentFormatVersion};
    BinaryInStream m_in;
};

class TextPair final : public StreamPair
{
public:
    OutStream &writer() override
    {
        m_out.open(path());
        return m_out;
    }
    InStream &reader() override
    {
        m_out.close();
        m_in.open(path(), Archive::kCurrentFormatVersion);
        return m_in;
    }

private:
    QString path() const { return m_dir.filePath(QStringLiteral("values.txt")); }

public:
    // Edits the written file before it is read: closes the writer first.
    void replaceInFile(const QByteArray &before, const QByteArray &after)
    {
        m_out.close();
        StreamTest::writeFile(path(), StreamTest::readFile(path()).replace(before, after));
    }

private:
    QTemporaryDir m_dir;
    TextOutStream m_out{Archive::kCurrentFormatVersion};
    TextInStream m_in;
};

enum class Kind { Binary, Text };

std::unique_ptr<StreamPair> makePair(Kind kind)
{
    if (kind == Kind::Binary)
        return std::make_unique<BinaryPair>();
    return std::make_unique<TextPair>();
}

std::string kindName(const testing::TestParamInfo<Kind> &info)
{
    return info.param == Kind::Binary ? "Binary" : "Text";
}

// One round-trip row: writes a value, then reads it into a fresh value and
// compares it with the one written. A sentinel after the value catches a
// reader that consumes too much or too little.
struct Row
{
    const char *name;
    std::function<void(OutStream &)> write;
    std::function<void(InStream &)> check;
};

constexpr qint32 kSentinel = 0x5A5A5A5A;

template <class T, class Equal = std::equal_to<>>
Row row(const char *name, std::function<T()> make, Equal equal = {})
{
    return Row{name, [make](OutStream &out) { Archive::writeValue(out, make()); },
               [make, equal](InStream &in) {
                   T loaded{};
                   Archive::readValue(in, loaded);
                   EXPECT_TRUE(equal(make(), loaded));
               }};
}

std::vector<Row> roundTripRows()
{
    const TestRecord first{-3, QStringLiteral("first <one>"), 12};
    const TestRecord second{40000, QStringLiteral(""), 0};
    std::vector<Row> rows;
    rows.push_back(row<std::vector<qint32>>("vector of int32", [] { return std::vector<qint32>{1, -2, 0x7FFFFFFF}; }));
    rows.push_back(row<std::vector<qint32>>("empty vector", [] { return std::vector<qint32>{}; }));
    rows.push_back(row<QList<QPointF>>("QList of points", [] { return QList<QPointF>{{1.5, -2}, {0, 0}}; }));
    rows.push_back(row<QStringList>("QStringList keeps its own form", [] {
        return QStringList{QStringLiteral("a b"), QString(), QStringLiteral("</x>")};
    }));
    rows.push_back(row<std::list<TestRecord>>("list of records", [=] { return std::list<TestRecord>{first, second}; }));
    rows.push_back(row<std::map<quint32, std::vector<TestRecord>>>("map of vectors of records", [=] {
        return std::map<quint32, std::vector<TestRecord>>{{5, {first}}, {1, {}}, {0xFFFFFFFF, {second, first}}};
    }));
    rows.push_back(row<QMap<QString, std::pair<qint64, bool>>>("QMap of pairs", [] {
        return QMap<QString, std::pair<qint64, bool>>{{QStringLiteral("z"), {-1, true}},
                                                      {QStringLiteral("a"), {1LL << 40, false}}};
    }));
    rows.push_back(row<std::set<quint16>>("set", [] { return std::set<quint16>{9, 0, 65535}; }));
    rows.push_back(row<std::pair<QString, double>>("pair", [] { return std::pair{QStringLiteral("x"), 2.5}; }));
    rows.push_back(row<std::array<quint8, 4>>("array", [] { return std::array<quint8, 4>{1, 2, 3, 4}; }));
    rows.push_back(row<std::optional<TestRecord>>("optional present", [=] { return std::optional{first}; }));
    rows.push_back(row<std::optional<TestRecord>>("optional absent", [] { return std::optional<TestRecord>{}; }));
    rows.push_back(row<std::bitset<7>>("7-bit set", [] { return std::bitset<7>("1000101"); }));
    rows.push_back(row<std::bitset<64>>("64-bit set", [] { return std::bitset<64>(0x8000000000000001ULL); }));
    rows.push_back(row<BitVector>("bitvector", [] { return BitVector(std::string("10110000101")); }));
    rows.push_back(row<std::vector<DateTime>>("vector of DateTime", [] {
        DateTime value;
        value.seconds = 5;
        value.minutes = 59;
        value.hours = 23;
        value.weekday = Weekday(3);
        value.day = 30;
        value.month = 11;
        value.year = 126;
        return std::vector<DateTime>{value, DateTime()};
    }));
    rows.push_back(row<TestRecord>("tagged record", [=] { return first; }));
    rows.push_back(row<std::unique_ptr<TestShape>>(
        "owned object", [] { return makeCircle(3, 1.5); },
        [](const auto &a, const auto &b) { return sameShape(a.get(), b.get()); }));
    rows.push_back(row<std::unique_ptr<TestShape>>(
        "null object", [] { return std::unique_ptr<TestShape>(); },
        [](const auto &a, const auto &b) { return sameShape(a.get(), b.get()); }));
    rows.push_back(row<std::vector<std::shared_ptr<TestShape>>>(
        "vector of shared objects",
        [] {
            auto shape = std::make_shared<TestShape>();
            shape->size = 8;
            return std::vector<std::shared_ptr<TestShape>>{std::shared_ptr<TestShape>(makeCircle(1, -4)), nullptr, shape};
        },
        [](const auto &a, const auto &b) {
            return a.size() == b.size() && sameShape(a[0].get(), b[0].get()) && sameShape(a[1].get(), b[1].get())
                   && sameShape(a[2].get(), b[2].get());
        }));
    rows.push_back(Row{"counted sequence of 16-bit count",
                       [](OutStream &out) { Archive::writeCounted<quint16>(out, std::vector<QString>{"p", "q"}); },
                       [](InStream &in) {
                           std::vector<QString> loaded;
                           Archive::readCounted<quint16>(in, loaded);
                           EXPECT_EQ(loaded, (std::vector<QString>{"p", "q"}));
                       }});
    return rows;
}

class ArchiveValueTypesTest : public testing::TestWithParam<Kind>
{
};

TEST_P(ArchiveValueTypesTest, EveryFormRoundTrips)
{
    for (const Row &form : roundTripRows()) {
        SCOPED_TRACE(form.name);
        auto streams = makePair(GetParam());
        OutStream &out = streams->writer();
        form.write(out);
        out << kSentinel;
        InStream &in = streams->reader();
        form.check(in);
        qint32 sentinel = 0;
        in >> sentinel;
        EXPECT_EQ(sentinel, kSentinel);
    }
}

TEST_P(ArchiveValueTypesTest, LoadingReplacesWhatTheContainerHeld)
{
    auto streams = makePair(GetParam());
    OutStream &out = streams->writer();
    Archive::writeValue(out, std::vector<qint32>{});
    Archive::writeValue(out, std::map<quint8, QString>{});
    Archive::writeValue(out, std::optional<qint32>{});
    Archive::writeValue(out, std::unique_ptr<TestShape>());
    InStream &in = streams->reader();

    std::vector<qint32> vector{1, 2};
    std::map<quint8, QString> map{{1, QStringLiteral("old")}};
    std::optional<qint32> optional{4};
    std::unique_ptr<TestShape> object = makeCircle(1, 1);
    Archive::readValue(in, vector);
    Archive::readValue(in, map);
    Archive::readValue(in, optional);
    Archive::readValue(in, object);
    EXPECT_TRUE(vector.empty());
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(optional.has_value());
    EXPECT_EQ(object, nullptr);
}

// Stored streams may hold what a writer of this program never makes: a map
// key twice, a set key twice, an array shorter than its capacity.
TEST_P(ArchiveValueTypesTest, RepeatedKeysAndShortArraysLoadAsStored)
{
    auto streams = makePair(GetParam());
    OutStream &out = streams->writer();
    out.beginElement(StreamCode::Map, true);
    out << quint32(3) << quint8(1) << QStringLiteral("a") << quint8(2) << QStringLiteral("b") << quint8(1)
        << QStringLiteral("c");
    out.endElement(StreamCode::Map);
    out.beginElement(StreamCode::Set, true);
    out << quint32(3) << qint32(4) << qint32(-1) << qint32(4);
    out.endElement(StreamCode::Set);
    Archive::writeArray(out, std::array<quint16, 4>{10, 20, 30, 40}, 2);
    InStream &in = streams->reader();

    std::map<quint8, QString> map;
    Archive::readValue(in, map);
    EXPECT_EQ(map, (std::map<quint8, QString>{{1, QStringLiteral("c")}, {2, QStringLiteral("b")}}));
    std::set<qint32> set;
    Archive::readValue(in, set);
    EXPECT_EQ(set, (std::set<qint32>{-1, 4}));
    std::array<quint16, 4> array{7, 7, 7, 7};
    Archive::readValue(in, array);
    EXPECT_EQ(array, (std::array<quint16, 4>{10, 20, 7, 7}));
}

// Each row writes a damaged stream through the ordinary OutStream calls and
// names the text the load must fail with.
struct HostileRow
{
    const char *name;
    std::function<void(OutStream &)> write;
    std::function<void(InStream &)> read;
    std::string error;
    bool binaryOnly = false; // the text writer cannot name an unregistered code
};

void writeBareCount(OutStream &out, int code, quint32 count)
{
    out.beginElement(code, true);
    out << count;
    out.endElement(code);
}

void writeObjectElement(OutStream &out, int code)
{
    out.beginElement(code, true);
    out.endElement(code);
}

std::vector<HostileRow> hostileRows()
{
    const auto tooMany = [](const char *element) {
        return std::string("Stored count 4294967295 in element ") + element + " exceeds the limit of 16777216";
    };
    return {
        {"absurd vector count", [](OutStream &out) { writeBareCount(out, StreamCode::Vector, 0xFFFFFFFF); },
         [](InStream &in) {
             std::vector<TestRecord> value;
             Archive::readValue(in, value);
         },
         tooMany("vector")},
        {"absurd map count", [](OutStream &out) { writeBareCount(out, StreamCode::Map, 0xFFFFFFFF); },
         [](InStream &in) {
             std::map<qint32, qint32> value;
             Archive::readValue(in, value);
         },
         tooMany("map")},
        {"absurd QList count", [](OutStream &out) { writeBareCount(out, StreamCode::QtList, 0xFFFFFFFF); },
         [](InStream &in) {
             QList<std::optional<qint8>> value;
             Archive::readValue(in, value);
         },
         tooMany("QList")},
        {"count one above the limit", [](OutStream &out) { writeBareCount(out, StreamCode::Set, 16777217); },
         [](InStream &in) {
             std::set<quint8> value;
             Archive::readValue(in, value);
         },
         "Stored count 16777217 in element set exceeds the limit of 16777216"},
        {"absurd counted sequence", [](OutStream &out) { out << quint32(0xFFFFFFFF); },
         [](InStream &in) {
             std::vector<qint32> value;
             Archive::readCounted<quint32>(in, value);
         },
         tooMany("counted sequence")},
        {"array over its capacity", [](OutStream &out) {
             out.beginElement(StreamCode::Array, true);
             out << quint32(5);
             for (int i = 0; i < 5; ++i)
                 out << quint8(i);
             out.endElement(StreamCode::Array);
         },
         [](InStream &in) {
             std::array<quint8, 4> value{};
             Archive::readValue(in, value);
         },
         "Stored count 5 in element array exceeds its capacity of 4"},
        {"list where a vector belongs", [](OutStream &out) { writeBareCount(out, StreamCode::List, 0); },
         [](InStream &in) {
             std::vector<qint32> value;
             Archive::readValue(in, value);
         },
         "Tag mismatch when trying to read opening tag vector"},
        {"wrong record tag in a vector", [](OutStream &out) {
             out.beginElement(StreamCode::Vector, true);
             out << quint32(1);
             writeObjectElement(out, TestShape::kTypeCode);
             out.endElement(StreamCode::Vector);
         },
         [](InStream &in) {
             std::vector<TestRecord> value;
             Archive::readValue(in, value);
         },
         "Tag mismatch when trying to read opening tag ValueTestRecord"},
        {"unregistered object code", [](OutStream &out) { writeObjectElement(out, kUnregisteredCode); },
         [](InStream &in) { (void)Archive::readObject<TestShape>(in); }, "Bad registry lookup, id 60399", true},
        {"abstract object code", [](OutStream &out) { writeObjectElement(out, kAbstractCode); },
         [](InStream &in) { (void)Archive::readObject<TestShape>(in); },
         "Trying to make an abstract object, id 60304"},
        {"value code as an object", [](OutStream &out) { writeBareCount(out, StreamCode::Vector, 0); },
         [](InStream &in) {
             std::unique_ptr<TestShape> value;
             Archive::readValue(in, value);
         },
         "Trying to make an abstract object, id 6"},
        {"object of another class", [](OutStream &out) { writeObjectElement(out, TestOther::kTypeCode); },
         [](InStream &in) {
             std::shared_ptr<TestShape> value;
             Archive::readValue(in, value);
         },
         "Stored object code 60303 (ValueTestOther) is not of the class expected at this place"},
        {"base object where a subclass belongs", [](OutStream &out) { writeObjectElement(out, TestShape::kTypeCode); },
         [](InStream &in) { (void)Archive::readObject<TestCircle>(in); },
         "Stored object code 60301 (ValueTestShape) is not of the class expected at this place"},
    };
}

TEST_P(ArchiveValueTypesTest, HostileStreamsFailTheLoad)
{
    for (const HostileRow &hostile : hostileRows()) {
        if (hostile.binaryOnly && GetParam() != Kind::Binary)
            continue;
        SCOPED_TRACE(hostile.name);
        auto streams = makePair(GetParam());
        hostile.write(streams->writer());
        InStream &in = streams->reader();
        EXPECT_EQ(messageOf<std::runtime_error>([&] { hostile.read(in); }), hostile.error);
    }
}

TEST(ArchiveValueTypesTextTest, UnregisteredObjectNameFailsTheLoad)
{
    TextPair streams;
    writeObjectElement(streams.writer(), kAbstractCode);
    streams.replaceInFile("ValueTestAbstract", "ValueTestUnknown");
    InStream &in = streams.reader();
    EXPECT_EQ(messageOf<std::runtime_error>([&] { (void)Archive::readObject<TestShape>(in); }),
              "Bad registry lookup, string ValueTestUnknown");
}

// A name shared by several codes stands for the lowest; the text form marks an
// element of a higher code so that it comes back as its own class.
TEST(ArchiveValueTypesTextTest, SharedNameKeepsTheClass)
{
    EXPECT_EQ(Archive::typeCodeOf(QStringLiteral("ValueTestShape")), TestShape::kTypeCode);
    TextPair streams;
    TestSquare square;
    square.size = 9;
    Archive::writeObject(streams.writer(), &square);
    InStream &in = streams.reader();
    const std::unique_ptr<TestShape> loaded = Archive::readObject<TestShape>(in);
    ASSERT_NE(dynamic_cast<TestSquare *>(loaded.get()), nullptr);
    EXPECT_EQ(loaded->size, 9u);
}

TEST(ArchiveValueTypesTextTest, CodeMarkOfAnotherNameFailsTheLoad)
{
    TextPair streams;
    TestSquare square;
    Archive::writeObject(streams.writer(), &square);
    streams.replaceInFile("code=\"60305\"", "code=\"60302\"");
    InStream &in = streams.reader();
    EXPECT_EQ(messageOf<std::runtime_error>([&] { (void)Archive::readObject<TestShape>(in); }),
              "Error reading from file");
}

INSTANTIATE_TEST_SUITE_P(Streams, ArchiveValueTypesTest, testing::Values(Kind::Binary, Kind::Text), kindName);

// A count below the limit that the data does not back fails on the first
// missing element instead of allocating for the count.
TEST(ArchiveValueTypesBinaryTest, CountBeyondTheDataFailsOnTheMissingElement)
{
    BinaryPair streams;
    OutStream &out = streams.writer();
    out.beginElement(StreamCode::Vector, true);
    out << quint32(16000000) << QStringLiteral("only one");
    InStream &in = streams.reader();
    std::vector<QString> value;
    EXPECT_EQ(messageOf<std::runtime_error>([&] { Archive::readValue(in, value); }), "Error reading from file");
}

QByteArray bytesOf(const std::function<void(OutStream &)> &write)
{
    BinaryPair streams;
    write(streams.writer());
    (void)streams.reader();
    return streams.bytes();
}

TEST(ArchiveValueTypesBinaryTest, GoldenBytes)
{
    struct Golden
    {
        const char *name;
        std::function<void(OutStream &)> write;
        const char *hex;
    };
    const Golden goldens[] = {
        {"vector of int32",
         [](OutStream &out) { Archive::writeValue(out, std::vector<qint32>{1, -2}); },
         "0006"       // tag 6 "vector"
         "00000002"   // count
         "00000001"   // 1
         "fffffffe"}, // -2; the close writes nothing
        {"map in key order",
         [](OutStream &out) { Archive::writeValue(out, std::map<quint16, bool>{{0x0200, false}, {0x0001, true}}); },
         "0008"                 // tag 8 "map"
         "00000002"             // count
         "0001" "01"            // key 1, true
         "0200" "00"},          // key 0x200, false
        {"pair", [](OutStream &out) { Archive::writeValue(out, std::pair<quint8, qint16>{0xAB, -1}); },
         "0010" "ab" "ffff"},   // tag 16 "pair", first, second
        {"optional present",
         [](OutStream &out) { Archive::writeValue(out, std::optional<quint16>{0x1234}); },
         "0025" "01" "1234"},   // tag 37 "optional", present, value
        {"optional absent", [](OutStream &out) { Archive::writeValue(out, std::optional<quint16>{}); },
         "0025" "00"},          // nothing after the flag
        {"10-bit set", [](OutStream &out) { Archive::writeValue(out, std::bitset<10>("1000000101")); },
         "0013" "05" "02"},     // tag 19 "bitset", bits 0 and 2, then bit 9 as bit 1 of byte 1
        {"array of two of four slots",
         [](OutStream &out) { Archive::writeArray(out, std::array<quint8, 4>{9, 8, 7, 6}, 2); },
         "0022" "00000002" "09" "08"}, // tag 34 "array", count, the written slots
        {"null object", [](OutStream &out) { Archive::writeValue(out, std::unique_ptr<TestShape>()); },
         "0012"},               // tag 18 "NULL", nothing inside
        {"owned object",
         [](OutStream &out) { Archive::writeValue(out, makeCircle(2, 0.5)); },
         "eb8e"                 // the object's own code 60302
         "00000002"             // size
         "3fe0000000000000"},   // radius 0.5 as a big-endian double
        {"tagged record",
         [](OutStream &out) { Archive::writeValue(out, TestRecord{1, QStringLiteral("A"), 3}); },
         "eb8c"                 // record tag 60300
         "00000001"             // number
         "00000002" "0041"      // label: byte length, UTF-16BE
         "0003"},               // extra
        {"counted sequence with an 8-bit count",
         [](OutStream &out) { Archive::writeCounted<quint8>(out, std::vector<quint16>{5, 6}); },
         "02" "0005" "0006"},   // no element around it
    };
    for (const Golden &golden : goldens) {
        SCOPED_TRACE(golden.name);
        EXPECT_EQ(bytesOf(golden.write).toHex().toStdString(), golden.hex);
    }
}

TEST(ArchiveValueTypesBinaryTest, GoldenBytesReadBack)
{
    QBuffer buffer;
    buffer.setData(QByteArray::fromHex("0008" "00000002" "0001" "01" "0200" "00" "0025" "01" "1234"));
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in;
    in.setDevice(&buffer);
    std::map<quint16, bool> map;
    std::optional<quint16> optional;
    Archive::readValue(in, map);
    Archive::readValue(in, optional);
    EXPECT_EQ(map, (std::map<quint16, bool>{{0x0200, false}, {0x0001, true}}));
    EXPECT_EQ(optional, std::optional<quint16>(0x1234));
}

TEST(ArchiveValueTypesBinaryTest, CountedSequenceTooLongForItsCountIsRefused)
{
    BinaryPair streams;
    OutStream &out = streams.writer();
    EXPECT_EQ(messageOf<std::runtime_error>(
                  [&] { Archive::writeCounted<quint8>(out, std::vector<quint8>(256)); }),
              "Sequence of 256 elements does not fit its stored count (at most 255)");
}

// Elements read from a file of an older format version: a field the old form
// lacks keeps the element's constructor default, in every element.
TEST(ArchiveValueTypesVersionTest, OlderFormLeavesNewFieldsAtTheirDefault)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.qeva"));
    {
        BinaryOutStream out(TestRecord::kExtraSince - 1);
        out.open(path);
        // The old form of TestRecord: number and label only.
        out.beginElement(StreamCode::Vector, true);
        out << quint32(2);
        for (qint32 number : {11, 12}) {
            out.beginElement(TestRecord::kRecordTag, true);
            out << number << QStringLiteral("old");
            out.endElement(TestRecord::kRecordTag);
        }
        out.endElement(StreamCode::Vector);
        out.close();
    }
    BinaryInStream in;
    in.open(path, Archive::kCurrentFormatVersion);
    ASSERT_EQ(in.version(), TestRecord::kExtraSince - 1);
    std::vector<TestRecord> loaded;
    Archive::readValue(in, loaded);
    EXPECT_EQ(loaded, (std::vector<TestRecord>{{11, QStringLiteral("old"), 99}, {12, QStringLiteral("old"), 99}}));
}

} // namespace
