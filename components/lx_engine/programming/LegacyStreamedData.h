#pragma once

// What the loaders of an opened project's older objects park for the load
// migrations: data of older stored forms that has no place in the current
// objects. One holder per opened project, shared by the project object and
// the load (which reaches it through its context value as a QVariant of
// std::shared_ptr<LegacyStreamedData>).
//
// Every member starts empty (the flag false); each is filled by the loaders
// of older stream versions only, keyed by the object being read (context
// values 0 and 1), and read, never written, by the load migrations. A project
// saved by the current version leaves it empty (isEmpty()).
//
// Thread: filled by the loading thread, read by the migrations after the
// load; not locked.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/EdmxPassThroughBus.h"
#include "components/lx_engine/output/FixtureModelElement.h"
#include "components/lx_engine/output/FixtureModelSpec.h"
#include "components/lx_engine/output/LegacyPatchRecord.h"
#include "components/lx_engine/programming/BackgroundElement.h"
#include "components/lx_engine/programming/DaliEl.h"
#include "components/lx_engine/programming/Pixture.h"
#include "zephon_core/util/BitVector.h"

#include "zephon_core/archive/InStream.h"

#include <QtCore/QByteArray>
#include <QtCore/QMetaType>
#include <QtCore/QPointF>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class LX_ENGINE_EXPORT LegacyStreamedData
{
public:
    LegacyStreamedData() = default;
    LegacyStreamedData(const LegacyStreamedData &) = delete;
    LegacyStreamedData &operator=(const LegacyStreamedData &) = delete;

    // The stream's load-context values: the number of the object being
    // loaded, and this record.
    static constexpr qsizetype kContextObjectNumber = 0;
    static constexpr qsizetype kContextArrayId = 1;
    static constexpr qsizetype kContextLegacyData = 2;

    // The record of the load `stream` belongs to; null for a stream opened
    // without one (clipboard, tests) or holding an empty pointer. Loads skip
    // their older data then. The record lives as long as the stream's value.
    static LegacyStreamedData *fromStream(const InStream &stream);
    // The number of the object being loaded; 0 when the stream has none.
    static quint32 loadingObjectNumber(const InStream &stream)
    {
        return stream.contextValue(kContextObjectNumber).toUInt();
    }
    // The array of the object being loaded; 0 when the stream has none.
    static quint32 loadingArrayId(const InStream &stream) { return stream.contextValue(kContextArrayId).toUInt(); }

    // The screen settings of a touch station that older projects stored as a
    // controller (types 6, 8 and 9).
    struct TouchStationSettings
    {
        // The value stored before the name: the number of the controller
        // that owns the station (as int32; -1 for a station not to convert).
        quint32 stationValue = 0;
        // The last value of the settings block: the station's address, the
        // byte-reversed form of a touch-station device's stored field.
        quint32 lastValue = 0;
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

    // Fixtures whose number no database array can hold; a number this large
    // only comes from damaged input.
    static constexpr quint32 kFixtureNumberLimit = 1u << 22;

    // Bit n set: fixture n is a DALI fixture by the data of an older stream
    // (its old model record's class, or the flag of streams before 380).
    BitVector daliFixtures;
    // Sets the bit of `fixture`, growing the set. Throws std::runtime_error
    // for a number at or above kFixtureNumberLimit.
    void markDaliFixture(quint32 fixture)
    {
        if (fixture >= kFixtureNumberLimit)
            throw std::runtime_error("Fixture number " + std::to_string(fixture) + " is out of range");
        if (fixture >= daliFixtures.size())
            daliFixtures.resize(std::size_t(fixture) + 1);
        daliFixtures.set(fixture);
    }
    // False beyond the set's size.
    bool isDaliFixture(quint32 fixture) const { return fixture < daliFixtures.size() && daliFixtures.test(fixture); }

    // By fixture number: the model record that fixtures of streams before 62
    // carried themselves (a repeated load keeps the record read last).
    std::map<quint32, FixtureModelSpec> fixtureModelSpecs;
    // By fixture number: the texts by function number that fixtures of
    // streams before 62 carried (a repeated load keeps the map read last).
    std::map<quint32, std::map<quint32, QString>> fixtureFunctionNames;
    // By fixture element number: the model element that elements of streams
    // before 62 carried themselves (a repeated load keeps the record read
    // last).
    std::map<quint32, FixtureModelElement> elementModelElements;
    // By fixture element number: the element's patch of streams before 362,
    // in the order of the element's set; a repeated load appends. An element
    // without records gets no entry.
    std::map<quint32, std::vector<LegacyPatchRecord>> elementPatches;

    // (array id, object number) of the loading object.
    using ObjectKey = std::pair<quint32, quint32>;
    // By owner: the background image that layouts of streams 62 to 302 (and
    // older project properties) held inline, as the element the migrations
    // create for it (a repeated load keeps the element read last).
    std::map<ObjectKey, BackgroundElement> legacyBackgrounds;
    // By owner: the resource pair (t, u) of layouts (and project properties)
    // of streams 13 to 61, recorded only when t is not -1 (a repeated load
    // keeps the pair read last).
    std::map<ObjectKey, std::pair<qint32, quint8>> legacyLayoutResources;
    // By pixture container number: the pixtures of containers of streams
    // before 72, always PixtureContainer::kLegacyRecordCount records (the
    // stored ones first, then defaults). A repeated load overwrites the
    // records it holds.
    std::map<quint32, std::vector<Pixture>> legacyPixtures;

    // Set when the web-interface properties of streams 8 to 368 held at
    // least one user account (the accounts themselves are dropped); the load
    // migrations tell the user.
    bool webUserAccounts = false;

    // By trigger action number: the interface page of Set Touch Page actions
    // of streams 5 to 58 and 62 to 63.
    std::map<quint32, qint32> pageReferences;
    // By trigger action number: the composition of actions of kinds 44 and
    // 45 of streams before 85.
    std::map<quint32, qint32> compositionReferences;
    // By trigger action number: the trigger user number of Enqueue Trigger
    // actions of streams before 533.
    std::map<quint32, quint16> legacyTriggerReferences;

    // By static scene number, then fixture number: the DALI elements that
    // scenes of streams 92 to 501 held by fixture (a repeated load replaces
    // the scene's map).
    std::map<quint32, std::map<quint32, DaliEl>> sceneDaliElements;

    // Adjustments whose number no database array can hold; a number this
    // large only comes from damaged input.
    static constexpr quint32 kAdjustmentNumberLimit = 1u << 22;
    // Bit n set: adjustment n of a stream before 174 held older mask values
    // and gets a new output mask from the migrations.
    BitVector adjustmentsToRemask;
    // Sets the bit of `adjustment`, growing the set. Throws
    // std::runtime_error for a number at or above kAdjustmentNumberLimit.
    void markAdjustmentToRemask(quint32 adjustment)
    {
        if (adjustment >= kAdjustmentNumberLimit)
            throw std::runtime_error("Adjustment number " + std::to_string(adjustment) + " is out of range");
        if (adjustment >= adjustmentsToRemask.size())
            adjustmentsToRemask.resize(std::size_t(adjustment) + 1);
        adjustmentsToRemask.set(adjustment);
    }
    // False beyond the set's size.
    bool needsRemask(quint32 adjustment) const
    {
        return adjustment < adjustmentsToRemask.size() && adjustmentsToRemask.test(adjustment);
    }

    // One stored blob of an older interface theme and its kind.
    struct LegacyThemeBlob
    {
        QByteArray data;
        qint32 kind = 0;

        friend bool operator==(const LegacyThemeBlob &, const LegacyThemeBlob &) = default;
    };
    // What interface themes of streams up to 694 held in their older form:
    // the images of resource slots 1 and 2, and four maps by int32 key (the
    // image map and maps B, C and D).
    struct LegacyTheme
    {
        QByteArray slotOneImage;
        QByteArray slotTwoImage;
        std::map<qint32, LegacyThemeBlob> imageMap;
        std::map<qint32, LegacyThemeBlob> mapB;
        std::map<qint32, LegacyThemeBlob> mapC;
        std::map<qint32, LegacyThemeBlob> mapD;

        friend bool operator==(const LegacyTheme &, const LegacyTheme &) = default;
    };
    // By interface theme number (a repeated load keeps the data read last).
    std::map<quint32, LegacyTheme> legacyThemes;

    // By media clip number: the resource value t of clips of streams 15 to
    // 61, recorded only when t is not -1.
    std::map<quint32, qint32> legacyMediaClipResources;

    // True while no loader has parked anything: the state a project saved by
    // the current version leaves.
    bool isEmpty() const
    {
        return touchStations.empty() && passThroughBuses.empty() && videoOutputs.empty() && daliPatches.empty()
               && kinetPowerSupplyModels.empty() && elementHueData.empty() && daliFixtures.none()
               && fixtureModelSpecs.empty() && fixtureFunctionNames.empty() && elementModelElements.empty()
               && elementPatches.empty() && legacyBackgrounds.empty() && legacyLayoutResources.empty()
               && legacyPixtures.empty() && !webUserAccounts && pageReferences.empty()
               && compositionReferences.empty() && legacyTriggerReferences.empty() && sceneDaliElements.empty()
               && adjustmentsToRemask.none() && legacyThemes.empty() && legacyMediaClipResources.empty();
    }
};

Q_DECLARE_METATYPE(std::shared_ptr<LegacyStreamedData>)

inline LegacyStreamedData *LegacyStreamedData::fromStream(const InStream &stream)
{
    const QVariant value = stream.contextValue(kContextLegacyData);
    if (!value.isValid() || !value.canConvert<std::shared_ptr<LegacyStreamedData>>())
        return nullptr;
    return value.value<std::shared_ptr<LegacyStreamedData>>().get();
}
