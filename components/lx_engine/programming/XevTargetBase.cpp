#include "components/lx_engine/programming/XevTargetBase.h"

void XevTargetBase::convertPixelRotationCentre()
{
    rotationCentre.rx() += 0.5 - double(size.width()) * 0.5;
    rotationCentre.ry() += 0.5 - double(size.height()) * 0.5;
}
