#include "components/lx_engine/programming/ContentTarget.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{ContentTarget::kRecordTag, "ContentTarget"};
} // namespace

void ContentTarget::load(InStream &stream)
{
    const quint16 version = stream.version();
    stream >> size >> rotation >> rotationCentre;
    if (version < kRotationDegreesVersion)
        rotation = qint32(quint32(rotation) * 360u);
    if (version < kCentreOffsetVersion)
        convertPixelRotationCentre();
    if (version >= kWrapVersion)
        stream >> wrapHorizontally >> wrapVertically;
    if (version >= kBlurVersion)
        stream >> blurRadius;
    if (version >= kMultiplierVersion)
        stream >> multiplier;
    if (version >= kOutputMaskVersion)
        readOutputMask(stream, size, outputMask);
    readContentTargetInstances(stream, instances);
}

void ContentTarget::save(OutStream &stream) const
{
    stream << size << rotation << rotationCentre << wrapHorizontally << wrapVertically << blurRadius << multiplier;
    writeOutputMask(stream, outputMask, size);
    writeContentTargetInstances(stream, instances);
}

const ContentTargetInstance *ContentTarget::instance(quint8 number) const
{
    const auto found = instances.find(number);
    return found == instances.end() ? nullptr : &found->second;
}

ContentTargetInstance *ContentTarget::instance(quint8 number)
{
    const auto found = instances.find(number);
    return found == instances.end() ? nullptr : &found->second;
}

int ContentTarget::addInstance()
{
    for (quint8 number = 0; number < kMaxInstances; ++number) {
        if (instances.try_emplace(number).second)
            return number;
    }
    return -1;
}

bool ContentTarget::insertInstance(quint8 number, const ContentTargetInstance &instance)
{
    if (number >= kMaxInstances)
        return false;
    return instances.try_emplace(number, instance).second;
}

int ContentTarget::removeInstance(quint8 number)
{
    return int(instances.erase(number));
}

int ContentTarget::firstInstance() const
{
    return instances.empty() ? -1 : instances.begin()->first;
}

int ContentTarget::lastInstance() const
{
    return instances.empty() ? -1 : instances.rbegin()->first;
}

int ContentTarget::nextInstance(quint8 number) const
{
    const auto next = instances.upper_bound(number);
    return next == instances.end() ? -1 : next->first;
}

QString ContentTarget::displayName(quint8 index)
{
    static const char *const kNames[] = {
        QT_TRANSLATE_NOOP("Content Target name", "Primary"),
        QT_TRANSLATE_NOOP("Content Target name", "Secondary"),
        QT_TRANSLATE_NOOP("Content Target name", "Target 3"),
        QT_TRANSLATE_NOOP("Content Target name", "Target 4"),
        QT_TRANSLATE_NOOP("Content Target name", "Target 5"),
        QT_TRANSLATE_NOOP("Content Target name", "Target 6"),
        QT_TRANSLATE_NOOP("Content Target name", "Target 7"),
        QT_TRANSLATE_NOOP("Content Target name", "Target 8"),
    };
    if (index < std::size(kNames))
        return QCoreApplication::translate("Content Target name", kNames[index]);
    if (index == kAllContentTargets)
        return QCoreApplication::translate("Content Target name", "All Content Targets");
    return QString();
}

void readContentTargets(InStream &stream, ContentTargets &targets)
{
    stream.beginElement(StreamCode::Map);
    targets.clear();
    quint32 count = 0;
    stream >> count;
    Archive::Internal::checkCount(count, kMaxStoredContentTargets, StreamCode::Map);
    for (quint32 i = 0; i < count; ++i) {
        quint8 index = 0;
        stream >> index;
        Archive::readRecord(stream, ContentTarget::kRecordTag, targets[index]);
    }
    stream.endElement(StreamCode::Map);
}

void writeContentTargets(OutStream &stream, const ContentTargets &targets)
{
    stream.beginElement(StreamCode::Map, true);
    stream << quint32(targets.size());
    for (const auto &[index, target] : targets) {
        stream << index;
        Archive::writeRecord(stream, ContentTarget::kRecordTag, target);
    }
    stream.endElement(StreamCode::Map);
}

void writeContentTarget(OutStream &stream, const ContentTarget &target)
{
    target.save(stream);
}
