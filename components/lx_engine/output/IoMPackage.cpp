#include "components/lx_engine/output/IoMPackage.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{IoMPackage::kRecordTag, "IoMPackage"};

constexpr quint16 kVersionSources = 130;
constexpr quint16 kVersionConfig = 150;
constexpr quint16 kVersionScripts = 300;

// Each byte of a version travels as a quint32; only its low byte is kept.
void saveVersion(OutStream &stream, const SoftwareVersion &version)
{
    stream << quint32(version.major) << quint32(version.minor) << quint32(version.patch) << quint32(version.tag);
}

SoftwareVersion loadVersion(InStream &stream)
{
    quint32 major = 0;
    quint32 minor = 0;
    quint32 patch = 0;
    quint32 tag = 0;
    stream >> major >> minor >> patch >> tag;
    // A release (neither pre-release bit set) carries no number.
    if ((tag & SoftwareVersion::kKindMask) == 0)
        tag = 0;
    return SoftwareVersion(quint8(major), quint8(minor), quint8(patch), quint8(tag));
}
} // namespace

void IoMPackage::save(OutStream &stream) const
{
    stream << uuid;
    saveVersion(stream, version);
    saveVersion(stream, apiVersion);
    stream << controllerApiVersion << name << description;
    Archive::writeValue(stream, author);
    Archive::writeValue(stream, contributors);
    stream << category << status << config;
    Archive::writeValue(stream, sources);
    stream << instanceMain << moduleMain;
}

void IoMPackage::load(InStream &stream)
{
    const quint16 v = stream.version();
    *this = IoMPackage();
    stream >> uuid;
    version = loadVersion(stream);
    apiVersion = loadVersion(stream);
    stream >> controllerApiVersion >> name >> description;
    Archive::readValue(stream, author);
    Archive::readValue(stream, contributors);
    stream >> category >> status;
    if (v >= kVersionConfig)
        stream >> config;
    if (v >= kVersionSources)
        Archive::readValue(stream, sources);
    if (v >= kVersionScripts)
        stream >> instanceMain >> moduleMain;
}
