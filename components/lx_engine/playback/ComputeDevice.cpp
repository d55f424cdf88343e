#include "components/lx_engine/playback/ComputeDevice.h"

#include <utility>

ComputeDevice::ComputeDevice(Description description)
    : m_description(std::move(description))
{
}

ComputeDevice::~ComputeDevice() = default;
