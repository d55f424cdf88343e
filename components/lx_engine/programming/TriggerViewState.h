#pragma once

// The saved view state of the trigger editor (array 35, object 9): the
// trigger scripts open as tabs, the column widths of the trigger tree
// (indexed by column; the tree view sizes the list to its columns) and where
// the script editor was left in each script.
//
// Stored form (inside the object's element): the tab-bar part; vector of
// int32 (column widths); from stream version 101 a map from uint32 script
// number to SourceCodeEditorData (element 285 per value). Save writes all.
//
// Thread: a stored object, read-only once committed; the operations work on
// the calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/AbstractTabBarState.h"
#include "components/lx_engine/programming/SourceCodeEditorData.h"

#include <map>
#include <vector>

class LX_ENGINE_EXPORT TriggerViewState : public AbstractTabBarState
{
public:
    static constexpr int kTypeCode = 268;
    static constexpr Archive::ArrayId kArrayId = 35;
    static constexpr quint16 kEditorPositionsVersion = 101;

    using EditorPositions = std::map<quint32, SourceCodeEditorData>;

    const std::vector<qint32> &columnWidths() const { return m_columnWidths; }
    // The whole list, for the tree view that sizes it to its columns.
    std::vector<qint32> &columnWidths() { return m_columnWidths; }
    // Writes the width of `column`; a column outside the list changes
    // nothing (the list is sized by the tree view, not here).
    void setColumnWidth(qsizetype column, qint32 width);

    const EditorPositions &scriptEditorPositions() const { return m_scriptEditorPositions; }
    // The stored position, or (0, -1, -1).
    SourceCodeEditorData scriptEditorPosition(quint32 script) const;
    void setScriptEditorPosition(quint32 script, const SourceCodeEditorData &data);

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    std::vector<qint32> m_columnWidths;
    EditorPositions m_scriptEditorPositions;
};
