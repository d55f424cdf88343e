#pragma once

// The dialog in which the user sets up a new project before it is created:
// which controllers it starts with.
//
// Stand-in: one page that chooses a controller type (1 to 5) and how many
// controllers of it the project gets; the project-setup subsystem completes
// it with the wizard's other pages (features, location, layouts).
//
// Thread: GUI. Ownership: an ordinary dialog, made on the stack for one run;
// the engine is borrowed.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtWidgets/QDialog>

#include <functional>

class LanterixProjectInitialiser;
class QComboBox;
class QSpinBox;
class TanselAppEngine;

class LANTERIX_EXPORT NewProjectWizard : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMaxControllers = 64;

    // Answers in place of the user (tests, benchmarks): given the wizard,
    // may set its choices, and returns whether it is accepted.
    using AnswerHook = std::function<bool(NewProjectWizard &wizard)>;

    // `engine` may be null.
    NewProjectWizard(TanselAppEngine *engine, QWidget *parent);
    ~NewProjectWizard() override;

    // Shows the wizard modally, or asks the installed hook. Accepted: writes
    // the choices into `initialiser` (one addController per chosen
    // controller) and returns true. Rejected: false, `initialiser` unchanged.
    bool run(LanterixProjectInitialiser &initialiser);

    // Installs `hook` (empty: the user answers); returns the previous one.
    static AnswerHook setAnswerHook(AnswerHook hook);

    // The chosen controller type (1 to 5, default 1) and count (1 to
    // kMaxControllers, default 1); values outside are clamped.
    void setChoice(int deviceType, int count);
    [[nodiscard]] int deviceType() const;
    [[nodiscard]] int controllerCount() const;

private:
    TanselAppEngine *m_engine;
    QComboBox *m_type;
    QSpinBox *m_count;
};
