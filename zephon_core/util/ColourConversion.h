#pragma once

// Conversions between RGB and HSV in three number formats, shared by the
// colour pickers, effect presets, playback engine and renderers. Any thread;
// no state. The fixed-point forms use integer arithmetic only; their rounding
// steps are part of each function's contract, so results are bit-exact on
// every platform.
//
// 16-bit fixed point: 0..65536 stands for 0.0..1.0; a hue is a fraction of a
// full turn (65536 = 360 degrees). Pure red converts to hue 65536 (a full
// turn), not 0; the HSV-to-RGB forms treat both alike.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/qglobal.h>

// Hue: only its low 16 bits are used. Saturation and value above 65536 are
// taken as 65536.
ZEPHON_CORE_EXPORT void hsvToRgb(quint32 hue, quint32 saturation, quint32 value, quint8 &red,
                                 quint8 &green, quint8 &blue);

// Floats 0..1; the hue's whole turns are dropped, a hue that is not finite is 0.
ZEPHON_CORE_EXPORT void hsvToRgbF(float hue, float saturation, float value, float &red,
                                  float &green, float &blue);

// 8-bit channels (values above 255 taken as 255) to 16-bit fixed-point HSV.
ZEPHON_CORE_EXPORT void rgbToHsv(quint32 red, quint32 green, quint32 blue, quint32 &hue,
                                 quint32 &saturation, quint32 &value);

// Float channels (values above 1 taken as 1) to float HSV.
ZEPHON_CORE_EXPORT void rgbToHsvF(float red, float green, float blue, float &hue,
                                  float &saturation, float &value);

// 16-bit fixed-point channels (values above 65536 taken as 65536) to 16-bit
// fixed-point HSV.
ZEPHON_CORE_EXPORT void rgbToHsv16(quint32 red, quint32 green, quint32 blue, quint32 &hue,
                                   quint32 &saturation, quint32 &value);
