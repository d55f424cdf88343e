#include "components/lx_engine/interface/ThemeImageSourceLookup.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {
const Archive::TypeRegistration s_registration{ThemeImageSourceLookup::kRecordTag, "ThemeImageSourceLookup"};
} // namespace

ThemeImageSourceLookup::ThemeImageSourceLookup(const QString &path, int orientation)
    : ThemeImageSourceLookup(QUuid(), path, orientation)
{
}

ThemeImageSourceLookup::ThemeImageSourceLookup(const QUuid &id, const QString &path, int orientation)
    : resourceId(id), orientation(orientation)
{
    setSourcePath(path);
}

void ThemeImageSourceLookup::setSourcePath(const QString &path)
{
    sourcePath = path;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (hash.addData(&file))
        contentHash = hash.result();
}

bool ThemeImageSourceLookup::isValid() const
{
    if (!resourceId.isNull())
        return true;
    return !sourcePath.isEmpty() && QFileInfo::exists(sourcePath);
}

void ThemeImageSourceLookup::load(InStream &stream)
{
    quint8 storedOrientation = 0;
    stream >> resourceId >> sourcePath >> storedOrientation >> contentHash;
    orientation = storedOrientation;
}

void ThemeImageSourceLookup::save(OutStream &stream) const
{
    stream << resourceId << sourcePath << quint8(orientation) << contentHash;
}

size_t qHash(const ThemeImageSourceLookup &lookup, size_t seed) noexcept
{
    return qHashMulti(seed, lookup.resourceId, lookup.sourcePath, lookup.orientation, lookup.contentHash);
}
