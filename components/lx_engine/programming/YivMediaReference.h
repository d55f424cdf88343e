#pragma once

// A reference of a legacy media resource to its media: three numbers that the
// system only keeps.
//
// Stored form (inside element 376, which the owner opens): int32 a, int32 b,
// int32 c.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

class InStream;
class OutStream;

namespace Yiv {

class LX_ENGINE_EXPORT MediaReference
{
public:
    static constexpr int kRecordTag = 376;

    MediaReference() = default;
    MediaReference(qint32 a, qint32 b, qint32 c) : m_a(a), m_b(b), m_c(c) {}

    qint32 a() const { return m_a; }
    qint32 b() const { return m_b; }
    qint32 c() const { return m_c; }

    // The fields inside the element.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const MediaReference &, const MediaReference &) = default;

private:
    qint32 m_a = -1;
    qint32 m_b = -1;
    qint32 m_c = -1;
};

} // namespace Yiv
