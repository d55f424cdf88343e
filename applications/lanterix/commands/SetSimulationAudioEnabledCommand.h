#pragma once

// The undo command that switches the project's simulation audio (the flag of
// ProjectProperties) and with it one reference to GUI feature 32 ("Timeline
// audio"). Apply and revert are the same swap: the held value goes into the
// flag and the flag's previous value is kept for the next run.
//
// Thread: GUI; runs inside the undo controller's edit transactions.

#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/app/ArchiveCommand.h"

class LANTERIX_EXPORT SetSimulationAudioEnabledCommand : public ArchiveCommand
{
public:
    explicit SetSimulationAudioEnabledCommand(bool enabled);

    // True only when the committed flag differs from the value to apply.
    bool prepare() override;
    bool value() const { return m_value; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void swap();

    bool m_value;
};
