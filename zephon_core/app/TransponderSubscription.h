#pragma once

// One entry of the application's change-subscription list: which array, or
// which object of an array, the document frame watches while a project is
// open, and where the change signal goes: a Qt slot of the application
// object (by signature) or a callback. The frame makes one transponder per
// entry after the project was initialised (ZephonApp::buildTransponders).
// A plain value; GUI thread.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ArrayChangeSignal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ObjectChangeSignal.h"

#include <functional>

struct ZEPHON_CORE_EXPORT TransponderSubscription
{
    using ArrayCallback = std::function<void(const Archive::ArrayChangeSignal &)>;
    using ObjectCallback = std::function<void(const Archive::ObjectChangeSignal &)>;

    // A slot of the application taking const Archive::ArrayChangeSignal& (an
    // array subscription) or const Archive::ObjectChangeSignal& (an object
    // subscription), in the form SLOT() produces; null when the callback is
    // used. Must outlive the subscription (a string literal).
    const char *slotSignature = nullptr;
    ArrayCallback arrayCallback;
    ObjectCallback objectCallback;
    Archive::ArrayId arrayId = Archive::kNoArray;
    // -1 for a subscription to the whole array.
    qint32 objectId = -1;

    bool isArraySubscription() const { return objectId == -1; }

    static TransponderSubscription forArray(Archive::ArrayId arrayId, ArrayCallback callback);
    static TransponderSubscription forArraySlot(Archive::ArrayId arrayId, const char *slotSignature);
    // `objectId` must not be -1.
    static TransponderSubscription forObject(Archive::ArrayId arrayId, qint32 objectId,
                                             ObjectCallback callback);
    static TransponderSubscription forObjectSlot(Archive::ArrayId arrayId, qint32 objectId,
                                                 const char *slotSignature);
};
