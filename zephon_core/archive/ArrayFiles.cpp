#include "zephon_core/archive/ArrayFiles.h"

#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArrayBase.h"
#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TextInStream.h"
#include "zephon_core/archive/TextOutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>

namespace Archive::Internal {

namespace {

// Stream context values of a load (InStream.h).
constexpr qsizetype kContextObjectId = 0;
constexpr qsizetype kContextArrayId = 1;
constexpr qsizetype kContextCaller = 2;

bool anyMarked(const BitVector &marks, quint64 first, quint64 end)
{
    const BitVector::size_type found = first == 0 ? marks.find_first() : marks.find_next(first - 1);
    return found != BitVector::npos && found < end;
}

// Reads one slot entry (the inside of element 52 after its three numbers)
// into a slot value.
PointerBase readSlotValue(InStream &stream, quint32 sequence, quint32 stamp)
{
    const quint16 code = stream.peekElement();
    if (code == StreamCode::Null) {
        stream.beginElement(StreamCode::Null);
        stream.endElement(StreamCode::Null);
        return PointerBase(nullptr, sequence, stamp);
    }
    std::unique_ptr<ObjectBase> object = makeObject(code);
    stream.beginElement(code);
    object->load(stream);
    stream.endElement(code);
    return PointerBase(std::shared_ptr<ObjectBase>(object.release(), PointerBase::CustomDeleter()), sequence,
                       stamp);
}

} // namespace

void ArrayFiles::load(ArrayBase &array, InStream *stream, const QString &folder, quint16 version,
                      const QVariant &context, quint16 *loadedVersion)
{
    if (array.isTransient())
        return;
    if (stream) {
        readElement(array, *stream, version);
        return;
    }

    const Database &database = array.database();
    const QString base = folder + QLatin1Char('/') + array.name();
    if (QFileInfo(base).isDir()) {
        const QDir dir(base);
        bool binary = true;
        QStringList files = dir.entryList({QStringLiteral("*.") + database.binaryExtension()}, QDir::Files, QDir::Name);
        if (files.isEmpty()) {
            files = dir.entryList({QStringLiteral("*.") + database.textExtension()}, QDir::Files, QDir::Name);
            binary = false;
        }
        // A folder without files says nothing about the form: the array
        // keeps the one it has, rather than turning to text.
        if (files.isEmpty())
            return;
        const quint32 segmentSize = segmentSizeOf(files.first());
        if (segmentSize == 0)
            throw archive_exception(archive_exception::kArrayLoadError, kNoObject, array.id(), database.id());
        array.setBinary(binary);
        array.setSegmentSize(segmentSize);
        for (const QString &file : std::as_const(files))
            readFile(array, dir.filePath(file), binary, version, context, loadedVersion);
        return;
    }

    // The layout found on disk becomes the array's, so that the next save
    // writes where the next load looks.
    const QString binaryPath = base + QLatin1Char('.') + database.binaryExtension();
    const QString textPath = base + QLatin1Char('.') + database.textExtension();
    if (QFileInfo(binaryPath).isFile()) {
        array.setBinary(true);
        array.setSegmentSize(0);
        readFile(array, binaryPath, true, version, context, loadedVersion);
    } else if (QFileInfo(textPath).isFile()) {
        array.setBinary(false);
        array.setSegmentSize(0);
        readFile(array, textPath, false, version, context, loadedVersion);
    }
}

void ArrayFiles::readFile(ArrayBase &array, const QString &path, bool binary, quint16 version,
                          const QVariant &context, quint16 *loadedVersion)
{
    std::unique_ptr<InStream> stream;
    if (binary) {
        auto file = std::make_unique<BinaryInStream>();
        file->open(path, version);
        stream = std::move(file);
    } else {
        auto file = std::make_unique<TextInStream>();
        file->open(path, version);
        stream = std::move(file);
    }
    if (loadedVersion)
        *loadedVersion = std::max(*loadedVersion, stream->version());
    stream->setContextValue(kContextCaller, context);
    readElement(array, *stream, version);
}

void ArrayFiles::readElement(ArrayBase &array, InStream &stream, quint16 version)
{
    stream.setContextValue(kContextArrayId, QVariant::fromValue(array.id()));
    stream.beginElement(StreamCode::ArchiveArray);
    quint32 count = 0;
    stream >> count;
    // The count only bounds the loop: memory grows with the entries read,
    // and a count beyond the data ends in a read error.
    for (quint32 i = 0; i < count; ++i) {
        stream.beginElement(StreamCode::ObjectBase);
        quint32 id = 0;
        quint32 sequence = 0;
        quint32 stamp = 0;
        stream >> id >> sequence >> stamp;
        stream.setContextValue(kContextObjectId, QVariant::fromValue(id));
        PointerBase value = readSlotValue(stream, sequence, stamp);
        stream.setContextValue(kContextObjectId, QVariant());
        const bool isObject = value.hasObject();
        array.loadSlot(id, std::move(value));
        // Rewritten in the current format at the next save.
        if (isObject && stream.version() != version)
            array.markForSaving(id);
        stream.endElement(StreamCode::ObjectBase);
    }
    stream.endElement(StreamCode::ArchiveArray);
    stream.setContextValue(kContextArrayId, QVariant());
}

void ArrayFiles::save(ArrayBase &array, OutStream *stream, quint16 version, const QString &folder, bool full,
                      const DatabaseCallbacks *callbacks)
{
    if (array.isTransient())
        return;
    const quint64 slotCount = array.slotCount();
    if (stream) {
        writeElement(array, *stream, 0, slotCount, callbacks);
        return;
    }
    if (!full && array.idsToSave().none())
        return;

    const Database &database = array.database();
    const QString suffix = array.isBinary() ? database.binaryExtension() : database.textExtension();
    const quint32 segmentSize = array.segmentSize();
    if (segmentSize == 0) {
        writeFile(array, folder + QLatin1Char('/') + array.name() + QLatin1Char('.') + suffix, version, 0,
                  slotCount, callbacks);
    } else {
        const QString segmentFolder = folder + QLatin1Char('/') + array.name();
        QDir().mkdir(segmentFolder);
        if (!QFileInfo(segmentFolder).isDir())
            throw archive_exception(archive_exception::kFileSaveError, kNoObject, array.id(), database.id());
        for (quint64 first = 0; first < slotCount; first += segmentSize) {
            const quint64 end = std::min(first + segmentSize, slotCount);
            if (!full && !anyMarked(array.idsToSave(), first, end))
                continue;
            writeFile(array, segmentFolder + QLatin1Char('/') + segmentFileName(first, segmentSize, suffix), version,
                      first, end, callbacks);
        }
    }
    // A full save keeps the marks: the next incremental save still writes
    // what changed since the last incremental one.
    if (!full)
        array.clearSaveMarks();
}

void ArrayFiles::writeFile(const ArrayBase &array, const QString &path, quint16 version, quint64 first,
                           quint64 end, const DatabaseCallbacks *callbacks)
{
    // Array files carry a null header blob: the folder's lives in its
    // header file. close() reports write errors the destructor would not.
    if (array.isBinary()) {
        BinaryOutStream stream(version);
        stream.open(path, QByteArray());
        writeElement(array, stream, first, end, callbacks);
        stream.close();
    } else {
        TextOutStream stream(version);
        stream.open(path, QByteArray());
        writeElement(array, stream, first, end, callbacks);
        stream.close();
    }
}

void ArrayFiles::writeElement(const ArrayBase &array, OutStream &stream, quint64 first, quint64 end,
                              const DatabaseCallbacks *callbacks)
{
    const DatabaseId databaseId = array.database().id();
    const quint32 count = quint32(end - first);
    stream.beginElement(StreamCode::ArchiveArray, true);
    stream << count;
    if (callbacks && callbacks->arrayWriteBegins)
        callbacks->arrayWriteBegins(databaseId, array.id(), count);
    for (quint64 index = first; index < end; ++index) {
        const ObjectId id = ObjectId(index);
        const ConstObjectPtr<ObjectBase> slot = array.objectAt(id);
        stream.beginElement(StreamCode::ObjectBase, true);
        if (callbacks && callbacks->slotWritten)
            callbacks->slotWritten(databaseId, array.id(), id);
        stream << id << slot.sequenceNumber() << slot.stamp();
        if (const ObjectBase *object = slot.get()) {
            const int code = object->typeId();
            stream.beginElement(code, true);
            object->save(stream);
            stream.endElement(code);
        } else {
            stream.beginElement(StreamCode::Null, false);
            stream.endElement(StreamCode::Null);
        }
        stream.endElement(StreamCode::ObjectBase);
    }
    stream.endElement(StreamCode::ArchiveArray);
}

QString ArrayFiles::segmentFileName(quint64 first, quint32 segmentSize, const QString &suffix)
{
    QString name = QString::number(first);
    if (segmentSize > 1)
        name += QLatin1Char('-') + QString::number(first + segmentSize - 1);
    return name + QLatin1Char('.') + suffix;
}

quint32 ArrayFiles::segmentSizeOf(const QString &fileName)
{
    const QString stem = fileName.section(QLatin1Char('.'), 0, 0);
    const qsizetype dash = stem.indexOf(QLatin1Char('-'));
    bool firstOk = false;
    const quint64 first = stem.left(dash < 0 ? stem.size() : dash).toULongLong(&firstOk);
    if (!firstOk)
        return 0;
    if (dash < 0)
        return 1;
    bool lastOk = false;
    const quint64 last = stem.mid(dash + 1).toULongLong(&lastOk);
    if (!lastOk || last < first)
        return 0;
    const quint64 size = last - first + 1;
    // The all-ones size marks a transient array, which a folder never holds.
    return size < ArrayInfo::kTransient ? quint32(size) : 0;
}

} // namespace Archive::Internal
