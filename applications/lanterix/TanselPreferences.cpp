#include "applications/lanterix/TanselPreferences.h"

#include "components/lx_engine/programming/TimelineProperties.h"
#include "os/CredentialStore.h"
#include "os/Log.h"
#include "zephon_core/app/IgnorableMessageBox.h"
#include "zephon_core/util/VersionedSettings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSize>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>

namespace {

constexpr int kLogCategory = 0;
constexpr int kLogWarning = 2;

const char *const kPasswordKey = "Preference/Network/NetworkProxyHostPassword";

struct Entry
{
    quint32 index;
    const char *key;
    QVariant defaultValue;
    quint32 pages;
};

// The table in index order. Indexes 14 and 61 hold enumerations that are
// stored as unsigned; every other entry is stored in its default's type.
std::vector<Entry> preferenceTable()
{
    using P = TanselPreferences;
    const QVariant emptyText = QVariant(QString());
    return {
        {P::kResetPreferencesOnNextStartup, "Preference/ResetPreferencesOnNextStartup", false, 0},
        {P::kInheritPreferencesFromPreviousVersions, "Preference/InheritPreferencesFromPreviousVersions", true, 0},
        {P::kTheme, "Preference/System/Theme", QStringLiteral("light"), P::kSystemPage},
        {P::kShowNewProjectWizard, "Preference/System/ShowNewProjectWizard", true, P::kSystemPage},
        {P::kShowUsbEthServiceError, "Preference/System/ShowUsbEthServiceError", true, P::kSystemPage},
        {P::kNotifyAboutBetaReleases, "Preference/System/NotifyAboutBetaReleases", false, P::kSystemPage},
        {P::kNumBackupsToKeep, "Preference/System/NumBackupsToKeep", qint32(1), P::kSystemPage},
        {P::kCloudUsername, "Preference/Network/CloudUsername", emptyText, 0},
        {P::kSnapToGrid, "Preference/Plan/SnapToGrid", true, P::kLayoutPage},
        {P::kSnapToFixtures, "Preference/Plan/SnapToFixtures", false, P::kLayoutPage},
        {P::kShowRulers, "Preference/Plan/ShowRulers", false, P::kLayoutPage},
        {P::kShowLockedFixtures, "Preference/Plan/ShowLockedFixtures", false, P::kLayoutPage},
        {P::kShowXevFixtureCentre, "Preference/Plan/ShowXevFixtureCentre", false, P::kLayoutPage},
        {P::kDuplicateLayoutFixtures, "Preference/Layout/DuplicateFixtures", true, 0},
        {P::kGroupDefaultNaming, "Preference/Group/DefaultNaming",
         QVariant::fromValue(GroupDefaultNaming::ByFixtureModel), P::kGeneralPage},
        {P::kPatchSheetColumns, "Preference/Patch/SheetColumns", qint32(32), P::kPatchPage},
        {P::kPatchNewSpacing, "Preference/Patch/NewSpacing", qint32(0), 0},
        {P::kIgnoreDeleteUniverseWarning, "Preference/Patch/IgnoreDeleteUniverseWarning", false, P::kPatchPage},
        {P::kIgnoreUnpatchUniverseWarning, "Preference/Patch/IgnoreUnpatchUniverseWarning", false, P::kPatchPage},
        {P::kIgnoreUnpatchCollisionsWarning, "Preference/Patch/IgnoreUnpatchCollisionsWarning", false, P::kPatchPage},
        {P::kIgnoreExistingPatchWarning, "Preference/Patch/IgnoreExistingPatchWarning", quint32(0), P::kPatchPage},
        {P::kPatchIgnoreClearUniverseWarning, "Preference/Patch/PatchIgnoreClearUniverseWarning", false,
         P::kPatchPage},
        {P::kPatchIgnoreMoveUniverseWarning, "Preference/Patch/PatchIgnoreMoveUniverseWarning", false, P::kPatchPage},
        {P::kKinetDiscoverInterface, "Preference/Patch/KinetDiscoverInterface", qint32(0), 0},
        {P::kIgnoreMultipleInstanceWarning, "Preference/Media/IgnoreMultipleInstanceWarning", false, P::kMappingPage},
        {P::kIgnoreNoInstancesOnLayoutWarning, "Preference/Media/IgnoreNoInstancesOnLayoutWarning", false,
         P::kMappingPage},
        {P::kIgnoreAdditionalXevContentTargetsWarning, "Preference/Media/IgnoreAdditionalXevContentTargetsWarning",
         false, P::kMappingPage},
        {P::kSearchSameFolderForMissingMedia, "Preference/Media/SearchSameFolderForMissingMedia", quint32(0),
         P::kMappingPage},
        {P::kIntensityUnit, "Preference/Program/IntensityUnit", qint32(0), P::kGeneralPage},
        {P::kTimelineBackgroundColour, "Preference/Timeline/BackgroundColour", quint32(0xFFFFFFFFu), P::kTimelinePage},
        {P::kTimelineFlagPolesVisible, "Preference/Timeline/FlagPolesVisible", false, P::kTimelinePage},
        {P::kTimelineLength, "Preference/Timeline/Length", qint32(300000), P::kTimelinePage},
        {P::kTimelineLassoMode, "Preference/Timeline/LassoMode", qint32(1), P::kTimelinePage},
        {P::kTimelineElementLength, "Preference/Timeline/ElementLength", qint32(10000), 0},
        {P::kTimelineElementFade, "Preference/Timeline/ElementFade", qint32(2000), P::kTimelinePage},
        {P::kTimelineElementRelease, "Preference/Timeline/ElementRelease", qint32(2000), P::kTimelinePage},
        {P::kTimelineElementPath, "Preference/Timeline/ElementPath", qint32(0), 0},
        {P::kInterfaceNudgeSize, "Preference/Interface/NudgeSize", qint32(1), 0},
        {P::kInterfaceJumpSize, "Preference/Interface/JumpSize", qint32(10), 0},
        {P::kAdvancedDateTimeEditView, "Preference/Trigger/AdvancedDateTimeEditView", false, 0},
        {P::kOpenClDisabled, "Preference/Simulate/OpenClDisabled", false, P::kSimulatePage},
        {P::kSimulateTestPattern, "Preference/Simulate/SimulateTestPattern", qint32(0), P::kSimulatePage},
        {P::kSimulateTestPatternFrameSize, "Preference/Simulate/SimulateTestPatternFrameSize", QSize(640, 360),
         P::kSimulatePage},
        {P::kSimulateTestPatternRepeat, "Preference/Simulate/SimulateTestPatternRepeat", 1.0, P::kSimulatePage},
        {P::kSimulateTestPatternGridExponent, "Preference/Simulate/SimulateTestPatternGridExponent", qint32(3),
         P::kSimulatePage},
        {P::kSimulateComputeDevice, "Preference/Simulate/SimulateComputeDevice",
         QVariant::fromValue(ComputeDeviceInfo()), P::kSimulatePage},
        {P::kMuteAudio, "Preference/Simulate/MuteAudio", false, P::kSimulatePage},
        {P::kCloseUploadAfterUploadAll, "Preference/Network/CloseUploadAfterUploadAll", false, P::kNetworkPage},
        {P::kTransferToControllerAfterCloudUpload, "Preference/Network/TransferToControllerAfterCloudUpload", true,
         P::kNetworkPage},
        {P::kUseNetworkProxy, "Preference/Network/UseNetworkProxy", false, P::kNetworkPage},
        {P::kNetworkProxyHostName, "Preference/Network/NetworkProxyHostName", emptyText, P::kNetworkPage},
        {P::kNetworkProxyPort, "Preference/Network/NetworkProxyPort", qint32(0), P::kNetworkPage},
        {P::kNetworkProxyUsername, "Preference/Network/NetworkProxyUsername", emptyText, P::kNetworkPage},
        {P::kNetworkProxyHostPassword, kPasswordKey, emptyText, P::kNetworkPage},
        {P::kImportDelimiterComma, "Preference/Import/DelimiterComma", true, 0},
        {P::kImportDelimiterTab, "Preference/Import/DelimiterTab", false, 0},
        {P::kImportDelimiterSpace, "Preference/Import/DelimiterSpace", false, 0},
        {P::kImportDelimiterOther, "Preference/Import/DelimiterOther", emptyText, 0},
        {P::kScriptEditorFontSize, "Preference/ScriptEditor/FontSize", qint32(10), 0},
        {P::kColourPickerColourModel, "Preference/Program/ColourPickerColourModel", qint32(1), P::kGeneralPage},
        {P::kColourPickerView, "Preference/Program/ColourPickerView", qint32(0), P::kGeneralPage},
        {P::kHighlightMode, "Preferences/General/HighlightMode", QVariant::fromValue(HighlightMode::Static),
         P::kGeneralPage},
    };
}

} // namespace

