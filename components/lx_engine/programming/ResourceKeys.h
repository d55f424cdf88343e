#pragma once

// The legacy table of resource file paths by key (array 0, object 12).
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

#include <map>
#include <set>

class LX_ENGINE_EXPORT ResourceKeys : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 211;
    static constexpr Archive::ArrayId kArrayId = 0;

    const std::map<qint32, QString> &keys() const { return m_keys; }
    void setKeys(const std::map<qint32, QString> &keys) { m_keys = keys; }

    // The key text of `id`; empty when `id` is -1 or has no entry.
    QString resourceKey(qint32 id) const;
    // Every id whose key text equals `key` exactly (case-sensitive), as
    // unsigned 32-bit ids in ascending order; empty when none does.
    std::set<quint32> resourceIdsForKey(const QString &key) const;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    std::map<qint32, QString> m_keys;
};
