#pragma once

// The pane widths of the universe management view of the patch editor
// (array 35, object 11), in pixels, by pane number (0 to 7). The view makes a
// pane as wide as its stored width or its own minimum, whichever is larger.
// A new state holds 150 for panes 1, 3, 4 and 7 and 175 for pane 6; a pane
// without an entry is kDefaultWidth wide.
//
// Stored form (inside the object's element): map from uint16 pane to int32
// width.
//
// Thread: a stored object, read-only once committed; the operations work on
// the calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <map>

class LX_ENGINE_EXPORT PatchViewState : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 334;
    static constexpr Archive::ArrayId kArrayId = 35;
    static constexpr qint32 kDefaultWidth = 200;

    using Widths = std::map<quint16, qint32>;

    const Widths &paneWidths() const { return m_paneWidths; }
    // The stored width of `pane`, or kDefaultWidth.
    qint32 paneWidth(quint16 pane) const;
    void setPaneWidth(quint16 pane, qint32 width) { m_paneWidths[pane] = width; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    Widths m_paneWidths{{1, 150}, {3, 150}, {4, 150}, {6, 175}, {7, 150}};
};