TanselPreferences::TanselPreferences(SoftwareVersion version, CredentialStore &credentials, QObject *parent)
    : Preferences(version, parent), m_credentials(credentials)
{
    for (const Entry &entry : preferenceTable()) {
        const bool storedUnsigned = entry.index == kGroupDefaultNaming || entry.index == kHighlightMode;
        const int storedType = storedUnsigned ? QMetaType::UInt : entry.defaultValue.typeId();
        addPreference(entry.index, QString::fromLatin1(entry.key), entry.defaultValue, storedType);
        if (entry.pages != 0)
            m_pages.emplace(entry.index, entry.pages);
    }

    // The texts are translated in the "Preferences" context, with the
    // other texts of the preferences dialog.
    createAction(kNotifyAboutBetaReleases, QT_TRANSLATE_NOOP("Preferences", "Notify about beta releases"));
    createAction(kSnapToGrid, QT_TRANSLATE_NOOP("Preferences", "Snap to grid"));
    createAction(kSnapToFixtures, QT_TRANSLATE_NOOP("Preferences", "Snap to fixtures"));
    createAction(kShowRulers, QT_TRANSLATE_NOOP("Preferences", "Show rulers"));
    createAction(kShowLockedFixtures, QT_TRANSLATE_NOOP("Preferences", "Indicate locked fixtures"));
    createAction(kShowXevFixtureCentre, QT_TRANSLATE_NOOP("Preferences", "Show fixture centres"));
    createAction(kMuteAudio, QT_TRANSLATE_NOOP("Preferences", "Mute"));
    createAction(kCloseUploadAfterUploadAll,
                 QT_TRANSLATE_NOOP("Preferences", "Close Upload Project after Upload All"));
    createAction(kUseNetworkProxy, QT_TRANSLATE_NOOP("Preferences", "Use Network Proxy"));

    connect(this, &Preferences::valueChanged, this, &TanselPreferences::onValueChanged);
}

