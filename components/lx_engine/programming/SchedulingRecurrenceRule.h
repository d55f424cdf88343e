#pragma once

// The recurrence of a dated item: never, every n days, on weekdays, monthly
// or yearly in several ways, with a four-byte payload whose meaning depends
// on the type.
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h). One type serves both codes: kRecordTag
// tags the current form, kLegacyFormTag the legacy form.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <array>

class InStream;
class OutStream;

namespace Scheduling {

enum class RecurrenceType : quint8 {
    Once = 0,
    Daily = 1,
    Weekly = 2,
    MonthlyByDay = 3,
    MonthlyByDate = 4,
    Yearly = 5,
    YearlyByDate = 6,
    YearlyByDay = 7,
};

class LX_ENGINE_EXPORT RecurrenceRule
{
public:
    static constexpr int kRecordTag = 652;
    // The same record in the legacy form of streams older than 584 (read only).
    static constexpr int kLegacyFormTag = 364;

    RecurrenceType type() const { return m_type; }
    quint16 frequency() const { return m_frequency; }
    // Read by type: day, week and month flags or a day of the month.
    const std::array<quint8, 4> &payload() const { return m_payload; }

    // The fields inside the element; both refuse until the stored form is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const RecurrenceRule &, const RecurrenceRule &) = default;

private:
    RecurrenceType m_type = RecurrenceType::Once;
    quint16 m_frequency = 1;
    std::array<quint8, 4> m_payload = {};
};

} // namespace Scheduling
