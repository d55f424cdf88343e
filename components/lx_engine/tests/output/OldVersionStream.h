#pragma once

// Test helper: hand-built stored forms of an older format version. The bytes
// are written into a database file whose header carries `version`, and read
// back from that file, so the loader sees the old version exactly as it
// would in an old project.

#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtCore/QVariant>

#include <functional>
#include <memory>

namespace OldVersionStream {

// Writes element `typeCode` holding `content` at `version`, then loads it as
// the database would, with `context` (when valid) as load-context value 2 and
// `objectNumber` as value 0. Fails the test when bytes are left unread.
inline std::unique_ptr<Archive::ObjectBase> load(quint16 version, int typeCode,
                                                 const std::function<void(OutStream &)> &content,
                                                 const QVariant &context = QVariant(), quint32 objectNumber = 0)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("old.db"));
    {
        BinaryOutStream out(version);
        out.open(path);
        out.beginElement(typeCode, true);
        content(out);
        out.endElement(typeCode);
        out << quint8(0x5A); // a sentinel: the load must stop right before it
        out.close();
    }
    BinaryInStream in;
    in.open(path, 780);
    EXPECT_EQ(in.version(), version);
    in.setContextValue(0, QVariant::fromValue(objectNumber));
    if (context.isValid())
        in.setContextValue(2, context);
    std::unique_ptr<Archive::ObjectBase> object = Archive::makeObject(in.peekElement());
    in.beginElement(typeCode);
    object->load(in);
    in.endElement(typeCode);
    quint8 sentinel = 0;
    in >> sentinel;
    EXPECT_EQ(sentinel, 0x5A) << "the load read a different number of bytes than the stream held";
    in.close();
    return object;
}

template <class T>
std::unique_ptr<T> loadAs(quint16 version, const std::function<void(OutStream &)> &content,
                          const QVariant &context = QVariant(), quint32 objectNumber = 0)
{
    std::unique_ptr<Archive::ObjectBase> object = load(version, T::kTypeCode, content, context, objectNumber);
    auto *typed = dynamic_cast<T *>(object.get());
    EXPECT_NE(typed, nullptr);
    object.release();
    return std::unique_ptr<T>(typed);
}

} // namespace OldVersionStream
