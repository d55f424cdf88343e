#include "components/lx_engine/interface/PageSet.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QObject>

namespace {
const Archive::TypeRegistration s_registration{PageSet::kRecordTag, "PageSet"};
} // namespace

PageSet::PageSet() : pageOrder{Item{203, 0}}
{
    welcomeZones.firstZone.zoneKind = 2;
    welcomeZones.firstZone.value = QObject::tr("Welcome");
}

void PageSet::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void PageSet::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
