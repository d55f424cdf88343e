#pragma once

// A playlist of a project of the older format (array 5 of the legacy
// project): a numbered, named list of play actions with settings that the
// system only keeps.
//
// Placeholder: constructs with its factory defaults; the legacy-format model
// completes it. Until then its stored form is refused (load and save throw,
// see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "components/lx_engine/programming/YivPlayAction.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <memory>
#include <vector>

namespace Yiv {

class LX_ENGINE_EXPORT Playlist : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 355;
    static constexpr Archive::ArrayId kArrayId = 5;
    // The type code of the stored directory of array kArrayId.
    static constexpr int kDirectoryTypeCode = 404;

    Playlist() = default;
    // Copies every field; each action is cloned, null entries stay null.
    Playlist(const Playlist &other);
    Playlist &operator=(const Playlist &) = delete;

    const UserObjectId &identity() const { return m_identity; }
    quint8 modeA() const { return m_modeA; }
    qint32 valueA() const { return m_valueA; }
    qint8 modeB() const { return m_modeB; }
    qint32 valueB() const { return m_valueB; }
    quint32 period() const { return m_period; }
    // In order; an entry may be null (an empty step). Each playlist owns its
    // actions: a copy clones them.
    const std::vector<std::unique_ptr<PlayAction>> &actions() const { return m_actions; }
    const QList<qint32> &numbers() const { return m_numbers; }
    qint32 valueC() const { return m_valueC; }
    qint32 valueD() const { return m_valueD; }
    qint32 valueE() const { return m_valueE; }
    const QString &text() const { return m_text; }
    const QUuid &uuid() const { return m_uuid; }
    // ARGB; opaque black by default.
    quint32 colour() const { return m_colour; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    UserObjectId m_identity;
    quint8 m_modeA = 0;
    qint32 m_valueA = -1;
    qint8 m_modeB = 0;
    qint32 m_valueB = 0;
    quint32 m_period = 2000;
    std::vector<std::unique_ptr<PlayAction>> m_actions;
    QList<qint32> m_numbers;
    qint32 m_valueC = 0;
    qint32 m_valueD = 0;
    qint32 m_valueE = -1;
    QString m_text;
    QUuid m_uuid;
    quint32 m_colour = 0xFF000000;
};

} // namespace Yiv
