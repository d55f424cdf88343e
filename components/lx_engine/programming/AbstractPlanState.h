#pragma once

// The base of the view states of plan editors: a tab bar plus the last view
// (zoom, centre) of each plan by its object number.
//
// Stored form of the plan part: the tab-bar part, then a map from uint32
// plan number to PlanTransformData (element 165 per value).
//
// Thread: a stored object, read-only once committed; the operations work on
// the calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/AbstractTabBarState.h"
#include "components/lx_engine/programming/PlanTransformData.h"

#include <map>
#include <optional>

class LX_ENGINE_EXPORT AbstractPlanState : public AbstractTabBarState
{
public:
    using PlanTransforms = std::map<quint32, PlanTransformData>;

    const PlanTransforms &planTransforms() const { return m_planTransforms; }
    PlanTransforms &planTransforms() { return m_planTransforms; }

    // The stored view of `plan`, or nothing.
    std::optional<PlanTransformData> planTransform(quint32 plan) const;
    // Creates the entry with its defaults when missing, stores the centre and
    // marks it valid.
    void setPlanCentre(quint32 plan, const QPointF &centre);
    // Creates the entry when missing and stores the zoom; valid unchanged.
    void setPlanZoom(quint32 plan, quint32 zoom);
    // Creates or replaces the whole entry (a duplicated plan opens with its
    // source's view).
    void setPlanTransform(quint32 plan, const PlanTransformData &data);
    void removePlan(quint32 plan);

protected:
    AbstractPlanState() = default;
    AbstractPlanState(const AbstractPlanState &) = default;
    AbstractPlanState &operator=(const AbstractPlanState &) = default;

    void loadPlanState(InStream &stream);
    void savePlanState(OutStream &stream) const;

private:
    PlanTransforms m_planTransforms;
};
