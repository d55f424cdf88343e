#include "applications/lanterix/project/LanterixProjectInitialiser.h"

#include "applications/lanterix/widgets/LocationLibrary.h"
#include "components/lx_engine/output/Controller.h"

LanterixProjectInitialiser::LanterixProjectInitialiser() = default;
LanterixProjectInitialiser::~LanterixProjectInitialiser() = default;

quint32 LanterixProjectInitialiser::defaultCapacity(quint8 deviceType)
{
    return Controller::defaultCapacity(deviceType);
}

void LanterixProjectInitialiser::addController(quint8 deviceType)
{
    ControllerDescription controller;
    controller.deviceType = deviceType;
    controller.capacity = defaultCapacity(deviceType);
    controllers.push_back(std::move(controller));
}

std::unique_ptr<LanterixProjectInitialiser> makeNewProjectInitialiser(bool altHeld, bool wizardPreference,
                                                                      const NewProjectWizardRunner &runWizard)
{
    auto initialiser = std::make_unique<LanterixProjectInitialiser>();
    const QString region = QStringLiteral("EU");
    if (const auto rules = LocationLibrary::daylightSavingRules(region);
        rules && rules->start.month != 0 && rules->end.month != 0) {
        initialiser->daylightSavingRuleName = region;
        initialiser->daylightSavingStart = rules->start;
        initialiser->daylightSavingEnd = rules->end;
        initialiser->hasDaylightSavingRule = true;
    }

    if ((altHeld || wizardPreference) && runWizard) {
        if (!runWizard(*initialiser))
            return nullptr;
        return initialiser;
    }
    initialiser->addController(1);
    return initialiser;
}
