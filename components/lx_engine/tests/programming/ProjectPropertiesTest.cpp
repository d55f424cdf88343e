#include "components/lx_engine/programming/ProjectProperties.h"

#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/LocaleDateFormat.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "zephon_core/archive/ArchiveValueTypes.h"

#include <gtest/gtest.h>

#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>

#include <memory>

#include <vector>

namespace {

LocationData someLocation()
{
    LocationData location;
    location.latitude = SiteCoordinate{0, 51, 30, 12};
    location.longitude = SiteCoordinate{1, 0, 7, 39};
    location.timeOffset = -60;
    location.regionName = QStringLiteral("EU");
    location.daylightSavingStart = DstRule{3, 0, 0, DstRule::Utc, 60};
    location.daylightSavingEnd = DstRule{10, 0, 0, DstRule::Utc, 60};
    location.daylightSaving = true;
    return location;
}

LayoutProperties someLayoutProperties()
{
    LayoutProperties layout;
    layout.setSize(QSize(640, 480));
    layout.setBackgroundColour(0xFF102030);
    layout.setGridVisible(false);
    layout.setGridColour(0xFF405060);
    layout.setGridSpacing(QPoint(24, 24));
    layout.setGridSubdivisions(QPoint(3, 3));
    return layout;
}

// Every field away from its default.
ProjectProperties filledProperties()
{
    ProjectProperties p;
    p.setFileName(QStringLiteral("plaza.qev"));
    p.setScrambleKey(0xA1B2C3D4);
    p.setProjectText(QStringLiteral("Plaza"), QStringLiteral("Ann"), QStringLiteral("first\nsecond"));
    p.setResourceMask(0x1F3);
    p.setResourceUpdateChoice(ProjectProperties::kNeverUpdate);
    p.setLocation(someLocation());
    p.setLocale(LocaleData{true, QStringLiteral("MM/dd/yyyy")});
    p.setNetworkPrimary(5);
    p.setSylvaranProcessorAddress(0xC0A80A02);
    p.setSimulationAudio(true);
    p.setOverridePlaybackPriority(-7);
    p.setTextSlotTimeFormat(QStringLiteral("%H:%M"));
    p.setTextSlotDateFormat(QStringLiteral("%d %b"));
    p.setSelectionColour(0xFF00FF00);
    p.setAccentColour(0x80112233);
    p.setReservedValue(9);
    p.setControllerApiVersion(12);
    p.setRemoteSitePortal(QStringLiteral("portal"));
    p.setPortalEndpoint(QStringLiteral("api.portal.example"));
    p.setRemoteSiteName(QStringLiteral("Harbour"));
    p.setRemoteSiteId(QStringLiteral("site-42"));
    p.setSecureSacnPassword(QStringLiteral("sACN secret"));
    p.setDefaultLayoutProperties(someLayoutProperties());
    return p;
}

// Field-by-field comparison, so that a failure names the field.
void expectSameFields(const ProjectProperties &a, const ProjectProperties &b)
{
    EXPECT_EQ(a.fileName(), b.fileName());
    EXPECT_EQ(a.scrambleKey(), b.scrambleKey());
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.author(), b.author());
    EXPECT_EQ(a.notes(), b.notes());
    EXPECT_EQ(a.resourceMask(), b.resourceMask());
    EXPECT_EQ(a.resourceUpdateChoice(), b.resourceUpdateChoice());
    EXPECT_EQ(a.location(), b.location());
    EXPECT_EQ(a.locale(), b.locale());
    EXPECT_EQ(a.networkPrimary(), b.networkPrimary());
    EXPECT_EQ(a.sylvaranProcessorAddress(), b.sylvaranProcessorAddress());
    EXPECT_EQ(a.isSimulationAudioOn(), b.isSimulationAudioOn());
    EXPECT_EQ(a.overridePlaybackPriority(), b.overridePlaybackPriority());
    EXPECT_EQ(a.textSlotTimeFormat(), b.textSlotTimeFormat());
    EXPECT_EQ(a.textSlotDateFormat(), b.textSlotDateFormat());
    EXPECT_EQ(a.selectionColour(), b.selectionColour());
    EXPECT_EQ(a.accentColour(), b.accentColour());
    EXPECT_EQ(a.reservedValue(), b.reservedValue());
    EXPECT_EQ(a.controllerApiVersion(), b.controllerApiVersion());
    EXPECT_EQ(a.remoteSitePortal(), b.remoteSitePortal());
    EXPECT_EQ(a.portalEndpoint(), b.portalEndpoint());
    EXPECT_EQ(a.remoteSiteName(), b.remoteSiteName());
    EXPECT_EQ(a.remoteSiteId(), b.remoteSiteId());
    EXPECT_EQ(a.scrambledSacnPassword(), b.scrambledSacnPassword());
    EXPECT_TRUE(a.defaultLayoutProperties() == b.defaultLayoutProperties());
}

