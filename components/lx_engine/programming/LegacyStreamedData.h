#pragma once

// What the loaders of an opened project's older objects park for the load
// migrations: data of older stored forms that has no place in the current
// objects. One holder per opened project, shared by the project object and
// the load (which reaches it through its context value as a QVariant of
// std::shared_ptr<LegacyStreamedData>).
//
// Stand-in: holds the tables the controller load fills; the load migrations
// complete it with the other maps and lists they read.
//
// Thread: filled by the loading thread, read by the migrations after the
// load; not locked.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/EdmxPassThroughBus.h"

#include <QtCore/QMetaType>
#include <QtCore/QPointF>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class LX_ENGINE_EXPORT LegacyStreamedData
{
public:
    LegacyStreamedData() = default;
    LegacyStreamedData(const LegacyStreamedData &) = delete;
    LegacyStreamedData &operator=(const LegacyStreamedData &) = delete;

    // The screen settings of a touch station that older projects stored as a
    // controller (types 6, 8 and 9).
    struct TouchStationSettings
    {
        quint32 stationValue = 0; // the value stored before the name
        quint32 lastValue = 0;    // the last value of the settings block
        quint8 screenBrightness = 0;
        quint8 screenInactiveBrightness = 0;
        quint32 screenInactiveTimeout = 0;
        quint32 screenOffTimeout = 0;
        quint8 screenAutoBrightness = 0;
        quint8 screenWakeOnProximity = 0;
    };

    // A video output (adjustment) that older video controllers held.
    struct VideoOutput
    {
        QString name;
        QPointF position;
        QSize size;
        quint32 angle = 0; // as in current files (older ones are scaled on load)
        QPointF rotationCentre;
        qint32 roundness = 0;
        qint32 feathering = 0;
        float redGain = 0;
        float greenGain = 0;
        float blueGain = 0;
        float intensityGain = 0;
    };

    // One position of the DALI patch that older DALI interfaces kept
    // themselves.
    struct DaliPatchEntry
    {
        qint32 fixture = -1; // fixture number; -1 for an empty position
        qint32 value = 256;  // the second stored value (1 in the oldest files)

        friend bool operator==(const DaliPatchEntry &, const DaliPatchEntry &) = default;
    };

    // By controller number.
    std::map<quint32, TouchStationSettings> touchStations;
    // By controller number, then bus index (1 or 2): the pass-through
    // settings that older controllers kept themselves.
    std::map<quint32, std::map<qint32, EdmxPassThroughBus>> passThroughBuses;
    // By (controller number, output key).
    std::map<std::pair<quint32, quint8>, VideoOutput> videoOutputs;
    // By DALI interface number: the interface's older DALI patch, in stored
    // order (a repeated load appends).
    std::map<quint32, std::vector<DaliPatchEntry>> daliPatches;
    // By KiNET power supply number: the model code that supplies stored in
    // place of their model fields (a repeated load keeps the code read last).
    std::map<quint32, quint32> kinetPowerSupplyModels;
    // By the number of the object whose load met them: the 16-bit hue data
    // that fixture model elements of older streams held (a repeated load
    // keeps the list read last).
    std::map<quint32, std::vector<quint16>> elementHueData;
};

Q_DECLARE_METATYPE(std::shared_ptr<LegacyStreamedData>)
