#include "components/lx_engine/programming/SchedulingEvent.h"

#include "os/DebugOutput.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Scheduling::Event::kTypeCode, "Scheduling",
                                               &Archive::factoryOf<Scheduling::Event>};

// The recurrence end's kind byte (older: only an until date).
constexpr quint16 kEndKindVersion = 365;
// The extents in their element form, and the per-date extents.
constexpr quint16 kExtentElementVersion = 386;
// Date ranges as ranges (older: single dates).
constexpr quint16 kDateRangeVersion = 387;
// The rule in its current form (older: the legacy form).
constexpr quint16 kCurrentRuleVersion = 584;

Scheduling::RecurrenceEnd readRecurrenceEnd(InStream &stream)
{
    using Scheduling::RecurrenceEndKind;
    Scheduling::RecurrenceEnd end;
    if (stream.version() < kEndKindVersion) {
        QDate until;
        stream >> until;
        end.setUntilDate(until);
        return end;
    }
    qint8 kind = 0;
    stream >> kind;
    switch (quint8(kind)) {
    case quint8(RecurrenceEndKind::UntilDate): {
        QDate until;
        stream >> until;
        end.setUntilDate(until);
        break;
    }
    case quint8(RecurrenceEndKind::Count): {
        qint32 count = -1;
        stream >> count;
        end.setCount(count);
        break;
    }
    default:
        // Never, and kinds no version defines: these hold no payload, and an
        // unknown kind is read as Never so that it is never written back.
        end.setKind(RecurrenceEndKind::Never);
        break;
    }
    return end;
}

void writeRecurrenceEnd(OutStream &stream, const Scheduling::RecurrenceEnd &end)
{
    using Scheduling::RecurrenceEndKind;
    stream << qint8(end.kind());
    switch (end.kind()) {
    case RecurrenceEndKind::UntilDate:
        stream << end.untilDate();
        break;
    case RecurrenceEndKind::Count:
        stream << end.count();
        break;
    case RecurrenceEndKind::Never:
        break;
    default:
        fatalError("Assert: 'false' is FALSE", __LINE__, QUELBY_SOURCE_PATH_);
    }
}

std::set<Scheduling::DateRange> readDateRanges(InStream &stream)
{
    std::set<Scheduling::DateRange> ranges;
    if (stream.version() >= kDateRangeVersion) {
        Archive::readValue(stream, ranges);
        return ranges;
    }
    // Single dates: each is the range of that one day; repeats collapse.
    std::set<QDate> dates;
    Archive::readValue(stream, dates);
    for (const QDate &date : dates)
        ranges.emplace(date, date);
    return ranges;
}

} // namespace

namespace Scheduling {

void Event::load(InStream &stream)
{
    static_cast<EventSeries &>(*this) = EventSeries();
    m_auxValue = -1;

    const bool elementForm = stream.version() >= kExtentElementVersion;
    Extent model;
    if (elementForm)
        Archive::readValue(stream, model);
    else
        model.loadLegacy(stream);
    setExtent(model);

    if (elementForm) {
        // Collected first: of two equal dates the one read last wins.
        std::map<QDate, Extent> extents;
        Archive::readValue(stream, extents);
        for (const auto &[date, extent] : extents)
            occurrenceExtent(date) = extent;
    }

    RecurrenceRule rule;
    if (stream.version() >= kCurrentRuleVersion) {
        stream.beginElement(RecurrenceRule::kRecordTag);
        rule.load(stream);
        stream.endElement(RecurrenceRule::kRecordTag);
    } else {
        stream.beginElement(RecurrenceRule::kLegacyFormTag);
        rule.loadLegacy(stream);
        stream.endElement(RecurrenceRule::kLegacyFormTag);
    }
    setRule(rule);

    if (rule.type() != RecurrenceType::Once) {
        setEnd(readRecurrenceEnd(stream));
        setDateRanges(readDateRanges(stream));
    }

    stream >> m_auxValue;
}

void Event::save(OutStream &stream) const
{
    Archive::writeValue(stream, extent());
    Archive::writeValue(stream, dateExtents());
    Archive::writeValue(stream, rule());
    if (rule().type() != RecurrenceType::Once) {
        writeRecurrenceEnd(stream, end());
        Archive::writeValue(stream, dateRanges());
    }
    stream << m_auxValue;
}

int Event::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Event::clone() const
{
    auto copy = std::make_unique<Event>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Scheduling
