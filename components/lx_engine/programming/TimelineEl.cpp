#include "components/lx_engine/programming/TimelineEl.h"

#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/programming/Group.h"
#include "components/lx_engine/programming/Space.h"
#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"
#include "zephon_core/util/BitVectorHelpers.h"

#include <QtCore/QBuffer>

#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

namespace {
const Archive::TypeRegistration s_registration{TimelineEl::kRecordTag, "TimelineEl"};

// Version gates of the stored form.
// Before this version a fixture key of the second form kept its number in
// bytes 3 and 4.
constexpr quint16 kSecondFormNumberVersion = 37;
// From this version the content may hold a reference (after 61).
constexpr quint16 kReferenceAfter = 61;
// Before this version the preset type comes first and the legacy colour list
// after the values; from it on the preset reads its own type and list.
constexpr quint16 kPresetTypeVersion = 100;
// Before this version the audio-output key "none" (kind 19, 65535) stood for
// the output now numbered 40.
constexpr quint16 kAudioOutputVersion = 199;
// Before this version the angle of value3 ran the other way round from 90.
constexpr quint16 kAngleVersion = 439;

constexpr quint16 kOldAudioOutputNumber = 65535;
constexpr quint16 kAudioOutputNumber = 40;

// The two int16 halves of value3.
qint16 lowHalf(qint32 value)
{
    return qint16(quint16(quint32(value) & 0xFFFF));
}
qint16 highHalf(qint32 value)
{
    return qint16(quint16(quint32(value) >> 16));
}
qint32 fromHalves(qint16 low, qint16 high)
{
    return qint32(quint32(quint16(high)) << 16 | quint32(quint16(low)));
}

template <class T>
void mixIfDifferent(T &mine, const T &theirs)
{
    if (mine != theirs)
        mine = T(-1);
}

template <class T>
void copyIfSet(T &mine, const T &edit)
{
    if (edit != T(-1))
        mine = edit;
}

// The preset-type / row-type table: both directions, sets of bits.
struct RowTypeTable
{
    std::map<qint32, BitVector> presetsOfRow;
    std::map<qint32, BitVector> rowsOfPreset;

    static bool inRange(qint32 number) { return number >= 0 && number <= 0xFFFF; }

    void add(qint32 presetType, qint32 rowType)
    {
        if (!inRange(presetType) || !inRange(rowType))
            return;
        setBitGrowing(presetsOfRow[rowType], std::size_t(presetType), true);
        setBitGrowing(rowsOfPreset[presetType], std::size_t(rowType), true);
    }

    void add(std::initializer_list<qint32> presetTypes, std::initializer_list<qint32> rowTypes)
    {
        for (const qint32 preset : presetTypes)
            for (const qint32 row : rowTypes)
                add(preset, row);
    }
};

RowTypeTable makeProgramRowTypes()
{
    using P = PresetVariant;
    RowTypeTable table;
    table.add({0, P::Random, P::Rainbow, P::Strobe, P::Sparkle, P::White, P::HueFade, P::Colour, P::Crossfade},
              {0, 1, 4});
    table.add({P::Chase}, {0, 4});
    table.add({P::Gradient, P::Wave, P::Burst, P::DirectColour}, {0});
    table.add({P::Flicker, P::Recording}, {0, 1});
    table.add({P::Scene}, {2});
    table.add({P::Media, P::Rainbow2D, P::Gradient2D, P::Starfield, P::Wave2D, P::LiveVideo, P::PerlinNoise, P::Text,
               P::Chase2D, P::Particle, P::Fireflies, P::Bubbles, P::Tiles, P::Burst2D, P::GradientMesh},
              {1, 4});
    table.add({P::Custom, P::Cells, P::Bokeh, P::Ripple}, {1});
    table.add({P::Nebula}, {4});
    table.add({P::SetLevel, P::RecallScene, P::SetRgbColour, P::SetColourTemperature}, {3});
    return table;
}

RowTypeTable &rowTypeTable()
{
    static RowTypeTable table = makeProgramRowTypes();
    return table;
}

void readTargets(InStream &stream, std::set<FixOrGroupKey> &targets)
{
    const quint16 v = stream.version();
    stream.beginElement(StreamCode::Set);
    const quint32 count = Archive::Internal::readCount(stream, StreamCode::Set);
    targets.clear();
    for (quint32 i = 0; i < count; ++i) {
        FixOrGroupKey key;
        Archive::readValue(stream, key);
        if (v < kSecondFormNumberVersion && key.kind() == FixOrGroupKey::kFixtureSecondForm) {
            // Bytes 3 and 4 move to bytes 1 and 2; bytes 3 and 4 become 0.
            const quint64 value = key.value();
            const quint64 moved = (value & ~quint64(0xFFFFFFFF00)) | ((value >> 16) & 0xFFFF00);
            key = FixOrGroupKey::fromValue(moved);
        }
        targets.insert(key); // a repeated key is ignored
    }
    stream.endElement(StreamCode::Set);

    if (v < kAudioOutputVersion) {
        bool replaced = false;
        for (auto it = targets.begin(); it != targets.end();) {
            if (it->kind() == TimelineEl::kAudioOutputTarget && it->number() == kOldAudioOutputNumber) {
                it = targets.erase(it);
                replaced = true;
            } else {
                ++it;
            }
        }
        if (replaced)
            targets.insert(FixOrGroupKey(TimelineEl::kAudioOutputTarget, kAudioOutputNumber));
    }
}

// The first target's kind; 0 when there is none.
quint8 firstKind(const std::set<FixOrGroupKey> &targets)
{
    return targets.empty() ? 0 : targets.begin()->kind();
}
} // namespace

