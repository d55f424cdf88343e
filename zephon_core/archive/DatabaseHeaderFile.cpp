#include "zephon_core/archive/DatabaseHeaderFile.h"

#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/BinaryStreamFormat.h"
#include "zephon_core/archive/BinaryValueCodec.h"

#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace Archive::Internal {

namespace {

constexpr qint64 kUuidBytes = 16;

} // namespace

void DatabaseHeaderFile::write(const QString &path, const DatabaseHeader &header, DatabaseId databaseId)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered | QIODevice::Truncate))
        throw archive_exception(archive_exception::kFileSaveError, kNoObject, kNoArray, databaseId);
    QDataStream stream(&file);
    stream << header.blob << header.uuid << header.revisionUuid;
    const bool written = stream.status() == QDataStream::Ok;
    file.close();
    if (!written || file.error() != QFileDevice::NoError)
        throw archive_exception(archive_exception::kFileSaveError, kNoObject, kNoArray, databaseId);
}

DatabaseHeader DatabaseHeaderFile::read(const QString &path, DatabaseId databaseId)
{
    const auto openError = [databaseId] {
        return archive_exception(archive_exception::kFileOpenError, kNoObject, kNoArray, databaseId);
    };
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw openError();
    QDataStream stream(&file);
    DatabaseHeader header;
    BinaryValueCodec::readByteArray(stream, header.blob, BinaryStreamFormat::kMaxHeaderBlobBytes);
    stream >> header.uuid;
    if (stream.status() != QDataStream::Ok || header.uuid.isNull())
        throw openError();
    if (BinaryValueCodec::bytesLeft(stream) >= kUuidBytes)
        stream >> header.revisionUuid;
    if (stream.status() != QDataStream::Ok)
        header.revisionUuid = QUuid();
    return header;
}

} // namespace Archive::Internal
