#include "components/lx_engine/output/DaliFixtureProperties.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

#include <iterator>

namespace {
const Archive::TypeRegistration s_registration{DaliFixtureProperties::kRecordTag, "DaliFixtureProperties"};

constexpr char kContext[] = "DaliFixtureProperties";

// Indexed by DaliFixtureProperties::Field.
constexpr const char *kReportTexts[DaliFixtureProperties::kFieldCount] = {
    QT_TRANSLATE_NOOP("DaliFixtureProperties", "Minimum Level"),
    QT_TRANSLATE_NOOP("DaliFixtureProperties", "Maximum Level"),
    QT_TRANSLATE_NOOP("DaliFixtureProperties", "Power On Level"),
    QT_TRANSLATE_NOOP("DaliFixtureProperties", "Bus Failure Level"),
    QT_TRANSLATE_NOOP("DaliFixtureProperties", "Fade Time"),
    QT_TRANSLATE_NOOP("DaliFixtureProperties", "Fade Rate"),
    QT_TRANSLATE_NOOP("DaliFixtureProperties", "Prolong Time"),
    QT_TRANSLATE_NOOP("DaliFixtureProperties", "Emergency Ballast"),
    nullptr,
    nullptr,
};

constexpr const char *kCommandTexts[DaliFixtureProperties::kFieldCount] = {
    QT_TRANSLATE_NOOP("DaliFixtureProperties", "Set DALI Minimum Level"),
    QT_TRANSLATE_NOOP("DaliFixtureProperties", "Set DALI Maximum Level"),
    QT_TRANSLATE_NOOP("DaliFixtureProperties", "Set DALI Power On Level"),
    QT_TRANSLATE_NOOP("DaliFixtureProperties", "Set DALI Bus Failure Level"),
    QT_TRANSLATE_NOOP("DaliFixtureProperties", "Set DALI Fade Time"),
    QT_TRANSLATE_NOOP("DaliFixtureProperties", "Set DALI Fade Rate"),
    QT_TRANSLATE_NOOP("DaliFixtureProperties", "Set DALI Prolong Time"),
    QT_TRANSLATE_NOOP("DaliFixtureProperties", "Set DALI Emergency Ballast"),
    QT_TRANSLATE_NOOP("DaliFixtureProperties", "Set DALI Minimum Colour Temperature"),
    QT_TRANSLATE_NOOP("DaliFixtureProperties", "Set DALI Maximum Colour Temperature"),
};

// Seconds of the DALI fade-time codes 0 to 15, as the report prints them.
constexpr const char *kFadeTimeTexts[16] = {
    "0.0", "0.7", "1.0", "1.4", "2.0", "2.8", "4.0", "5.6",
    "8.0", "11.3", "16.0", "22.6", "32.0", "45.2", "64.0", "90.5",
};

QString translatedEntry(const char *const *table, int field)
{
    if (field < 0 || field >= DaliFixtureProperties::kFieldCount || !table[field])
        return QString();
    return QCoreApplication::translate(kContext, table[field]);
}
} // namespace

QString DaliFixtureProperties::reportText(int field)
{
    return translatedEntry(kReportTexts, field);
}

QString DaliFixtureProperties::editCommandText(int field)
{
    return translatedEntry(kCommandTexts, field);
}

QString DaliFixtureProperties::fadeTimeText(int code)
{
    if (code < 0 || code >= int(std::size(kFadeTimeTexts)))
        return QString();
    return QString::fromLatin1(kFadeTimeTexts[code]);
}

void DaliFixtureProperties::load(InStream &stream)
{
    const quint16 version = stream.version();
    if (version < kNoOldValuesVersion) {
        quint32 oldWord = 0;
        quint8 oldByte = 0;
        stream >> oldWord >> oldByte;
        if (version >= kOldValueListVersion) {
            // oldByte is the count of the pairs that follow (at most 255).
            for (quint8 i = 0; i < oldByte; ++i) {
                quint32 word = 0;
                quint8 byte = 0;
                stream >> word >> byte;
            }
        }
    }
    stream >> minimumLevel >> maximumLevel >> powerOnLevel >> failureLevel >> fadeTime >> fadeRate >> prolongTime
        >> emergencyBallast;
    if (version >= kColourTemperatureVersion) {
        stream >> minimumColourTemperature >> maximumColourTemperature;
    } else {
        const DaliFixtureProperties defaults;
        minimumColourTemperature = defaults.minimumColourTemperature;
        maximumColourTemperature = defaults.maximumColourTemperature;
    }
}

void DaliFixtureProperties::save(OutStream &stream) const
{
    stream << minimumLevel << maximumLevel << powerOnLevel << failureLevel << fadeTime << fadeRate << prolongTime
           << emergencyBallast << minimumColourTemperature << maximumColourTemperature;
}
