// The value records of IO modules: editor parameters, property and template
// declarations, the package description and the configuration.

#include "components/lx_engine/tests/ArchiveRoundTrip.h"

#include "components/lx_engine/output/IoMConfiguration.h"
#include "components/lx_engine/output/IoMPackage.h"
#include "components/lx_engine/output/IoMPropertyTemplate.h"
#include "components/lx_engine/output/IoMTypeKey.h"
#include "zephon_core/archive/StreamCodes.h"

#include <QtCore/QTemporaryDir>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// `record` in its generic stored form, on an in-memory stream.
template <class Record>
QByteArray storeValue(const Record &record)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream stream(ArchiveRoundTrip::kMemoryVersion);
    stream.setDevice(&buffer);
    Archive::writeValue(stream, record);
    stream.setDevice(nullptr);
    return bytes;
}

template <class Record>
Record restoreValue(const QByteArray &bytes)
{
    Record record;
    const auto failure = ArchiveRoundTrip::readFailure(bytes, [&record](InStream &stream) {
        Archive::readValue(stream, record);
    });
    EXPECT_FALSE(failure.has_value()) << *failure;
    return record;
}

// Writes `content` into a database file of format `version` and reads a
// `Record` back from it as a load of that version would, checking that the
// read stops exactly where the content ends.
template <class Record>
Record loadValueAt(quint16 version, const std::function<void(OutStream &)> &content)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("old.db"));
    {
        BinaryOutStream out(version);
        out.open(path);
        content(out);
        out << quint8(0x5A);
        out.close();
    }
    BinaryInStream in;
    in.open(path, ArchiveRoundTrip::kFileVersion);
    Record record;
    Archive::readValue(in, record);
    quint8 sentinel = 0;
    in >> sentinel;
    EXPECT_EQ(sentinel, 0x5A) << "the load read a different number of bytes than the stream held";
    in.close();
    return record;
}

// Stored form equality: both records write the same bytes.
template <class Record>
void expectSameStoredForm(const Record &actual, const Record &expected)
{
    EXPECT_EQ(storeValue(actual).toHex(' ').toStdString(), storeValue(expected).toHex(' ').toStdString());
}

IoMPropertyTemplate property(const QString &name, quint8 kind)
{
    IoMPropertyTemplate result;
    result.name = name;
    result.type = 1;
    result.editor.setKind(kind);
    return result;
}

// One property of every editor kind, each with settings away from the
// defaults, and one of an unknown kind.
std::vector<IoMPropertyTemplate> everyEditorKind()
{
    std::vector<IoMPropertyTemplate> all;

    IoMPropertyTemplate dropdown = property(QStringLiteral("mode"), IoMPropertyEditorTemplate::Dropdown);
    auto *d = dropdown.editor.parametersAs<IoMDropdownParams>();
    d->items = {{QStringLiteral("Fast"), 2}, {QStringLiteral("Slow"), QStringLiteral("s")}};
    d->defaultIndex = 1;
    dropdown.aliases = {QStringLiteral("speed"), QStringLiteral("rate")};
    dropdown.variablesEnabled = true;
    all.push_back(dropdown);

    IoMPropertyTemplate spin = property(QStringLiteral("port"), IoMPropertyEditorTemplate::Spinbox);
    *spin.editor.parametersAs<IoMSpinboxParams>() = {1, 65535, 2, QStringLiteral(" p"), 502, QStringLiteral("off"), 16};
    all.push_back(spin);

    IoMPropertyTemplate real = property(QStringLiteral("gain"), IoMPropertyEditorTemplate::DoubleSpinbox);
    *real.editor.parametersAs<IoMDoubleSpinboxParams>() = {-1.5, 9.25, 0.25, QStringLiteral(" dB"), 3,
                                                           QStringLiteral("auto"), 4.5};
    all.push_back(real);

    IoMPropertyTemplate address = property(QStringLiteral("host"), IoMPropertyEditorTemplate::IpAddress);
    address.editor.parametersAs<IoMIpAddressParams>()->defaultValue = QStringLiteral("10.0.0.7");
    all.push_back(address);

    IoMPropertyTemplate toggle = property(QStringLiteral("enabled"), IoMPropertyEditorTemplate::Toggle);
    toggle.editor.parametersAs<IoMToggleParams>()->defaultValue = true;
    all.push_back(toggle);

    IoMPropertyTemplate line = property(QStringLiteral("topic"), IoMPropertyEditorTemplate::LineEdit);
    *line.editor.parametersAs<IoMLineEditParams>() = {QStringLiteral("topic"), QStringLiteral("^[a-z]+$"),
                                                      QStringLiteral("lights")};
    all.push_back(line);

    IoMPropertyTemplate multi = property(QStringLiteral("zones"), IoMPropertyEditorTemplate::MultipleDropdown);
    auto *m = multi.editor.parametersAs<IoMMultipleDropdownParams>();
    m->items = {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}, {QStringLiteral("C"), 3}};
    m->defaults = BitVector(3);
    m->defaults.set(0).set(2);
    m->placeholder = QStringLiteral("none");
    m->allowAny = true;
    all.push_back(multi);

    IoMPropertyTemplate text = property(QStringLiteral("script"), IoMPropertyEditorTemplate::MultipleLineEdit);
    *text.editor.parametersAs<IoMMultipleLineEditParams>() = {QStringLiteral("p"), QStringLiteral("v"),
                                                              QStringLiteral("a\nb"), 9};
    all.push_back(text);

    all.push_back(property(QStringLiteral("unknown"), 7));
    all.push_back(property(QStringLiteral("none"), IoMPropertyEditorTemplate::None));
    return all;
}

} // namespace

