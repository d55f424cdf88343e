// Damaged and hostile archive files, binary and text: each ends in the stream's
// documented exception, never in a crash, an assertion or an allocation sized
// by the damaged data.

#include "ArchiveStreamTestSupport.h"

#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TextInStream.h"
#include "zephon_core/archive/TextOutStream.h"
#include "zephon_core/archive/VersionException.h"

#include <gtest/gtest.h>

#include <QtCore/QDataStream>

#include <functional>

namespace {

enum class Form { Binary, Text };

// The loader run over every file: one object holding a string, a string list,
// a byte array, a variant, a bit vector and an int.
void loadSample(InStream &in)
{
    QString text;
    QStringList list;
    QByteArray bytes;
    QVariant variant;
    BitVector bits;
    qint32 last = 0;
    in.beginElement(StreamCode::ObjectBase);
    in >> text >> list >> bytes >> variant >> bits >> last;
    in.endElement(StreamCode::ObjectBase);
}

template <class Out>
QByteArray sampleFile(quint16 version)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample"));
    {
        Out out(version);
        out.open(path, QByteArray("hdr"));
        out.beginElement(StreamCode::ObjectBase, true);
        BitVector bits(12);
        bits.set(11);
        out << QStringLiteral("hello") << QStringList{QStringLiteral("a"), QStringLiteral("b")}
            << QByteArray("xyz") << QVariant(QVariantList{1, QStringLiteral("v")}) << bits << qint32(7);
        out.endElement(StreamCode::ObjectBase);
        out.close();
    }
    return StreamTest::readFile(path);
}

// Offsets into the binary sample: 14-byte header, 3-byte blob, then the body.
constexpr int kBody = 17;
constexpr int kStringLength = kBody + 2;          // after the ObjectBase code
constexpr int kListCount = kStringLength + 4 + 10; // after "hello"
constexpr int kBytesLength = kListCount + 4 + 6 + 6;
constexpr int kVariant = kBytesLength + 4 + 3;
constexpr int kVariantListCount = kVariant + 5;
constexpr int kVariantSize = 5 + 4 + 9 + 11; // a list of an int and a one-letter string

QByteArray patched(QByteArray bytes, int offset, const QByteArray &with)
{
    bytes.replace(offset, with.size(), with);
    return bytes;
}

QByteArray cut(const QByteArray &bytes, int size)
{
    return bytes.left(size);
}

QByteArray textCutAfter(const QByteArray &text, const char *marker)
{
    const qsizetype at = text.indexOf(marker);
    EXPECT_GE(at, 0) << marker;
    return text.left(at + qsizetype(qstrlen(marker)));
}

QByteArray textReplaced(QByteArray text, const char *before, const QByteArray &after)
{
    EXPECT_GE(text.indexOf(before), 0) << before;
    return text.replace(before, after);
}

// A variant list nested `depth` deep around one int.
QByteArray deepVariant(int depth)
{
    QByteArray bytes;
    QDataStream data(&bytes, QIODevice::WriteOnly);
    data.setVersion(16);
    for (int i = 0; i < depth; ++i)
        data << quint32(QMetaType::QVariantList) << qint8(0) << quint32(1);
    data << QVariant(1);
    return bytes;
}

struct Case
{
    const char *name;
    Form form;
    QByteArray file;
    std::function<void(InStream &)> load; // after a successful open
    const char *message;
    int foundVersion = -1; // expect a version_exception carrying 780 and this
};

