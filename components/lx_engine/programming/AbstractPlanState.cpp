#include "components/lx_engine/programming/AbstractPlanState.h"

#include "zephon_core/archive/ArchiveValueTypes.h"

std::optional<PlanTransformData> AbstractPlanState::planTransform(quint32 plan) const
{
    const auto found = m_planTransforms.find(plan);
    if (found == m_planTransforms.end())
        return std::nullopt;
    return found->second;
}

void AbstractPlanState::setPlanCentre(quint32 plan, const QPointF &centre)
{
    PlanTransformData &data = m_planTransforms[plan];
    data.setCentre(centre);
    data.setValid(true);
}

void AbstractPlanState::setPlanZoom(quint32 plan, quint32 zoom)
{
    m_planTransforms[plan].setZoom(zoom);
}

void AbstractPlanState::setPlanTransform(quint32 plan, const PlanTransformData &data)
{
    m_planTransforms[plan] = data;
}

void AbstractPlanState::removePlan(quint32 plan)
{
    m_planTransforms.erase(plan);
}

void AbstractPlanState::loadPlanState(InStream &stream)
{
    loadTabBar(stream);
    Archive::readValue(stream, m_planTransforms);
}

void AbstractPlanState::savePlanState(OutStream &stream) const
{
    saveTabBar(stream);
    Archive::writeValue(stream, m_planTransforms);
}
