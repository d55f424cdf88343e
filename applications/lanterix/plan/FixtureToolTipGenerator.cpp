#include "applications/lanterix/plan/FixtureToolTipGenerator.h"

FixtureToolTipGenerator::FixtureToolTipGenerator(TanselAppEngine *engine)
    : m_engine(engine)
{
}