TanselPreferences::~TanselPreferences() = default;

TanselPreferences &TanselPreferences::instance()
{
    // Never destroyed: services and widgets of every lifetime hold on to it
    // and to its actions.
    static TanselPreferences *const preferences =
        new TanselPreferences(VersionedSettings::kApplicationVersion, platformCredentialStore(), nullptr);
    return *preferences;
}

quint32 TanselPreferences::pageBits(quint32 index) const
{
    const auto it = m_pages.find(index);
    return it == m_pages.end() ? 0 : it->second;
}

QAction *TanselPreferences::featureAction(quint32 index) const
{
    const auto it = m_actions.find(index);
    return it == m_actions.end() ? nullptr : it->second;
}

void TanselPreferences::restoreDefaults(quint32 pageMask)
{
    for (quint32 index = 0; index < kPreferenceCount; ++index) {
        const quint32 pages = pageBits(index);
        if ((pages & pageMask) != 0 || (pages == 0 && pageMask == kAllPages))
            resetToDefault(index);
    }
}

void TanselPreferences::defaultTimelineProperties(TimelineProperties &properties) const
{
    properties.backgroundColour = value(kTimelineBackgroundColour).toUInt();
    properties.flagPolesVisible = value(kTimelineFlagPolesVisible).toBool();
    properties.length = qint32(value(kTimelineLength).toUInt());
}

bool TanselPreferences::showIgnorableWarning(quint32 index, const QString &title, const QString &text,
                                             const QString &continueText)
{
    return IgnorableMessageBox::showIgnorableWarning(*this, index, title, text, continueText,
                                                     QApplication::activeWindow());
}

void TanselPreferences::writeStoredValue(quint32 id, const QVariant &value)
{
    if (id != kNetworkProxyHostPassword) {
        Preferences::writeStoredValue(id, value);
        return;
    }
    const QString key = QString::fromLatin1(kPasswordKey);
    const QString password = value.toString();
    // No password is no entry, so a cleared password leaves nothing behind.
    const bool held = password.isEmpty() ? m_credentials.remove(key) : m_credentials.write(key, password);
    if (!held)
        logPrintf(kLogCategory, kLogWarning, "The credential store refused the network proxy password");
}

QVariant TanselPreferences::readStoredValue(quint32 id, const QVariant &defaultValue)
{
    if (id != kNetworkProxyHostPassword)
        return Preferences::readStoredValue(id, defaultValue);
    return readPassword(defaultValue);
}

QVariant TanselPreferences::readPassword(const QVariant &defaultValue)
{
    const QString key = QString::fromLatin1(kPasswordKey);
    // Older programs kept the password in the settings file, in any version
    // group: move it into the credential store and delete every copy.
    const QVariant leftOver = settings().value(key, QVariant(), true);
    if (leftOver.isValid()) {
        settings().remove(key, true);
        settings().sync();
        const QString password = leftOver.toString();
        if (!password.isEmpty() && !m_credentials.write(key, password))
            logPrintf(kLogCategory, kLogWarning, "The credential store refused the network proxy password");
        return password;
    }
    const std::optional<QString> held = m_credentials.read(key);
    return held ? QVariant(*held) : defaultValue;
}

void TanselPreferences::createAction(quint32 index, const char *text)
{
    auto *action = new QAction(QCoreApplication::translate("Preferences", text), this);
    action->setCheckable(true);
    action->setData(QVariant(uint(index)));
    action->setChecked(value(index).toBool());
    connect(action, &QAction::toggled, this, &TanselPreferences::onActionToggled);
    m_actions[index] = action;
}

void TanselPreferences::onActionToggled(bool checked)
{
    const auto *action = qobject_cast<QAction *>(sender());
    if (action == nullptr || !action->data().isValid())
        return;
    setValue(action->data().toUInt(), checked);
}

void TanselPreferences::onValueChanged(uint index, const QVariant &value)
{
    // Menus and tool buttons follow a change made anywhere else (the
    // preferences dialog, restoreDefaults). A state already shown emits
    // nothing, so this never loops back into setValue.
    if (QAction *action = featureAction(index))
        action->setChecked(value.toBool());
}