// Sets the default locale for one test and puts the previous one back.
class DefaultLocale
{
public:
    explicit DefaultLocale(const char *name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    ~DefaultLocale() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

// The background image that older default layout properties held inline:
// the image (streams 62 to 302) or the resource pair (13 to 61). The
// defaults name nothing.
struct InlineBackground
{
    QUuid resource;
    QString path;
    qint8 fitMode = 0;
    qint32 resourceKey = -1;
    qint8 resourceFlag = 0;
};

// The default layout properties in the form of `version`.
void writeLayoutProperties(OutStream &out, quint16 version, const LayoutProperties &layout,
                           const InlineBackground &background)
{
    out << layout.size() << layout.backgroundColour();
    if (version >= 303)
        Archive::writeValue(out, layout.backgroundElements());
    else if (version >= 62)
        out << background.resource << background.path << background.fitMode;
    else if (version >= 13)
        out << background.resourceKey << background.resourceFlag;
    else
        out << QString() << qint8(0);
    out << layout.isGridVisible() << layout.gridColour();
    if (version >= 763)
        out << layout.gridSpacing() << layout.gridSubdivisions() << layout.isGridAsymmetric();
    else
        out << quint32(layout.gridSpacing().x()) << quint32(layout.gridSubdivisions().x());
}

// Writes `p` in the stored form of `version` by hand. `firstLongitudeByte`
// is the byte stored first in the longitude of the older location form.
void writeStoredForm(LegacyStreamBuilder &old, const ProjectProperties &p, quint8 firstLongitudeByte,
                     quint32 storedMask, const InlineBackground &background = {})
{
    const quint16 v = old.version();
    old.begin(ProjectProperties::kTypeCode) << p.fileName();
    if (v >= 654)
        old << p.scrambleKey();
    old << p.name() << p.author() << p.notes();
    if (v >= 80)
        old << storedMask;
    if (v >= 120)
        old << quint32(p.resourceUpdateChoice());
    if (v >= 406) {
        old.begin(LocationData::kTypeCode).with([&](OutStream &out) { p.location().save(out); }).end(LocationData::kTypeCode);
        old.begin(LocaleData::kTypeCode).with([&](OutStream &out) { p.locale().save(out); }).end(LocaleData::kTypeCode);
    } else {
        const LocationData &l = p.location();
        old << l.latitude.hemisphere << l.latitude.degrees << l.latitude.minutes << l.latitude.seconds;
        old << firstLongitudeByte << l.longitude.degrees << l.longitude.minutes << l.longitude.seconds;
        old << l.timeOffset << l.regionName;
        for (const DstRule &rule : {l.daylightSavingStart, l.daylightSavingEnd})
            old << rule.month << rule.weekday << rule.day << rule.timeBase << rule.minutes;
        old << l.daylightSaving;
    }
    old << quint32(p.networkPrimary()) << p.sylvaranProcessorAddress();
    if (v >= 190)
        old << p.isSimulationAudioOn();
    if (v >= 22)
        old << p.overridePlaybackPriority();
    old << p.textSlotTimeFormat() << p.textSlotDateFormat() << p.selectionColour() << p.accentColour();
    if (v >= 300)
        old << p.reservedValue();
    if (v >= 100)
        old << p.controllerApiVersion();
    if (v >= 271)
        old << p.remoteSitePortal() << p.portalEndpoint();
    if (v >= 261)
        old << p.remoteSiteName();
    if (v >= 259)
        old << p.remoteSiteId();
    if (v >= 654)
        old << p.scrambledSacnPassword();
    old.begin(LayoutProperties::kRecordTag)
        .with([&](OutStream &out) { writeLayoutProperties(out, v, p.defaultLayoutProperties(), background); })
        .end(LayoutProperties::kRecordTag);
    old.end(ProjectProperties::kTypeCode);
}

} // namespace

TEST(ProjectProperties, DefaultsOfANewObject)
{
    const ProjectProperties p;
    EXPECT_TRUE(p.fileName().isEmpty());
    EXPECT_EQ(p.scrambleKey(), 0u);
    EXPECT_EQ(p.resourceMask(), 386u);
    EXPECT_EQ(p.resourceUpdateChoice(), ProjectProperties::kAlwaysAsk);
    EXPECT_FALSE(p.location().isLocationSet());
    EXPECT_EQ(p.location().latitude.hemisphere, 255);
    EXPECT_EQ(p.location().longitude.hemisphere, 255);
    EXPECT_EQ(p.locale(), (LocaleData{false, QStringLiteral("dd/MM/yyyy")}));
    EXPECT_EQ(p.networkPrimary(), -1);
    EXPECT_EQ(p.sylvaranProcessorAddress(), 0u);
    EXPECT_FALSE(p.isSimulationAudioOn());
    EXPECT_EQ(p.overridePlaybackPriority(), 0);
    EXPECT_EQ(p.textSlotTimeFormat(), QStringLiteral("%X"));
    EXPECT_EQ(p.textSlotDateFormat(), QStringLiteral("%x"));
    EXPECT_EQ(p.selectionColour(), 0xFFFF0000u);
    EXPECT_EQ(p.accentColour(), 0xFF0000FFu);
    EXPECT_EQ(p.reservedValue(), 2);
    EXPECT_EQ(p.controllerApiVersion(), 0);
    EXPECT_TRUE(p.remoteSiteId().isEmpty());
    EXPECT_TRUE(p.scrambledSacnPassword().isEmpty());
    EXPECT_TRUE(p.secureSacnPassword().isEmpty());
    EXPECT_TRUE(p.defaultLayoutProperties() == LayoutProperties());
}

TEST(ProjectProperties, NameAndAuthorAreSingleLineNotesKeepLineFeeds)
{
    ProjectProperties p;
    p.setProjectText(QStringLiteral("Main\nPlaza"), QStringLiteral("A.\nN. Other"), QStringLiteral("line one\nline two"));
    EXPECT_EQ(p.name(), QStringLiteral("Main Plaza"));
    EXPECT_EQ(p.author(), QStringLiteral("A. N. Other"));
    EXPECT_EQ(p.notes(), QStringLiteral("line one\nline two"));

    p.setName(QStringLiteral("a\nb\nc"));
    p.setAuthor(QStringLiteral("x\ny"));
    p.setNotes(QStringLiteral("keep\nthis"));
    EXPECT_EQ(p.name(), QStringLiteral("a b c"));
    EXPECT_EQ(p.author(), QStringLiteral("x y"));
    EXPECT_EQ(p.notes(), QStringLiteral("keep\nthis"));
}

TEST(ProjectProperties, PasswordIsScrambledWithTheProjectKey)
{
    ProjectProperties p;
    p.setScrambleKey(0x12345678);
    p.setSecureSacnPassword(QStringLiteral("sACN!"));
    // The scrambler started at the project's key, not at the file scrambler's
    // built-in seed.
    EXPECT_EQ(p.scrambledSacnPassword(), QByteArray::fromHex("4f66f0b67a"));
    EXPECT_EQ(p.secureSacnPassword(), QStringLiteral("sACN!"));

    // UTF-8, so every character survives; key 0 is a key like any other.
    p.setScrambleKey(0);
    p.setSecureSacnPassword(QStringLiteral("pässwörd"));
    EXPECT_EQ(p.scrambledSacnPassword(), QByteArray::fromHex("70fb59df9c395f19fe1b"));
    EXPECT_EQ(p.secureSacnPassword(), QStringLiteral("pässwörd"));

    // The same text under another key is stored differently.
    ProjectProperties other;
    other.setScrambleKey(0x12345679);
    other.setSecureSacnPassword(QStringLiteral("pässwörd"));
    EXPECT_NE(other.scrambledSacnPassword(), p.scrambledSacnPassword());

    p.setSecureSacnPassword(QString());
    EXPECT_TRUE(p.scrambledSacnPassword().isEmpty());
    EXPECT_TRUE(p.secureSacnPassword().isEmpty());
}

TEST(ProjectProperties, RoundTripsEveryFieldInBothStreamsAndClones)
{
    const ProjectProperties original = filledProperties();

    const auto binary = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(original));
    const auto *fromBinary = dynamic_cast<const ProjectProperties *>(binary.get());
    ASSERT_NE(fromBinary, nullptr);
    expectSameFields(*fromBinary, original);
    EXPECT_EQ(fromBinary->secureSacnPassword(), QStringLiteral("sACN secret"));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("properties.txt"));
    ArchiveRoundTrip::storeText(original, path);
    const auto text = ArchiveRoundTrip::restoreText(path);
    const auto *fromText = dynamic_cast<const ProjectProperties *>(text.get());
    ASSERT_NE(fromText, nullptr);
    expectSameFields(*fromText, original);

    ProjectProperties stored = original;
    stored.setObjectId(0);
    const auto copy = stored.clone();
    const auto *copied = dynamic_cast<const ProjectProperties *>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->objectId(), Archive::kNoObject);
    expectSameFields(*copied, original);
}

