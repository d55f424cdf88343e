#include "components/lx_engine/programming/RecurrenceRulePropertySignals.h"

namespace Scheduling {

RecurrenceRulePropertySignals::RecurrenceRulePropertySignals(QObject *parent) : QObject(parent) {}

RecurrenceRulePropertySignals::~RecurrenceRulePropertySignals() = default;

} // namespace Scheduling
