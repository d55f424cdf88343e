#include "applications/lanterix/models/ProjectObjectModel.h"

#include <atomic>
#include <vector>

namespace {
std::atomic<quint16> s_controllerApiVersion{ProjectObjectModel::kDefaultControllerApiVersion};
}

ProjectObjectModel::ProjectObjectModel()
    : ArchiveObjectModel(nullptr)
{
}

ProjectObjectModel::~ProjectObjectModel() = default;

void ProjectObjectModel::reset()
{
    resetRows({});
    m_populated = true;
}

void ProjectObjectModel::clear()
{
    ArchiveObjectModel::clear();
    m_populated = false;
}

void ProjectObjectModel::setControllerApiVersion(quint16 version)
{
    s_controllerApiVersion.store(version);
}

quint16 ProjectObjectModel::controllerApiVersion()
{
    return s_controllerApiVersion.load();
}