TEST(ProjectProperties, DamagedInputFailsAndLeavesTheObjectAsItWas)
{
    const QByteArray whole = ArchiveRoundTrip::store(filledProperties());
    for (const qsizetype cut : {qsizetype(8), whole.size() / 2, whole.size() - 3}) {
        SCOPED_TRACE(cut);
        ProjectProperties target;
        target.setFileName(QStringLiteral("kept"));
        target.setObjectId(0);
        const auto failure = ArchiveRoundTrip::readFailure(whole.left(cut), [&](InStream &stream) {
            stream.beginElement(ProjectProperties::kTypeCode);
            target.load(stream);
        });
        EXPECT_TRUE(failure.has_value());
        EXPECT_EQ(target.fileName(), QStringLiteral("kept"));
        EXPECT_EQ(target.resourceMask(), ProjectProperties::kDefaultResourceMask);
        EXPECT_EQ(target.objectId(), 0u);
    }
}

// Every gated field is read exactly from its version on and keeps its
// default below it; each gate is tried on both sides.
TEST(ProjectProperties, OlderStoredFormsAtEveryGate)
{
    const DefaultLocale locale("en_GB");
    const ProjectProperties stored = filledProperties();
    const ProjectProperties defaults;
    // The mask stored by these rows is changed by no load fix-up.
    const quint32 storedMask = 0x1F3;

    const quint16 versions[] = {21,  22,  34,  35,  79,  80,  99,  100, 119, 120, 189, 190, 258, 259, 260,
                                261, 270, 271, 299, 300, 405, 406, 653, 654, 713, 714, 762, 763, 780};
    for (const quint16 v : versions) {
        SCOPED_TRACE(v);
        LegacyStreamBuilder old(v);
        writeStoredForm(old, stored, stored.location().longitude.hemisphere, storedMask);
        const auto loaded = old.loadObjectAs<ProjectProperties>();
        ASSERT_NE(loaded, nullptr);
        const ProjectProperties &p = *loaded;

        EXPECT_EQ(p.fileName(), stored.fileName());
        EXPECT_EQ(p.name(), stored.name());
        EXPECT_EQ(p.notes(), stored.notes());
        EXPECT_EQ(p.networkPrimary(), stored.networkPrimary());
        EXPECT_EQ(p.sylvaranProcessorAddress(), stored.sylvaranProcessorAddress());
        EXPECT_EQ(p.textSlotDateFormat(), stored.textSlotDateFormat());
        EXPECT_EQ(p.accentColour(), stored.accentColour());
        EXPECT_EQ(p.defaultLayoutProperties().size(), QSize(640, 480));
        EXPECT_EQ(p.defaultLayoutProperties().gridSpacing(), QPoint(24, 24));

        const auto pick = [v](quint16 gate, auto present, auto absent) { return v >= gate ? present : absent; };
        EXPECT_EQ(p.overridePlaybackPriority(), pick(22, stored.overridePlaybackPriority(), 0));
        EXPECT_EQ(p.resourceMask(), pick(80, storedMask, defaults.resourceMask()));
        EXPECT_EQ(p.controllerApiVersion(), pick(100, stored.controllerApiVersion(), quint16(0)));
        EXPECT_EQ(p.resourceUpdateChoice(), pick(120, stored.resourceUpdateChoice(), 0));
        EXPECT_EQ(p.isSimulationAudioOn(), pick(190, true, false));
        EXPECT_EQ(p.remoteSiteId(), pick(259, stored.remoteSiteId(), QString()));
        EXPECT_EQ(p.remoteSiteName(), pick(261, stored.remoteSiteName(), QString()));
        EXPECT_EQ(p.remoteSitePortal(), pick(271, stored.remoteSitePortal(), QString()));
        EXPECT_EQ(p.portalEndpoint(), pick(271, stored.portalEndpoint(), QString()));
        EXPECT_EQ(p.reservedValue(), pick(300, stored.reservedValue(), quint16(2)));
        EXPECT_EQ(p.scrambleKey(), pick(654, stored.scrambleKey(), 0u));
        EXPECT_EQ(p.secureSacnPassword(), pick(654, QStringLiteral("sACN secret"), QString()));

        // Before the location element the locale comes from the default
        // locale (en_GB here), and before 35 the first longitude byte is an
        // inverted flag (the stored 1 reads as 0).
        EXPECT_EQ(p.locale(), pick(406, stored.locale(), LocaleData{false, QStringLiteral("dd/MM/yyyy")}));
        LocationData expectedLocation = stored.location();
        if (v < 35)
            expectedLocation.longitude.hemisphere = 0;
        EXPECT_EQ(p.location(), expectedLocation);
    }
}

