#include "zephon_core/util/XmlStreamer.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QStringList>

namespace {

// What the test streamer reads: one "id=text" line per row.
struct Table
{
    QStringList rows;
};

// Reads <table><row id="..">text</row>...</table>. A row with the attribute
// "bad" raises a format error of its own.
class TableStreamer final : public XmlStreamer<Table>
{
public:
    explicit TableStreamer(qint32 behaviour) { setUnexpectedElementBehaviour(behaviour); }

    void read(QXmlStreamReader &reader, Table &table) override
    {
        if (reader.name() != QLatin1String("table")) {
            reader.raiseError(QStringLiteral("Expecting element named \"table\" got ") + reader.name().toString());
            return;
        }
        readChildren(reader, table, {{QStringLiteral("row"), handler(&TableStreamer::readRow)}});
    }

    void write(QXmlStreamWriter &, const Table &) override {}

private:
    void readRow(QXmlStreamReader &reader, Table &table)
    {
        if (reader.attributes().hasAttribute(QLatin1String("bad"))) {
            reader.raiseError(QStringLiteral("bad row"));
            return;
        }
        const QString id = reader.attributes().value(QLatin1String("id")).toString();
        const QString text = reader.readElementText();
        if (!reader.hasError())
            table.rows.append(id + QLatin1Char('=') + text);
    }
};

struct LoadResult
{
    bool ok = false;
    QString error;
    Table table;
    quint32 streamVersion = 0;
    qint32 behaviourAfter = -1;
};

LoadResult loadTable(const QByteArray &xml, qint32 behaviour, const QString &rootName)
{
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    TableStreamer streamer(behaviour);
    LoadResult result;
    std::tie(result.ok, result.error) = streamer.load(buffer, result.table, rootName);
    result.streamVersion = streamer.streamVersion();
    result.behaviourAfter = streamer.unexpectedElementBehaviour();
    return result;
}

// `inner` inside `depth` levels of <x> elements inside <outer>.
QByteArray deeplyNested(int depth, const QByteArray &outer, const QByteArray &inner)
{
    return "<" + outer + ">" + QByteArray("<x>").repeated(depth) + inner + QByteArray("</x>").repeated(depth) + "</"
           + outer + ">";
}

const QByteArray kDeepTable = "<table><row id=\"deep\">d</row></table>";
const QByteArray kDeepRow = "<row id=\"deep\">d</row>";

constexpr qint32 kError = TableStreamer::kErrorOnUnexpectedChildElement;
constexpr qint32 kSkip = TableStreamer::kSkipChildElements;
constexpr qint32 kDescend = TableStreamer::kDescendIntoUnexpected;

TEST(XmlStreamer, LoadsTablesAndReportsErrors)
{
    const QString noRoot;
    const QString tableRoot = QStringLiteral("table");
    const struct
    {
        const char *name;
        QByteArray xml;
        qint32 behaviour;
        QString rootName;
        bool ok;
        QString error;  // exact text; checked only when not ok
        QStringList rows;
        quint32 streamVersion;
    } cases[] = {
        {"plain table", R"(<?xml version="1.0"?><table><row id="a">1</row><row id="b">2</row></table>)", kError,
         noRoot, true, {}, {"a=1", "b=2"}, 0},
        {"stream version among two instructions",
         "<?xml version=\"1.0\"?>\n<?StreamVersion 3?>\n<?other x?>\n<table><row id=\"a\">1</row></table>", kError,
         noRoot, true, {}, {"a=1"}, 3},
        {"stream version not a number", "<?StreamVersion abc?><table/>", kError, noRoot, true, {}, {}, 0},
        {"stream version above 32 bits", "<?StreamVersion 4294967296?><table/>", kError, noRoot, true, {}, {}, 0},
        {"unexpected text-only element consumed",
         "<table><note>hello</note><row id=\"a\">1</row></table>", kError, noRoot, true, {}, {"a=1"}, 0},
        {"unexpected element with children ends reading, earlier rows kept",
         "<table><row id=\"a\">1</row><note><b/></note><row id=\"c\">3</row></table>", kError, noRoot, false,
         "Expected character data.", {"a=1"}, 0},
        {"skip behaviour passes over nested rows", "<table><group><row id=\"g\">x</row></group></table>", kSkip,
         noRoot, true, {}, {}, 0},
        {"descend behaviour finds nested rows",
         "<table><group><row id=\"g\">x</row><other>t</other></group><row id=\"a\">1</row></table>", kDescend, noRoot,
         true, {}, {"g=x", "a=1"}, 0},
        {"root name found deep inside other elements",
         "<doc><head><table><row id=\"n\">x</row></table></head><table><row id=\"m\">y</row></table></doc>",
         kError, tableRoot, true, {}, {"n=x", "m=y"}, 0},
        {"document element of the root name is not compared", "<table><row id=\"a\">1</row></table>", kError,
         tableRoot, true, {}, {}, 0},
        {"wrong root raised by read", "<chairs/>", kError, noRoot, false, "Expecting element named \"table\" got chairs",
         {}, 0},
        {"handler error keeps earlier rows",
         "<table><row id=\"a\">1</row><row bad=\"1\">2</row><row id=\"c\">3</row></table>", kError, noRoot, false,
         "bad row", {"a=1"}, 0},
        {"malformed after the root starts", "<table><row id=\"a\">1</row><row>", kError, noRoot, false,
         "Premature end of document.", {"a=1"}, 0},
        {"empty device", "", kError, noRoot, false, "Error near line 1: Premature end of document.", {}, 0},
        {"malformed before the root", "<?xml version=\"1.0\"?>\n\n<", kError, noRoot, false,
         "Error near line 3: Premature end of document.", {}, 0},
        // Hostile: a search through unexpected elements nested far deeper than
        // any real document must end with an error, not exhaust the stack.
        {"hostile nesting under descend", deeplyNested(100000, "table", kDeepRow), kDescend, noRoot, false,
         "Elements nested deeper than 256 levels", {}, 0},
        {"hostile nesting while searching for the root", deeplyNested(100000, "doc", kDeepTable), kError, tableRoot, false,
         "Elements nested deeper than 256 levels", {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const LoadResult result = loadTable(c.xml, c.behaviour, c.rootName);
        EXPECT_EQ(result.ok, c.ok);
        if (!c.ok) {
            EXPECT_EQ(result.error, c.error);
        }
        EXPECT_EQ(result.table.rows, c.rows);
        EXPECT_EQ(result.streamVersion, c.streamVersion);
        // A root-name search never leaves its own behaviour behind.
        EXPECT_EQ(result.behaviourAfter, c.behaviour);
    }
}

TEST(XmlStreamer, NestingWithinTheBoundIsSearched)
{
    const LoadResult search = loadTable(deeplyNested(200, "doc", kDeepTable), kError, QStringLiteral("table"));
    EXPECT_TRUE(search.ok) << search.error.toStdString();
    EXPECT_EQ(search.table.rows, QStringList{"deep=d"});

    const LoadResult descend = loadTable(deeplyNested(256, "table", kDeepRow), kDescend, QString());
    EXPECT_TRUE(descend.ok) << descend.error.toStdString();
    EXPECT_EQ(descend.table.rows, QStringList{"deep=d"});
}

TEST(XmlStreamer, ChildLoopNamesTheElementMetLast)
{
    QBuffer buffer;
    buffer.setData("<table><row id=\"a\">1</row><tail/></table>");
    buffer.open(QIODevice::ReadOnly);
    TableStreamer streamer(kError);
    Table table;
    ASSERT_TRUE(streamer.load(buffer, table, QString()).first);
    EXPECT_EQ(streamer.currentElementName(), QStringLiteral("tail"));
}

} // namespace
