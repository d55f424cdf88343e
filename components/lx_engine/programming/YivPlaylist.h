#pragma once

// A playlist of a project of the older format (array 5 of the legacy
// project): a numbered, named list of play actions with settings that the
// system only keeps; nothing plays it.
//
// Stored form (save writes the newest):
//   identity     element UserObjectId (441) from version 300; before, bare
//                int32 number then QString name
//   uint8 modeA, int32 valueA, int8 modeB, int32 valueB, uint32 period
//   actions      element "vector" (6): count, then per entry the "NULL"
//                element (18) for an empty step or the element of the
//                action's own type code holding its fields
//   numbers      element "vector" (6): count, then int32 each
//   int32 valueC, int32 valueD
//   from 191     int32 valueE, QUuid uuid, QString text
//   from 196     int32 colour
// Loading makes each action from its code through the type registry; a code
// that is not registered, has no factory or is not a play action fails the
// load (std::runtime_error), so a playlist never holds an object that does
// not describe a step.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "components/lx_engine/programming/YivPlayAction.h"
#include "zephon_core/archive/ObjectBase.h"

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

    // First format version with the identity element.
    static constexpr quint16 kIdentityElementVersion = 300;
    // First format version with valueE, uuid and text.
    static constexpr quint16 kUuidVersion = 191;
    // First format version with the colour.
    static constexpr quint16 kColourVersion = 196;

    using Actions = std::vector<std::unique_ptr<PlayAction>>;

    Playlist() = default;
    // Copies every field; each action is cloned, so the copy shares no action
    // with this playlist; empty entries stay empty.
    Playlist(const Playlist &other);
    Playlist &operator=(const Playlist &) = delete;

    const UserObjectId &identity() const { return m_identity; }
    quint8 modeA() const { return m_modeA; }
    qint32 valueA() const { return m_valueA; }
    qint8 modeB() const { return m_modeB; }
    qint32 valueB() const { return m_valueB; }
    quint32 period() const { return m_period; }
    // In order; an entry may be null (an empty step). Each playlist owns its
    // actions.
    const Actions &actions() const { return m_actions; }
    const std::vector<qint32> &numbers() const { return m_numbers; }
    qint32 valueC() const { return m_valueC; }
    qint32 valueD() const { return m_valueD; }
    qint32 valueE() const { return m_valueE; }
    const QString &text() const { return m_text; }
    const QUuid &uuid() const { return m_uuid; }
    // ARGB; opaque black by default.
    quint32 colour() const { return m_colour; }

    void setIdentity(const UserObjectId &identity) { m_identity = identity; }
    void setModeA(quint8 mode) { m_modeA = mode; }
    void setValueA(qint32 value) { m_valueA = value; }
    void setModeB(qint8 mode) { m_modeB = mode; }
    void setValueB(qint32 value) { m_valueB = value; }
    void setPeriod(quint32 period) { m_period = period; }
    // Takes ownership of the actions; null entries are empty steps.
    void setActions(Actions actions) { m_actions = std::move(actions); }
    void setNumbers(std::vector<qint32> numbers) { m_numbers = std::move(numbers); }
    void setValueC(qint32 value) { m_valueC = value; }
    void setValueD(qint32 value) { m_valueD = value; }
    void setValueE(qint32 value) { m_valueE = value; }
    void setText(const QString &text) { m_text = text; }
    void setUuid(const QUuid &uuid) { m_uuid = uuid; }
    void setColour(quint32 argb) { m_colour = argb; }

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
    Actions m_actions;
    std::vector<qint32> m_numbers;
    qint32 m_valueC = 0;
    qint32 m_valueD = 0;
    qint32 m_valueE = -1;
    QString m_text;
    QUuid m_uuid;
    quint32 m_colour = 0xFF000000;
};

} // namespace Yiv
