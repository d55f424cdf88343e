#pragma once

// The design program's application preferences: a fixed table of 62
// entries, each a settings key with a default, read once from the versioned
// settings store and written back on every effective change (see
// Preferences). Besides the table the object keeps, per entry, the pages of
// the preferences dialog it belongs to (so one page can be reset to its
// defaults), a checkable action for nine boolean entries (menus and tool
// buttons show and toggle those), the defaults of a new timeline, and the
// flow of a warning the user may silence for good.
//
// The proxy password (kNetworkProxyHostPassword) never goes to the settings
// file: it is held in the credential store given at construction, and a
// value an older program left in the settings (of any version group) is
// moved into that store and removed from the settings the first time it is
// read.
//
// Thread: GUI only; nothing is locked and valueChanged is delivered
// synchronously. Ownership: the actions are Qt children of the object; the
// credential store is the caller's and must outlive the object.

#include "applications/lanterix/ComputeDeviceInfo.h"
#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/util/Preferences.h"

#include <QtCore/QMetaType>

#include <map>

class CredentialStore;
class QAction;
struct TimelineProperties;

// How new groups are named. Stored as unsigned.
enum class GroupDefaultNaming : quint32 { ByNumber = 0, ByFixtureModel = 1 };
// How fixtures are highlighted. Stored as unsigned.
enum class HighlightMode : quint32 { Static = 0, Flashing = 1 };

Q_DECLARE_METATYPE(GroupDefaultNaming)
Q_DECLARE_METATYPE(HighlightMode)

class LANTERIX_EXPORT TanselPreferences : public Preferences
{
    Q_OBJECT

public:
    // The entries, by index. The value types are those of the defaults.
    enum : quint32 {
        kResetPreferencesOnNextStartup = 0,           // bool, not read by the program
        kInheritPreferencesFromPreviousVersions = 1,  // bool, not read by the program
        kTheme = 2,                                   // text, "light" or "dark"
        kShowNewProjectWizard = 3,                    // bool
        kShowUsbEthServiceError = 4,                  // bool
        kNotifyAboutBetaReleases = 5,                 // bool, action
        kNumBackupsToKeep = 6,                        // int
        kCloudUsername = 7,                           // text
        kSnapToGrid = 8,                              // bool, action
        kSnapToFixtures = 9,                          // bool, action
        kShowRulers = 10,                             // bool, action
        kShowLockedFixtures = 11,                     // bool, action
        kShowXevFixtureCentre = 12,                   // bool, action
        kDuplicateLayoutFixtures = 13,                // bool
        kGroupDefaultNaming = 14,                     // GroupDefaultNaming
        kPatchSheetColumns = 15,                      // int
        kPatchNewSpacing = 16,                        // int
        kIgnoreDeleteUniverseWarning = 17,            // bool
        kIgnoreUnpatchUniverseWarning = 18,           // bool
        kIgnoreUnpatchCollisionsWarning = 19,         // bool
        kIgnoreExistingPatchWarning = 20,             // unsigned: 0 ask, 1 continue, 2 remove the patch
        kPatchIgnoreClearUniverseWarning = 21,        // bool
        kPatchIgnoreMoveUniverseWarning = 22,         // bool
        kKinetDiscoverInterface = 23,                 // int
        kIgnoreMultipleInstanceWarning = 24,          // bool
        kIgnoreNoInstancesOnLayoutWarning = 25,       // bool
        kIgnoreAdditionalXevContentTargetsWarning = 26, // bool
        kSearchSameFolderForMissingMedia = 27,        // unsigned: 0 ask, 1 search, 2 leave missing
        kIntensityUnit = 28,                          // int: 0 8-bit value, 1 percent
        kTimelineBackgroundColour = 29,               // unsigned 0xAARRGGBB
        kTimelineFlagPolesVisible = 30,               // bool
        kTimelineLength = 31,                         // int, milliseconds
        kTimelineLassoMode = 32,                      // int: 1 overlap, 0 encompass
        kTimelineElementLength = 33,                  // int, not read by the program
        kTimelineElementFade = 34,                    // int, milliseconds
        kTimelineElementRelease = 35,                 // int, milliseconds
        kTimelineElementPath = 36,                    // int, not read by the program
        kInterfaceNudgeSize = 37,                     // int
        kInterfaceJumpSize = 38,                      // int
        kAdvancedDateTimeEditView = 39,               // bool
        kOpenClDisabled = 40,                         // bool
        kSimulateTestPattern = 41,                    // int: 0 bars, 1 vertical, 2 horizontal, 3 grid
        kSimulateTestPatternFrameSize = 42,           // QSize
        kSimulateTestPatternRepeat = 43,              // double
        kSimulateTestPatternGridExponent = 44,        // int
        kSimulateComputeDevice = 45,                  // ComputeDeviceInfo
        kMuteAudio = 46,                              // bool, action
        kCloseUploadAfterUploadAll = 47,              // bool, action
        kTransferToControllerAfterCloudUpload = 48,   // bool
        kUseNetworkProxy = 49,                        // bool, action
        kNetworkProxyHostName = 50,                   // text
        kNetworkProxyPort = 51,                       // int
        kNetworkProxyUsername = 52,                   // text
        kNetworkProxyHostPassword = 53,               // text, held in the credential store
        kImportDelimiterComma = 54,                   // bool
        kImportDelimiterTab = 55,                     // bool
        kImportDelimiterSpace = 56,                   // bool
        kImportDelimiterOther = 57,                   // text
        kScriptEditorFontSize = 58,                   // int
        kColourPickerColourModel = 59,                // int
        kColourPickerView = 60,                       // int
        kHighlightMode = 61,                          // HighlightMode
    };
    static constexpr quint32 kPreferenceCount = 62;

