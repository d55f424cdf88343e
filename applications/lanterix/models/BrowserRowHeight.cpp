#include "applications/lanterix/models/BrowserRowHeight.h"

#include "components/lx_engine/programming/BrowserState.h"
#include "zephon_core/archive/ObjectAccess.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr Archive::ObjectId kStateObject = 1;
} // namespace

BrowserRowHeight::BrowserRowHeight(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
}

BrowserRowHeight::~BrowserRowHeight() = default;

void BrowserRowHeight::activateProject()
{
    const auto state = Archive::getObject<BrowserState>(kStateObject);
    const double stored = state ? state->rowHeightScale() : kMinimum;
    // A damaged file may carry a NaN, which std::clamp would pass through.
    m_rowHeight = std::isnan(stored) ? kMinimum : std::clamp(stored, kMinimum, kMaximum);
}

void BrowserRowHeight::deactivateProject()
{
    m_timer.stop();
}
