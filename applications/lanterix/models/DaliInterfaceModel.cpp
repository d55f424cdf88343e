#include "applications/lanterix/models/DaliInterfaceModel.h"

DaliInterfaceModel *DaliInterfaceModel::instance()
{
    // Never destroyed: views may still hold it while the process ends.
    static DaliInterfaceModel *const model = new DaliInterfaceModel;
    return model;
}
