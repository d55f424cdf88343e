#include "components/lx_engine/programming/RecurrenceRulePropertyInterface.h"

namespace Scheduling {

RecurrenceRulePropertyInterface::RecurrenceRulePropertyInterface() = default;

RecurrenceRulePropertyInterface::~RecurrenceRulePropertyInterface() = default;

} // namespace Scheduling
