// Every value type of the stream interface, written through OutStream& and read
// back through InStream&, in each concrete form: a binary file, binary
// in-memory data and a text file.

#include "ArchiveStreamTestSupport.h"

#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TextInStream.h"
#include "zephon_core/archive/TextOutStream.h"
#include "zephon_core/util/DateTime.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QTimeZone>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

constexpr qint32 kSentinel = 0x5A5A5A5A;

// One concrete stream form: hands out a writer, then a reader of what it wrote.
class StreamForm
{
public:
    virtual ~StreamForm() = default;
    virtual OutStream &writer() = 0;
    virtual void finishWriting() = 0;
    virtual InStream &reader() = 0;
};

class BinaryFileForm final : public StreamForm
{
public:
    OutStream &writer() override
    {
        m_out.open(path());
        return m_out;
    }
    void finishWriting() override { m_out.close(); }
    InStream &reader() override
    {
        m_in.open(path(), Archive::kCurrentFormatVersion);
        return m_in;
    }

private:
    QString path() const { return m_dir.filePath(QStringLiteral("values.qeva")); }
    QTemporaryDir m_dir;
    BinaryOutStream m_out{Archive::kCurrentFormatVersion};
    BinaryInStream m_in;
};

class BinaryMemoryForm final : public StreamForm
{
public:
    OutStream &writer() override
    {
        m_writeBuffer.setBuffer(&m_bytes);
        m_writeBuffer.open(QIODevice::WriteOnly);
        m_out.setDevice(&m_writeBuffer);
        return m_out;
    }
    void finishWriting() override
    {
        m_out.setDevice(nullptr);
        m_writeBuffer.close();
    }
    InStream &reader() override
    {
        m_readBuffer.setData(m_bytes);
        m_readBuffer.open(QIODevice::ReadOnly);
        m_in.setDevice(&m_readBuffer);
        return m_in;
    }

private:
    QByteArray m_bytes;
    QBuffer m_writeBuffer;
    QBuffer m_readBuffer;
    BinaryOutStream m_out{InStream::kNoVersion};
    BinaryInStream m_in;
};

class TextFileForm final : public StreamForm
{
public:
    OutStream &writer() override
    {
        m_out.open(path());
        return m_out;
    }
    void finishWriting() override { m_out.close(); }
    InStream &reader() override
    {
        m_in.open(path(), Archive::kCurrentFormatVersion);
        return m_in;
    }

private:
    QString path() const { return m_dir.filePath(QStringLiteral("values.xml")); }
    QTemporaryDir m_dir;
    TextOutStream m_out{Archive::kCurrentFormatVersion};
    TextInStream m_in;
};

struct Row
{
    std::string name;
    std::function<void(OutStream &)> write;
    std::function<void(InStream &)> readAndCheck;
};

// `initial` is what the target holds before the read, chosen to differ from
// `value` so that a read that leaves the target alone is caught.
template <class T>
Row valueRow(const std::string &name, const T &value, const T &initial = T{})
{
    return {name, [value](OutStream &out) { out << value; },
            [value, initial](InStream &in) {
                T back = initial;
                in >> back;
                EXPECT_EQ(back, value);
            }};
}

Row nanRow()
{
    return {"double NaN", [](OutStream &out) { out << std::numeric_limits<double>::quiet_NaN(); },
            [](InStream &in) {
                double back = 0;
                in >> back;
                EXPECT_TRUE(std::isnan(back));
            }};
}

Row dateTimeRecordRow()
{
    DateTime record;
    record.seconds = 30;
    record.minutes = 15;
    record.hours = 10;
    record.weekday = Weekday::Tuesday;
    record.day = 4;
    record.month = 2;
    record.year = 24;
    return {"DateTime record", [record](OutStream &out) { out << record; },
            [record](InStream &in) {
                DateTime back;
                in >> back;
                const auto fields = [](const DateTime &d) {
                    return std::vector<int>{d.seconds, d.minutes, d.hours, int(d.weekday), d.day, d.month, d.year};
                };
                EXPECT_EQ(fields(back), fields(record));
            }};
}

BitVector bits(size_t size, std::initializer_list<size_t> set)
{
    BitVector result(size);
    for (size_t bit : set)
        result.set(bit);
    return result;
}

