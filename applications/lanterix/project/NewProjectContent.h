#pragma once

// What a brand-new design project holds besides its fixed objects: the
// colour defaults, the chosen GUI features, the trigger view's column widths,
// one timeline with its cue list, the controllers the new-project questions
// asked for (with their universes, remote devices and, for video
// controllers, their canvas layout, composition and pixture container), the
// ordinary layout with its space, and the tabs the timeline and layout views
// open on.
//
// Runs inside the edit transaction in which the document frame creates the
// project, after ensureProjectDefaults and applyProjectInitialiser, on that
// transaction's thread. Every database error (archive_exception) passes on
// to the caller, whose rollback leaves the new database empty.

#include "applications/lanterix/LanterixGlobal.h"
#include "components/lx_engine/output/UniverseAddress.h"
#include "components/lx_engine/programming/TimelineProperties.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QtGlobal>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class LanterixProjectInitialiser;

// The colours a new project's colour swatch and palette start with
// (0xAARRGGBB, in order).
LANTERIX_EXPORT const std::vector<quint32> &defaultSwatchColours();
LANTERIX_EXPORT const std::vector<quint32> &defaultPaletteColours();

// The universes a new controller of `deviceType` with `capacity` channels
// starts with: for type 1 the DMX output 0, and output 1 as well above 512
// channels; none for every other type.
[[nodiscard]] LANTERIX_EXPORT std::vector<UniverseAddress> defaultControllerUniverses(quint8 deviceType,
                                                                                    quint32 capacity);

// What the new project takes from outside the description.
struct LANTERIX_EXPORT NewProjectSources
{
    // Background colour, flag poles and length of the new timeline (the
    // timeline preferences); its other fields are the record's own.
    TimelineProperties timelineDefaults;
    // Sizes the trigger view's column-width list and fills its default
    // widths (the main-window controller's fillDefaultTriggerColumnWidths).
    // Empty: the list is left as the defaults pass made it.
    std::function<void(std::vector<qint32> &widths)> fillTriggerColumnWidths;
    // The GUI feature states chosen in the new-project questions (feature
    // number to state); when set, they replace the states of the project's
    // features that have an entry.
    std::optional<std::map<qint32, qint32>> chosenFeatures;
};

// The objects of a new project from `initialiser`'s controller list (see the
// header comment). Controllers are created in list order at the next free
// numbers; the first one becomes the network primary. Needs the fixed
// objects of ensureProjectDefaults (project properties, GUI features, view
// states); without one it throws archive_exception code 32.
//
// Descriptions the project cannot hold are left out rather than truncated:
// a remote device whose type is not a remote-device type or whose number
// does not fit the device key's 8 bits.
LANTERIX_EXPORT void createNewProjectContent(Archive::DatabaseId databaseId,
                                             const LanterixProjectInitialiser &initialiser,
                                             const NewProjectSources &sources);
