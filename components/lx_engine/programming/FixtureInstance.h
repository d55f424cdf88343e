#pragma once

// One placement of a fixture on a layout (array 4).
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/SpaceLocation.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

class LX_ENGINE_EXPORT FixtureInstance : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 122;
    static constexpr Archive::ArrayId kArrayId = 4;

    // Fixture number (array 2); -1 none.
    qint32 fixture() const { return m_fixture; }
    // The layout (array 23) and the position on it.
    const SpaceLocation &location() const { return m_location; }
    // Degrees.
    qint16 rotation() const { return m_rotation; }
    // Layout units.
    qint16 width() const { return m_width; }
    // Layout units.
    qint16 height() const { return m_height; }
    // 0 square, 1 round.
    quint8 shape() const { return m_shape; }
    bool isLocked() const { return m_isLocked; }
    quint32 instanceValue() const { return m_instanceValue; }
    const QString &notes() const { return m_notes; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    qint32 m_fixture = -1;
    SpaceLocation m_location;
    qint16 m_rotation = 0;
    qint16 m_width = 10;
    qint16 m_height = 10;
    quint8 m_shape = 0;
    bool m_isLocked = false;
    quint32 m_instanceValue = 0xFFFFFFFF;
    QString m_notes;
};
