#include "components/lx_engine/programming/TanselProjectInitialiser.h"

TanselProjectInitialiser::TanselProjectInitialiser()
{
    uuid = QUuid::createUuid();
}

TanselProjectInitialiser::~TanselProjectInitialiser() = default;