TEST(IoMPropertyEditorTemplate, SetKindGivesNewRecordDefaultsAndKeepsSettingsOfTheSameKind)
{
    IoMPropertyEditorTemplate editor;
    EXPECT_EQ(editor.kind(), IoMPropertyEditorTemplate::None);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(editor.parameters()));

    editor.setKind(IoMPropertyEditorTemplate::Spinbox);
    const IoMSpinboxParams *spin = editor.parametersAs<IoMSpinboxParams>();
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->min, 0);
    EXPECT_EQ(spin->max, 255);
    EXPECT_EQ(spin->step, 1);
    EXPECT_EQ(spin->defaultValue, 0);
    EXPECT_EQ(spin->base, 10);
    EXPECT_TRUE(spin->suffix.isEmpty());
    EXPECT_TRUE(spin->specialValueText.isEmpty());

    editor.parametersAs<IoMSpinboxParams>()->max = 9;
    editor.setKind(IoMPropertyEditorTemplate::Spinbox); // unchanged kind: settings stay
    EXPECT_EQ(editor.parametersAs<IoMSpinboxParams>()->max, 9);

    editor.setKind(IoMPropertyEditorTemplate::DoubleSpinbox);
    EXPECT_EQ(editor.parametersAs<IoMSpinboxParams>(), nullptr);
    const IoMDoubleSpinboxParams *real = editor.parametersAs<IoMDoubleSpinboxParams>();
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(real->min, 0.0);
    EXPECT_EQ(real->max, 1.0);
    EXPECT_EQ(real->step, 0.1);
    EXPECT_EQ(real->decimals, 2);
    EXPECT_EQ(real->defaultValue, 0.0);

    editor.setKind(IoMPropertyEditorTemplate::Dropdown);
    EXPECT_EQ(editor.parametersAs<IoMDropdownParams>()->defaultIndex, -1);
    editor.setKind(IoMPropertyEditorTemplate::MultipleLineEdit);
    EXPECT_EQ(editor.parametersAs<IoMMultipleLineEditParams>()->linesBeforeScrollBar, 5);
    editor.setKind(IoMPropertyEditorTemplate::MultipleDropdown);
    EXPECT_EQ(editor.parametersAs<IoMMultipleDropdownParams>()->defaults.size(), 0u);
    EXPECT_FALSE(editor.parametersAs<IoMMultipleDropdownParams>()->allowAny);
    editor.setKind(6); // not an editor kind
    EXPECT_TRUE(std::holds_alternative<std::monostate>(editor.parameters()));
}

TEST(IoMPropertyTemplate, EveryEditorKindRoundTripsBinaryAndText)
{
    for (const IoMPropertyTemplate &original : everyEditorKind()) {
        SCOPED_TRACE(original.name.toStdString());
        const IoMPropertyTemplate binary = restoreValue<IoMPropertyTemplate>(storeValue(original));
        EXPECT_EQ(binary.editor.kind(), original.editor.kind());
        EXPECT_EQ(binary.variablesEnabled, original.variablesEnabled);
        EXPECT_TRUE(binary == original);
        expectSameStoredForm(binary, original);

        const IoMPropertyTemplate text = ArchiveRoundTrip::textRoundTripValue(original);
        EXPECT_EQ(text.variablesEnabled, original.variablesEnabled);
        expectSameStoredForm(text, original);
    }
}

