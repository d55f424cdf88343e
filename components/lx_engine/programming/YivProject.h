#pragma once

// The legacy project description of a sibling program's project model.
//
// Placeholder: constructs with its factory defaults; the project-settings and
// view-state model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <map>
#include <set>
#include <utility>

namespace Yiv {

class LX_ENGINE_EXPORT Project : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 350;

    const QUuid &firstId() const { return m_firstId; }
    const QString &name() const { return m_name; }
    const QUuid &secondId() const { return m_secondId; }
    qint32 value() const { return m_value; }
    const QString &secondText() const { return m_secondText; }
    const std::map<qint32, std::set<std::pair<qint32, qint32>>> &firstTable() const { return m_firstTable; }
    const std::map<qint32, std::pair<qint32, QString>> &secondTable() const { return m_secondTable; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QUuid m_firstId;
    QString m_name;
    QUuid m_secondId;
    qint32 m_value = 0;
    QString m_secondText;
    std::map<qint32, std::set<std::pair<qint32, qint32>>> m_firstTable;
    std::map<qint32, std::pair<qint32, QString>> m_secondTable;
};

} // namespace Yiv
