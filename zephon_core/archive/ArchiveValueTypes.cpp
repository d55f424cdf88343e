#include "zephon_core/archive/ArchiveValueTypes.h"

#include <stdexcept>

namespace Archive {

namespace {

[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

} // namespace

namespace Internal {

void checkCount(quint64 count, quint64 limit, int code)
{
    if (count <= limit)
        return;
    // typeNameOf throws for a code it does not know; every code passed here
    // is a framework code registered before main.
    const QString element = code == kCountedSequence ? QStringLiteral("counted sequence") : typeNameOf(code);
    fail(QString::fromLatin1(ValueText::kCountTooLarge).arg(count).arg(element).arg(limit));
}

void throwCountedTooLong(quint64 size, quint64 limit)
{
    fail(QString::fromLatin1(ValueText::kCountedTooLong).arg(size).arg(limit));
}

void throwArrayOverCapacity(quint64 count, quint64 capacity)
{
    fail(QString::fromLatin1(ValueText::kArrayOverCapacity).arg(count).arg(capacity));
}

void throwWrongObjectClass(int code)
{
    fail(QString::fromLatin1(ValueText::kWrongObjectClass).arg(code).arg(typeNameOf(code)));
}

} // namespace Internal

void writeObject(OutStream &stream, const ObjectBase *object)
{
    if (!object) {
        stream.beginElement(StreamCode::Null, false);
        stream.endElement(StreamCode::Null);
        return;
    }
    const int code = object->typeId();
    stream.beginElement(code, true);
    object->save(stream);
    stream.endElement(code);
}

} // namespace Archive
