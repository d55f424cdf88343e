#pragma once

#include <QtCore/qglobal.h>

#if defined(LX_ENGINE_LIBRARY)
#define LX_ENGINE_EXPORT Q_DECL_EXPORT
#else
#define LX_ENGINE_EXPORT Q_DECL_IMPORT
#endif
