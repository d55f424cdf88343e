#include "components/lx_engine/output/DaliMonitoringBallastData.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

namespace DaliMonitoring {

namespace {
const Archive::TypeRegistration s_registration{BallastData::kTypeCode, kRegisteredName,
                                               &Archive::factoryOf<BallastData>};
} // namespace

void BallastData::load(InStream &stream)
{
    bool communicationError = false;
    stream >> communicationError;
    setCommunicationError(communicationError);
}

void BallastData::save(OutStream &stream) const
{
    stream << communicationError();
}

int BallastData::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> BallastData::clone() const
{
    auto copy = std::make_unique<BallastData>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

QString BallastData::statusText() const
{
    const QString text = AbstractBallastData::statusText();
    return text.isEmpty() ? QCoreApplication::translate("DaliMonitoring", "OK") : text;
}

} // namespace DaliMonitoring