TEST(IoMPropertyTemplate, WritesCurrentFormGoldenBytes)
{
    IoMPropertyTemplate spin = property(QStringLiteral("A"), IoMPropertyEditorTemplate::Spinbox);
    spin.type = 0;
    spin.aliases = {QStringLiteral("B")};
    spin.variablesEnabled = true;
    const QByteArray expected("\x01\x16"                 // element 278
                              "\x00\x00\x00\x02\x00\x41" // name "A"
                              "\x00"                     // type 0 (int)
                              "\x01\x15"                 // element 277
                              "\x01"                     // kind spinbox
                              "\x00\x00\x00\x00"         // min 0
                              "\x00\x00\x00\xFF"         // max 255
                              "\x00\x00\x00\x01"         // step 1
                              "\xFF\xFF\xFF\xFF"         // suffix, none
                              "\x00\x00\x00\x00"         // default 0
                              "\xFF\xFF\xFF\xFF"         // special value text, none
                              "\x0A"                     // base 10
                              "\x00\x07"                 // list of other names
                              "\x00\x00\x00\x01"         // one
                              "\x00\x00\x00\x02\x00\x42" // "B"
                              "\x01",                    // variables flag
                              50);
    EXPECT_EQ(storeValue(spin).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    const IoMPropertyTemplate loaded = restoreValue<IoMPropertyTemplate>(expected);
    EXPECT_TRUE(loaded == spin);
    EXPECT_TRUE(loaded.variablesEnabled);
}

TEST(IoMPropertyTemplate, DefaultValueByEditorKind)
{
    const std::vector<IoMPropertyTemplate> all = everyEditorKind();
    const QVariant expected[] = {
        QVariant(QStringLiteral("s")),        // dropdown: the item at index 1
        QVariant(502),                        // spinbox
        QVariant(4.5),                        // doubleSpinbox
        QVariant(QStringLiteral("10.0.0.7")), // ipAddress
        QVariant(true),                       // toggle
        QVariant(QStringLiteral("lights")),   // lineEdit
        QVariant(QVariantList{1, 3}),         // multidropdown: items 0 and 2
        QVariant(QStringLiteral("a\nb")),     // multiLineEdit
        QVariant(),                           // unknown kind
        QVariant(),                           // no editor
    };
    ASSERT_EQ(all.size(), std::size(expected));
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].name.toStdString());
        EXPECT_EQ(all[i].defaultValue(), expected[i]);
        EXPECT_EQ(all[i].defaultValue().typeId(), expected[i].typeId());
    }

    IoMPropertyTemplate dropdown = all[0];
    auto *d = dropdown.editor.parametersAs<IoMDropdownParams>();
    d->defaultIndex = -1;
    EXPECT_FALSE(dropdown.defaultValue().isValid());
    d->defaultIndex = 2; // one past the items (a damaged file or package)
    EXPECT_FALSE(dropdown.defaultValue().isValid());

    IoMPropertyTemplate multi = all[6];
    auto *m = multi.editor.parametersAs<IoMMultipleDropdownParams>();
    m->defaults.resize(40);
    m->defaults.set(39); // beyond the items: skipped
    EXPECT_EQ(multi.defaultValue(), QVariant(QVariantList{1, 3}));
}

