#pragma once

// The DALI gear settings of a DALI fixture (value code 199): the levels,
// fade and prolong settings that are sent to its ballasts, whether the gear
// is emergency gear, and the colour-temperature range of tunable-white gear.
// A fixture owns one and stores it only while it is a DALI fixture.
//
// Levels are DALI arc levels (0 to 254; 255 is the DALI "mask", here the
// default bus failure level: keep the level); fadeTime is a DALI fade-time
// code 0 to 15; colour temperatures are in kelvin.
//
// Stored form: element 199 around {minimumLevel, maximumLevel, powerOnLevel,
// failureLevel, fadeTime, fadeRate, prolongTime quint8 each, emergencyBallast
// bool, then from version 681 minimumColourTemperature and
// maximumColourTemperature quint32}. Streams before 364 hold older values
// in front of the levels, which load() reads and drops: before 166 one
// quint32 and one quint8; from 166 a quint32, a quint8 count n and n pairs of
// quint32 and quint8.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT DaliFixtureProperties
{
    static constexpr int kRecordTag = 199;

    // Format versions at which the stored form changed.
    static constexpr quint16 kOldValueListVersion = 166;
    static constexpr quint16 kNoOldValuesVersion = 364;
    static constexpr quint16 kColourTemperatureVersion = 681;

    // The settings as the equipment report and the edit commands name them.
    enum Field : int {
        kMinimumLevel,
        kMaximumLevel,
        kPowerOnLevel,
        kFailureLevel,
        kFadeTime,
        kFadeRate,
        kProlongTime,
        kEmergencyBallast,
        kMinimumColourTemperature,
        kMaximumColourTemperature,
        kFieldCount,
    };

    quint8 minimumLevel = 0;
    quint8 maximumLevel = 254;
    quint8 powerOnLevel = 1;
    quint8 failureLevel = 255;
    quint8 fadeTime = 0; // fade-time code 0 to 15
    quint8 fadeRate = 7;
    quint8 prolongTime = 0;
    bool emergencyBallast = false;
    quint32 minimumColourTemperature = 2500; // kelvin
    quint32 maximumColourTemperature = 7000; // kelvin

    // The equipment report's label of `field` ("Minimum Level", ...,
    // "Bus Failure Level", ..., "Emergency Ballast"), translated; empty for
    // the colour temperatures, which the report does not list by label, and
    // for values outside the enumeration.
    static QString reportText(int field);
    // The text of the undo command that sets `field` ("Set DALI Minimum
    // Level", ...), translated; empty outside the enumeration.
    static QString editCommandText(int field);
    // The fade time of a fade-time code in seconds as the report prints it:
    // "0.0" for code 0 up to "90.5" for code 15; empty for other codes.
    static QString fadeTimeText(int code);

    // The fields inside element 199, by the stream's format version; older
    // fields a version holds are read and dropped. Throws the stream's
    // std::runtime_error on short or damaged input.
    void load(InStream &stream);
    // Always the current form.
    void save(OutStream &stream) const;

    friend bool operator==(const DaliFixtureProperties &, const DaliFixtureProperties &) = default;
};
