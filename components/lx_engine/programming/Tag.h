#pragma once

// A tag (array 47): a numbered, named object that scenes carry; some kinds
// add a schedule.
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <memory>

class LX_ENGINE_EXPORT Tag : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 443;
    static constexpr Archive::ArrayId kArrayId = 47;

    const UserObjectId &identity() const { return m_identity; }
    const QString &text() const { return m_text; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    UserObjectId m_identity;
    QString m_text;
};
