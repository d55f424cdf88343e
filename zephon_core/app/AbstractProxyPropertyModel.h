#pragma once

// Base of newer property models that forward another model. It adds nothing
// to AbstractPropertyModel but its own meta-object, so that forwarding models
// can be told apart at run time. Thread: GUI.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/app/AbstractPropertyModel.h"

class ZEPHON_CORE_EXPORT AbstractProxyPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    explicit AbstractProxyPropertyModel(QObject *parent);
    ~AbstractProxyPropertyModel() override;
};
