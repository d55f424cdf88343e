#include "zephon_core/app/DeprecatedAbstractProxyPropertyModel.h"

namespace Deprecated {

AbstractProxyPropertyModel::AbstractProxyPropertyModel(QObject *parent)
    : AbstractPropertyModel(parent)
{
}

AbstractProxyPropertyModel::~AbstractProxyPropertyModel() = default;

void AbstractProxyPropertyModel::emitValueChanged(int propertyId)
{
    AbstractPropertyModel::emitValueChanged(propertyId);
}

void AbstractProxyPropertyModel::emitFlagsChanged(int propertyId)
{
    AbstractPropertyModel::emitFlagsChanged(propertyId);
}

} // namespace Deprecated
