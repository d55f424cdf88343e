#include "ArchiveStreamTestSupport.h"

#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TextInStream.h"
#include "zephon_core/archive/TextOutStream.h"
#include "zephon_core/archive/VersionException.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

using StreamTest::messageOf;

namespace {

const char kDeclarationLine[] = "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\" ?>\n";

// Checks the layout of a text archive line by line, independently of the C++
// reader: header lines, four-space indents that follow the nesting, one-line
// value elements, closing tags that match (a QDate closes as QDateTime), string
// texts with only the stream's entities, hexadecimal raw lines, and the closing
// line. Prints the first fault and exits 1.
const char kLineChecker[] = R"PY(
import re, sys
text = open(sys.argv[1], encoding='utf-8').read()
def fail(n, why):
    print('line %d: %s' % (n, why)); sys.exit(1)
if not text.endswith('\n'): fail(0, 'no final line feed')
lines = text[:-1].split('\n')
if lines[0] != '<?xml version="1.0" encoding="UTF-16" standalone="yes" ?>': fail(1, 'declaration')
if lines[1] != '': fail(2, 'not empty')
if not re.fullmatch(r'<StreamData version="(?:[A-Za-z0-9._~-]|%[0-9A-F]{2})*">', lines[2]): fail(3, 'StreamData')
if not re.fullmatch(r'<ArchiveStream version="\d+">', lines[3]): fail(4, 'ArchiveStream')
if lines[-1] != '</ArchiveStream>': fail(len(lines), 'closing line')
name = r'[A-Za-z_][A-Za-z0-9_]*'
stack = []
for n, line in enumerate(lines[4:-1], 5):
    body = line.lstrip(' ')
    indent = len(line) - len(body)
    if indent % 4 or indent == 0: fail(n, 'indent %d' % indent)
    depth = indent // 4
    m = re.fullmatch(r'<(%s)( encoding="hex")?>([^<]*)</(%s)>' % (name, name), body)
    if m:
        opened, hexed, value, closed = m.groups()
        if closed != opened and (opened, closed) != ('QDate', 'QDateTime'): fail(n, 'closes %s with %s' % (opened, closed))
        if depth != len(stack) + 1: fail(n, 'value at depth %d' % depth)
        if hexed and not re.fullmatch(r'(?:[0-9A-F]{2})*', value): fail(n, 'hex text')
        if opened == 'string' and not re.fullmatch(r'(?:[^<>&"\']|&(?:amp|lt|gt|quot|apos))*', value): fail(n, 'string text')
        continue
    m = re.fullmatch(r'<(%s)>' % name, body)
    if m:
        if depth != len(stack) + 1: fail(n, 'element at depth %d' % depth)
        stack.append(m.group(1)); continue
    m = re.fullmatch(r'</(%s)>' % name, body)
    if m:
        if not stack or stack[-1] != m.group(1) or depth != len(stack): fail(n, 'unmatched %s' % m.group(1))
        stack.pop(); continue
    if re.fullmatch(r'(?:[0-9A-F]{2})+', body) and depth == len(stack) + 1: continue
    fail(n, 'not understood: %r' % line)
if stack: fail(len(lines), 'unclosed %s' % stack)
print('ok')
)PY";

} // namespace

