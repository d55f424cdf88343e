#pragma once

// Where the script editor was left in one script: scroll value, cursor and
// anchor (-1 none).
//
// Placeholder: constructs with its factory defaults; the project-settings and
// view-state model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

class InStream;
class OutStream;

class LX_ENGINE_EXPORT SourceCodeEditorData
{
public:
    static constexpr int kRecordTag = 285;

    qint32 verticalScroll() const { return m_verticalScroll; }
    qint32 cursorPosition() const { return m_cursorPosition; }
    qint32 anchorPosition() const { return m_anchorPosition; }

    // The fields inside the owner's element; both refuse until the record
    // is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const SourceCodeEditorData &, const SourceCodeEditorData &) = default;

private:
    qint32 m_verticalScroll = 0;
    qint32 m_cursorPosition = -1;
    qint32 m_anchorPosition = -1;
};
