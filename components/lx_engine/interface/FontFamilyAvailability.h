#pragma once

// Whether a touch-panel font family named by a project can be drawn on this
// computer. Projects are mostly made on Windows and name its families; the
// common ones have metric-compatible stand-ins (same advance widths, so text
// lays out alike) that the font configuration substitutes for them, e.g.
// "Arial" drawn with "Liberation Sans" or "Calibri" with "Carlito". Such a
// family counts as available when its stand-in is installed.
//
// Thread: any; no state.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// The metric-compatible family installed for `family`, or an empty text when
// it has none (case-insensitive on the family name).
LX_ENGINE_EXPORT QString metricCompatibleFamily(const QString &family);

// True when `installed` (the installed families, e.g.
// QFontDatabase::families()) holds `family` itself or its metric-compatible
// stand-in.
LX_ENGINE_EXPORT bool isFontFamilyAvailable(const QString &family, const QStringList &installed);