TEST(IoMPropertyTemplate, ComparisonFollowsEachKindsRules)
{
    const std::vector<IoMPropertyTemplate> all = everyEditorKind();
    struct Row
    {
        const char *name;
        std::size_t base;
        std::function<void(IoMPropertyTemplate &)> change;
        bool equal;
    };
    const Row rows[] = {
        {"variables flag does not count", 0, [](IoMPropertyTemplate &p) { p.variablesEnabled = false; }, true},
        {"name", 0, [](IoMPropertyTemplate &p) { p.name += QLatin1Char('x'); }, false},
        {"type byte", 0, [](IoMPropertyTemplate &p) { p.type = 2; }, false},
        {"other names reordered", 0, [](IoMPropertyTemplate &p) { p.aliases.swapItemsAt(0, 1); }, false},
        {"other names shorter", 0, [](IoMPropertyTemplate &p) { p.aliases.removeLast(); }, false},
        {"dropdown item value", 0,
         [](IoMPropertyTemplate &p) { p.editor.parametersAs<IoMDropdownParams>()->items[0].value = 3; }, false},
        {"dropdown default index", 0,
         [](IoMPropertyTemplate &p) { p.editor.parametersAs<IoMDropdownParams>()->defaultIndex = 0; }, false},
        {"spinbox base does not count", 1,
         [](IoMPropertyTemplate &p) { p.editor.parametersAs<IoMSpinboxParams>()->base = 2; }, true},
        {"spinbox special value text", 1,
         [](IoMPropertyTemplate &p) { p.editor.parametersAs<IoMSpinboxParams>()->specialValueText.clear(); }, false},
        {"spinbox default", 1, [](IoMPropertyTemplate &p) { p.editor.parametersAs<IoMSpinboxParams>()->defaultValue = 1; },
         false},
        {"double default does not count", 2,
         [](IoMPropertyTemplate &p) { p.editor.parametersAs<IoMDoubleSpinboxParams>()->defaultValue = 1.0; }, true},
        {"double decimals", 2,
         [](IoMPropertyTemplate &p) { p.editor.parametersAs<IoMDoubleSpinboxParams>()->decimals = 1; }, false},
        {"double step", 2, [](IoMPropertyTemplate &p) { p.editor.parametersAs<IoMDoubleSpinboxParams>()->step = 0.5; },
         false},
        {"multidropdown selection width", 6,
         [](IoMPropertyTemplate &p) { p.editor.parametersAs<IoMMultipleDropdownParams>()->defaults.resize(4); }, false},
        {"multidropdown allow any", 6,
         [](IoMPropertyTemplate &p) { p.editor.parametersAs<IoMMultipleDropdownParams>()->allowAny = false; }, false},
        {"multi-line lines before scroll bar", 7,
         [](IoMPropertyTemplate &p) { p.editor.parametersAs<IoMMultipleLineEditParams>()->linesBeforeScrollBar = 4; },
         false},
        {"editor kind", 3, [](IoMPropertyTemplate &p) { p.editor.setKind(IoMPropertyEditorTemplate::LineEdit); }, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        IoMPropertyTemplate changed = all[row.base];
        row.change(changed);
        EXPECT_EQ(changed == all[row.base], row.equal);
        EXPECT_EQ(all[row.base] == changed, row.equal);
    }

    // A NaN limit never compares equal, not even with itself.
    IoMPropertyTemplate nan = all[2];
    nan.editor.parametersAs<IoMDoubleSpinboxParams>()->max = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(nan == nan);
}

// Older editor forms, each row at both edges of its version gate.
TEST(IoMPropertyTemplate, LoadsOlderEditorFormsAtTheirGates)
{
    const auto writeProperty = [](OutStream &out, quint8 kind, const std::function<void(OutStream &)> &settings,
                                  quint16 version) {
        out.beginElement(IoMPropertyTemplate::kRecordTag, true);
        out << QStringLiteral("p") << quint8(1);
        out.beginElement(277, true);
        out << kind;
        settings(out);
        out.endElement(277);
        if (version >= 127) {
            out.beginElement(StreamCode::List, true);
            out << quint32(1) << QStringLiteral("alias");
            out.endElement(StreamCode::List);
        }
        if (version >= 143)
            out << true;
        out.endElement(IoMPropertyTemplate::kRecordTag);
    };

    // Drop-down items: a map before 133 (ascending text), a list of pairs to
    // 274 (stored order), a counted sequence from 275.
    const auto dropdownAt = [&](quint16 version) {
        return loadValueAt<IoMPropertyTemplate>(version, [&](OutStream &out) {
            writeProperty(
                out, IoMPropertyEditorTemplate::Dropdown,
                [version](OutStream &s) {
                    if (version >= 275) {
                        s << quint32(2) << QStringLiteral("b") << QVariant(2) << QStringLiteral("a") << QVariant(1);
                    } else if (version >= 133) {
                        s.beginElement(StreamCode::List, true);
                        s << quint32(2);
                        s.beginElement(StreamCode::Pair, true);
                        s << QStringLiteral("b") << QVariant(2);
                        s.endElement(StreamCode::Pair);
                        s.beginElement(StreamCode::Pair, true);
                        s << QStringLiteral("a") << QVariant(1);
                        s.endElement(StreamCode::Pair);
                        s.endElement(StreamCode::List);
                    } else {
                        s.beginElement(StreamCode::Map, true);
                        s << quint32(2) << QStringLiteral("b") << QVariant(2) << QStringLiteral("a") << QVariant(1);
                        s.endElement(StreamCode::Map);
                    }
                    s << qint32(1);
                },
                version);
        });
    };
    const struct
    {
        quint16 version;
        const char *first;
    } dropdownRows[] = {{126, "a"}, {127, "a"}, {132, "a"}, {133, "b"}, {142, "b"}, {143, "b"},
                        {274, "b"}, {275, "b"}, {780, "b"}};
    for (const auto &row : dropdownRows) {
        SCOPED_TRACE(row.version);
        const IoMPropertyTemplate loaded = dropdownAt(row.version);
        const auto *d = loaded.editor.parametersAs<IoMDropdownParams>();
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->items.size(), 2u);
        EXPECT_EQ(d->items[0].text, QString::fromLatin1(row.first));
        EXPECT_EQ(d->defaultIndex, 1);
        EXPECT_EQ(loaded.aliases, row.version >= 127 ? QStringList{QStringLiteral("alias")} : QStringList());
        EXPECT_EQ(loaded.variablesEnabled, row.version >= 143);
    }

    // Spin box: special value text from 169, base from 463.
    for (const quint16 version : {quint16(168), quint16(169), quint16(462), quint16(463)}) {
        SCOPED_TRACE(version);
        const IoMPropertyTemplate loaded = loadValueAt<IoMPropertyTemplate>(version, [&](OutStream &out) {
            writeProperty(
                out, IoMPropertyEditorTemplate::Spinbox,
                [version](OutStream &s) {
                    s << qint32(1) << qint32(99) << qint32(3) << QStringLiteral("x") << qint32(7);
                    if (version >= 169)
                        s << QStringLiteral("off");
                    if (version >= 463)
                        s << quint8(16);
                },
                version);
        });
        const auto *spin = loaded.editor.parametersAs<IoMSpinboxParams>();
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->max, 99);
        EXPECT_EQ(spin->defaultValue, 7);
        EXPECT_EQ(spin->specialValueText, version >= 169 ? QStringLiteral("off") : QString());
        EXPECT_EQ(spin->base, version >= 463 ? 16 : 10);
        // Saved again, the current form carries both.
        const QByteArray resaved = storeValue(loaded);
        EXPECT_EQ(restoreValue<IoMPropertyTemplate>(resaved).editor.parametersAs<IoMSpinboxParams>()->base,
                  spin->base);
    }

    // Decimal spin box: special value text from 169, default from 532.
    for (const quint16 version : {quint16(168), quint16(169), quint16(531), quint16(532)}) {
        SCOPED_TRACE(version);
        const IoMPropertyTemplate loaded = loadValueAt<IoMPropertyTemplate>(version, [&](OutStream &out) {
            writeProperty(
                out, IoMPropertyEditorTemplate::DoubleSpinbox,
                [version](OutStream &s) {
                    s << 0.5 << 2.0 << 0.5 << QStringLiteral("V") << qint32(1);
                    if (version >= 169)
                        s << QStringLiteral("auto");
                    if (version >= 532)
                        s << 1.5;
                },
                version);
        });
        const auto *real = loaded.editor.parametersAs<IoMDoubleSpinboxParams>();
        ASSERT_NE(real, nullptr);
        EXPECT_EQ(real->min, 0.5);
        EXPECT_EQ(real->decimals, 1);
        EXPECT_EQ(real->specialValueText, version >= 169 ? QStringLiteral("auto") : QString());
        EXPECT_EQ(real->defaultValue, version >= 532 ? 1.5 : 0.0);
    }

    // An unknown kind reads nothing for its settings.
    const IoMPropertyTemplate unknown = loadValueAt<IoMPropertyTemplate>(
        780, [&](OutStream &out) { writeProperty(out, 9, [](OutStream &) {}, 780); });
    EXPECT_EQ(unknown.editor.kind(), 9);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(unknown.editor.parameters()));
}

