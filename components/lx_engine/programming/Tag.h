#pragma once

// A tag (array 47): a numbered, named object that scenes carry; some kinds
// add a schedule. The system only keeps tags; the controllers evaluate them.
//
// Stored form: element UserObjectId (441); QString text; streams older than
// 376 then hold an int32 that is read and dropped. A kind calls load/save of
// this class first and then reads or writes its own fields.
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
    // Streams older than this carry an unused int32 after the text.
    static constexpr quint16 kNoTrailingValueSince = 376;

    const UserObjectId &identity() const { return m_identity; }
    void setIdentity(const UserObjectId &identity) { m_identity = identity; }
    const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

    // Throws what the stream throws (wrong tag, short stream).
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    UserObjectId m_identity;
    QString m_text;
};
