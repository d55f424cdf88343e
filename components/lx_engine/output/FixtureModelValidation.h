#pragma once

// The checks the fixture library's definition reader runs on the parts of a
// fixture model it builds: each parameter when the reader has finished it
// and each element when the reader closes it (the whole model is checked by
// FixtureModel::validate). Each returns true when the part is acceptable;
// otherwise false with the first failing test's message (translatable,
// context "QObject") in `message`, which is untouched on success. Nothing is
// changed.
//
// Thread: any; no state.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>

struct FixtureModelElement;
struct Parameter;

namespace FixtureModelValidation {

// Type 0 to 3 or unset (-1), function below 65535, an offset unless
// virtual, at least one range.
[[nodiscard]] LX_ENGINE_EXPORT bool validateParameter(const Parameter &parameter, quint32 function, QString &message);

// Parameters or constant channels, patch points each in a group and not
// empty, and (unless the element takes no footprint) as many channels in the
// patch points as its real parameters (two for 16-bit ones), duplicates and
// constant channels need.
[[nodiscard]] LX_ENGINE_EXPORT bool validateElement(const FixtureModelElement &element, QString &message);

} // namespace FixtureModelValidation