namespace {

IoMPackage somePackage()
{
    IoMPackage package;
    package.uuid = QUuid(QStringLiteral("{0b5e8c1a-1d2f-4a6b-9c3d-7e8f90a1b2c3}"));
    package.version = SoftwareVersion(2, 1, 0, 0x85);
    package.apiVersion = SoftwareVersion(2, 2);
    package.controllerApiVersion = 7;
    package.name = QStringLiteral("MQTT client");
    package.description = QStringLiteral("Talks MQTT");
    package.author = {QStringLiteral("Ann"), QStringLiteral("ann@example.org"),
                      QUrl(QStringLiteral("https://example.org/a b?q=ü"))};
    package.contributors = {{QStringLiteral("Bo"), QString(), QUrl()},
                            {QStringLiteral("Cy"), QStringLiteral("cy@example.org"), QUrl(QStringLiteral("http://c"))}};
    package.category = QStringLiteral("Network");
    package.status = QStringLiteral("stable");
    package.config = QStringLiteral("config.json");
    package.sources = {QStringLiteral("lib/b.lua"), QStringLiteral("lib/a.lua")};
    package.instanceMain = QStringLiteral("instance.lua");
    package.moduleMain = QStringLiteral("module.lua");
    return package;
}

// The package stored at `version`, by hand, with the fields of that version.
void writePackage(OutStream &out, quint16 version, quint32 releaseByte)
{
    out.beginElement(IoMPackage::kRecordTag, true);
    out << QUuid(QStringLiteral("{0b5e8c1a-1d2f-4a6b-9c3d-7e8f90a1b2c3}"));
    out << quint32(2) << quint32(1) << quint32(0) << releaseByte;
    out << quint32(0x102) << quint32(3) << quint32(0) << quint32(0x40); // bytes keep their low eight bits
    out << quint16(7) << QStringLiteral("n") << QStringLiteral("d");
    out.beginElement(IoMContributor::kRecordTag, true);
    out << QStringLiteral("Ann") << QString() << QByteArray("https://example.org/a%20b");
    out.endElement(IoMContributor::kRecordTag);
    out.beginElement(StreamCode::Vector, true);
    out << quint32(0);
    out.endElement(StreamCode::Vector);
    out << QStringLiteral("cat") << QStringLiteral("st");
    if (version >= 150)
        out << QStringLiteral("config.json");
    if (version >= 130) {
        out.beginElement(StreamCode::Set, true);
        out << quint32(3) << QStringLiteral("b.lua") << QStringLiteral("a.lua") << QStringLiteral("b.lua");
        out.endElement(StreamCode::Set);
    }
    if (version >= 300)
        out << QStringLiteral("i.lua") << QStringLiteral("m.lua");
    out.endElement(IoMPackage::kRecordTag);
}

} // namespace

TEST(IoMPackage, RoundTripsBinaryAndText)
{
    const IoMPackage package = somePackage();
    EXPECT_EQ(restoreValue<IoMPackage>(storeValue(package)), package);
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(package), package);
    EXPECT_EQ(restoreValue<IoMPackage>(storeValue(IoMPackage())), IoMPackage());
}

