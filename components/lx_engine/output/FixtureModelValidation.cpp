#include "components/lx_engine/output/FixtureModelValidation.h"

#include "components/lx_engine/output/FixtureModelElement.h"
#include "components/lx_engine/output/Parameter.h"
#include "components/lx_engine/output/PatchPointData.h"

#include <QtCore/QObject>

namespace FixtureModelValidation {
namespace {
constexpr int kTypeCount = 4;
constexpr quint32 kNoFunction = 65535;
constexpr int kUnsetPatchGroup = -1;
} // namespace

bool validateParameter(const Parameter &parameter, quint32 function, QString &message)
{
    if (parameter.type >= kTypeCount) {
        message = QObject::tr("Invalid parameter type");
        return false;
    }
    if (function >= kNoFunction) {
        message = QObject::tr("Invalid parameter function");
        return false;
    }
    if (parameter.offset == Parameter::kNoOffset && !parameter.isVirtual) {
        message = QObject::tr("Invalid patch offset");
        return false;
    }
    if (parameter.ranges.empty()) {
        message = QObject::tr("No paramranges specified");
        return false;
    }
    return true;
}

bool validateElement(const FixtureModelElement &element, QString &message)
{
    if (element.parameters.empty() && element.constChannels.empty()) {
        message = QObject::tr("No parameters specified");
        return false;
    }
    if (element.patchPoints.empty()) {
        message = QObject::tr("No patch points specified");
        return false;
    }
    qint64 patchChannels = 0;
    for (const PatchPointData &point : element.patchPoints) {
        if (point.patchGroup == kUnsetPatchGroup || point.patchGroup == PatchPointData::kNoPatchGroup) {
            message = QObject::tr("Invalid patch point specified");
            return false;
        }
        if (point.channels == 0) {
            message = QObject::tr("Empty patch point specified");
            return false;
        }
        patchChannels += point.channels;
    }
    if (element.flags & FixtureModelElement::kFlagNoFootprint)
        return true;

    qint64 footprint = qint64(element.duplicates.size()) + qint64(element.constChannels.size());
    for (const auto &entry : element.parameters) {
        const Parameter &parameter = entry.second;
        if (!parameter.isVirtual)
            footprint += parameter.is16Bit() ? 2 : 1;
    }
    if (patchChannels != footprint) {
        message = QObject::tr("Number of channels in element doesn't match total footprint");
        return false;
    }
    return true;
}

} // namespace FixtureModelValidation
