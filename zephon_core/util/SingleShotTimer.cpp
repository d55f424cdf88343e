#include "zephon_core/util/SingleShotTimer.h"

#include <QtCore/QTimer>

#include <algorithm>

namespace {

class QtSingleShotTimer final : public SingleShotTimer
{
public:
    QtSingleShotTimer()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { expire(); });
    }

    void start(int intervalMs) override { m_timer.start(std::max(intervalMs, 0)); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace

SingleShotTimer::~SingleShotTimer() = default;

std::unique_ptr<SingleShotTimer> SingleShotTimer::create()
{
    return std::make_unique<QtSingleShotTimer>();
}
