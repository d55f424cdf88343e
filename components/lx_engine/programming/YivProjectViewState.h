#pragma once

// The project view state of the oldest project format (type 353, registered
// name "Yiv"): pane widths, a number and a flag. Never created; read and
// written again so that such projects keep it.
//
// Stored form (inside the object's element): map (8) of uint16 pane to int32
// width, as the patch view state keeps its pane widths; uint16 number; bool
// flag.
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
    void setWidths(const std::map<quint16, qint32> &widths) { m_widths = widths; }
    void setNumber(quint16 number) { m_number = number; }
    void setFlag(bool flag) { m_flag = flag; }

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
