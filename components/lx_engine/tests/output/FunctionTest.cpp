#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/output/OldVersionStream.h"

#include "components/lx_engine/output/FixtureDefinitionWords.h"
#include "components/lx_engine/output/Function.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>

#include <climits>
#include <functional>
#include <memory>

namespace {

const Function &asFunction(const Archive::ObjectBase &object)
{
    return dynamic_cast<const Function &>(object);
}

} // namespace

TEST(Function, RegisteredWithAnEmptyDefault)
{
    EXPECT_EQ(Function::kArrayId, 1);
    EXPECT_EQ(Archive::typeNameOf(123), QStringLiteral("Function"));
    const auto made = Archive::makeObject(123);
    const auto *function = dynamic_cast<const Function *>(made.get());
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->typeId(), 123);
    EXPECT_TRUE(function->name().isEmpty());
    EXPECT_EQ(function->kind(), 0);
}

TEST(Function, RoundTripsBinaryTextAndClone)
{
    Function function;
    function.setName(QStringLiteral("Warm White \u00e9"));
    function.setKind(Function::kKindAddedBySystem);
    function.setObjectId(23);

    const auto binary = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(function));
    EXPECT_EQ(asFunction(*binary).name(), function.name());
    EXPECT_EQ(asFunction(*binary).kind(), 128);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("function.txt"));
    ArchiveRoundTrip::storeText(function, path);
    const auto text = ArchiveRoundTrip::restoreText(path);
    EXPECT_EQ(asFunction(*text).name(), function.name());
    EXPECT_EQ(asFunction(*text).kind(), 128);

    const auto copy = function.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    EXPECT_EQ(asFunction(*copy).name(), function.name());
    EXPECT_EQ(asFunction(*copy).kind(), 128);
}

TEST(Function, WritesCurrentFormGoldenBytesWithTheKindsLowByte)
{
    Function function;
    function.setName(QStringLiteral("Hue"));
    function.setKind(0x1F04); // only the low byte is stored

    const QByteArray expected("\x00\x7B"                                 // element 123
                              "\x00\x00\x00\x06\x00\x48\x00\x75\x00\x65" // "Hue" (UTF-16)
                              "\x04",                                    // kind
                              13);
    EXPECT_EQ(ArchiveRoundTrip::store(function).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    EXPECT_EQ(asFunction(*ArchiveRoundTrip::restore(expected)).kind(), 4);

    function.setKind(-1);
    EXPECT_EQ(asFunction(*ArchiveRoundTrip::restore(ArchiveRoundTrip::store(function))).kind(), 0xFF);
}

// The kind rules of older streams, at each edge of their version gates.
TEST(Function, OldStreamsRecomputeTheKindAtEveryGate)
{
    struct Row
    {
        quint16 version;
        quint32 objectNumber;
        quint8 storedKind;
        qint32 expectedKind;
    };
    const Row rows[] = {
        {5, 0, 0x20, 0x20},    // the old-project rule starts at version 6
        {6, 0, 0x20, 1},
        {184, 0, 0x20, 1},
        {185, 0, 0x20, 0x20},  // from 185 on the stored byte stands
        {780, 0, 0x00, 0},
        {5, 5, 0x04, 128},     // numbers 5 and 6 below 179 are the system's own
        {178, 5, 0x20, 128},
        {178, 6, 0x04, 128},
        {179, 5, 0x20, 0x20},
        {180, 6, 0x04, 0x04},
        {184, 5, 0x20, 0x20},
        {185, 6, 0x20, 0x20},
        {1, 7, 0x08, 0x08},    // any other number keeps the byte at every version
        {100, 7, 0x08, 0x08},
        {184, 4, 0x08, 0x08},
        {178, 0xFFFFFFFF, 0xFF, 0xFF}, // hostile number
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "version " << row.version << ", object " << row.objectNumber);
        const auto function = OldVersionStream::loadAs<Function>(
            row.version,
            [&](OutStream &out) { out << QStringLiteral("Gobo") << row.storedKind; },
            QVariant(), row.objectNumber);
        ASSERT_TRUE(function);
        EXPECT_EQ(function->name(), QStringLiteral("Gobo"));
        EXPECT_EQ(function->kind(), row.expectedKind);
    }
}

TEST(FixtureDefinitionWords, KeywordsByNumberAndText)
{
    using namespace FixtureDefinitionWords;
    for (int index = 0; index < kKeywordCount; ++index) {
        SCOPED_TRACE(index);
        const QString text = keywordText(index);
        EXPECT_FALSE(text.isEmpty());
        EXPECT_EQ(keywordIndex(text), index);
    }
    EXPECT_EQ(keywordText(0), QStringLiteral("//"));
    EXPECT_EQ(keywordText(4), QStringLiteral("manuid"));
    EXPECT_EQ(keywordText(13), QStringLiteral("class"));
    EXPECT_EQ(keywordText(35), QStringLiteral("invert_intensity"));
    EXPECT_EQ(keywordText(44), QStringLiteral("yoke"));
    EXPECT_EQ(keywordText(45), QStringLiteral("patchdirection"));
    for (int bad : {-1, kKeywordCount, INT_MAX, INT_MIN})
        EXPECT_TRUE(keywordText(bad).isEmpty()) << bad;
}

