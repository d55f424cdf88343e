#pragma once

// A stored tag record naming one object by three 32-bit numbers: database id,
// array id and object number. A new tag has all three set to -1 (the empty
// tag). Stream form: the three numbers as quint32, in that order. Thread: a
// value; any thread.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

namespace Archive {

class ZEPHON_CORE_EXPORT ObjectTag : public ObjectBase
{
public:
    static constexpr int kTypeCode = 55;

    ObjectTag() = default;
    ObjectTag(qint32 databaseId, qint32 arrayId, qint32 objectNumber)
        : m_databaseId(databaseId), m_arrayId(arrayId), m_objectNumber(objectNumber)
    {
    }

    qint32 databaseId() const { return m_databaseId; }
    qint32 arrayId() const { return m_arrayId; }
    qint32 objectNumber() const { return m_objectNumber; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    std::unique_ptr<ObjectBase> clone() const override;

private:
    qint32 m_databaseId = -1;
    qint32 m_arrayId = -1;
    qint32 m_objectNumber = -1;
};

} // namespace Archive