TEST(IoMPackage, LoadsOlderFormsAtTheirGates)
{
    const quint16 versions[] = {100, 129, 130, 149, 150, 299, 300, 780};
    for (const quint16 version : versions) {
        SCOPED_TRACE(version);
        const IoMPackage loaded =
            loadValueAt<IoMPackage>(version, [version](OutStream &out) { writePackage(out, version, 5); });
        EXPECT_EQ(loaded.version, SoftwareVersion(2, 1, 0, 0));
        EXPECT_EQ(loaded.apiVersion, SoftwareVersion(2, 3, 0, 0x40));
        EXPECT_EQ(loaded.author.url, QUrl(QStringLiteral("https://example.org/a b")));
        EXPECT_EQ(loaded.config, version >= 150 ? QStringLiteral("config.json") : QString());
        const std::set<QString> sources{QStringLiteral("a.lua"), QStringLiteral("b.lua")};
        EXPECT_EQ(loaded.sources, version >= 130 ? sources : std::set<QString>());
        EXPECT_EQ(loaded.instanceMain, version >= 300 ? QStringLiteral("i.lua") : QString());
        EXPECT_EQ(loaded.moduleMain, version >= 300 ? QStringLiteral("m.lua") : QString());
    }
}

TEST(IoMPackage, ReleaseByteIsKeptOnlyForPreReleases)
{
    const struct
    {
        quint32 stored;
        quint8 loaded;
    } rows[] = {{5, 0}, {0x3F, 0}, {0x40, 0x40}, {0x85, 0x85}, {0xC3, 0xC3}, {0x105, 0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.stored);
        const IoMPackage loaded =
            loadValueAt<IoMPackage>(780, [&row](OutStream &out) { writePackage(out, 780, row.stored); });
        EXPECT_EQ(loaded.version.tag, row.loaded);
        EXPECT_EQ(loaded.version.major, 2);
        EXPECT_EQ(loaded.version.minor, 1);
    }
}

namespace {

IoMTriggerConditionActionTemplate someTemplate(const QString &name, std::vector<IoMPropertyTemplate> properties)
{
    IoMTriggerConditionActionTemplate result;
    result.name = name;
    result.aliases = {name + QStringLiteral("Alias")};
    result.icon = QStringLiteral("icons/") + name + QStringLiteral(".png");
    result.properties = std::move(properties);
    result.category = 0;
    return result;
}

IoMConfiguration someConfiguration()
{
    const std::vector<IoMPropertyTemplate> kinds = everyEditorKind();
    IoMConfiguration configuration;
    configuration.setShortName(QStringLiteral("MQTT"));
    configuration.setIcon(QStringLiteral("icons/mqtt.png"));
    configuration.setTriggersCanMatchAnyInstance(true);
    for (const IoMPropertyTemplate &p : kinds)
        configuration.addInstanceProperty(p);
    configuration.addModuleProperty(kinds[1]);
    configuration.setTemplates(IoMTypeKey::kTriggerKind, {someTemplate(QStringLiteral("received"), {kinds[5]})});
    IoMTriggerConditionActionTemplate condition = someTemplate(QStringLiteral("connected"), {kinds[4]});
    condition.category = 1;
    configuration.setTemplates(IoMTypeKey::kConditionKind, {condition});
    IoMTriggerConditionActionTemplate action = someTemplate(QStringLiteral("publish"), {kinds[5], kinds[0]});
    action.category = 2;
    configuration.setTemplates(IoMTypeKey::kActionKind, {action, someTemplate(QStringLiteral("ping"), {})});
    EXPECT_TRUE(configuration.addInstanceStatusVariable({QStringLiteral("state"), QStringLiteral("State"), 0}).isEmpty());
    return configuration;
}

// The configuration stored at `version`, by hand: two condition templates and
// one action template whose properties are stored unflagged where a flag is
// stored, categories 2 (where stored) everywhere.
void writeConfiguration(OutStream &out, quint16 version)
{
    const auto propertyList = [&](int count) {
        out.beginElement(StreamCode::Vector, true);
        out << quint32(count);
        for (int i = 0; i < count; ++i) {
            out.beginElement(IoMPropertyTemplate::kRecordTag, true);
            out << QStringLiteral("p%1").arg(i) << quint8(1);
            out.beginElement(277, true);
            out << quint8(IoMPropertyEditorTemplate::Toggle) << false;
            out.endElement(277);
            if (version >= 127) {
                out.beginElement(StreamCode::List, true);
                out << quint32(0);
                out.endElement(StreamCode::List);
            }
            if (version >= 143)
                out << false;
            out.endElement(IoMPropertyTemplate::kRecordTag);
        }
        out.endElement(StreamCode::Vector);
    };
    const auto templateList = [&](int count) {
        out.beginElement(StreamCode::Vector, true);
        out << quint32(count);
        for (int i = 0; i < count; ++i) {
            out.beginElement(IoMTriggerConditionActionTemplate::kRecordTag, true);
            out << QStringLiteral("t%1").arg(i) << QStringLiteral("icon");
            propertyList(2);
            if (version >= 127) {
                out.beginElement(StreamCode::List, true);
                out << quint32(0);
                out.endElement(StreamCode::List);
            }
            if (version >= 540)
                out << quint8(2);
            out.endElement(IoMTriggerConditionActionTemplate::kRecordTag);
        }
        out.endElement(StreamCode::Vector);
    };

    out.beginElement(IoMConfiguration::kRecordTag, true);
    out << QStringLiteral("short");
    propertyList(1);
    if (version >= 150)
        propertyList(2);
    out.beginElement(StreamCode::Map, true);
    out << quint32(3);
    out << quint32(17);
    templateList(2);
    out << quint32(18);
    templateList(1);
    out << quint32(30); // a kind the runtime does not number
    templateList(1);
    out.endElement(StreamCode::Map);
    if (version >= 150)
        out << true;
    if (version >= 206) {
        out.beginElement(StreamCode::Vector, true);
        out << quint32(1);
        out.beginElement(IoMInstanceStatusVariable::kRecordTag, true);
        out << QStringLiteral("k") << QStringLiteral("K") << qint8(0);
        out.endElement(IoMInstanceStatusVariable::kRecordTag);
        out.endElement(StreamCode::Vector);
    }
    if (version >= 207)
        out << QStringLiteral("icons/m.png");
    out.endElement(IoMConfiguration::kRecordTag);
}

bool allFlagged(const IoMTriggerConditionActionTemplate &item)
{
    return std::all_of(item.properties.begin(), item.properties.end(),
                       [](const IoMPropertyTemplate &p) { return p.variablesEnabled; });
}

} // namespace

