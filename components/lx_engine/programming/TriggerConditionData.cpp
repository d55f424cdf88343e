#include "components/lx_engine/programming/TriggerConditionData.h"

#include "os/DebugOutput.h"

#include <QtCore/QCoreApplication>

TriggerConditionData::TriggerConditionData(const TriggerConditionData &other)
    : m_dateTimeMask(other.m_dateTimeMask),
      m_source(other.m_source),
      m_dataString(other.m_dataString),
      m_scriptSource(other.m_scriptSource),
      m_parameters(other.m_parameters),
      m_type(other.m_type)
{
    if (other.m_ioModuleData)
        m_ioModuleData = std::make_shared<IoMTriggerData>(*other.m_ioModuleData);
}

TriggerConditionData &TriggerConditionData::operator=(const TriggerConditionData &other)
{
    if (this == &other)
        return *this;
    // A new payload rather than an assignment into the old one: whoever still
    // holds the old payload while reading it keeps an unchanged value.
    std::shared_ptr<IoMTriggerData> payload;
    if (other.m_ioModuleData)
        payload = std::make_shared<IoMTriggerData>(*other.m_ioModuleData);
    m_dateTimeMask = other.m_dateTimeMask;
    m_source = other.m_source;
    m_dataString = other.m_dataString;
    m_scriptSource = other.m_scriptSource;
    m_ioModuleData = std::move(payload);
    m_parameters = other.m_parameters;
    m_type = other.m_type;
    return *this;
}

TriggerConditionData::~TriggerConditionData() = default;

void TriggerConditionData::setParameter(int index, qint32 value)
{
    QB_ASSERT(index >= 0 && index < int(m_parameters.size()));
    m_parameters[std::size_t(index)] = value;
}

void TriggerConditionData::setIoModuleData(const IoMTriggerData &data)
{
    m_ioModuleData = std::make_shared<IoMTriggerData>(data);
}

qint32 TriggerConditionData::daliInterfaceId() const
{
    switch (m_type) {
    case kDaliBusPower:
        return m_parameters[0];
    case kDaliBallastErrors: {
        const quint16 interface = quint16(quint32(m_parameters[0]) & 0xFFFFu);
        return interface == 0xFFFF ? -1 : qint32(interface);
    }
    default:
        return -1;
    }
}

qint32 TriggerConditionData::playbackGroupId() const
{
    switch (m_type) {
    case kTimelineRunning:
    case kTimelineOnstage:
    case kSceneOnstage:
        return m_parameters[1];
    default:
        return -1;
    }
}

qint32 TriggerConditionData::ioModuleFlags() const
{
    // The payload is held while it is read.
    const std::shared_ptr<const IoMTriggerData> payload = m_ioModuleData;
    return payload ? payload->instanceNumber : -1;
}

quint16 TriggerConditionData::ioModuleTypeWord() const
{
    const std::shared_ptr<const IoMTriggerData> payload = m_ioModuleData;
    return payload ? payload->typeNumber : IoMTriggerData::kNoType;
}

bool TriggerConditionData::bothBinary(qint32 a, qint32 b)
{
    return (a == 0 || a == 1) && (b == 0 || b == 1);
}

QString TriggerConditionData::controllerText(qint32 number)
{
    if (number == 0)
        return QStringLiteral("???");
    return QCoreApplication::translate("TriggerCondition", "Controller %1").arg(number);
}

bool operator==(const TriggerConditionData &a, const TriggerConditionData &b)
{
    const bool payloadsEqual = a.m_ioModuleData && b.m_ioModuleData
                                   ? *a.m_ioModuleData == *b.m_ioModuleData
                                   : !a.m_ioModuleData && !b.m_ioModuleData;
    return payloadsEqual && a.m_dateTimeMask == b.m_dateTimeMask && a.m_source == b.m_source
           && a.m_dataString == b.m_dataString && a.m_scriptSource == b.m_scriptSource
           && a.m_parameters == b.m_parameters && a.m_type == b.m_type;
}
