#include "zephon_core/archive/Transponder.h"

Transponder::Signal::~Signal() = default;

Transponder::~Transponder() = default;

void Transponder::notify(const Signal &)
{
}
