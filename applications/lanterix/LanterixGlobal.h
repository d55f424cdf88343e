#pragma once

#include <QtCore/qglobal.h>

#if defined(LANTERIX_LIBRARY)
#define LANTERIX_EXPORT Q_DECL_EXPORT
#else
#define LANTERIX_EXPORT Q_DECL_IMPORT
#endif
