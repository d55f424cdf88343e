#pragma once

// A read-only view of one container inside a usage record that keeps the
// record alive: it holds the record's shared database pointer, so a commit on
// another thread that replaces the record cannot free the container while
// the handle exists. Queries that hand out a record's container by reference
// return this handle; a query whose key is absent returns a handle to the
// process-wide empty instance of the type (never null).
//
// Thread: a value; any thread. The viewed container is committed (or the
// calling thread's own pending copy) and is never written through the handle.

#include "zephon_core/archive/ConstObjectPtr.h"
#include "zephon_core/archive/ObjectBase.h"

namespace UsageTracker {

// The shared empty instance of `Value`, made on first use and destroyed at
// exit; handed out where a record has no entry.
template <class Value>
const Value &sharedEmpty()
{
    static const Value s_empty{};
    return s_empty;
}

template <class Value>
class UsageHandle
{
public:
    // A handle to the shared empty instance.
    UsageHandle() = default;

    // A handle to `value` inside the record that `record` holds; null
    // `value` gives the shared empty instance (the record is not kept then).
    UsageHandle(const Archive::PointerBase &record, const Value *value)
    {
        if (value) {
            m_record = Archive::ConstObjectPtr<Archive::ObjectBase>(record);
            m_value = value;
            m_found = true;
        }
    }

    // `member` of the record `record` holds, or the empty instance when the
    // record is absent.
    template <class Record>
    static UsageHandle of(const Archive::ConstObjectPtr<Record> &record, Value Record::*member)
    {
        return record ? UsageHandle(record, &(record.get()->*member)) : UsageHandle();
    }

    // False when the handle shows the shared empty instance because nothing
    // was found.
    bool isFound() const { return m_found; }

    const Value &operator*() const { return *m_value; }
    const Value *operator->() const { return m_value; }
    const Value &value() const { return *m_value; }

private:
    Archive::ConstObjectPtr<Archive::ObjectBase> m_record;
    const Value *m_value = &sharedEmpty<Value>();
    bool m_found = false;
};

} // namespace UsageTracker