    // Pages of the preferences dialog, one bit each. An entry on no page has
    // page bits 0.
    enum : quint32 {
        kSystemPage = 1,
        kGeneralPage = 2,
        kLayoutPage = 4,
        kPatchPage = 8,
        kMappingPage = 16,
        kTimelinePage = 32,
        kNetworkPage = 64,
        kSimulatePage = 128,
    };
    // The mask of "Restore all defaults": every page and the entries on none.
    static constexpr quint32 kAllPages = 0xFFFF;

    // Registers and loads the whole table from the settings of `version`,
    // with the proxy password in `credentials`, and makes the actions.
    TanselPreferences(SoftwareVersion version, CredentialStore &credentials, QObject *parent = nullptr);
    ~TanselPreferences() override;

    // The process-wide object, for this build's version and the platform's
    // credential store; made on the first call and never replaced.
    static TanselPreferences &instance();

    // The page bits of `index`; 0 for an entry on no page or no entry.
    [[nodiscard]] quint32 pageBits(quint32 index) const;

    // The checkable action of a boolean entry (its data the index); null for
    // an index without one. Toggling it sets the preference; a change of the
    // preference made elsewhere checks or unchecks it.
    [[nodiscard]] QAction *featureAction(quint32 index) const;

    // Resets, in index order, every entry whose page bits share a bit with
    // `pageMask`, and with exactly kAllPages also every entry on no page.
    // Only entries whose value differs from the default are written and
    // announced.
    void restoreDefaults(quint32 pageMask);

    // Fills the background colour, flag-pole setting and length of a new
    // timeline from the timeline entries; the other fields stay.
    void defaultTimelineProperties(TimelineProperties &properties) const;

    // True at once when the boolean entry `index` is set (the user silenced
    // the warning). Otherwise asks over the application's active window with
    // `title`, `text`, a `continueText` button and Cancel: true for the
    // continue button (and a ticked "don't show again" sets the entry),
    // false for Cancel or closing the box (the entry stays as it was).
    bool showIgnorableWarning(quint32 index, const QString &title, const QString &text,
                              const QString &continueText);

    // Index 53 goes to and comes from the credential store; every other
    // index to the settings store.
    void writeStoredValue(quint32 id, const QVariant &value) override;
    QVariant readStoredValue(quint32 id, const QVariant &defaultValue) override;

private Q_SLOTS:
    void onActionToggled(bool checked);
    void onValueChanged(uint index, const QVariant &value);

private:
    void createAction(quint32 index, const char *text);
    QVariant readPassword(const QVariant &defaultValue);

    CredentialStore &m_credentials;
    std::map<quint32, quint32> m_pages;
    std::map<quint32, QAction *> m_actions;  // children of this object
};