TEST(IoMConfiguration, RoundTripsBinaryAndText)
{
    const IoMConfiguration configuration = someConfiguration();
    const IoMConfiguration binary = restoreValue<IoMConfiguration>(storeValue(configuration));
    EXPECT_EQ(binary.shortName(), QStringLiteral("MQTT"));
    EXPECT_EQ(binary.icon(), QStringLiteral("icons/mqtt.png"));
    EXPECT_TRUE(binary.triggersCanMatchAnyInstance());
    EXPECT_EQ(binary.instanceProperties().size(), 10u);
    EXPECT_EQ(binary.templates(IoMTypeKey::kActionKind).size(), 2u);
    EXPECT_EQ(binary.templates(IoMTypeKey::kActionKind)[0].category, 2);
    EXPECT_EQ(binary.instanceStatusVariables(), configuration.instanceStatusVariables());
    expectSameStoredForm(binary, configuration);
    expectSameStoredForm(ArchiveRoundTrip::textRoundTripValue(configuration), configuration);
}

TEST(IoMConfiguration, BuildingOperations)
{
    IoMConfiguration configuration;
    EXPECT_TRUE(configuration.templates(IoMTypeKey::kTriggerKind).empty());
    configuration.setTemplates(IoMTypeKey::kTriggerKind, {someTemplate(QStringLiteral("a"), {})});
    configuration.setTemplates(IoMTypeKey::kTriggerKind,
                               {someTemplate(QStringLiteral("b"), {}), someTemplate(QStringLiteral("c"), {})});
    ASSERT_EQ(configuration.templates(IoMTypeKey::kTriggerKind).size(), 2u);
    EXPECT_EQ(configuration.templates(IoMTypeKey::kTriggerKind)[0].name, QStringLiteral("b"));
    configuration.setTemplates(IoMTypeKey::kActionKind, {});
    EXPECT_EQ(configuration.allTemplates().count(IoMTypeKey::kActionKind), 1u); // declared, empty
    configuration.addInstanceProperty(property(QStringLiteral("i"), IoMPropertyEditorTemplate::Toggle));
    configuration.addModuleProperty(property(QStringLiteral("m"), IoMPropertyEditorTemplate::Toggle));
    EXPECT_EQ(configuration.instanceProperties().at(0).name, QStringLiteral("i"));
    EXPECT_EQ(configuration.moduleProperties().at(0).name, QStringLiteral("m"));
}