TEST(TextArchiveStream, FileLinesAreExact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("golden.xml"));
    {
        TextOutStream out(Archive::kCurrentFormatVersion);
        out.open(path);
        out.beginElement(StreamCode::ObjectBase, true);
        out << qint32(7) << QDate(2024, 3, 5) << QPoint(3, -4) << QStringLiteral("a<b & \"c\"")
            << QStringLiteral("&lt") << 3.14159265 << qint8(-5) << quint8(200);
        BitVector bits(9);
        bits.set(0);
        bits.set(8);
        out << bits;
        out.beginElement(StreamCode::Null, false);
        out.endElement(StreamCode::Null);
        out.endElement(StreamCode::ObjectBase);
        out.close();
    }
    const QByteArray expected = QByteArray(kDeclarationLine)
        + "\n"
          "<StreamData version=\"\">\n"
          "<ArchiveStream version=\"780\">\n"
          "    <ObjectBase>\n"
          "        <int32>7</int32>\n"
          "        <QDate>Tue Mar 5 2024</QDateTime>\n"
          "        <QPoint>3,-4</QPoint>\n"
          "        <string>a&ltb &amp &quotc&quot</string>\n"
          "        <string>&amplt</string>\n"
          "        <double>3.14159265</double>\n"
          "        <int8>-5</int8>\n"
          "        <uint8>200</uint8>\n"
          "        <bitvector>\n"
          "            <uint32>9</uint32>\n"
          "            0101\n"
          "        </bitvector>\n"
          "        <NULL></NULL>\n"
          "    </ObjectBase>\n"
          "</ArchiveStream>\n";
    EXPECT_EQ(StreamTest::readFile(path).toStdString(), expected.toStdString());

    TextInStream in;
    in.open(path, Archive::kCurrentFormatVersion);
    EXPECT_EQ(in.version(), 780);
    EXPECT_EQ(in.peekElement(), StreamCode::ObjectBase);
    in.beginElement(StreamCode::ObjectBase);
    qint32 number = 0;
    QDate date;
    QPoint point;
    QString markup, entity;
    double real = 0;
    qint8 small = 0;
    quint8 byte = 0;
    BitVector bits;
    in >> number >> date >> point >> markup >> entity >> real >> small >> byte >> bits;
    EXPECT_EQ(number, 7);
    EXPECT_EQ(date, QDate(2024, 3, 5));
    EXPECT_EQ(point, QPoint(3, -4));
    EXPECT_EQ(markup, QStringLiteral("a<b & \"c\""));
    EXPECT_EQ(entity, QStringLiteral("&lt"));
    EXPECT_EQ(real, 3.14159265);
    EXPECT_EQ(small, -5);
    EXPECT_EQ(byte, 200);
    EXPECT_EQ(bits.size(), 9u);
    EXPECT_TRUE(bits.test(0) && bits.test(8) && bits.count() == 2);
    EXPECT_EQ(in.peekElement(), StreamCode::Null);
    in.beginElement(StreamCode::Null);
    in.endElement(StreamCode::Null);
    in.endElement(StreamCode::ObjectBase);
}

TEST(TextArchiveStream, HeaderBlobIsPercentEncodedAndReadBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blob.xml"));
    const QByteArray blob("a b\xFF\"<~", 7);
    {
        TextOutStream out(12);
        out.open(path, blob);
    }
    EXPECT_EQ(StreamTest::readFile(path), QByteArray(kDeclarationLine) + "\n"
                                              "<StreamData version=\"a%20b%FF%22%3C~\">\n"
                                              "<ArchiveStream version=\"12\">\n"
                                              "</ArchiveStream>\n");
    TextInStream in;
    QByteArray header;
    in.open(path, Archive::kCurrentFormatVersion, &header);
    EXPECT_EQ(header, blob);
    EXPECT_EQ(in.version(), 12);
}

TEST(TextArchiveStream, OlderFileForms)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.xml"));
    // Older writers left QStringList and QVariant elements empty, wrote six
    // significant digits and no version between the quotes.
    StreamTest::writeFile(path, QByteArray(kDeclarationLine)
                                    + "\n<StreamData version=\"\">\n<ArchiveStream version=\"\">\n"
                                      "    <ObjectBase>\n"
                                      "        <QStringList></QStringList>\n"
                                      "        <QVariant></QVariant>\n"
                                      "        <double>3.14159</double>\n"
                                      "        <float>1.7e+09</float>\n"
                                      "        <QTime></QTime>\n"
                                      "    </ObjectBase>\n"
                                      "</ArchiveStream>\n");
    TextInStream in;
    in.open(path, Archive::kCurrentFormatVersion);
    EXPECT_EQ(in.version(), 0);
    in.beginElement(StreamCode::ObjectBase);
    QStringList list{QStringLiteral("default")};
    QVariant variant(7);
    double real = 0;
    float single = 0;
    QTime time(1, 2, 3);
    in >> list >> variant >> real >> single >> time;
    EXPECT_EQ(list, QStringList{QStringLiteral("default")});
    EXPECT_EQ(variant, QVariant(7));
    EXPECT_EQ(real, 3.14159);
    EXPECT_EQ(single, 1.7e+09f);
    EXPECT_TRUE(time.isNull());
    in.endElement(StreamCode::ObjectBase);
}

