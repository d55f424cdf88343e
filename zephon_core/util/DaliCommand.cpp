#include "zephon_core/util/DaliCommand.h"

#include <QtCore/QCoreApplication>

#include <iterator>

namespace Dali {

namespace {

const char *const kKindNames[] = {
    QT_TRANSLATE_NOOP("Dali", "Direct Level"),
    QT_TRANSLATE_NOOP("Dali", "Recall Scene"),
    QT_TRANSLATE_NOOP("Dali", "Relative Level"),
    QT_TRANSLATE_NOOP("Dali", "Light Sensor"),
    QT_TRANSLATE_NOOP("Dali", "Motion Sensor"),
    QT_TRANSLATE_NOOP("Dali", "Start Emergency Test"),
    QT_TRANSLATE_NOOP("Dali", "Stop Emergency Test"),
    QT_TRANSLATE_NOOP("Dali", "Set XY Colour"),
    QT_TRANSLATE_NOOP("Dali", "Set Colour Temperature"),
    QT_TRANSLATE_NOOP("Dali", "Set RGBWA Colour"),
    QT_TRANSLATE_NOOP("Dali", "Timing"),
};

struct CommandName
{
    int command;
    const char *name;
};

const CommandName kCommandNames[] = {
    {0, "Off"},
    {1, "Fade up"},
    {2, "Fade down"},
    {3, "Step up"},
    {4, "Step down"},
    {5, "Step to max"},
    {6, "Step to min"},
    {7, "Step down and off"},
    {8, "Step up and on"},
    {112, "Set light regulation point"},
    {117, "Send luminance values (enable)"},
    {118, "Send luminance values (disable)"},
    {119, "Send motion events (enable)"},
    {120, "Send motion events (disable)"},
};

} // namespace

QString daliCommandKindName(int kind)
{
    if (kind < 0 || kind >= int(std::size(kKindNames)))
        return QCoreApplication::translate("Dali", "Unknown");
    return QCoreApplication::translate("Dali", kKindNames[kind]);
}

QString daliCommandName(int command)
{
    for (const CommandName &entry : kCommandNames) {
        if (entry.command == command)
            return QString::fromLatin1(entry.name);
    }
    return QStringLiteral("Unknown");
}

qint32 fadeTimeMilliseconds(int code)
{
    static constexpr qint32 kTable[16] = {0,    700,   1000,  1400,  2000,  2800,  4000,  5600,
                                          8000, 11300, 16000, 22600, 32000, 45200, 64000, 90500};
    return code >= 0 && code < 16 ? kTable[code] : 0;
}

float fadeTimeSeconds(int code)
{
    return float(fadeTimeMilliseconds(code)) / 1000.0f;
}

} // namespace Dali
