#pragma once

// A replication of the project (array 42): one installation that runs the
// same project under its own identity. Object 0 is the project's own, whose
// identity is the project database's UUID.
//
// Stand-in: holds the identity only; the project settings model completes it
// with the name and display name. Its stored form (the UUID alone) is
// provisional until then.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QUuid>

class LX_ENGINE_EXPORT ProjectReplication : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 336;
    static constexpr Archive::ArrayId kArrayId = 42;

    const QUuid &identity() const { return m_identity; }
    void setIdentity(const QUuid &identity) { m_identity = identity; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QUuid m_identity;
};
