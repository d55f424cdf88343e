#pragma once

// A replication of the project (array 42, "project_replication"): one
// installation of the same project with its own controllers, named by the
// user and identified by a UUID. Object 0 is the default replication every
// project has, whose identity is the project database's UUID; the others get
// a random identity when they are made.
//
// Stored form (inside the object's element, no version gate): text name,
// QUuid identity.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction. displayName reads the
// committed database and may run on any thread.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

class LX_ENGINE_EXPORT ProjectReplication : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 336;
    static constexpr Archive::ArrayId kArrayId = 42;
    static constexpr Archive::ObjectId kDefaultReplication = 0;

    // The name the user gave; empty means the generated display name is used.
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    // Set when the replication is made (the database's UUID for object 0, a
    // new random UUID for the others, new ones for "Save Project As New").
    const QUuid &identity() const { return m_identity; }
    void setIdentity(const QUuid &identity) { m_identity = identity; }

    // The name shown for replication `objectNumber` of `databaseId`: empty
    // for -1 and for a missing replication (`generated` untouched then); the
    // stored name when there is one (`generated` false); otherwise
    // (`generated` true) the translated "Default" for object 0 and
    // "Replication n" for any other number n.
    static QString displayName(qint32 objectNumber, Archive::DatabaseId databaseId = Archive::kCurrentDatabase,
                               bool *generated = nullptr);

    // Stream errors pass on.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QString m_name;
    QUuid m_identity;
};
