#pragma once

// The table settings of the reports window (array 35, object 4): one map per
// report page, in page order, from a uint32 key to a pair of uint32 values.
// The reports window replaces the whole list when it closes and applies it
// page by page when it opens (starting from (80, 10000) where a key has no
// stored value).
//
// Stored form (inside the object's element): vector of maps; each map entry a
// uint32 key and a pair of two uint32.
//
// Thread: a stored object, read-only once committed; the operations work on
// the calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <map>
#include <utility>
#include <vector>

class LX_ENGINE_EXPORT ReportWidgetState : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 263;
    static constexpr Archive::ArrayId kArrayId = 35;

    using PageSettings = std::map<quint32, std::pair<quint32, quint32>>;

    const std::vector<PageSettings> &pages() const { return m_pages; }
    void setPages(const std::vector<PageSettings> &pages) { m_pages = pages; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    std::vector<PageSettings> m_pages;
};
