#pragma once

// A legacy user account of a sibling program's project model.
//
// Placeholder: constructs with its factory defaults; the project-settings and
// view-state model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace Yiv {

class LX_ENGINE_EXPORT User : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 405;

    const QString &name() const { return m_name; }
    quint8 firstByte() const { return m_firstByte; }
    quint8 secondByte() const { return m_secondByte; }
    // Never interpreted.
    const QByteArray &credentialData() const { return m_credentialData; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QString m_name;
    quint8 m_firstByte = 255;
    quint8 m_secondByte = 0;
    QByteArray m_credentialData;
};

} // namespace Yiv
