#include "components/lx_engine/output/DaliMonitoringAbstractBallastData.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

namespace DaliMonitoring {

namespace {
// Abstract: no factory.
const Archive::TypeRegistration s_registration{AbstractBallastData::kTypeCode, kRegisteredName};

struct StatusText
{
    quint8 bit;
    const char *text;
};

constexpr StatusText kStatusTexts[] = {
    {AbstractBallastData::kControlGearFault, QT_TRANSLATE_NOOP("DaliMonitoring", "Control Gear Fault")},
    {AbstractBallastData::kLampFailure, QT_TRANSLATE_NOOP("DaliMonitoring", "Lamp Failure")},
    {AbstractBallastData::kArcPowerOn, QT_TRANSLATE_NOOP("DaliMonitoring", "Arc Power On")},
    {AbstractBallastData::kArcPowerOutsideLimits, QT_TRANSLATE_NOOP("DaliMonitoring", "Arc Power Outside Limits")},
    {AbstractBallastData::kFadeRunning, QT_TRANSLATE_NOOP("DaliMonitoring", "Fade Running")},
    {AbstractBallastData::kMissingShortAddress, QT_TRANSLATE_NOOP("DaliMonitoring", "Missing Short Address")},
    {AbstractBallastData::kAwaitingArcPowerCommand,
     QT_TRANSLATE_NOOP("DaliMonitoring", "Awaiting Arc Power Command")},
};
} // namespace

AbstractBallastData::~AbstractBallastData() = default;

std::unique_ptr<AbstractBallastData> AbstractBallastData::cloneRecord() const
{
    return std::unique_ptr<AbstractBallastData>(static_cast<AbstractBallastData *>(clone().release()));
}

QString AbstractBallastData::statusText() const
{
    if (m_communicationError)
        return QCoreApplication::translate("DaliMonitoring", "Communication Error");
    QStringList texts;
    for (const StatusText &entry : kStatusTexts) {
        if (m_status & entry.bit)
            texts << QCoreApplication::translate("DaliMonitoring", entry.text);
    }
    return texts.join(QStringLiteral(", "));
}

std::unique_ptr<AbstractBallastData> makeBallastData(int code)
{
    // The registry's own failures for unknown codes and codes without a
    // factory; a code that makes an archive object is of another class.
    std::unique_ptr<Archive::ObjectBase> object = Archive::makeObject(code);
    auto *record = dynamic_cast<AbstractBallastData *>(object.get());
    if (!record)
        Archive::Internal::throwWrongObjectClass(code);
    object.release();
    return std::unique_ptr<AbstractBallastData>(record);
}

} // namespace DaliMonitoring
