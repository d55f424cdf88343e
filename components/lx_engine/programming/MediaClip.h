#pragma once

// A media clip of the project's media library (array 7): a numbered, named
// reference to a media file held as a project resource.
//
// Stored form: element "UserObjectId" (441) with the number and name; QUuid
// resource; QString path. Older forms (see load()) hold the name and number
// bare (before 300), a discarded text (up to 14) or a resource value that
// the working-folder migration resolves (15 to 61) in place of the resource
// and path, and a discarded tail (up to 107).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <memory>

class LX_ENGINE_EXPORT MediaClip : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 180;
    static constexpr Archive::ArrayId kArrayId = 7;

    const UserObjectId &identity() const { return m_identity; }
    void setIdentity(const UserObjectId &identity) { m_identity = identity; }
    quint32 number() const { return m_identity.number(); }
    void setNumber(quint32 number) { m_identity.setNumber(number); }
    const QString &name() const { return m_identity.name(); }
    // Line feeds become spaces.
    void setName(const QString &name) { m_identity.setName(name); }
    // The project resource that holds the media; null none.
    const QUuid &resource() const { return m_resource; }
    void setResource(const QUuid &resource) { m_resource = resource; }
    // The media file's path.
    const QString &path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }

    // Reads the form of the stream's version. The resource value of streams
    // 15 to 61 (when not -1) goes to the load context (value 2) under the
    // clip's number (value 0); without a context it is dropped. Throws
    // std::runtime_error on short or damaged input or a wrong element tag.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    UserObjectId m_identity;
    QUuid m_resource;
    QString m_path;
};
