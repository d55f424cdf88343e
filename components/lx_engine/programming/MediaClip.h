#pragma once

// A media clip of the project's media library (array 7): a numbered, named
// reference to a media resource.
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
#include <QtCore/QUuid>

class LX_ENGINE_EXPORT MediaClip : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 180;
    static constexpr Archive::ArrayId kArrayId = 7;

    const UserObjectId &identity() const { return m_identity; }
    // The project resource that holds the media.
    const QUuid &resource() const { return m_resource; }
    const QString &path() const { return m_path; }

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
