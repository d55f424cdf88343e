#include "applications/lanterix/models/GenericObjectModel.h"

#define DEFINE_GENERIC_OBJECT_MODEL_INSTANCE(T)                                                                       \
    template <>                                                                                                       \
    GenericObjectModel<T> &GenericObjectModel<T>::instance()                                                          \
    {                                                                                                                 \
        /* Never destroyed: views may still hold it while the process ends. */                                      \
        static GenericObjectModel<T> *const model = new GenericObjectModel<T>;                                        \
        return *model;                                                                                                \
    }

DEFINE_GENERIC_OBJECT_MODEL_INSTANCE(Adjustment)
DEFINE_GENERIC_OBJECT_MODEL_INSTANCE(Composition)
DEFINE_GENERIC_OBJECT_MODEL_INSTANCE(FontData)
DEFINE_GENERIC_OBJECT_MODEL_INSTANCE(EdmxPassThroughBus)
DEFINE_GENERIC_OBJECT_MODEL_INSTANCE(InterfaceConfiguration)
DEFINE_GENERIC_OBJECT_MODEL_INSTANCE(IoMInstance)
DEFINE_GENERIC_OBJECT_MODEL_INSTANCE(PixelMatrix)
DEFINE_GENERIC_OBJECT_MODEL_INSTANCE(Timeline)
DEFINE_GENERIC_OBJECT_MODEL_INSTANCE(Trigger)

#undef DEFINE_GENERIC_OBJECT_MODEL_INSTANCE

void resetAdjustmentModel()
{
    GenericObjectModel<Adjustment>::instance().reset();
}

void resetCompositionModel()
{
    GenericObjectModel<Composition>::instance().reset();
}
