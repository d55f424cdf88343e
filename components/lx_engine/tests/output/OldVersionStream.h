#pragma once

// Test helper: one hand-built stored object of an older format version, read
// back as the object database reads it (see LegacyStreamBuilder.h).

#include "components/lx_engine/tests/LegacyStreamBuilder.h"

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
    LegacyStreamBuilder old(version);
    old.setContext(objectNumber, context);
    old.begin(typeCode).with(content).end(typeCode);
    return old.loadObject();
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
