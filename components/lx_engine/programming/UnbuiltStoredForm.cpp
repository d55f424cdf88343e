#include "components/lx_engine/programming/UnbuiltStoredForm.h"

#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QString>

#include <stdexcept>

void throwUnbuiltStoredForm(int typeCode)
{
    const QString text = QStringLiteral("Objects of type %1 (%2) cannot be read or written by this version")
                             .arg(Archive::typeNameOf(typeCode))
                             .arg(typeCode);
    throw std::runtime_error(text.toStdString());
}
