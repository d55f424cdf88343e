#pragma once

// Where the script editor was left in one script: the vertical scroll value,
// the cursor position and the anchor position (-1 none). Restoring selects
// the text between anchor and cursor when both are set.
//
// Stored form (inside element kRecordTag): three int32 in that order.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

class InStream;
class OutStream;

class LX_ENGINE_EXPORT SourceCodeEditorData
{
public:
    static constexpr int kRecordTag = 285;

    SourceCodeEditorData() = default;
    SourceCodeEditorData(qint32 verticalScroll, qint32 cursorPosition, qint32 anchorPosition)
        : m_verticalScroll(verticalScroll), m_cursorPosition(cursorPosition), m_anchorPosition(anchorPosition)
    {
    }

    qint32 verticalScroll() const { return m_verticalScroll; }
    qint32 cursorPosition() const { return m_cursorPosition; }
    qint32 anchorPosition() const { return m_anchorPosition; }

    // The fields inside the owner's element.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const SourceCodeEditorData &, const SourceCodeEditorData &) = default;

private:
    qint32 m_verticalScroll = 0;
    qint32 m_cursorPosition = -1;
    qint32 m_anchorPosition = -1;
};
