#include "applications/lanterix/plan/PlanFeedback.h"

PlanFeedback::PlanFeedback(GoboLibrary *goboLibrary, QObject *parent)
    : QObject(parent)
    , m_goboLibrary(goboLibrary)
{
}

PlanFeedback::~PlanFeedback() = default;

void PlanFeedback::activateProject()
{
}

void PlanFeedback::deactivateProject()
{
}
