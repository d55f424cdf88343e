#pragma once

// The monitoring table of one DALI interface (value code 213, registered
// under "DaliMonitoring"): a status record slot per DALI short address (0 to
// 63), empty until the monitoring has heard from the gear at that address.
// It has no stored form; DALI monitoring fills and reads it at run time and
// gives the further fields their meaning.
//
// Copies are deep: each held record is cloned.
//
// Thread: that of the monitoring that owns it.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/DaliMonitoringAbstractBallastData.h"

#include <array>
#include <memory>
#include <utility>

namespace DaliMonitoring {

struct LX_ENGINE_EXPORT Table
{
    static constexpr int kRecordTag = 213;
    static constexpr int kShortAddressCount = 64;

    // A 64-bit value with a byte, as the monitoring keeps two of them.
    using Marker = std::pair<quint64, quint8>;
    static constexpr Marker kNoMarker{~quint64(0), quint8(kShortAddressCount)};

    Table() = default;
    Table(const Table &other);
    Table &operator=(const Table &other);
    Table(Table &&) noexcept = default;
    Table &operator=(Table &&) noexcept = default;
    ~Table();

    // Indexed by short address; null where no gear has been heard.
    std::array<std::unique_ptr<AbstractBallastData>, kShortAddressCount> ballasts;
    qint32 word = -1;
    Marker firstMarker = kNoMarker;
    Marker secondMarker = kNoMarker;
};

} // namespace DaliMonitoring
