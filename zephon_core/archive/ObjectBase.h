#pragma once

// Root of every object stored in the object database. Objects are shared and
// read-only once committed; an edit works on a copy made by clone(). The
// database sets the object id when the object is stored.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <memory>

class InStream;
class OutStream;

namespace Archive {

class ZEPHON_CORE_EXPORT ObjectBase
{
public:
    static constexpr int kTypeCode = 52;

    ObjectBase() = default;
    ObjectBase(const ObjectBase &) = default;
    ObjectBase &operator=(const ObjectBase &) = default;

    // Reads the members saved by save(); the caller brackets the element.
    // Stream errors are thrown (std::runtime_error) and abandon the load.
    virtual void load(InStream &stream);
    virtual void save(OutStream &stream) const;
    // The class's registered type code.
    virtual int typeId() const;
    virtual ~ObjectBase();
    // A new copy owned by the caller; the base class cannot be copied for
    // editing and returns null.
    virtual std::unique_ptr<ObjectBase> clone() const;

    ObjectId objectId() const { return m_objectId; }
    void setObjectId(ObjectId id) { m_objectId = id; }

private:
    ObjectId m_objectId = kNoObject;
};

} // namespace Archive
