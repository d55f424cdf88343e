#pragma once

// Base of older property models that forward another model: the forwarding
// model connects the underlying model's notifications to the two private
// slots below (by signature, with the property id as argument), so that its
// own listeners see a change of the underlying model as a change of this one.
// Thread: GUI.
//
// The meta-object adds the private slots emitValueChanged(int) (index 0) and
// emitFlagsChanged(int) (index 1) and no signals.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/app/DeprecatedAbstractPropertyModel.h"

namespace Deprecated {

class ZEPHON_CORE_EXPORT AbstractProxyPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    explicit AbstractProxyPropertyModel(QObject *parent);
    ~AbstractProxyPropertyModel() override;

private Q_SLOTS:
    // Re-announces the value of `propertyId` as read at the time of the call
    // (through the value re-emitter, so a model's own override applies).
    void emitValueChanged(int propertyId) override;
    // Re-announces the flags of `propertyId` as read at the time of the call.
    void emitFlagsChanged(int propertyId);
};

} // namespace Deprecated
