#pragma once

// An adjustment of a video controller (array 43): a numbered, named rectangle
// on the controller's layout with colour and intensity gains.
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h). Of its target geometry it holds only the
// output mask so far (OutputMask.h); size, angle and rotation centre join
// with the model.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "components/lx_engine/programming/OutputMask.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QPoint>
#include <QtCore/QPointF>

#include <memory>

class LX_ENGINE_EXPORT Adjustment : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 401;
    static constexpr Archive::ArrayId kArrayId = 43;

    const UserObjectId &identity() const { return m_identity; }
    // Number of the controller it belongs to.
    qint32 controller() const { return m_controller; }
    // Top-left corner on the layout.
    const QPointF &position() const { return m_position; }
    float redGain() const { return m_redGain; }
    float greenGain() const { return m_greenGain; }
    float blueGain() const { return m_blueGain; }
    float intensityGain() const { return m_intensityGain; }
    bool rotationInverted() const { return m_rotationInverted; }
    // The mask image has the adjustment's size.
    const OutputMask &outputMask() const { return m_outputMask; }
    void setOutputMask(const OutputMask &mask) { m_outputMask = mask; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    UserObjectId m_identity;
    qint32 m_controller = -1;
    QPointF m_position;
    float m_redGain = 1.0f;
    float m_greenGain = 1.0f;
    float m_blueGain = 1.0f;
    float m_intensityGain = 1.0f;
    bool m_rotationInverted = false;
    OutputMask m_outputMask;
};
