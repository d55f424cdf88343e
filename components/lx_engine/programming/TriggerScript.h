#pragma once

// A numbered, named script that triggers, conditions and actions run
// (array 29). The script language and its editor live elsewhere; this holds
// only the stored object.
//
// Stored form: element UserObjectId (441), QString script text. Streams
// older than version 300 hold the name and the number bare (QString, int32);
// streams up to version 69 end with a QByteArray that is dropped.
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

class LX_ENGINE_EXPORT TriggerScript : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 187;
    static constexpr Archive::ArrayId kArrayId = 29;

    const UserObjectId &identity() const { return m_identity; }
    void setIdentity(const UserObjectId &identity) { m_identity = identity; }
    // The script source.
    const QString &scriptText() const { return m_scriptText; }
    void setScriptText(const QString &text) { m_scriptText = text; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    UserObjectId m_identity;
    QString m_scriptText;
};
