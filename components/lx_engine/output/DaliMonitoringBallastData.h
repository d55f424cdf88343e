#pragma once

// The status record of ordinary DALI control gear (code 215, registered
// under "DaliMonitoring"). Its status text is the base text, or "OK" when
// the gear reports nothing.
//
// Stored form: the communication error flag (bool) alone; every other field
// keeps its default on loading.
//
// Thread: that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/DaliMonitoringAbstractBallastData.h"

namespace DaliMonitoring {

class LX_ENGINE_EXPORT BallastData : public AbstractBallastData
{
public:
    static constexpr int kTypeCode = 215;

    BallastData() = default;
    BallastData(const BallastData &) = default;
    BallastData &operator=(const BallastData &) = default;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;
    QString statusText() const override;
};

} // namespace DaliMonitoring
