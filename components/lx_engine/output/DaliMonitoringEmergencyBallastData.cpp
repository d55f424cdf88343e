#include "components/lx_engine/output/DaliMonitoringEmergencyBallastData.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

namespace DaliMonitoring {

namespace {
const Archive::TypeRegistration s_registration{EmergencyBallastData::kTypeCode, kRegisteredName,
                                               &Archive::factoryOf<EmergencyBallastData>};

QString text(const char *source)
{
    return QCoreApplication::translate("DaliMonitoring", source);
}
} // namespace

void EmergencyBallastData::load(InStream &stream)
{
    bool communicationError = false;
    stream >> communicationError;
    setCommunicationError(communicationError);
    stream >> m_firstTimeStamp >> m_secondTimeStamp >> m_firstByte >> m_testFlags >> m_flag >> m_secondByte
        >> m_firstWord >> m_thirdByte >> m_secondWord >> m_fourthByte;
}

void EmergencyBallastData::save(OutStream &stream) const
{
    stream << communicationError();
    stream << m_firstTimeStamp << m_secondTimeStamp << m_firstByte << m_testFlags << m_flag << m_secondByte
           << m_firstWord << m_thirdByte << m_secondWord << m_fourthByte;
}

int EmergencyBallastData::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> EmergencyBallastData::clone() const
{
    auto copy = std::make_unique<EmergencyBallastData>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

QString EmergencyBallastData::statusText() const
{
    const QString base = AbstractBallastData::statusText();
    QStringList parts;
    if (!base.isEmpty())
        parts << base;
    if (m_testFlags != 0) {
        if (m_testFlags & kFunctionTestRunning)
            parts << text(QT_TRANSLATE_NOOP("DaliMonitoring", "Function Test Running"));
        else if (m_testFlags & kDurationTestRunning)
            parts << text(QT_TRANSLATE_NOOP("DaliMonitoring", "Duration Test Running"));
        if (m_testFlags & kFunctionTestPending)
            parts << text(QT_TRANSLATE_NOOP("DaliMonitoring", "Function Test Pending"));
        if (m_testFlags & kDurationTestPending)
            parts << text(QT_TRANSLATE_NOOP("DaliMonitoring", "Duration Test Pending"));
    } else if (m_mode & kEmergencyMode) {
        parts << text(QT_TRANSLATE_NOOP("DaliMonitoring", "Emergency"));
    } else if (base.isEmpty()) {
        parts << text(QT_TRANSLATE_NOOP("DaliMonitoring", "OK"));
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace DaliMonitoring
