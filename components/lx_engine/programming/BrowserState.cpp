#include "components/lx_engine/programming/BrowserState.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{BrowserState::kTypeCode, "BrowserState", &Archive::factoryOf<BrowserState>};
} // namespace

void BrowserState::load(InStream &stream)
{
    Archive::readValue(stream, m_expandedPaths);
    if (stream.version() >= kRowScaleVersion) {
        stream >> m_rowHeightScale;
        if (stream.version() >= kAudioScaleVersion)
            stream >> m_audioRowHeightScale;
        else
            m_audioRowHeightScale = m_rowHeightScale;
    }
    if (stream.version() >= kPinAudioRowsVersion)
        stream >> m_pinAudioRows;
}

void BrowserState::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_expandedPaths);
    stream << m_rowHeightScale << m_audioRowHeightScale << m_pinAudioRows;
}

int BrowserState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> BrowserState::clone() const
{
    auto copy = std::make_unique<BrowserState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
