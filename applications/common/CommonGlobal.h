#pragma once

#include <QtCore/qglobal.h>

#if defined(QUELBY_COMMON_LIBRARY)
#define QUELBY_COMMON_EXPORT Q_DECL_EXPORT
#else
#define QUELBY_COMMON_EXPORT Q_DECL_IMPORT
#endif
