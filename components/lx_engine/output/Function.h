#pragma once

// A fixture function (array 1): the named role that a channel of a fixture
// model plays ("Intensity", "Pan", ...) and its flag mask, one bit per
// function category.
//
// Stand-in: holds the name and the flag mask only; the project model of
// devices completes it. Its stored form (the name, then the mask as 32 bits)
// is provisional until then.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

class LX_ENGINE_EXPORT Function : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 123;
    static constexpr Archive::ArrayId kArrayId = 1;

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    quint32 flagMask() const { return m_flagMask; }
    void setFlagMask(quint32 mask) { m_flagMask = mask; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QString m_name;
    quint32 m_flagMask = 0;
};
