#include "zephon_core/app/TransponderSubscription.h"

#include "os/DebugOutput.h"

TransponderSubscription TransponderSubscription::forArray(Archive::ArrayId arrayId, ArrayCallback callback)
{
    TransponderSubscription subscription;
    subscription.arrayId = arrayId;
    subscription.arrayCallback = std::move(callback);
    return subscription;
}

TransponderSubscription TransponderSubscription::forArraySlot(Archive::ArrayId arrayId, const char *slotSignature)
{
    TransponderSubscription subscription;
    subscription.arrayId = arrayId;
    subscription.slotSignature = slotSignature;
    return subscription;
}

TransponderSubscription TransponderSubscription::forObject(Archive::ArrayId arrayId, qint32 objectId,
                                                           ObjectCallback callback)
{
    QB_ASSERT(objectId != -1);
    TransponderSubscription subscription;
    subscription.arrayId = arrayId;
    subscription.objectId = objectId;
    subscription.objectCallback = std::move(callback);
    return subscription;
}

TransponderSubscription TransponderSubscription::forObjectSlot(Archive::ArrayId arrayId, qint32 objectId,
                                                               const char *slotSignature)
{
    QB_ASSERT(objectId != -1);
    TransponderSubscription subscription;
    subscription.arrayId = arrayId;
    subscription.objectId = objectId;
    subscription.slotSignature = slotSignature;
    return subscription;
}
