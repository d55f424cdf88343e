#include "components/lx_engine/output/DaliMonitoringTable.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace DaliMonitoring {

namespace {
const Archive::TypeRegistration s_registration{Table::kRecordTag, kRegisteredName};
} // namespace

Table::Table(const Table &other)
    : word(other.word)
    , firstMarker(other.firstMarker)
    , secondMarker(other.secondMarker)
{
    for (std::size_t i = 0; i < ballasts.size(); ++i) {
        if (other.ballasts[i])
            ballasts[i] = other.ballasts[i]->cloneRecord();
    }
}

Table &Table::operator=(const Table &other)
{
    if (this != &other) {
        Table copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Table::~Table() = default;

} // namespace DaliMonitoring