TEST(IoMConfiguration, StatusVariablesKeepKeysAndLabelsApartAndAtMostFifty)
{
    IoMConfiguration configuration;
    EXPECT_TRUE(configuration.addInstanceStatusVariable({QStringLiteral("temp"), QStringLiteral("Temperature"), 0})
                    .isEmpty());
    // Keys and labels are checked apart, exactly and case-sensitively; a
    // breach is reported and the variable kept.
    EXPECT_EQ(configuration.addInstanceStatusVariable({QStringLiteral("temp"), QStringLiteral("Other"), 0}),
              QStringList{QStringLiteral("The key temp is used by other status variables")});
    EXPECT_EQ(configuration.addInstanceStatusVariable({QStringLiteral("hum"), QStringLiteral("Temperature"), 0}),
              QStringList{QStringLiteral("The label Temperature is used by other status variables")});
    EXPECT_EQ(configuration.addInstanceStatusVariable({QStringLiteral("hum"), QStringLiteral("Other"), 0}),
              (QStringList{QStringLiteral("The key hum is used by other status variables"),
                           QStringLiteral("The label Other is used by other status variables")}));
    EXPECT_TRUE(configuration.addInstanceStatusVariable({QStringLiteral("Temp"), QStringLiteral("temperature"), 0})
                    .isEmpty());
    EXPECT_TRUE(configuration.addInstanceStatusVariable({QStringLiteral("temperature"), QStringLiteral("temp"), 0})
                    .isEmpty());
    EXPECT_EQ(configuration.instanceStatusVariables().size(), 6u);

    for (int i = 6; i < 50; ++i)
        EXPECT_TRUE(configuration.addInstanceStatusVariable({QStringLiteral("k%1").arg(i), QStringLiteral("L%1").arg(i), 0})
                        .isEmpty());
    EXPECT_EQ(configuration.instanceStatusVariables().size(), 50u);
    EXPECT_EQ(configuration.addInstanceStatusVariable({QStringLiteral("k50"), QStringLiteral("L50"), 0}),
              QStringList{QStringLiteral("instanceStatusVariables has 51 entries. The maximum is 50")});
    EXPECT_EQ(configuration.instanceStatusVariables().size(), 50u);

    EXPECT_TRUE(IoMConfiguration::statusVariableCountProblem(50).isEmpty());
    EXPECT_EQ(IoMConfiguration::statusVariableCountProblem(51),
              QStringLiteral("instanceStatusVariables has 51 entries. The maximum is 50"));

    // Fifty load; a stored count above fifty is a damaged stream, refused
    // before any entry is read.
    EXPECT_EQ(restoreValue<IoMConfiguration>(storeValue(configuration)).instanceStatusVariables().size(), 50u);
    const auto withStoredCount = [](quint32 count) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream out(ArchiveRoundTrip::kMemoryVersion);
        out.setDevice(&buffer);
        out.beginElement(IoMConfiguration::kRecordTag, true);
        out << QString();
        for (int list = 0; list < 2; ++list) {
            out.beginElement(StreamCode::Vector, true);
            out << quint32(0);
            out.endElement(StreamCode::Vector);
        }
        out.beginElement(StreamCode::Map, true);
        out << quint32(0);
        out.endElement(StreamCode::Map);
        out << false;
        out.beginElement(StreamCode::Vector, true);
        out << count;
        out.setDevice(nullptr);
        return bytes;
    };
    for (const quint32 count : {quint32(51), quint32(0xFFFFFFFF)}) {
        SCOPED_TRACE(count);
        IoMConfiguration loaded;
        const auto failure = ArchiveRoundTrip::readFailure(withStoredCount(count), [&loaded](InStream &stream) {
            Archive::readValue(stream, loaded);
        });
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(*failure, QStringLiteral("instanceStatusVariables has %1 entries. The maximum is 50")
                                .arg(count)
                                .toStdString());
    }
}

TEST(IoMConfiguration, LoadsOlderFormsAtTheirGates)
{
    const quint16 versions[] = {126, 127, 142, 143, 149, 150, 205, 206, 207, 539, 540, 780};
    for (const quint16 version : versions) {
        SCOPED_TRACE(version);
        const IoMConfiguration loaded =
            loadValueAt<IoMConfiguration>(version, [version](OutStream &out) { writeConfiguration(out, version); });
        EXPECT_EQ(loaded.shortName(), QStringLiteral("short"));
        EXPECT_EQ(loaded.instanceProperties().size(), 1u);
        EXPECT_EQ(loaded.moduleProperties().size(), version >= 150 ? 2u : 0u);
        EXPECT_EQ(loaded.triggersCanMatchAnyInstance(), version >= 150);
        EXPECT_EQ(loaded.instanceStatusVariables().size(), version >= 206 ? 1u : 0u);
        EXPECT_EQ(loaded.icon(), version >= 207 ? QStringLiteral("icons/m.png") : QString());

        const auto &conditions = loaded.templates(IoMTypeKey::kConditionKind);
        const auto &actions = loaded.templates(IoMTypeKey::kActionKind);
        const auto &other = loaded.templates(30);
        ASSERT_EQ(conditions.size(), 2u);
        ASSERT_EQ(actions.size(), 1u);
        ASSERT_EQ(other.size(), 1u);
        if (version >= 540) {
            // The stored category and flags stand.
            EXPECT_EQ(conditions[0].category, 2);
            EXPECT_EQ(other[0].category, 2);
            EXPECT_FALSE(allFlagged(conditions[1]));
        } else {
            EXPECT_EQ(conditions[0].category, 1);
            EXPECT_EQ(conditions[1].category, 1);
            EXPECT_EQ(actions[0].category, 2);
            EXPECT_EQ(other[0].category, 0xFF);
            EXPECT_TRUE(allFlagged(conditions[0]));
            EXPECT_TRUE(allFlagged(conditions[1]));
        }
        EXPECT_EQ(allFlagged(actions[0]), version < 143);
        EXPECT_FALSE(allFlagged(other[0]));
    }
}
