#pragma once

// Classes of trigger kinds (the TriggerData::Kind numbers) that the trigger
// editor, the project issue checks and the kind-change logic test, the kinds'
// display names, and small texts and comparisons around trigger parameters.
//
// The routine that gives a TriggerData a new kind resets the controller
// selector from these classes: a kind with a remote source gets
// kDeviceOwner, else a DALI kind kInterfaceOwner, else a network-primary kind
// kNetworkPrimary, else the IO-module kind kIoModuleNetworkPrimary; when only
// the old kind belonged to one of these classes it returns to
// kAllControllers.
//
// Thread: any; no state (texts are translated on each call).

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/RDKey.h"
#include "components/lx_engine/programming/TriggerData.h"

#include <QtCore/QString>

// 16, 17, 18, 39, 40 and 41: the DALI kinds, whose P1 is a DALI interface.
LX_ENGINE_EXPORT bool isDaliTriggerKind(quint32 kind);
// 33.
LX_ENGINE_EXPORT bool isIoModuleTriggerKind(quint32 kind);
// The kinds that use the byte string: 11, 12, 22, 23, 24 and 26.
LX_ENGINE_EXPORT bool usesDataString(quint32 kind);
// 6, 7, 8, 12 and 30.
LX_ENGINE_EXPORT bool isNetworkPrimaryKind(quint32 kind);
// 22 to 28.
LX_ENGINE_EXPORT bool isTouchTriggerKind(quint32 kind);
// True when the event comes from a remote device: kinds 9, 10, 11, 13 and 14
// unless the source is a controller's own input (device type 100); kinds 15,
// 19, 20 and 21 always; kinds 22 to 28 unless the source is no device (255)
// or a controller's own input.
LX_ENGINE_EXPORT bool hasRemoteSource(quint32 kind, const RDKey &source);
// True when a trigger changing from `oldKind` to `newKind` keeps meaningful
// parameters: both in 2 to 5, both 11 or 12, or both 31 or 32.
LX_ENGINE_EXPORT bool sharesTriggerParameters(quint32 oldKind, quint32 newKind);
// Whether the trigger properties offer a rate limit for `kind`: kinds 9 to 13,
// 23 and 24. The IO-module kind (33) would answer from the trigger definition
// its payload names, but IO-module trigger definitions carry no rate-limit
// flag, so it answers false, as every other kind does.
LX_ENGINE_EXPORT bool kindSupportsRateLimit(quint32 kind, const TriggerData &data);

// "Controller %1" with the number, or "Any controller" for 0 (translated).
LX_ENGINE_EXPORT QString controllerText(qint32 number);
// True when the word and both bytes are equal.
LX_ENGINE_EXPORT bool dali2EventSourceEquals(const TriggerData::Dali2EventSource &a,
                                             const TriggerData::Dali2EventSource &b);

// The translated display name of a kind, 0 "Startup" to 42 "RDM Poll
// Finished"; 21 names the button-panel station device type (104); any other
// number (43 and above, negative) gives "Unknown".
LX_ENGINE_EXPORT QString triggerKindName(qint32 kind);