TEST(ProjectProperties, ResourceMaskAndLongitudeFlagOfOlderStreams)
{
    const struct
    {
        quint16 version;
        quint32 storedMask;
        quint8 storedLongitudeByte;
        quint32 mask;
        quint8 longitudeByte;
    } rows[] = {
        {34, 0, 0, 386, 1},            // no mask stored yet; flag 0 reads 1
        {34, 0, 1, 386, 0},            // flag 1 reads 0
        {34, 0, 7, 386, 0},            // any other flag reads 0 as well
        {35, 0, 0, 386, 0},            // from 35 the byte is taken as stored
        {79, 0, 1, 386, 1},            // still no mask
        {80, 255, 1, 0xFFFF, 1},       // the old "every kind"
        {80, 2, 1, 0x102, 1},          // bit 8 always set
        {693, 255, 1, 0xFFFF, 1},
        {694, 255, 1, 0x1FF, 1},       // 255 no longer means every kind
        {700, 2, 1, 0x102, 1},
        {713, 0, 1, 0x100, 1},
        {714, 2, 1, 2, 1},             // taken as stored
        {780, 0xFFFFFFFF, 1, 0xFFFFFFFF, 1},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "v" << r.version << " mask " << r.storedMask);
        ProjectProperties values;
        LegacyStreamBuilder old(r.version);
        LocationData location = values.location();
        location.longitude.hemisphere = r.storedLongitudeByte;
        values.setLocation(location);
        writeStoredForm(old, values, r.storedLongitudeByte, r.storedMask);
        const auto loaded = old.loadObjectAs<ProjectProperties>();
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->resourceMask(), r.mask);
        EXPECT_EQ(loaded->location().longitude.hemisphere, r.longitudeByte);
    }
}

