#pragma once

// Writes the tooltip texts of fixtures shown on plans.
//
// Stand-in: it lacks the texts.
//
// Thread: GUI. Owned by the application engine.

#include "applications/lanterix/LanterixGlobal.h"

class TanselAppEngine;

class LANTERIX_EXPORT FixtureToolTipGenerator
{
public:
    explicit FixtureToolTipGenerator(TanselAppEngine *engine);

private:
    TanselAppEngine *m_engine = nullptr;
};
