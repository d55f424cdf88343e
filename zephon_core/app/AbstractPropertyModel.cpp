#include "zephon_core/app/AbstractPropertyModel.h"

#include <QtCore/QMetaType>

namespace {

// The flags travel through queued connections and connections made by
// signature, so both spellings of the type are known by name from the moment
// the library is loaded.
bool registerFlagTypes()
{
    qRegisterMetaType<AbstractPropertyModel::Flags>("AbstractPropertyModel::Flags");
    qRegisterMetaType<AbstractPropertyModel::Flags>("QFlags<AbstractPropertyModel::Flag>");
    return true;
}

const bool s_flagTypesRegistered = registerFlagTypes();

} // namespace

AbstractPropertyModel::AbstractPropertyModel(QObject *parent) : QObject(parent) {}

AbstractPropertyModel::~AbstractPropertyModel() = default;
