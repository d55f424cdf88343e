#pragma once

#include <QtCore/qglobal.h>

#if defined(ZEPHON_CORE_LIBRARY)
#define ZEPHON_CORE_EXPORT Q_DECL_EXPORT
#else
#define ZEPHON_CORE_EXPORT Q_DECL_IMPORT
#endif
