#pragma once

// Names a theme by identifier and number, for the station family (type code
// 461).
// Stored form: QUuid theme id; quint32 theme number. Streams before 372 then
// hold a text, followed before 355 by a text list and a text, and from 355 on
// by a "vector" of LegacyThemeItem and a byte; the load reads them past and
// drops them.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QUuid>

class LX_ENGINE_EXPORT Theme : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 461;

    const QUuid &themeId() const { return m_themeId; }
    void setThemeId(const QUuid &id) { m_themeId = id; }
    quint32 themeNumber() const { return m_themeNumber; }
    void setThemeNumber(quint32 number) { m_themeNumber = number; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QUuid m_themeId;
    quint32 m_themeNumber = 0;
};
