#include "components/lx_engine/programming/BackgroundFixups.h"

#include "components/lx_engine/programming/BackgroundElement.h"
#include "components/lx_engine/programming/FrameArray.h"
#include "components/lx_engine/programming/GuiFeatures.h"
#include "components/lx_engine/programming/Layout.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "components/lx_engine/programming/Timeline.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"

namespace {

// Frame arrays hold no build source in streams below 112 and 120 to 124.
constexpr quint16 kFrameArraySourceVersion = 112;
constexpr quint16 kFirstSourcelessRevision = 120;
constexpr quint16 kLastSourcelessRevision = 124;

// Stored versions below which a GUI feature is switched.
constexpr quint16 kTimelineAudioBefore = 190;
constexpr quint16 kRemoteSiteBefore = 259;
constexpr quint16 kWukD4Before = 605;

// GUI feature numbers.
constexpr qint32 kTimelineAudioFeature = 32;
constexpr qint32 kTridonicCommandsFeature = 34;
constexpr qint32 kAdditionalTargetsFeature = 35;
constexpr qint32 kRemoteSiteFeature = 37;
constexpr qint32 kWukD4Feature = 49;

// Owners of legacy backgrounds: layouts, and the project properties (whose
// default layout properties hold the project's background list).
constexpr quint32 kLayoutArray = 23;
constexpr LegacyStreamedData::ObjectKey kProjectPropertiesKey{ProjectProperties::kArrayId,
                                                              ProjectProperties::kObjectNumber};

void appendBackground(LayoutProperties &properties, Archive::ObjectId element)
{
    std::vector<qint32> elements = properties.backgroundElements();
    elements.push_back(qint32(element));
    properties.setBackgroundElements(std::move(elements));
}

bool lacksFrameArraySources(quint16 storedVersion)
{
    return storedVersion < kFrameArraySourceVersion
           || (storedVersion >= kFirstSourcelessRevision && storedVersion <= kLastSourcelessRevision);
}

} // namespace

void fixupFrameArraySources(const QString & /*workingFolder*/, quint16 storedVersion, Archive::DatabaseId databaseId)
{
    if (!lacksFrameArraySources(storedVersion))
        return;
    Archive::ArrayIterator<Timeline> timelines = Archive::arrayIterator(Timeline::kArrayId, databaseId);
    while (timelines.next()) {
        for (const TimelineFragment &element : timelines->elements()) {
            const qint32 frameArrayNumber = element.frameArray();
            if (frameArrayNumber < 0)
                continue;
            const qint32 pixelMatrix = element.getTimelineEl().singlePixelMatrixTarget(databaseId);
            const auto current = Archive::getObjectInContext<FrameArray>(Archive::ObjectId(frameArrayNumber),
                                                                         databaseId);
            if (!current
                || (current->sourceArray() == FrameArray::kPixelMatrixSource
                    && current->sourceObject() == pixelMatrix))
                continue;
            if (auto frameArray = Archive::editObject<FrameArray>(Archive::ObjectId(frameArrayNumber), databaseId))
                frameArray->setSource(FrameArray::kPixelMatrixSource, pixelMatrix);
        }
    }
}

void fixupGuiFeatures(quint16 storedVersion, Archive::DatabaseId databaseId, bool tridonicCommandsUsed,
                      bool additionalTargetsUsed)
{
    const auto features = Archive::getObjectInContext<GuiFeatures>(GuiFeatures::kObjectId, databaseId);
    if (!features)
        return;

    // The object is edited at the first change that applies; every later
    // change goes to the same copy.
    Archive::ObjectPtr<GuiFeatures> edited;
    const auto state = [&](qint32 feature) { return edited ? edited->state(feature) : features->state(feature); };
    const auto setState = [&](qint32 feature, GuiFeatures::State value) {
        // A feature the map does not hold cannot be set.
        if (!features->states().contains(feature) || state(feature) == value)
            return;
        if (!edited)
            edited = Archive::editObject<GuiFeatures>(GuiFeatures::kObjectId, databaseId);
        if (edited)
            edited->setState(feature, value);
    };

    if (tridonicCommandsUsed)
        setState(kTridonicCommandsFeature, GuiFeatures::Enabled);
    if (additionalTargetsUsed)
        setState(kAdditionalTargetsFeature, GuiFeatures::Enabled);
    if (storedVersion < kTimelineAudioBefore && state(kTimelineAudioFeature) == GuiFeatures::Disabled)
        setState(kTimelineAudioFeature, GuiFeatures::Auto);
    if (storedVersion < kRemoteSiteBefore)
        setState(kRemoteSiteFeature, GuiFeatures::Auto);
    if (storedVersion < kWukD4Before)
        setState(kWukD4Feature, GuiFeatures::Enabled);
}

void fixupBackgroundElements(quint16 /*storedVersion*/, Archive::DatabaseId databaseId,
                             const LegacyStreamedData &legacy)
{
    for (const auto &[owner, background] : legacy.legacyBackgrounds) {
        const bool ofLayout = owner.first == kLayoutArray;
        if (!ofLayout && owner != kProjectPropertiesKey)
            continue;
        Archive::ObjectId number = Archive::kAnyObject;
        auto element = Archive::ObjectPtr<BackgroundElement>::make(background);
        Archive::createObject(BackgroundElement::kArrayId, number, element, databaseId);
        if (ofLayout) {
            if (auto layout = Archive::editObject<Layout>(owner.second, databaseId)) {
                LayoutProperties properties = layout->properties();
                appendBackground(properties, number);
                layout->setProperties(properties);
            }
        } else if (Archive::getObjectInContext<ProjectProperties>(owner.second, databaseId)) {
            // Array 0 holds objects of several classes: only the project
            // properties themselves are edited.
            if (auto project = Archive::editObject<ProjectProperties>(owner.second, databaseId)) {
                LayoutProperties properties = project->defaultLayoutProperties();
                appendBackground(properties, number);
                project->setDefaultLayoutProperties(properties);
            }
        }
    }
}