bool TimelineEl::equals(const TimelineEl &other) const
{
    return preset.type() != PresetVariant::None && linkedRows == other.linkedRows && value1 == other.value1
        && value2 == other.value2 && value3 == other.value3 && value4 == other.value4 && value5 == other.value5
        && reference == other.reference && preset.equals(other.preset);
}

bool operator==(const TimelineEl &a, const TimelineEl &b)
{
    return a.linkedRows == b.linkedRows && a.value1 == b.value1 && a.value2 == b.value2 && a.value3 == b.value3
        && a.value4 == b.value4 && a.value5 == b.value5 && a.reference == b.reference
        && a.preset == b.preset;
}

void TimelineEl::setPresetType(qint32 type)
{
    preset.setType(type);
}

void TimelineEl::mergeForSelection(const TimelineEl &other)
{
    if (preset.type() != other.preset.type()) {
        setPresetType(PresetVariant::None);
        return;
    }
    linkedRows.insert(other.linkedRows.begin(), other.linkedRows.end());
    if (preset.type() != PresetVariant::None) {
        mixIfDifferent(value1, other.value1);
        mixIfDifferent(value2, other.value2);
        mixIfDifferent(value4, other.value4);
        mixIfDifferent(value5, other.value5);
        if (isTwoDimensionalPreset(preset.type())) {
            qint16 low = lowHalf(value3);
            qint16 high = highHalf(value3);
            mixIfDifferent(low, lowHalf(other.value3));
            mixIfDifferent(high, highHalf(other.value3));
            value3 = fromHalves(low, high);
        } else {
            mixIfDifferent(value3, other.value3);
        }
    }
    mixIfDifferent(reference, other.reference);
    preset.mergeForSelection(other.preset);
}

void TimelineEl::applyPartial(const TimelineEl &edit)
{
    if (edit.preset.type() != PresetVariant::None && edit.preset.type() != preset.type())
        return;
    copyIfSet(value1, edit.value1);
    copyIfSet(value2, edit.value2);
    copyIfSet(value4, edit.value4);
    copyIfSet(value5, edit.value5);
    if (isTwoDimensionalPreset(preset.type())) {
        qint16 low = lowHalf(value3);
        qint16 high = highHalf(value3);
        copyIfSet(low, lowHalf(edit.value3));
        copyIfSet(high, highHalf(edit.value3));
        value3 = fromHalves(low, high);
    } else {
        copyIfSet(value3, edit.value3);
    }
    copyIfSet(reference, edit.reference);
    if (edit.preset.type() != PresetVariant::None)
        preset.applyPartial(edit.preset);
}

bool TimelineEl::differsForBuild(const TimelineEl &other) const
{
    return preset.differsForBuild(other.preset);
}

void TimelineEl::load(InStream &stream)
{
    const quint16 v = stream.version();
    qint32 type = PresetVariant::None;
    if (v < kPresetTypeVersion)
        stream >> type;

    readTargets(stream, linkedRows);
    stream >> value1 >> value2 >> value3 >> value4 >> value5;
    if (v < kAngleVersion) {
        // The angle ran the other way round, from a different zero.
        const qint32 angle = qint32(quint16(lowHalf(value3)));
        const qint32 converted = ((450 - angle) % 360 + 360) % 360;
        value3 = fromHalves(qint16(converted), highHalf(value3));
    }

    // Before 100 the preset's legacy colour list follows the values; the
    // preset reads it from the stream's context while its record is read.
    std::optional<PresetVariant::ParkedLegacyColours> parkedList;
    if (v < kPresetTypeVersion) {
        std::vector<RGBData> legacyColours;
        Archive::readValue(stream, legacyColours);
        parkedList.emplace(stream, legacyColours);
    }
    if (v > kReferenceAfter)
        stream >> reference;

    // From 100 the preset reads its type (and its list up to 350) itself.
    preset.load(stream, v < kPresetTypeVersion ? std::optional<qint32>(type) : std::nullopt);
}