TEST(TextArchiveStream, DateClosesAsDateTimeAndUnreadTextIsSkipped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("date.xml"));
    {
        TextOutStream out(Archive::kCurrentFormatVersion);
        out.open(path);
        out.beginElement(StreamCode::ObjectBase, true);
        out << QDate(2024, 3, 5) << QStringLiteral("ignored by the loader") << qint32(9);
        out.endElement(StreamCode::ObjectBase);
    }
    TextInStream in;
    in.open(path, Archive::kCurrentFormatVersion);
    in.beginElement(StreamCode::ObjectBase);
    // A reader that expects the date to close as QDate fails on the tag.
    in.beginElement(StreamCode::Date);
    EXPECT_EQ(messageOf([&] { in.endElement(StreamCode::Date); }),
              "Tag mismatch when trying to read opening tag QDate");

    TextInStream skipping;
    skipping.open(path, Archive::kCurrentFormatVersion);
    skipping.beginElement(StreamCode::ObjectBase);
    skipping.beginElement(StreamCode::Date);
    skipping.endElement(StreamCode::DateTimeQt); // the date text is never read
    skipping.beginElement(StreamCode::String);
    skipping.endElement(StreamCode::String);
    qint32 value = 0;
    skipping >> value;
    EXPECT_EQ(value, 9);
    EXPECT_EQ(messageOf([&] { skipping.beginElement(StreamCode::Int32); }),
              "Tag mismatch when trying to read opening tag int32");
}

TEST(TextArchiveStream, FailedWritesAreReportedByClose)
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    for (const qsizetype length : {qsizetype(1), qsizetype(64 * 1024)}) {
        SCOPED_TRACE(length);
        TextOutStream out(Archive::kCurrentFormatVersion);
        out.open(QStringLiteral("/dev/full"));
        out << QString(length, QLatin1Char('x'));
        EXPECT_EQ(messageOf([&] { out.close(); }), "Error writing to file");
        EXPECT_FALSE(out.isOpen());
    }
}

TEST(TextArchiveStream, LayoutPassesAnIndependentLineChecker)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("checked.xml"));
    {
        TextOutStream out(Archive::kCurrentFormatVersion);
        out.open(path, QByteArray("format \x01 info"));
        out.beginElement(StreamCode::ArchiveArray, true);
        out << quint32(2);
        for (int i = 0; i < 2; ++i) {
            out.beginElement(StreamCode::ObjectBase, true);
            out << qint32(i) << QStringLiteral("<tag> & 'quote' \"double\"") << QDate(2024, 3, 5)
                << QDateTime(QDate(2024, 3, 5), QTime(6, 7, 8, 9), Qt::UTC) << QTime(1, 2, 3)
                << QUuid(QStringLiteral("{67c8770b-44f1-410a-ab9a-f9b5446f13ee}")) << QPointF(0.5, 2)
                << QRectF(1, 2, 3, 4.5) << QSize(3, 4) << QByteArray("text") << QByteArray("\x00\xFF", 2)
                << QStringList{QStringLiteral("a"), QStringLiteral("b")}
                << QVariant(QVariantMap{{QStringLiteral("k"), 1}}) << 1e-7f;
            BitVector bits(40);
            bits.set(39);
            out << bits;
            out.beginElement(StreamCode::Optional, true);
            out << false;
            out.endElement(StreamCode::Optional);
            out.beginElement(StreamCode::Null, false);
            out.endElement(StreamCode::Null);
            out.endElement(StreamCode::ObjectBase);
        }
        out.endElement(StreamCode::ArchiveArray);
        out.close();
    }
    const QString script = dir.filePath(QStringLiteral("check.py"));
    StreamTest::writeFile(script, kLineChecker);
    QProcess checker;
    checker.start(python, {script, path});
    ASSERT_TRUE(checker.waitForFinished(30000));
    EXPECT_EQ(checker.exitCode(), 0) << checker.readAllStandardOutput().toStdString()
                                     << checker.readAllStandardError().toStdString();

    // The checker itself must catch a broken file.
    QByteArray broken = StreamTest::readFile(path);
    broken.replace("</QDateTime>", "</QDate>");
    StreamTest::writeFile(path, broken);
    QProcess rejecting;
    rejecting.start(python, {script, path});
    ASSERT_TRUE(rejecting.waitForFinished(30000));
    EXPECT_EQ(rejecting.exitCode(), 1);
}
