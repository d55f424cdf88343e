#pragma once

// What the loaders of an opened project's older objects park for the load
// migrations: data of older stored forms that has no place in the current
// objects. One holder per opened project, shared by the project object and
// the load (which reaches it through its context value as a QVariant of
// std::shared_ptr<LegacyStreamedData>).
//
// Stand-in: holds nothing yet; the load migrations complete it with the maps
// and lists they read.
//
// Thread: filled by the loading thread, read by the migrations after the
// load; not locked.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QMetaType>

#include <memory>

class LX_ENGINE_EXPORT LegacyStreamedData
{
public:
    LegacyStreamedData() = default;
    LegacyStreamedData(const LegacyStreamedData &) = delete;
    LegacyStreamedData &operator=(const LegacyStreamedData &) = delete;
};

Q_DECLARE_METATYPE(std::shared_ptr<LegacyStreamedData>)
