#pragma once

// A playback group (array 54): the number and name under which timelines and
// scenes are grouped for playback and trigger filters.
//
// Stand-in: holds number and name only; the programming model completes it.
// Its stored form (number, then name) is provisional until then.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

class LX_ENGINE_EXPORT PlaybackGroup : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 620;
    static constexpr Archive::ArrayId kArrayId = 54;

    qint32 number() const { return m_number; }
    void setNumber(qint32 number) { m_number = number; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    qint32 m_number = 0;
    QString m_name;
};
