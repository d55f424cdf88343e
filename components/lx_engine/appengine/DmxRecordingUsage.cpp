#include "components/lx_engine/appengine/DmxRecordingUsage.h"

#include <tuple>

DmxRecordingUsage::~DmxRecordingUsage() = default;

std::unique_ptr<Archive::ObjectBase> DmxRecordingUsage::clone() const
{
    auto copy = std::make_unique<DmxRecordingUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const DmxRecordingUsage &a, const DmxRecordingUsage &b)
{
    return a.recordingsByUuid == b.recordingsByUuid;
}