std::vector<Case> cases()
{
    const QByteArray binary = sampleFile<BinaryOutStream>(Archive::kCurrentFormatVersion);
    const QByteArray text = sampleFile<TextOutStream>(Archive::kCurrentFormatVersion);
    const auto load = [](InStream &in) { loadSample(in); };
    const char *badFormat = "Error file not in valid format";
    const char *badHeader = "Error reading file header";
    const char *readFailed = "Error reading from file";

    // The deep variant replaces the sample's variant, and the rest of the body
    // follows it unchanged.
    const QByteArray deep = binary.left(kVariant) + deepVariant(100) + binary.mid(kVariant + kVariantSize);

    return {
        // Binary: cut short at several offsets.
        {"binary empty file", Form::Binary, {}, load, badFormat},
        {"binary cut inside the magic", Form::Binary, cut(binary, 5), load, badFormat},
        {"binary magic only", Form::Binary, cut(binary, 8), load, badHeader},
        {"binary cut inside the blob length", Form::Binary, cut(binary, 11), load, badHeader},
        {"binary cut inside the blob", Form::Binary, cut(binary, 16), load, badHeader},
        {"binary header only", Form::Binary, cut(binary, kBody), load, readFailed},
        {"binary cut inside the first code", Form::Binary, cut(binary, kBody + 1), load, readFailed},
        {"binary cut inside a string", Form::Binary, cut(binary, kStringLength + 6), load, readFailed},
        {"binary cut inside the variant", Form::Binary, cut(binary, kVariantListCount + 2), load, readFailed},
        {"binary cut inside the bit vector", Form::Binary, cut(binary, binary.size() - 5), load,
         "Bit vector cut short"},
        {"binary cut inside the last member", Form::Binary, cut(binary, binary.size() - 1), load, readFailed},
        // Binary: wrong identity and version.
        {"binary wrong magic", Form::Binary, patched(binary, 3, "\x34"), load, badFormat},
        {"binary newer version", Form::Binary, patched(binary, 8, QByteArray("\x03\x0D", 2)), load, "File version too new", 781},
        {"binary version 65535 is newer", Form::Binary, patched(binary, 8, "\xFF\xFF"), load, "File version too new", 65535},
        // Binary: absurd lengths and counts.
        {"binary absurd blob length", Form::Binary, patched(binary, 10, "\xFF\xFF\xFF\xF0"), load, badHeader},
        {"binary blob longer than the file", Form::Binary, patched(binary, 10, QByteArray("\x00\x00\x10\x00", 4)), load, badHeader},
        {"binary absurd string length", Form::Binary, patched(binary, kStringLength, "\xFF\xFF\xFF\xF0"), load, readFailed},
        {"binary odd string length", Form::Binary, patched(binary, kStringLength, QByteArray("\x00\x00\x00\x09", 4)), load, readFailed},
        {"binary absurd list count", Form::Binary, patched(binary, kListCount, "\x7F\xFF\xFF\xFF"), load, readFailed},
        {"binary absurd byte array length", Form::Binary, patched(binary, kBytesLength, "\xFF\xFF\xFF\xFE"), load, readFailed},
        {"binary absurd variant list count", Form::Binary, patched(binary, kVariantListCount, "\xFF\xFF\xFF\xFF"), load, readFailed},
        {"binary unknown variant type", Form::Binary, patched(binary, kVariant, "\x7F\x00\x00\x00"), load, readFailed},
        {"binary variants nested 100 deep", Form::Binary, deep, load, readFailed},
        {"binary absurd bit count", Form::Binary, patched(binary, binary.size() - 4 - 2 - 4, "\xFF\xFF\xFF\xFF"), load, "Bit vector cut short"},
        // Binary: another element than expected.
        {"binary tag mismatch", Form::Binary, patched(binary, kBody, QByteArray("\x00\x33", 2)), load,
         "Tag mismatch when trying to read opening tag ObjectBase"},
        // Text: header faults.
        {"text empty file", Form::Text, {}, load, badFormat},
        {"text wrong declaration", Form::Text, textReplaced(text, "UTF-16", "UTF-8"), load, badFormat},
        {"text binary file", Form::Text, binary, load, badFormat},
        {"text version line without quotes", Form::Text, textReplaced(text, "<ArchiveStream version=\"780\">", "<ArchiveStream>"), load,
         "Error file version information not present"},
        {"text cut after the StreamData line", Form::Text, textCutAfter(text, "<StreamData version=\"hdr\">\n"), load,
         "Error file version information not present"},
        {"text newer version", Form::Text, textReplaced(text, "version=\"780\"", "version=\"781\""), load, "File version too new", 781},
        // Text: cut short in the body.
        {"text header only", Form::Text, textCutAfter(text, "<ArchiveStream version=\"780\">\n"), load,
         "Tag mismatch when trying to read opening tag ObjectBase"},
        {"text cut inside a tag", Form::Text, textCutAfter(text, "<stri"), load,
         "Tag mismatch when trying to read opening tag string"},
        {"text cut inside a string", Form::Text, textCutAfter(text, "<string>hel"), load,
         "Tag mismatch when trying to read opening tag string"},
        {"text cut inside a list", Form::Text, textCutAfter(text, "<string>a</string>"), load,
         "Tag mismatch when trying to read opening tag string"},
        {"text cut inside the bit vector", Form::Text, textCutAfter(text, "<uint32>12</uint32>\n            00"), load,
         "Bit vector cut short"},
        {"text cut before the last closing tag", Form::Text, textCutAfter(text, "<int32>7</int32>"), load,
         "Tag mismatch when trying to read opening tag ObjectBase"},
        // Text: damaged values and tags.
        {"text tag mismatch", Form::Text, textReplaced(text, "<ObjectBase>", "<ArchiveArray>"), load,
         "Tag mismatch when trying to read opening tag ObjectBase"},
        {"text not a number", Form::Text, textReplaced(text, "<int32>7<", "<int32>seven<"), load, readFailed},
        {"text absurd list count", Form::Text, textReplaced(text, "<uint32>2</uint32>", "<uint32>4000000000</uint32>"), load, readFailed},
        {"text list count beyond its entries", Form::Text, textReplaced(text, "<uint32>2</uint32>", "<uint32>5</uint32>"), load,
         "Tag mismatch when trying to read opening tag string"},
        {"text absurd bit count", Form::Text, textReplaced(text, "<uint32>12</uint32>", "<uint32>4294967295</uint32>"), load,
         "Bit vector cut short"},
        {"text bad hexadecimal", Form::Text, textReplaced(text, "encoding=\"hex\">0000", "encoding=\"hex\">00G0"), load, readFailed},
        {"text variant with trailing bytes", Form::Text, textReplaced(text, "</QVariant>", "00</QVariant>"), load, readFailed},
        {"text unterminated tag", Form::Text, textReplaced(text, "<string>hello", "<string" + QByteArray(5000, 'x')), load,
         "Tag mismatch when trying to read opening tag string"},
        {"text unregistered element name", Form::Text, textReplaced(text, "<ObjectBase>", "<Lantern>"),
         [](InStream &in) { in.peekElement(); }, "Bad registry lookup, string Lantern"},
    };
}

} // namespace