BitVector patternBits(size_t size)
{
    BitVector result(size);
    for (size_t i = 0; i < size; i += 3)
        result.set(i);
    return result;
}

// A type Qt knows but cannot stream.
struct Unstreamed
{
};

std::vector<Row> rows()
{
    QVariantMap nested;
    nested.insert(QStringLiteral("count"), 3);
    nested.insert(QStringLiteral("names"), QStringList{QStringLiteral("a"), QStringLiteral("b<c")});
    nested.insert(QStringLiteral("list"), QVariantList{1.5, QStringLiteral("x"), QVariant(), QByteArray("\x00\xFF", 2)});
    QVariantHash hash;
    hash.insert(QStringLiteral("k"), QPointF(1.5, -2));

    const QString tricky = QStringLiteral("a<b & \"c\" 'd' > &lt;");
    const QString spaced = QStringLiteral("  two\nlines\r\n\t ");

    return {
        valueRow("qint32", qint32(-2147483647 - 1)),
        valueRow("qint16", qint16(-32768)),
        valueRow("qint8 -5", qint8(-5)),
        valueRow("qint8 minimum", qint8(-128)),
        valueRow("quint32", quint32(4294967295u)),
        valueRow("quint16", quint16(65535)),
        valueRow("quint8 200", quint8(200)),
        valueRow("quint64", quint64(18446744073709551615ull)),
        valueRow("qint64", qint64(-9223372036854775807ll - 1)),
        valueRow("long", long(9223372036854775807l)),
        valueRow("unsigned long", static_cast<unsigned long>(18446744073709551615ul)),
        valueRow("bool true", true),
        valueRow("bool false", false, true),
        valueRow("float 0.1", 0.1f),
        valueRow("float large", -3.4e38f),
        valueRow("float subnormal", std::numeric_limits<float>::denorm_min()),
        valueRow("double pi beyond six digits", 3.14159265358979),
        valueRow("double seconds since epoch", 1700000000.123),
        valueRow("double huge", 1e300),
        valueRow("double subnormal", std::numeric_limits<double>::denorm_min()),
        valueRow("double infinity", -std::numeric_limits<double>::infinity()),
        nanRow(),
        valueRow("QString plain", QStringLiteral("Hall \u00e9clairage \u2603")),
        valueRow("QString with markup characters", tricky),
        valueRow("QString entity text", QStringLiteral("&lt")),
        valueRow("QString white space kept", spaced),
        valueRow("QString empty", QString(), QStringLiteral("initial")),
        valueRow("QByteArray text", QByteArray("lamp & > fixture")),
        valueRow("QByteArray binary", QByteArray("\x00<\xFF\xFE>", 5)),
        valueRow("QByteArray empty", QByteArray(), QByteArray("initial")),
        valueRow("QStringList", QStringList{QStringLiteral("one"), QString(), tricky, spaced}),
        valueRow("QStringList empty", QStringList(), QStringList{QStringLiteral("initial")}),
        valueRow("QUuid", QUuid(QStringLiteral("{67c8770b-44f1-410a-ab9a-f9b5446f13ee}"))),
        valueRow("QUuid null", QUuid(), QUuid::createUuid()),
        valueRow("QPoint", QPoint(3, -4)),
        valueRow("QPointF", QPointF(0.1, -2.5e10)),
        valueRow("QSize", QSize(1920, -1)),
        valueRow("QSizeF", QSizeF(0.3, 1e-5)),
        valueRow("QRect", QRect(-1, 2, 30, 40)),
        valueRow("QRect inverted", QRect(QPoint(5, 5), QPoint(1, 1))),
        valueRow("QRectF", QRectF(0.5, -0.25, 1.0 / 3, 7)),
        valueRow("QTime with milliseconds", QTime(12, 34, 56, 789)),
        valueRow("QTime whole seconds", QTime(0, 0, 1)),
        valueRow("QTime null", QTime(), QTime(1, 2, 3)),
        valueRow("QDate", QDate(2024, 3, 5)),
        valueRow("QDate null", QDate(), QDate(2000, 1, 1)),
        valueRow("QDateTime local", QDateTime(QDate(2024, 7, 1), QTime(23, 59, 58, 5))),
        valueRow("QDateTime UTC", QDateTime(QDate(1999, 12, 31), QTime(1, 2, 3), Qt::UTC)),
        valueRow("QDateTime offset", QDateTime(QDate(2030, 1, 1), QTime(4, 5, 6), Qt::OffsetFromUTC, 5400)),
        valueRow("QDateTime null", QDateTime(), QDateTime(QDate(2000, 1, 1), QTime(0, 0))),
        valueRow("QVariant int", QVariant(42)),
        valueRow("QVariant string", QVariant(tricky)),
        valueRow("QVariant nested containers", QVariant(nested)),
        valueRow("QVariant hash", QVariant(hash)),
        valueRow("QVariant string list", QVariant(QStringList{QStringLiteral("a"), QString()})),
        valueRow("QVariant registered list type", QVariant::fromValue(QList<int>{1, 2, 3})),
        valueRow("QVariant date-time", QVariant(QDateTime(QDate(2024, 3, 5), QTime(6, 7, 8), Qt::UTC))),
        valueRow("QVariant invalid", QVariant(), QVariant(12345)),
        dateTimeRecordRow(),
        valueRow("bit vector of 0 bits", BitVector(), bits(3, {1})),
        valueRow("bit vector of 1 bit", bits(1, {0})),
        valueRow("bit vector of 32 bits", bits(32, {0, 7, 31})),
        valueRow("bit vector of 33 bits", bits(33, {32})),
        valueRow("bit vector of 70000 bits", patternBits(70000)),
    };
}

