#pragma once

// The selections of the export wizard (array 35, object 5): per export kind,
// the property names chosen on its properties page.
//
// Stored form (inside the object's element): map from uint32 kind to a set of
// texts.
//
// Thread: a stored object, read-only once committed; the operations work on
// the calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <map>
#include <set>

class LX_ENGINE_EXPORT ExportWizardState : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 264;
    static constexpr Archive::ArrayId kArrayId = 35;

    using Selections = std::map<quint32, std::set<QString>>;

    const Selections &selections() const { return m_selections; }
    void setSelections(const Selections &selections) { m_selections = selections; }
    // The stored set of `kind`, or an empty set.
    std::set<QString> selection(quint32 kind) const;
    void setSelection(quint32 kind, const std::set<QString> &names) { m_selections[kind] = names; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    Selections m_selections;
};
