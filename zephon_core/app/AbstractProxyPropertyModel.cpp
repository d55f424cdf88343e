#include "zephon_core/app/AbstractProxyPropertyModel.h"

AbstractProxyPropertyModel::AbstractProxyPropertyModel(QObject *parent)
    : AbstractPropertyModel(parent)
{
}

AbstractProxyPropertyModel::~AbstractProxyPropertyModel() = default;
