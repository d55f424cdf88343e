#include "components/lx_engine/programming/DaliTestSettings.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{DaliTestSettings::kRecordTag, "DaliTestSettings"};
} // namespace

DaliTestSchedule DaliTestSettings::schedule(int index) const
{
    switch (index) {
    case kFunctionTest:
        return functionTestSchedule;
    case kDurationTest:
        return durationTestSchedule;
    default:
        return {};
    }
}

bool DaliTestSettings::setSchedule(int index, const DaliTestSchedule &schedule)
{
    switch (index) {
    case kFunctionTest:
        functionTestSchedule = schedule;
        return true;
    case kDurationTest:
        durationTestSchedule = schedule;
        return true;
    default:
        return false;
    }
}

void DaliTestSettings::save(OutStream &stream) const
{
    stream << testsEnabled << testAlternateBallasts;
    Archive::writeValue(stream, functionTestSchedule);
    Archive::writeValue(stream, durationTestSchedule);
}

void DaliTestSettings::load(InStream &stream)
{
    stream >> testsEnabled >> testAlternateBallasts;
    Archive::readValue(stream, functionTestSchedule);
    Archive::readValue(stream, durationTestSchedule);
}
