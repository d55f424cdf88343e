#include "zephon_core/app/DeprecatedAbstractPropertyModel.h"

#include <QtCore/QMetaType>

namespace Deprecated {

namespace {

// The flags travel through queued connections and connections made by
// signature, so both spellings of the type are known by name from the moment
// the library is loaded.
bool registerFlagTypes()
{
    qRegisterMetaType<AbstractPropertyModel::Flags>("Deprecated::AbstractPropertyModel::Flags");
    qRegisterMetaType<AbstractPropertyModel::Flags>("QFlags<Deprecated::AbstractPropertyModel::Flag>");
    return true;
}

const bool s_flagTypesRegistered = registerFlagTypes();

} // namespace

AbstractPropertyModel::AbstractPropertyModel(QObject *parent) : QObject(parent) {}

AbstractPropertyModel::~AbstractPropertyModel() = default;

QString AbstractPropertyModel::propertyName(int) const
{
    return {};
}

int AbstractPropertyModel::propertyCount() const
{
    return 0;
}

QVariant AbstractPropertyModel::value(int) const
{
    return {};
}

bool AbstractPropertyModel::setValue(int, const QVariant &)
{
    return false;
}

bool AbstractPropertyModel::offsetValue(int, const QVariant &)
{
    return false;
}

AbstractPropertyModel::Flags AbstractPropertyModel::flags(int) const
{
    return kDefaultFlags;
}

int AbstractPropertyModel::propertyHint(int) const
{
    return 0;
}

void AbstractPropertyModel::refresh() {}

void AbstractPropertyModel::emitValueChanged(int propertyId)
{
    Q_EMIT valueChanged(propertyId, value(propertyId));
}

void AbstractPropertyModel::emitFlagsChanged(int propertyId)
{
    Q_EMIT flagsChanged(propertyId, flags(propertyId));
}

} // namespace Deprecated
