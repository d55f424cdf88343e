#pragma once

// The legacy per-controller login credentials: user names by controller
// identity (passwords are never kept).
//
// Placeholder: constructs with its factory defaults; the project-settings and
// view-state model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/NodeKey.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <map>

namespace Yiv {

class LX_ENGINE_EXPORT PasswordStore : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 381;

    const std::map<NodeKey, QString> &credentials() const { return m_credentials; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    std::map<NodeKey, QString> m_credentials;
};

} // namespace Yiv
