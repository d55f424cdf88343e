#pragma once

// The list model of one array whose rows need nothing beyond the shared
// pattern (adjustments, compositions, fonts, pass-through buses, interface
// configurations, IO-module instances, pixel matrices, timelines, triggers):
// the object class T only gives each array its own model type and its own
// process-wide instance.
//
// Stand-in: see ProjectObjectModel (no special rows, no names yet).
//
// Thread: GUI. Each instance is made on first use and lives until the
// process ends.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/models/ProjectObjectModel.h"

class Adjustment;
class Composition;
class EdmxPassThroughBus;
class FontData;
class InterfaceConfiguration;
class IoMInstance;
class PixelMatrix;
class Timeline;
class Trigger;

template <class T>
class GenericObjectModel : public ProjectObjectModel
{
public:
    // Defined for the classes listed below only (GenericObjectModel.cpp), so
    // that the program has one instance per array whatever library asks.
    static GenericObjectModel &instance();

private:
    GenericObjectModel() = default;
};

template <> LANTERIX_EXPORT GenericObjectModel<Adjustment> &GenericObjectModel<Adjustment>::instance();
template <> LANTERIX_EXPORT GenericObjectModel<Composition> &GenericObjectModel<Composition>::instance();
template <> LANTERIX_EXPORT GenericObjectModel<FontData> &GenericObjectModel<FontData>::instance();
template <> LANTERIX_EXPORT GenericObjectModel<EdmxPassThroughBus> &GenericObjectModel<EdmxPassThroughBus>::instance();
template <>
LANTERIX_EXPORT GenericObjectModel<InterfaceConfiguration> &GenericObjectModel<InterfaceConfiguration>::instance();
template <> LANTERIX_EXPORT GenericObjectModel<IoMInstance> &GenericObjectModel<IoMInstance>::instance();
template <> LANTERIX_EXPORT GenericObjectModel<PixelMatrix> &GenericObjectModel<PixelMatrix>::instance();
template <> LANTERIX_EXPORT GenericObjectModel<Timeline> &GenericObjectModel<Timeline>::instance();
template <> LANTERIX_EXPORT GenericObjectModel<Trigger> &GenericObjectModel<Trigger>::instance();

// The population of the two shared models that are reset first.
LANTERIX_EXPORT void resetAdjustmentModel();
LANTERIX_EXPORT void resetCompositionModel();
