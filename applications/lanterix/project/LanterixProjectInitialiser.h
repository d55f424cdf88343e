#pragma once

// The description of a new design project that the new-project hook hands
// to the new-project initialisation: the shared settings of
// TanselProjectInitialiser, the daylight-saving rule offered for the site
// ("EU" when the location tables know it), the controllers to create and
// the GUI features chosen for it.
// The new-project wizard fills the rest; without it the project gets one
// controller of type 1.
//
// Thread: GUI. Owned by the framework until the new project has used it.

#include "applications/lanterix/LanterixGlobal.h"
#include "components/lx_engine/programming/TanselProjectInitialiser.h"
#include "zephon_core/util/DstRule.h"

#include <QtCore/QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class LANTERIX_EXPORT LanterixProjectInitialiser : public TanselProjectInitialiser
{
public:
    // One controller the new project gets.
    struct ControllerDescription
    {
        QString name;
        quint32 count = 1;
        quint8 deviceType = 0;
        QString secondText;
        // Universes, the type's default capacity.
        quint32 capacity = 0;
        std::vector<ControllerDescription> subEntries;
    };

    LanterixProjectInitialiser();
    ~LanterixProjectInitialiser() override;
    LanterixProjectInitialiser(const LanterixProjectInitialiser &) = default;
    LanterixProjectInitialiser &operator=(const LanterixProjectInitialiser &) = default;

    // Appends a controller of `deviceType` with an empty name, a count of 1
    // and the type's default capacity.
    void addController(quint8 deviceType);

    // The default universe capacity of a controller type
    // (Controller::defaultCapacity): 1024 for 1, 10240 for 2, 512 for 3,
    // 256000 for 4 and 5, 0 for any other type.
    [[nodiscard]] static quint32 defaultCapacity(quint8 deviceType);

    QString daylightSavingRuleName;
    DstRule daylightSavingStart;
    DstRule daylightSavingEnd;
    bool hasDaylightSavingRule = false;
    std::vector<ControllerDescription> controllers;
    // The GUI feature states chosen for the new project (feature number to
    // state); unset when no choice was made.
    std::optional<std::map<qint32, qint32>> chosenFeatures;
};

// Runs the new-project wizard modally on `initialiser`; true when the user
// accepted (the wizard has written its choices), false when rejected.
using NewProjectWizardRunner = std::function<bool(LanterixProjectInitialiser &initialiser)>;

// The new-project hook: an initialiser with the "EU" daylight-saving rule
// when both its transitions are set; then, when `altHeld` or
// `wizardPreference`, the wizard decides (null when rejected); otherwise,
// and when no wizard can be shown (`runWizard` empty), one controller of
// type 1 is added.
[[nodiscard]] LANTERIX_EXPORT std::unique_ptr<LanterixProjectInitialiser>
makeNewProjectInitialiser(bool altHeld, bool wizardPreference, const NewProjectWizardRunner &runWizard);
