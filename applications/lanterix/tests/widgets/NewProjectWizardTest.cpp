// The new-project wizard's stand-in: the choices it writes into the project's
// description, and that a rejected wizard writes nothing.

#include "applications/lanterix/project/LanterixProjectInitialiser.h"
#include "applications/lanterix/widgets/NewProjectWizard.h"

#include <gtest/gtest.h>

#include <QtCore/QScopeGuard>

namespace {

std::vector<int> typesOf(const LanterixProjectInitialiser &initialiser)
{
    std::vector<int> types;
    for (const auto &controller : initialiser.controllers)
        types.push_back(controller.deviceType);
    return types;
}

TEST(NewProjectWizard, WritesOneControllerPerChoiceOnlyWhenAccepted)
{
    const struct
    {
        const char *name;
        bool accept;
        int type;
        int count;
        std::vector<int> expected;
    } cases[] = {
        {"defaults", true, 0, 0, {1}},
        {"three of type 4", true, 4, 3, {4, 4, 4}},
        {"values outside are clamped", true, 99, -5, {5}},
        {"rejected", false, 2, 2, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto previous = NewProjectWizard::setAnswerHook([&c](NewProjectWizard &wizard) {
            if (c.type != 0)
                wizard.setChoice(c.type, c.count);
            return c.accept;
        });
        const auto restore = qScopeGuard([&] { NewProjectWizard::setAnswerHook(previous); });
        LanterixProjectInitialiser initialiser;
        NewProjectWizard wizard(nullptr, nullptr);
        EXPECT_EQ(wizard.run(initialiser), c.accept);
        EXPECT_EQ(typesOf(initialiser), c.expected);
    }
}

TEST(NewProjectWizard, HoldingAltShowsItEvenWithThePreferenceOff)
{
    int shown = 0;
    const auto previous = NewProjectWizard::setAnswerHook([&shown](NewProjectWizard &wizard) {
        ++shown;
        wizard.setChoice(2, 2);
        return true;
    });
    const auto restore = qScopeGuard([&] { NewProjectWizard::setAnswerHook(previous); });
    const NewProjectWizardRunner runner = [](LanterixProjectInitialiser &initialiser) {
        NewProjectWizard wizard(nullptr, nullptr);
        return wizard.run(initialiser);
    };

    const auto withAlt = makeNewProjectInitialiser(true, false, runner);
    ASSERT_NE(withAlt, nullptr);
    EXPECT_EQ(typesOf(*withAlt), (std::vector<int>{2, 2}));
    const auto plain = makeNewProjectInitialiser(false, false, runner);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(typesOf(*plain), std::vector<int>{1}) << "no wizard: one default controller";
    EXPECT_EQ(shown, 1);
}

} // namespace
