#include "components/lx_engine/playback/OutputLiveMask.h"

OutputLiveMask *OutputLiveMask::instance()
{
    // Never destroyed: output drivers may read it while the process ends.
    static OutputLiveMask *const mask = new OutputLiveMask;
    return mask;
}

void OutputLiveMask::rebuild()
{
    m_built = true;
}

void OutputLiveMask::clear()
{
    m_built = false;
}
