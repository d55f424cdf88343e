#pragma once

#include <QtCore/qglobal.h>

#if defined(QUELBY_OS_LIBRARY)
#define QUELBY_OS_EXPORT Q_DECL_EXPORT
#else
#define QUELBY_OS_EXPORT Q_DECL_IMPORT
#endif
