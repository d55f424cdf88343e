#pragma once

// An adjustment of a video controller (array 43): a numbered, named
// rectangle on the controller's layout (its geometry and output mask are the
// XevTargetBase part it shares with content targets) that scales the red,
// green, blue and intensity of the output under it. User numbers are unique
// within the controller.
//
// Stored form (element 401 around these, written by the database):
//   version 300 on: element 441 (UserObjectId); older: quint32 user number,
//   then QString name, bare;
//   qint32 controller; QPointF position; QSize size; qint32 rotation (never
//   scaled); QPointF rotationCentre (converted below version 175, see
//   XevTargetBase);
//   version 174 on: the output mask element 402 for this size; older: two
//   qint32 values of the older mask (roundness, feathering), and when either
//   is not 0 the adjustment is marked in the load's LegacyStreamedData so
//   that the load migrations give it a shape mask rendered from them (it
//   loads with no mask: kind None, holding the two values limited to 0 to
//   255 as its roundness and feathering);
//   float red, green, blue and intensity gains;
//   version 300 on: bool rotationInverted.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "components/lx_engine/programming/XevTargetBase.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>

#include <memory>

class LX_ENGINE_EXPORT Adjustment : public Archive::ObjectBase, public XevTargetBase
{
public:
    static constexpr int kTypeCode = 401;
    static constexpr Archive::ArrayId kArrayId = 43;

    // Version gates of the stored form (the mask and centre gates are
    // XevTargetBase's).
    static constexpr quint16 kUserObjectIdVersion = 300;
    static constexpr quint16 kRotationInvertedVersion = 300;

    // A new adjustment of `controller` covering the rectangle the user drew:
    // position its top-left corner, size its size rounded to whole units.
    // Its number is the next free one of the controller's pool in the usage
    // tracker; null, with nothing taken, when that pool has none left. Needs
    // an open edit transaction on the current database; the database's
    // archive_exception otherwise.
    static std::unique_ptr<Adjustment> create(qint32 controller, const QRectF &drawn);

    const UserObjectId &identity() const { return m_identity; }
    void setIdentity(const UserObjectId &identity) { m_identity = identity; }
    quint32 number() const { return m_identity.number(); }
    void setNumber(quint32 number) { m_identity.setNumber(number); }
    const QString &name() const { return m_identity.name(); }
    // The name is put on one line (line feeds become spaces).
    void setName(const QString &name) { m_identity.setName(name); }
    // Number of the controller it belongs to; -1 none.
    qint32 controller() const { return m_controller; }
    void setController(qint32 controller) { m_controller = controller; }
    // Top-left corner on the layout, in layout units.
    const QPointF &position() const { return m_position; }
    void setPosition(const QPointF &position) { m_position = position; }
    // Gains, 1.0 leaving the output as it is.
    float redGain() const { return m_redGain; }
    void setRedGain(float gain) { m_redGain = gain; }
    float greenGain() const { return m_greenGain; }
    void setGreenGain(float gain) { m_greenGain = gain; }
    float blueGain() const { return m_blueGain; }
    void setBlueGain(float gain) { m_blueGain = gain; }
    float intensityGain() const { return m_intensityGain; }
    void setIntensityGain(float gain) { m_intensityGain = gain; }
    bool rotationInverted() const { return m_rotationInverted; }
    void setRotationInverted(bool inverted) { m_rotationInverted = inverted; }

    // Reads the stored form of the stream's version, converting older forms.
    // The adjustment changes only when the whole read succeeds; the stream's
    // errors and those of the mask reader pass on, and so does the failure of
    // marking a number too large for any array (LegacyStreamedData). A load
    // without a legacy record skips the marking. The load's context values
    // are left as they were.
    void load(InStream &stream) override;
    // The current form.
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing; the mask image stays shared.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Every field but the object number.
    friend LX_ENGINE_EXPORT bool operator==(const Adjustment &a, const Adjustment &b);

private:
    UserObjectId m_identity;
    qint32 m_controller = -1;
    QPointF m_position;
    float m_redGain = 1.0f;
    float m_greenGain = 1.0f;
    float m_blueGain = 1.0f;
    float m_intensityGain = 1.0f;
    bool m_rotationInverted = false;
};
