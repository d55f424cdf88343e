#pragma once

// Load migration of the project-wide settings (ProjectProperties, array 0
// object 0) of an older project: the network primary, the remote-site
// portal, the plan unit of the default layout properties, the controller API
// version, the resource mask and the password scramble key.
//
// Runs inside the load transaction that the caller holds open on
// `databaseId` (GUI thread), edits the object only when something changes in
// it and never commits. Archive errors (Archive::archive_exception) pass to
// the caller, which then rolls the load back.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QString>

#include <functional>

// With stored version v, in this order, on the object as the transaction
// sees it (nothing happens when the project has none):
// - every load: a network primary that names no committed controller (-1
//   included) becomes the first committed controller of array 19, or -1
//   when there is none;
// - v < 271: the remote-site portal and its endpoint become
//   `productionPortal` and `productionEndpoint` (the built-in production
//   provider, from the installation's settings);
// - v < 304: the default layout properties move to today's plan unit (size
//   and grid spacing times ten);
// - every load: a controller API version of 0 becomes 1;
// - v < 608: bit 7 (0x80) of the resource mask is set;
// - v < 654: the scramble key (the stream had none) becomes a fresh value of
//   `randomKey`, by default the platform's non-deterministic generator.
LX_ENGINE_EXPORT void fixupProjectProperties(quint16 storedVersion, Archive::DatabaseId databaseId,
                                             const QString &productionPortal, const QString &productionEndpoint,
                                             const std::function<quint32()> &randomKey = {});
