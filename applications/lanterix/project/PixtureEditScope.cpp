#include "applications/lanterix/project/PixtureEditScope.h"

#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/programming/FixtureSlotMap.h"
#include "components/lx_engine/programming/Pixture.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// Slot sets of Filled grow in steps of this many slots.
constexpr std::size_t kGrowthStep = 1024;

constexpr std::array<PixtureChangeLog::Kind, 5> kSlotKinds{
    PixtureChangeLog::Geometry, PixtureChangeLog::Filled, PixtureChangeLog::Emptied, PixtureChangeLog::Number,
    PixtureChangeLog::FixtureModel};

std::size_t roundUp(std::size_t value)
{
    return (value + kGrowthStep - 1) / kGrowthStep * kGrowthStep;
}

qint64 elementsOf(qint16 model, Archive::DatabaseId databaseId)
{
    if (model < 0)
        return 0;
    const auto object = Archive::getObjectInContext<FixtureModel>(Archive::ObjectId(model), databaseId);
    return object ? qint64(object->elements().size()) : 0;
}

} // namespace

PixtureEditScope::PixtureEditScope(PixtureChangeLog &log, qint32 container, Archive::DatabaseId databaseId)
    : m_log(log),
      m_container(container < 0 ? Archive::ObjectPtr<PixtureContainer>()
                                : Archive::editObject<PixtureContainer>(Archive::ObjectId(container), databaseId)),
      m_containerNumber(container),
      m_databaseId(databaseId)
{
}

PixtureEditScope::~PixtureEditScope()
{
    if (!isEmpty())
        m_log.merge(m_containerNumber, std::move(m_records));
}

qint32 PixtureEditScope::containerNumber() const
{
    return isEmpty() ? -1 : m_containerNumber;
}

qint32 PixtureEditScope::place(qint32 slot, const Pixture &record, const FixtureModel *model)
{
    if (isEmpty())
        return -1;
    const qint32 placed = m_container->slots().insert(slot, record, model);
    if (placed >= 0)
        this->record(PixtureChangeLog::Filled, quint32(placed));
    return placed;
}

bool PixtureEditScope::replace(quint32 slot, const Pixture &record)
{
    if (isEmpty() || !m_container->slots().isUsed(slot))
        return false;
    Pixture &stored = m_container->slots().at(slot);
    changeFixtureModel(stored, record.fixtureModel());
    stored = record;
    this->record(PixtureChangeLog::Filled, slot);
    return true;
}

void PixtureEditScope::remove(quint32 slot)
{
    if (isEmpty() || !m_container->slots().isUsed(slot))
        return;
    // Recorded first: the slot may be the last one, and the sets are sized
    // by the end index.
    record(PixtureChangeLog::Emptied, slot);
    m_container->slots().remove(slot, m_databaseId);
}

const Pixture *PixtureEditScope::slotRecord(quint32 slot) const
{
    if (isEmpty() || !m_container->slots().isUsed(slot))
        return nullptr;
    return &m_container->slots().at(slot);
}

std::optional<PixtureSlotEdit> PixtureEditScope::editSlot(quint32 slot)
{
    if (isEmpty() || !m_container->slots().isUsed(slot))
        return std::nullopt;
    return PixtureSlotEdit(*this, m_container->slots().at(slot), slot);
}

void PixtureEditScope::commitSlotEdit(const PixtureSlotEdit &edit)
{
    for (const PixtureChangeLog::Kind kind : kSlotKinds) {
        if (edit.flags() & kind)
            record(kind, edit.slotIndex());
    }
}

qint32 PixtureEditScope::firstFree() const
{
    return nextFree(-1);
}

qint32 PixtureEditScope::nextFree(qint32 slot) const
{
    if (isEmpty())
        return -1;
    const FixtureSlotMap &slots = m_container->slots();
    // Every slot from the end index on is free.
    const quint32 end = slots.endIndex();
    for (qint64 index = qint64(slot) + 1; index < qint64(FixtureSlotMap::kSlotCount); ++index) {
        if (index >= end || !slots.isUsed(quint32(index)))
            return qint32(index);
    }
    return -1;
}

void PixtureEditScope::markContainerReplaced()
{
    m_records.clear();
    m_records.emplace(PixtureChangeLog::Replaced, BitVector());
}

void PixtureEditScope::changeFixtureModel(Pixture &record, qint16 model)
{
    const qint16 previous = record.fixtureModel();
    record.setFixtureModel(model);
    if (previous == model || isEmpty())
        return;
    // The element total counts the elements of every stored pixture's model;
    // the look-ups answer nothing while it is 0, so it must follow a retype.
    FixtureSlotMap &slots = m_container->slots();
    const qint64 total = qint64(slots.elementTotal()) - elementsOf(previous, m_databaseId) + elementsOf(model, m_databaseId);
    slots.setElementTotal(qint32(std::clamp<qint64>(total, 0, std::numeric_limits<qint32>::max())));
}

void PixtureEditScope::record(PixtureChangeLog::Kind kind, quint32 slot)
{
    if (PixtureChangeLog::isReplaced(m_records))
        return;
    const std::size_t end = isEmpty() ? 0 : m_container->slots().endIndex();
    auto found = m_records.find(kind);
    if (found == m_records.end())
        found = m_records.emplace(kind, BitVector(end)).first;
    BitVector &slots = found->second;
    if ((kind == PixtureChangeLog::Filled && end >= slots.size()) || slot >= slots.size())
        slots.resize(roundUp(std::max(end, std::size_t(slot) + 1)));
    slots.set(slot);
}
