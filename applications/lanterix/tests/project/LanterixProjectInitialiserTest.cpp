// The new-project hook: Alt or the preference open the wizard, whose
// rejection creates nothing; otherwise one default controller; the "EU"
// daylight-saving rule is offered either way.

#include "applications/lanterix/project/LanterixProjectInitialiser.h"

#include <gtest/gtest.h>

TEST(NewProjectInitialiser, WizardOrOneDefaultController)
{
    enum class Wizard { Accepts, Rejects, Missing };
    struct Case
    {
        const char *name;
        bool alt;
        bool preference;
        Wizard wizard;
        bool shown;
        bool created;
    };
    const Case cases[] = {
        {"preference off, no Alt", false, false, Wizard::Accepts, false, true},
        {"Alt overrides the preference", true, false, Wizard::Accepts, true, true},
        {"preference on", false, true, Wizard::Accepts, true, true},
        {"wizard rejected", false, true, Wizard::Rejects, true, false},
        {"no wizard available", true, true, Wizard::Missing, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool shown = false;
        NewProjectWizardRunner runner;
        if (c.wizard != Wizard::Missing) {
            runner = [&](LanterixProjectInitialiser &initialiser) {
                shown = true;
                initialiser.addController(3);
                initialiser.addController(3);
                return c.wizard == Wizard::Accepts;
            };
        }
        const auto initialiser = makeNewProjectInitialiser(c.alt, c.preference, runner);
        EXPECT_EQ(shown, c.shown);
        ASSERT_EQ(initialiser != nullptr, c.created);
        if (!initialiser)
            continue;
        EXPECT_FALSE(initialiser->uuid.isNull());
        EXPECT_EQ(initialiser->daylightSavingRuleName, QStringLiteral("EU"));
        EXPECT_TRUE(initialiser->hasDaylightSavingRule);
        EXPECT_NE(initialiser->daylightSavingStart, initialiser->daylightSavingEnd);
        if (c.shown) {
            EXPECT_EQ(initialiser->controllers.size(), 2u) << "the wizard's choices only";
        } else {
            ASSERT_EQ(initialiser->controllers.size(), 1u);
            const auto &controller = initialiser->controllers.front();
            EXPECT_EQ(controller.deviceType, 1);
            EXPECT_EQ(controller.count, 1u);
            EXPECT_EQ(controller.capacity, 1024u);
            EXPECT_TRUE(controller.name.isEmpty());
            EXPECT_TRUE(controller.subEntries.empty());
        }
    }
}

TEST(NewProjectInitialiser, DefaultCapacityPerControllerType)
{
    const std::pair<quint8, quint32> cases[] = {{1, 1024}, {2, 10240}, {3, 512}, {4, 256000},
                                                {5, 256000}, {0, 0},     {6, 0},   {255, 0}};
    for (const auto &[type, capacity] : cases) {
        SCOPED_TRACE(int(type));
        EXPECT_EQ(LanterixProjectInitialiser::defaultCapacity(type), capacity);
    }
}