TEST(ArchiveStreamHostileInput, DamagedFilesEndInTheDocumentedException)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged"));
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        StreamTest::writeFile(path, c.file);
        BinaryInStream binary;
        TextInStream text;
        try {
            if (c.form == Form::Binary) {
                binary.open(path, Archive::kCurrentFormatVersion);
                c.load(binary);
            } else {
                text.open(path, Archive::kCurrentFormatVersion);
                c.load(text);
            }
            ADD_FAILURE() << "no exception";
        } catch (const version_exception &error) {
            EXPECT_STREQ(error.what(), c.message);
            EXPECT_EQ(error.highestAccepted(), Archive::kCurrentFormatVersion);
            EXPECT_EQ(int(error.found()), c.foundVersion);
        } catch (const std::runtime_error &error) {
            EXPECT_STREQ(error.what(), c.message);
            EXPECT_EQ(c.foundVersion, -1);
        }
    }
}

TEST(ArchiveStreamHostileInput, UndamagedSamplesLoad)
{
    // The table's files are damaged copies of these; both must load whole.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample"));
    StreamTest::writeFile(path, sampleFile<BinaryOutStream>(Archive::kCurrentFormatVersion));
    BinaryInStream binary;
    binary.open(path, Archive::kCurrentFormatVersion);
    EXPECT_NO_THROW(loadSample(binary));
    StreamTest::writeFile(path, sampleFile<TextOutStream>(Archive::kCurrentFormatVersion));
    TextInStream text;
    text.open(path, Archive::kCurrentFormatVersion);
    EXPECT_NO_THROW(loadSample(text));
}