// Every word look-up: exact, case-sensitive, first match, else the table's
// not-found value.
TEST(FixtureDefinitionWords, WordLookupsAreExactAndCaseSensitive)
{
    using namespace FixtureDefinitionWords;
    struct Row
    {
        const char *table;
        std::function<int(const QString &)> lookup;
        QString word;
        int expected;
    };
    const Row rows[] = {
        {"keyword", keywordIndex, QStringLiteral("version"), 1},
        {"keyword", keywordIndex, QStringLiteral("Version"), -1},
        {"keyword", keywordIndex, QStringLiteral("version "), -1},
        {"keyword", keywordIndex, QString(), -1},
        {"keyword", keywordIndex, QStringLiteral("/"), -1},
        {"dimmer", dimmerCurveIndex, QStringLiteral("linear"), 0},
        {"dimmer", dimmerCurveIndex, QStringLiteral("prewarm10"), 3},
        {"dimmer", dimmerCurveIndex, QStringLiteral("squarelaw"), 7},
        {"dimmer", dimmerCurveIndex, QStringLiteral("Linear"), 8},
        {"dimmer", dimmerCurveIndex, QStringLiteral("snap"), 8}, // a crossfade word, not a curve
        {"shape", elementShapeIndex, QStringLiteral("circular"), 1},
        {"shape", elementShapeIndex, QStringLiteral("Square"), 2},
        {"class", modelClassIndex, QStringLiteral("unknown"), 0},
        {"class", modelClassIndex, QStringLiteral("wash"), 6},
        {"class", modelClassIndex, QStringLiteral("rkavel"), 11},
        {"class", modelClassIndex, QStringLiteral("Wash"), 12},
        {"class", modelClassIndex, QString(QChar(u'w')) + QStringLiteral("ash") + QChar(u'\0'), 12},
        {"type", parameterTypeIndex, QStringLiteral("ltp8bit"), 0},
        {"type", parameterTypeIndex, QStringLiteral("htp16bit"), 3},
        {"type", parameterTypeIndex, QStringLiteral("LTP8BIT"), 4},
        {"type", parameterTypeIndex, QString(100000, QChar(u'x')), 4},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.table << " \"" << row.word.left(20).toStdString() << '"');
        EXPECT_EQ(row.lookup(row.word), row.expected);
    }
}

TEST(FixtureDefinitionWords, TextLookupsGiveEmptyTextOutsideTheirTable)
{
    using namespace FixtureDefinitionWords;
    struct Row
    {
        const char *table;
        std::function<QString(int)> lookup;
        int index;
        QString expected;
    };
    const Row rows[] = {
        {"shape", elementShapeText, 0, QStringLiteral("square")},
        {"shape", elementShapeText, 1, QStringLiteral("circular")},
        {"shape", elementShapeText, 2, QString()},
        {"crossfade", crossfadeText, 0, QStringLiteral("linear")},
        {"crossfade", crossfadeText, 1, QStringLiteral("snap")},
        {"crossfade", crossfadeText, 2, QString()},
        {"patch group", patchGroupText, 0, QStringLiteral("intensity")},
        {"patch group", patchGroupText, 1, QStringLiteral("fixture")},
        {"patch group", patchGroupText, 2, QString()},
        {"range mode", rangeModeText, 0, QStringLiteral("continuous")},
        {"range mode", rangeModeText, 2, QStringLiteral("spin>")},
        {"range mode", rangeModeText, 8, QStringLiteral("<>")},
        {"range mode", rangeModeText, 10, QStringLiteral("scan")},
        {"range mode", rangeModeText, 11, QString()},
        {"modifier", rangeModifierText, 0, QStringLiteral("%")},
        {"modifier", rangeModifierText, 1, QStringLiteral("CENTRE")},
        {"modifier", rangeModifierText, 2, QStringLiteral("WRAP")},
        {"modifier", rangeModifierText, 3, QString()},
        {"kind letter", functionKindLetterText, 0, QStringLiteral("i")},
        {"kind letter", functionKindLetterText, 1, QStringLiteral("p")},
        {"kind letter", functionKindLetterText, 7, QStringLiteral("a")},
        {"kind letter", functionKindLetterText, 8, QString()},
        {"kind letter", functionKindLetterText, 9, QStringLiteral("ipcbsmla")},
        {"kind letter", functionKindLetterText, 10, QString()},
        {"kind letter", functionKindLetterText, -1, QString()},
        {"range mode", rangeModeText, INT_MIN, QString()},
        {"shape", elementShapeText, INT_MAX, QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.table << ' ' << row.index);
        EXPECT_EQ(row.lookup(row.index), row.expected);
    }
    // The kind letters in order make up the letter set of entry 9.
    QString letters;
    for (int index = 0; index < 8; ++index)
        letters += functionKindLetterText(index);
    EXPECT_EQ(letters, functionKindLetterText(9));
}

TEST(FixtureDefinitionWords, LineWriterWritesOneUtf8Line)
{
    using namespace FixtureDefinitionWords;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));

    EXPECT_TRUE(writeDefinitionLine(&buffer, 4, QStringLiteral("100")));
    EXPECT_TRUE(writeDefinitionLine(&buffer, 43, QStringLiteral("Spot \u00dc")));
    EXPECT_TRUE(writeDefinitionLine(&buffer, 45, QString()));
    EXPECT_EQ(bytes, QByteArray("manuid = 100\r\nname = Spot \xC3\x9C\r\npatchdirection = \r\n"));

    const QByteArray before = bytes;
    for (int bad : {46, -1, INT_MAX}) {
        EXPECT_FALSE(writeDefinitionLine(&buffer, bad, QStringLiteral("x"))) << bad;
        EXPECT_EQ(bytes, before) << bad;
    }
    EXPECT_FALSE(writeDefinitionLine(nullptr, 4, QStringLiteral("100")));

    // A device that accepts nothing reports failure.
    QBuffer readOnly;
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    EXPECT_FALSE(writeDefinitionLine(&readOnly, 4, QStringLiteral("100")));
    QBuffer closed;
    EXPECT_FALSE(writeDefinitionLine(&closed, 4, QStringLiteral("100")));
}
