#pragma once

// A static scene (array 6): a named look that plays without a timeline.
//
// Stand-in: holds the name and the look only; the programming model
// completes it. Its stored form (the name, then the look in its element) is
// provisional until then.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/Look.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

class LX_ENGINE_EXPORT StaticScene : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 191;
    static constexpr Archive::ArrayId kArrayId = 6;

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const Look &look() const { return m_look; }
    void setLook(const Look &look) { m_look = look; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QString m_name;
    Look m_look;
};
