#pragma once

// A reference of a legacy media resource to its media: three numbers.
//
// Placeholder: constructs with its factory defaults; the legacy-format model
// completes it. Until then its stored form is refused (load and save throw,
// see UnbuiltStoredForm.h).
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

    qint32 a() const { return m_a; }
    qint32 b() const { return m_b; }
    qint32 c() const { return m_c; }

    // The fields inside the element; both refuse until the stored form is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const MediaReference &, const MediaReference &) = default;

private:
    qint32 m_a = -1;
    qint32 m_b = -1;
    qint32 m_c = -1;
};

} // namespace Yiv