void TimelineEl::save(OutStream &stream) const
{
    Archive::writeValue(stream, linkedRows);
    stream << value1 << value2 << value3 << value4 << value5 << reference;
    preset.save(stream);
}

QByteArray TimelineEl::toByteArray() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream stream(Archive::kCurrentFormatVersion);
    stream.setDevice(&buffer);
    save(stream);
    stream.setDevice(nullptr);
    return bytes;
}

TimelineEl TimelineEl::fromByteArray(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream stream; // bound to a device: the newest version, 65535
    stream.setDevice(&buffer);
    // A failed read throws out of here: the half-read content dies with this
    // frame and nothing of it reaches the caller.
    TimelineEl content;
    content.load(stream);
    stream.setDevice(nullptr);
    return content;
}

bool TimelineEl::needsBuild() const
{
    const qint32 type = preset.type();
    if (type == PresetVariant::Recording)
        return true;
    if (linkedRows.empty())
        return false;
    const quint8 kind = firstKind(linkedRows);
    if (type == PresetVariant::Media)
        return kind != kControllerTarget && kind != kContentTargetTarget && kind != kAudioOutputTarget;
    if (PresetVariant::isBuiltType(type))
        return kind != kControllerTarget && kind != kContentTargetTarget;
    return false;
}

std::pair<qint32, qint32> TimelineEl::buildSource(Archive::DatabaseId databaseId) const
{
    const std::pair<qint32, qint32> none{-1, -1};
    const qint32 type = preset.type();
    if (type == PresetVariant::Recording)
        return {kRecordingArray, recordingNumber()};
    if (linkedRows.empty() || !PresetVariant::isBuiltType(type))
        return none;
    const quint8 kind = firstKind(linkedRows);
    if (kind == kControllerTarget || kind == kContentTargetTarget)
        return none;
    if (type == PresetVariant::Media && kind == kAudioOutputTarget)
        return none;
    return {kPixelMatrixArray, singlePixelMatrixTarget(databaseId)};
}

qint32 TimelineEl::singlePixelMatrixTarget(Archive::DatabaseId databaseId) const
{
    if (linkedRows.size() != 1)
        return -1;
    const FixOrGroupKey key = *linkedRows.begin();
    switch (key.kind()) {
    case kPixelMatrixTarget:
        return key.number();
    case kGroupTarget: {
        const auto group = Archive::getObject<Group>(key.number(), databaseId);
        return group ? group->spacePixelMatrix() : -1;
    }
    case kSpaceTarget: {
        const auto space = Archive::getObject<Space>(key.number(), databaseId);
        return space ? space->pixelMatrix() : -1;
    }
    default:
        return -1;
    }
}

bool TimelineEl::hasControllerTarget(Archive::DatabaseId databaseId) const
{
    for (const FixOrGroupKey &key : linkedRows) {
        if (key.kind() == kContentTargetTarget)
            return true;
        if (key.kind() == kControllerTarget) {
            const auto controller = Archive::getObject<Controller>(key.number(), databaseId);
            return controller && (controller->controllerType() == 4 || controller->controllerType() == 5);
        }
    }
    return false;
}

qint32 TimelineEl::recordingNumber() const
{
    const auto *recording = preset.parametersAs<RecordingPayload>();
    return preset.type() == PresetVariant::Recording && recording ? qint32(recording->recording) : -1;
}

int TimelineEl::timelineElementCategory(quint32 presetType)
{
    if (presetType <= 15)
        return kOneDimensionalEffect;
    if (presetType == 100)
        return kScene;
    if (presetType == 200)
        return kMedia;
    if (presetType == 206)
        return kCustomPreset;
    if (presetType >= 201 && presetType <= 219)
        return kTwoDimensionalEffect;
    if (presetType >= 300 && presetType <= 303)
        return kDaliCommand;
    return kNoCategory;
}

bool TimelineEl::isTwoDimensionalPreset(qint32 presetType)
{
    return PresetVariant::isTwoDimensionalType(presetType);
}

void TimelineEl::registerPresetRowType(qint32 presetType, qint32 rowType)
{
    rowTypeTable().add(presetType, rowType);
}

bool TimelineEl::isPresetAllowedOnRow(qint32 presetType, qint32 rowType)
{
    const RowTypeTable &table = rowTypeTable();
    const auto row = table.presetsOfRow.find(rowType);
    if (row == table.presetsOfRow.end() || presetType < 0 || std::size_t(presetType) >= row->second.size())
        return false;
    return row->second.test(std::size_t(presetType));
}

BitVector TimelineEl::rowTypesOfPreset(qint32 presetType)
{
    const RowTypeTable &table = rowTypeTable();
    const auto preset = table.rowsOfPreset.find(presetType);
    return preset == table.rowsOfPreset.end() ? BitVector() : preset->second;
}
