#pragma once

// Load fix-ups of background images, frame-array build sources and the
// project's optional GUI features: what older projects stored inline or did
// not store at all, brought into the current objects.
//
// Each runs once per opened project, on the GUI thread, inside the load
// transaction of `databaseId` (which must be open); they change objects only
// through that transaction's edit context, edit an object only when a change
// applies, never commit and report nothing. Archive errors of the database
// pass on (the load is then rolled back).

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QString>

class LegacyStreamedData;

// Frame arrays of projects stored below 112 or from 120 to 124 carry no
// build source. For every element of every committed timeline (array 14)
// that uses a frame array, that frame array (array 9, when it exists) gets the
// source (pixel matrices, the pixel matrix behind the element's single
// target), -1 as the object when the element has no such target. When
// several elements share a frame array, the last one in timeline and element
// order decides. `workingFolder` is not used.
LX_ENGINE_EXPORT void fixupFrameArraySources(const QString &workingFolder, quint16 storedVersion,
                                             Archive::DatabaseId databaseId);

// Switches on the GUI features (array 0, object 2) an older project needs, in
// this order:
//   `tridonicCommandsUsed`   feature 34 (Tridonic custom DALI commands) on
//   `additionalTargetsUsed`  feature 35 (additional controller targets) on
//   stored before 190        feature 32 (timeline audio) Auto when it is off
//   stored before 259        feature 37 (Remote Site integration) Auto
//   stored before 605        feature 49 (WUK D4) on
// Features the object does not hold are left alone; so is a project without
// the object.
LX_ENGINE_EXPORT void fixupGuiFeatures(quint16 storedVersion, Archive::DatabaseId databaseId,
                                       bool tridonicCommandsUsed, bool additionalTargetsUsed);

// Turns the background images that older layouts and project properties held
// inline (the legacy record's legacyBackgrounds, visited in key order) into
// background elements: an entry of layout n (key (23, n)) becomes a new
// element of array 51 under the next free number, appended to layout n's
// background list; an entry of the project properties (key (0, 0)) becomes
// one appended to the background list of their default layout properties.
// When the owner does not exist the new element stays unlisted. Entries of
// any other owner are skipped. Runs on every load; `storedVersion` is not
// used.
// Throws Archive::archive_exception (code 16) when array 51 has no free
// number.
LX_ENGINE_EXPORT void fixupBackgroundElements(quint16 storedVersion, Archive::DatabaseId databaseId,
                                              const LegacyStreamedData &legacy);
