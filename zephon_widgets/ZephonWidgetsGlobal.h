#pragma once

#include <QtCore/qglobal.h>

#if defined(ZEPHON_WIDGETS_LIBRARY)
#define ZEPHON_WIDGETS_EXPORT Q_DECL_EXPORT
#else
#define ZEPHON_WIDGETS_EXPORT Q_DECL_IMPORT
#endif
