#pragma once

// Names that must fit on one line (object names shown in lists, tabs and
// menus): every line feed becomes a space. Any thread; no state.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>

// `name` with each line feed ('\n') replaced by a space; other characters,
// carriage returns included, stay as they are.
[[nodiscard]] LX_ENGINE_EXPORT QString singleLineName(const QString &name);

// Stores singleLineName(name) through the object's setName.
template <class T>
void setSingleLineName(T &object, const QString &name)
{
    object.setName(singleLineName(name));
}
