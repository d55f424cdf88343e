#pragma once

// The animation played when a themed item changes to a skin (value code 147):
// its duration and its easing curve.
// Stored form: qint32 duration; qint32 easing.
//
// Also the names of the easing values that theme bundles write as text: the
// enumerator names of QEasingCurve::Type for the values 0 ("Linear") to 40
// ("OutInBounce"); the curve, spline and custom types above 40 have none.
//
// Thread: a plain value; that of its owner. The name table is built once and
// only read afterwards, so it may be used from any thread.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>

#include <optional>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT SkinTransition
{
    static constexpr int kRecordTag = 147;

    int duration = 300; // milliseconds
    int easing = 3;     // a QEasingCurve::Type value; 3 is InOutQuad

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const SkinTransition &, const SkinTransition &) = default;
};

// The name of an easing value 0 to 40, for example "InOutQuad" for 3; an
// empty string for any other value.
[[nodiscard]] LX_ENGINE_EXPORT QString easingCurveName(int easing);
// The easing value of a name (exact, case-sensitive); nothing for a name the
// table does not hold.
[[nodiscard]] LX_ENGINE_EXPORT std::optional<int> easingCurveValue(const QString &name);