TEST(ProjectProperties, LegacyLocationTakesTheLocaleOfThePlatform)
{
    const struct
    {
        const char *locale;
        const char *dateFormat;
        bool twelveHour;
    } rows[] = {
        {"en_GB", "dd/MM/yyyy", false}, // day, slash, month
        {"en_US", "MM/dd/yyyy", true},  // month first, AM/PM clock
        {"de_DE", "MM/dd/yyyy", false}, // day first, but no slash
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.locale);
        const DefaultLocale locale(r.locale);
        LegacyStreamBuilder old(405);
        writeStoredForm(old, filledProperties(), 1, 2);
        const auto loaded = old.loadObjectAs<ProjectProperties>();
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->locale(), (LocaleData{r.twelveHour, QString::fromLatin1(r.dateFormat)}));
    }
}

// The inline background of older default layout properties is parked in the
// load's legacy record under the project properties' key (0, 0), for the load
// migrations; from 303 the list itself is read. A load without a record
// reads the same bytes and parks nothing.
TEST(ProjectProperties, InlineBackgroundOfOlderStreamsIsParkedUnderTheProjectKey)
{
    const LegacyStreamedData::ObjectKey projectKey{ProjectProperties::kArrayId, ProjectProperties::kObjectNumber};
    InlineBackground background;
    background.resource = QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
    background.path = QStringLiteral("plan.png");
    background.fitMode = 2;
    background.resourceKey = 4;
    background.resourceFlag = 1;
    ProjectProperties stored = filledProperties();
    LayoutProperties defaults = stored.defaultLayoutProperties();
    defaults.setBackgroundElements({5, 9});
    stored.setDefaultLayoutProperties(defaults);
    const struct
    {
        quint16 version;
        bool pair;
        bool image;
    } rows[] = {{12, false, false}, {13, true, false},  {61, true, false},
                {62, false, true},  {302, false, true}, {303, false, false}};
    for (const auto &row : rows) {
        for (const bool withRecord : {true, false}) {
            SCOPED_TRACE(testing::Message() << "version " << row.version << (withRecord ? "" : ", no record"));
            const auto legacy = std::make_shared<LegacyStreamedData>();
            LegacyStreamBuilder old(row.version);
            if (withRecord)
                old.setContext(ProjectProperties::kObjectNumber, QVariant::fromValue(legacy));
            writeStoredForm(old, stored, 1, 2, background);
            const auto loaded = old.loadObjectAs<ProjectProperties>();
            ASSERT_NE(loaded, nullptr);
            const std::vector<qint32> listed = row.version >= 303 ? std::vector<qint32>{5, 9} : std::vector<qint32>();
            EXPECT_EQ(loaded->defaultLayoutProperties().backgroundElements(), listed);
            if (!withRecord)
                continue;
            EXPECT_EQ(legacy->legacyLayoutResources.contains(projectKey), row.pair);
            if (row.pair) {
                EXPECT_EQ(legacy->legacyLayoutResources.at(projectKey), std::make_pair(qint32(4), quint8(1)));
            }
            ASSERT_EQ(legacy->legacyBackgrounds.contains(projectKey), row.image);
            if (row.image) {
                const BackgroundElement &parked = legacy->legacyBackgrounds.at(projectKey);
                EXPECT_EQ(parked.resource(), background.resource);
                EXPECT_EQ(parked.path(), background.path);
                EXPECT_EQ(parked.fitMode(), 2);
                EXPECT_DOUBLE_EQ(parked.scale(), BackgroundElement::kImageFileScale);
            }
            EXPECT_EQ(legacy->isEmpty(), !row.pair && !row.image);
        }
    }
}