std::vector<std::pair<const char *, std::function<std::unique_ptr<StreamForm>()>>> forms()
{
    return {
        {"binary file", [] { return std::make_unique<BinaryFileForm>(); }},
        {"binary in memory", [] { return std::make_unique<BinaryMemoryForm>(); }},
        {"text file", [] { return std::make_unique<TextFileForm>(); }},
    };
}

} // namespace

TEST(ArchiveStreamRoundTrip, EveryValueTypeReadsBackEqualInEveryForm)
{
    for (const auto &[formName, makeForm] : forms()) {
        SCOPED_TRACE(formName);
        for (const Row &row : rows()) {
            SCOPED_TRACE(row.name);
            std::unique_ptr<StreamForm> form = makeForm();
            try {
                // Each value sits inside an object element and is followed by a
                // sentinel, so a read that takes too much or too little shows.
                OutStream &out = form->writer();
                out.beginElement(StreamCode::ObjectBase, true);
                row.write(out);
                out << kSentinel;
                out.endElement(StreamCode::ObjectBase);
                form->finishWriting();

                InStream &in = form->reader();
                in.beginElement(StreamCode::ObjectBase);
                row.readAndCheck(in);
                qint32 sentinel = 0;
                in >> sentinel;
                EXPECT_EQ(sentinel, kSentinel);
                in.endElement(StreamCode::ObjectBase);
            } catch (const std::exception &error) {
                ADD_FAILURE() << "threw: " << error.what();
            }
        }
    }
}

TEST(ArchiveStreamRoundTrip, ValuesWithoutStreamOperatorsAreRefusedBeforeAnythingIsWritten)
{
    const QVariant unstreamed = QVariant::fromValue(Unstreamed{});
    const QVariant nestedUnstreamed = QVariantList{1, unstreamed};
    for (const QVariant &value : {unstreamed, nestedUnstreamed}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream binary(Archive::kCurrentFormatVersion);
        binary.setDevice(&buffer);
        const std::string message = StreamTest::messageOf<std::runtime_error>([&] { binary << value; });
        EXPECT_EQ(message.rfind("Unable to store a value of type ", 0), 0u) << message;
        EXPECT_NE(message.find("Unstreamed"), std::string::npos) << message;
        EXPECT_TRUE(bytes.isEmpty());

        QTemporaryDir dir;
        TextOutStream text(Archive::kCurrentFormatVersion);
        text.open(dir.filePath(QStringLiteral("refused.xml")));
        EXPECT_EQ(StreamTest::messageOf<std::runtime_error>([&] { text << value; }), message);
    }
}

