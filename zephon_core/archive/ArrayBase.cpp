#include "zephon_core/archive/ArrayBase.h"

#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArrayFiles.h"
#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/EditContext.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "os/DebugOutput.h"

#include <mutex>

namespace Archive {

namespace {

const PointerBase s_emptySlot;

// The first id to look at after `after`, where kNoObject means the start.
quint64 firstAfter(ObjectId after)
{
    return after == kNoObject ? 0 : quint64(after) + 1;
}

} // namespace

ArrayBase::ArrayBase(Database &database, const ArrayInfo &info)
    : m_id(info.id)
    , m_flags(info.flags)
    , m_name(info.name)
    , m_capacity(info.capacity)
    , m_database(database)
    , m_allocator(info.capacity)
{
}

ArrayBase::~ArrayBase() = default;

quint32 ArrayBase::objectCount() const
{
    std::lock_guard lock(m_database.dataLock());
    return m_objectCount;
}

quint32 ArrayBase::slotCount() const
{
    std::lock_guard lock(m_database.dataLock());
    return quint32(m_slots.size());
}

ConstObjectPtr<ObjectBase> ArrayBase::objectAt(ObjectId id) const
{
    std::lock_guard lock(m_database.dataLock());
    return ConstObjectPtr<ObjectBase>(slot(id));
}

ConstObjectPtr<ObjectBase> ArrayBase::nextObject(ObjectId after) const
{
    std::lock_guard lock(m_database.dataLock());
    if (after != kNoObject && after >= m_slots.size())
        throw archive_exception(archive_exception::kFindError, after, m_id, m_database.id());
    const quint64 next = nextCommitted(after);
    return next < m_slots.size() ? ConstObjectPtr<ObjectBase>(m_slots[next]) : ConstObjectPtr<ObjectBase>();
}

ConstObjectPtr<ObjectBase> ArrayBase::objectInContext(ObjectId id) const
{
    if (!m_database.isDeliveringThread()) {
        if (const EditContext *context = m_database.context()) {
            if (const PointerBase *pending = context->pendingEntry(m_id, id))
                return pending->isDeletedMarker() ? ConstObjectPtr<ObjectBase>() : ConstObjectPtr<ObjectBase>(*pending);
        }
    }
    return objectAt(id);
}

ConstObjectPtr<ObjectBase> ArrayBase::nextObjectInContext(ObjectId after) const
{
    const EditContext *context = m_database.isDeliveringThread() ? nullptr : m_database.context();
    if (!context || !context->pending.count(m_id))
        return nextObject(after);
    const EditContext::PendingMap &pending = context->pending.at(m_id);

    std::lock_guard lock(m_database.dataLock());
    if (after != kNoObject && after >= m_slots.size()
        && (pending.empty() || pending.rbegin()->first < after))
        throw archive_exception(archive_exception::kFindError, after, m_id, m_database.id());

    for (;;) {
        const quint64 committed = nextCommitted(after);
        const auto pendingNext = after == kNoObject ? pending.begin() : pending.upper_bound(after);
        const bool committedFound = committed < m_slots.size();
        const bool pendingFirst = pendingNext != pending.end() && (!committedFound || pendingNext->first <= committed);
        if (!pendingFirst)
            return committedFound ? ConstObjectPtr<ObjectBase>(m_slots[committed]) : ConstObjectPtr<ObjectBase>();
        if (!pendingNext->second.isDeletedMarker())
            return ConstObjectPtr<ObjectBase>(pendingNext->second);
        after = pendingNext->first;
    }
}

ObjectPtr<ObjectBase> ArrayBase::editObject(ObjectId id) const
{
    return Archive::editObject(m_id, id, m_database.id());
}

std::optional<ObjectId> ArrayBase::allocateId(ObjectId requested)
{
    if (requested == kAnyObject)
        return m_allocator.allocateAny();
    if (slot(requested).hasObject() || !m_allocator.allocate(requested))
        return std::nullopt;
    return requested;
}

void ArrayBase::releaseId(ObjectId id)
{
    if (slot(id).hasObject())
        throw archive_exception(archive_exception::kRecoverIdFailed, id, m_id, m_database.id());
    m_allocator.release(id);
}

bool ArrayBase::setBinary(bool binary)
{
    const bool wasBinary = isBinary();
    m_flags &= ~(ArrayInfo::kBinaryForm | ArrayInfo::kTextForm);
    m_flags |= binary ? ArrayInfo::kBinaryForm : ArrayInfo::kTextForm;
    return wasBinary;
}

quint32 ArrayBase::setSegmentSize(quint32 size)
{
    const quint32 previous = segmentSize();
    m_flags = (m_flags & ~ArrayInfo::kSegmentSizeMask) | (size & ArrayInfo::kSegmentSizeMask);
    return previous;
}

void ArrayBase::load(InStream *stream, const QString &folder, quint16 version, const QVariant &context,
                     quint16 *loadedVersion)
{
    Internal::ArrayFiles::load(*this, stream, folder, version, context, loadedVersion);
}

void ArrayBase::save(OutStream *stream, quint16 version, const QString &folder, bool full,
                     const DatabaseCallbacks *callbacks)
{
    Internal::ArrayFiles::save(*this, stream, version, folder, full, callbacks);
}

void ArrayBase::loadSlot(ObjectId id, PointerBase value)
{
    const quint32 limit = m_capacity != 0 ? m_capacity : kUnlimitedLoadLimit;
    if (id >= limit || slot(id).hasObject())
        throw archive_exception(archive_exception::kArrayLoadError, id, m_id, m_database.id());
    growSlots(id + 1);
    if (value.hasObject()) {
        value.mutableBaseObject()->setObjectId(id);
        // The allocator is fresh while loading and the slot empty, so only
        // an id the allocator cannot hold is refused; the object stays.
        if (!allocateId(id))
            debugPrintf("Object %u of array %u loaded without an id reservation\n", unsigned(id), unsigned(m_id));
        ++m_objectCount;
    }
    m_slots[id] = std::move(value);
}

void ArrayBase::markForSaving(ObjectId id)
{
    if (isTransient())
        return;
    if (id >= m_idsToSave.size())
        m_idsToSave.resize(size_t(id) + 1);
    m_idsToSave.set(id);
}

const PointerBase &ArrayBase::slot(ObjectId id) const
{
    return id < m_slots.size() ? m_slots[id] : s_emptySlot;
}

void ArrayBase::setSlot(ObjectId id, PointerBase value)
{
    m_slots[id] = std::move(value);
}

void ArrayBase::growSlots(quint32 count)
{
    if (count > m_slots.size())
        m_slots.resize(count);
}

void ArrayBase::recordChange(ArrayObjectChange change)
{
    m_changeLog.insert(std::move(change));
}

ChangeSet ArrayBase::takeChangeLog()
{
    ChangeSet taken;
    taken.swap(m_changeLog);
    return taken;
}

void ArrayBase::clear()
{
    m_slots.clear();
    m_objectCount = 0;
    m_allocator.clear();
    m_idsToSave.clear();
    m_changeLog.clear();
}

quint64 ArrayBase::nextCommitted(ObjectId after) const
{
    quint64 id = firstAfter(after);
    while (id < m_slots.size() && !m_slots[id].hasObject())
        ++id;
    return id;
}

} // namespace Archive
