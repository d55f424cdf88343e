#include "components/lx_engine/appengine/TimelineReferenceUpdates.h"

#include "components/lx_engine/appengine/GuiFeatureUsageUpdates.h"
#include "components/lx_engine/appengine/PixelMatrixUsage.h"
#include "components/lx_engine/appengine/TextSlotUsage.h"
#include "components/lx_engine/appengine/TimelineUsage.h"
#include "components/lx_engine/appengine/UsageBitset.h"
#include "components/lx_engine/appengine/UsageTracker.h"
#include "components/lx_engine/programming/DynamicTextPart.h"
#include "components/lx_engine/programming/TimelineEl.h"
#include "os/DebugOutput.h"

#include <algorithm>

namespace UsageTracker {

namespace {

constexpr quint8 kKind5Target = 5;
constexpr quint8 kMediaOutputTargets[] = {10, 13, 14, 15};

// The maps of TimelineUsage that an element's content refers into.
enum class ReferenceKind { None, DmxRecording, StaticScene, MediaClip, CustomPreset, Font, DaliScene };

struct ContentReference
{
    ReferenceKind kind = ReferenceKind::None;
    qint32 number = -1;

    friend bool operator==(const ContentReference &, const ContentReference &) = default;
};

ContentReference objectReference(ReferenceKind kind, quint32 number)
{
    // A content that names no object (-1) refers to nothing.
    return number == quint32(-1) ? ContentReference{} : ContentReference{kind, qint32(number)};
}

ContentReference contentReference(const TimelineEl *state)
{
    if (!state)
        return {};
    const PresetVariant &preset = state->preset;
    switch (preset.type()) {
    case PresetVariant::Recording:
        if (const auto *payload = preset.parametersAs<RecordingPayload>())
            return objectReference(ReferenceKind::DmxRecording, payload->recording);
        break;
    case PresetVariant::Scene:
        // A scene element keeps its static scene in its first value.
        return objectReference(ReferenceKind::StaticScene, quint32(state->value1));
    case PresetVariant::Media:
        if (const auto *payload = preset.parametersAs<MediaPayload>())
            return objectReference(ReferenceKind::MediaClip, payload->clip);
        break;
    case PresetVariant::Custom:
        if (const auto *payload = preset.parametersAs<CustomPayload>())
            return objectReference(ReferenceKind::CustomPreset, payload->customPreset);
        break;
    case PresetVariant::Text:
        if (const auto *payload = preset.parametersAs<TextPayload>())
            return objectReference(ReferenceKind::Font, quint32(payload->properties.fontId));
        break;
    case PresetVariant::RecallScene:
        if (const auto *payload = preset.parametersAs<DaliLevelPayload>())
            return {ReferenceKind::DaliScene, qint32(payload->level)};
        break;
    default:
        break;
    }
    return {};
}

std::map<qint32, ElementsByTimeline> *contentMap(TimelineUsage &usage, ReferenceKind kind)
{
    switch (kind) {
    case ReferenceKind::DmxRecording:
        return &usage.dmxRecordingElements;
    case ReferenceKind::StaticScene:
        return &usage.staticSceneElements;
    case ReferenceKind::MediaClip:
        return &usage.mediaClipElements;
    case ReferenceKind::CustomPreset:
        return &usage.customPresetElements;
    case ReferenceKind::Font:
        return &usage.fontElements;
    case ReferenceKind::DaliScene:
        return &usage.daliSceneElements;
    case ReferenceKind::None:
        break;
    }
    return nullptr;
}

// Adds or removes (timeline, element) under `key`. A timeline goes with its
// last element; the key itself goes with its last timeline only when
// `eraseEmptyKey`.
template <class Key>
void updateElementEntry(std::map<Key, ElementsByTimeline> &map, const Key &key, qint32 timeline, qint32 element,
                        bool add, bool eraseEmptyKey)
{
    if (timeline == -1 || element == -1)
        return;
    if (add) {
        map[key][timeline].insert(quint32(element));
        return;
    }
    const auto entry = map.find(key);
    if (entry == map.end())
        return;
    const auto elements = entry->second.find(timeline);
    if (elements == entry->second.end())
        return;
    elements->second.erase(quint32(element));
    if (elements->second.empty())
        entry->second.erase(elements);
    if (eraseEmptyKey && entry->second.empty())
        map.erase(entry);
}

// The counts of a media clip's output targets, from the targets of the
// content that plays the clip.
void updateMediaClipOutputs(TimelineUsage &usage, qint32 clip, const TimelineEl &state, bool add)
{
    for (const FixOrGroupKey &target : state.linkedRows) {
        const quint8 type = target.kind();
        const bool first = std::find(std::begin(kMediaOutputTargets), std::end(kMediaOutputTargets), type)
                           != std::end(kMediaOutputTargets);
        if (!first && type != TimelineEl::kAudioOutputTarget)
            continue;
        const quint32 key = target.number();
        if (add) {
            TimelineUsage::OutputCounts &counts = usage.mediaClipOutputCounts[clip][key];
            ++(first ? counts.first : counts.second);
            continue;
        }
        const auto outputs = usage.mediaClipOutputCounts.find(clip);
        if (outputs == usage.mediaClipOutputCounts.end())
            continue;
        const auto counts = outputs->second.find(key);
        if (counts == outputs->second.end())
            continue;
        qint32 &count = first ? counts->second.first : counts->second.second;
        count = std::max(0, count - 1);
        if (counts->second.first == 0 && counts->second.second == 0)
            outputs->second.erase(counts);
        if (outputs->second.empty())
            usage.mediaClipOutputCounts.erase(outputs);
    }
}

void updateContent(TimelineUsage &usage, qint32 timeline, qint32 element, const ContentReference &reference,
                   bool add)
{
    if (std::map<qint32, ElementsByTimeline> *map = contentMap(usage, reference.kind))
        updateElementEntry(*map, reference.number, timeline, element, add, false);
}

const std::list<DynamicTextPart> *textParts(const TimelineEl *state)
{
    if (!state || state->preset.type() != PresetVariant::Text)
        return nullptr;
    const auto *payload = state->preset.parametersAs<TextPayload>();
    return payload ? &payload->text.parts() : nullptr;
}

} // namespace

void replaceTimelineReference(qint32 timeline, qint32 element, const TimelineEl *oldState,
                              const TimelineEl *newState)
{
    const ContentReference oldReference = contentReference(oldState);
    const ContentReference newReference = contentReference(newState);
    const bool oldPlaysClip = oldReference.kind == ReferenceKind::MediaClip;
    const bool newPlaysClip = newReference.kind == ReferenceKind::MediaClip;

    if (oldReference != newReference || oldPlaysClip || newPlaysClip) {
        if (const Archive::ObjectPtr<TimelineUsage> copy = editRecord<TimelineUsage>()) {
            if (oldReference != newReference) {
                updateContent(*copy, timeline, element, oldReference, false);
                updateContent(*copy, timeline, element, newReference, true);
            }
            // Counted from the contents given, not from the timeline, so that
            // a change of targets alone moves the counts too.
            if (oldPlaysClip)
                updateMediaClipOutputs(*copy, oldReference.number, *oldState, false);
            if (newPlaysClip)
                updateMediaClipOutputs(*copy, newReference.number, *newState, true);
        }
    }

    if (oldState)
        updateElementTargetFeatures(*oldState, false);
    if (newState)
        updateElementTargetFeatures(*newState, true);

    if (const std::list<DynamicTextPart> *parts = textParts(oldState))
        updateTextSlots(*parts, false);
    if (const std::list<DynamicTextPart> *parts = textParts(newState))
        updateTextSlots(*parts, true);

    const qint32 oldComposition = oldState ? oldState->reference : -1;
    const qint32 newComposition = newState ? newState->reference : -1;
    if (oldComposition != newComposition) {
        if (oldComposition != -1)
            updateTimelineComposition(oldComposition, timeline, element, false);
        if (newComposition != -1)
            updateTimelineComposition(newComposition, timeline, element, true);
    }
}

void updateTimelineComposition(qint32 composition, qint32 timeline, qint32 element, bool add)
{
    if (composition == -1)
        return;
    if (const Archive::ObjectPtr<TimelineUsage> copy = editRecord<TimelineUsage>())
        updateElementEntry(copy->elementsByLink, composition, timeline, element, add, false);
}

void updateTimelineTarget(quint64 targetKey, qint32 timeline, qint32 element, bool add)
{
    if (timeline == -1 || element == -1)
        return;
    const Archive::ObjectPtr<TimelineUsage> copy = editRecord<TimelineUsage>();
    if (!copy)
        return;
    updateElementEntry(copy->elementsByTarget, targetKey, timeline, element, add, true);

    const FixOrGroupKey target = FixOrGroupKey::fromValue(targetKey);
    if (target.kind() != kKind5Target)
        return;
    if (add) {
        copy->kind5TargetCounts[timeline].add(target.number());
        return;
    }
    const auto counts = copy->kind5TargetCounts.find(timeline);
    if (counts == copy->kind5TargetCounts.end())
        return;
    counts->second.remove(target.number());
    if (counts->second.empty())
        copy->kind5TargetCounts.erase(counts);
}

void updateTimelineTimeSource(quint8 timeSource, qint32 timeline, bool add)
{
    if (timeline < 0)
        return;
    const Archive::ObjectPtr<TimelineUsage> copy = editRecord<TimelineUsage>();
    if (!copy)
        return;
    auto found = copy->timelinesByTimeSource.find(timeSource);
    if (add) {
        if (found == copy->timelinesByTimeSource.end())
            found = copy->timelinesByTimeSource.emplace(timeSource, makeBitset(TimelineUsage::kTimeSourceBitsetSize))
                        .first;
        if (!setBit(found->second, std::size_t(timeline)))
            debugPrintf("Usage tracker: timeline %d is beyond the largest bitset\n", int(timeline));
    } else if (found != copy->timelinesByTimeSource.end()) {
        clearBit(found->second, std::size_t(timeline));
    }
}

void updateTextSlots(const std::list<DynamicTextPart> &parts, bool add)
{
    const bool anySlot = std::any_of(parts.begin(), parts.end(),
                                     [](const DynamicTextPart &part) { return part.kind() == DynamicTextPart::kSlotName; });
    if (!anySlot)
        return;
    const Archive::ObjectPtr<TextSlotUsage> copy = editRecord<TextSlotUsage>();
    if (!copy)
        return;
    for (const DynamicTextPart &part : parts) {
        if (part.kind() != DynamicTextPart::kSlotName)
            continue;
        if (add)
            copy->textSlotCounts.add(part.part());
        else
            copy->textSlotCounts.remove(part.part());
    }
}

void updatePixelMatrixReference(quint16 key, bool add)
{
    if (const Archive::ObjectPtr<PixelMatrixUsage> copy = editRecord<PixelMatrixUsage>()) {
        if (add)
            copy->pixelMatrixReferences.add(key);
        else
            copy->pixelMatrixReferences.remove(key);
    }
}

void updateElementTargetFeatures(const TimelineEl &state, bool add)
{
    const bool liveVideo = state.preset.type() == PresetVariant::LiveVideo;
    for (const FixOrGroupKey &target : state.linkedRows) {
        switch (target.kind()) {
        case TimelineEl::kContentTargetTarget:
            // The target index is the key's fourth byte.
            updateContentTargetFeatures(target.byte(3), add);
            break;
        case TimelineEl::kAudioOutputTarget:
            if (add)
                addGuiFeatureReference(GuiFeatureNumber::kTimelineAudio);
            else
                removeGuiFeatureReference(GuiFeatureNumber::kTimelineAudio);
            break;
        case TimelineEl::kPixelMatrixTarget:
            if (liveVideo)
                updatePixelMatrixReference(target.number(), add);
            break;
        default:
            break;
        }
    }
}

} // namespace UsageTracker
