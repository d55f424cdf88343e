#pragma once

// The project's RDM test settings (array 0, object 21): an ordered map from a
// key to an optional test schedule.
//   - Key kProjectKey (-1): the project-wide setting. A schedule means RDM
//     tests run on the project with that schedule; no schedule (or no entry)
//     means they are off.
//   - Any other key: a universe's object number (array 30). No entry: the
//     universe follows the project-wide setting. An entry overrides it: with
//     a schedule the universe is tested on its own schedule, without one it is
//     not tested.
// An empty object therefore means no RDM tests anywhere.
//
// Stored form: "map" (8) {quint32 count; per entry in ascending key order:
// quint32 key, "optional" (37) {bool present; when present element 653
// {TestSchedule}}}. Streams older than 604 hold one "optional" only, the
// project-wide setting; it loads as the entry of kProjectKey unless that
// entry exists already.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/TestSchedule.h"
#include "zephon_core/archive/ObjectBase.h"

#include <map>
#include <optional>

class LX_ENGINE_EXPORT RdmProjectProperties : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 654;
    static constexpr Archive::ArrayId kArrayId = 0;
    // The key of the project-wide setting.
    static constexpr quint32 kProjectKey = 0xFFFFFFFF;
    // First stream version with the map of keys; older ones hold the
    // project-wide optional alone.
    static constexpr quint16 kKeyedMapVersion = 604;

    using Entries = std::map<quint32, std::optional<TestSchedule>>;

    const Entries &entries() const { return m_entries; }

    bool hasEntry(quint32 key) const;
    // An entry exists and holds a schedule.
    bool testsEnabled(quint32 key) const;
    // A copy of the entry's schedule; empty when there is no entry or it
    // holds none.
    std::optional<TestSchedule> schedule(quint32 key) const;
    // Adds an entry without a schedule when the key has none.
    void ensureEntry(quint32 key);
    // Adds the entry or replaces its schedule.
    void setSchedule(quint32 key, const std::optional<TestSchedule> &schedule);
    void removeEntry(quint32 key);

    // Load and save pass on the stream's std::runtime_error, and the
    // refusal of a schedule whose stored form this build cannot handle.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    Entries m_entries;
};
