#include "components/lx_engine/programming/TriggerViewState.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{TriggerViewState::kTypeCode, "TriggerViewState",
                                               &Archive::factoryOf<TriggerViewState>};
} // namespace

void TriggerViewState::setColumnWidth(qsizetype column, qint32 width)
{
    if (column < 0 || column >= qsizetype(m_columnWidths.size()))
        return;
    m_columnWidths[size_t(column)] = width;
}

SourceCodeEditorData TriggerViewState::scriptEditorPosition(quint32 script) const
{
    const auto found = m_scriptEditorPositions.find(script);
    return found == m_scriptEditorPositions.end() ? SourceCodeEditorData() : found->second;
}

void TriggerViewState::setScriptEditorPosition(quint32 script, const SourceCodeEditorData &data)
{
    m_scriptEditorPositions[script] = data;
}

void TriggerViewState::load(InStream &stream)
{
    loadTabBar(stream);
    Archive::readValue(stream, m_columnWidths);
    if (stream.version() >= kEditorPositionsVersion)
        Archive::readValue(stream, m_scriptEditorPositions);
}

void TriggerViewState::save(OutStream &stream) const
{
    saveTabBar(stream);
    Archive::writeValue(stream, m_columnWidths);
    Archive::writeValue(stream, m_scriptEditorPositions);
}

int TriggerViewState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> TriggerViewState::clone() const
{
    auto copy = std::make_unique<TriggerViewState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
