#pragma once

// Texts shared by the particle preset and the touch-panel model: the names of
// the particle system's opacity paths (the "opacityPath" key of its JSON
// settings; the index is what the preset stores) and the default font family
// of touch-panel texts. Constants; any thread.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace SharedConstantNames {

// Indices 0-7 name a path; 8 stands for none.
constexpr quint16 kOpacityPathCount = 8;
constexpr quint16 kNoOpacityPath = 8;

// The eight names in index order: "Constant", "FadeOutLinear", ...
LX_ENGINE_EXPORT const QStringList &opacityPathNames();
// The name of a path; the empty text for kNoOpacityPath and any other index.
LX_ENGINE_EXPORT QString opacityPathName(quint16 index);
// The index of an exactly matching (case-sensitive) name; kNoOpacityPath and
// false in `ok` when none matches.
LX_ENGINE_EXPORT quint16 opacityPathIndex(const QString &name, bool *ok = nullptr);

// "DejaVu Sans": the "fontFamily" of default skin properties, also written
// into the font-family properties of controls when they are reset.
LX_ENGINE_EXPORT QString defaultFontFamily();

} // namespace SharedConstantNames
