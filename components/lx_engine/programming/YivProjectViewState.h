#pragma once

// The legacy project view state: pane widths, a number and a flag.
//
// Placeholder: constructs with its factory defaults; the project-settings and
// view-state model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <map>

namespace Yiv {

class LX_ENGINE_EXPORT ProjectViewState : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 353;

    const std::map<quint16, qint32> &widths() const { return m_widths; }
    quint16 number() const { return m_number; }
    bool flag() const { return m_flag; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    std::map<quint16, qint32> m_widths;
    quint16 m_number = 1;
    bool m_flag = true;
};

} // namespace Yiv
