#pragma once

// The text of a Text preset (value record 197): the template as typed and
// its parts (literal texts and text-slot names).
//
// Stored form, inside the owner's element 197: QString text; the parts as a
// "list" (7) of DynamicTextPart elements (198).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/DynamicTextPart.h"

#include <QtCore/QString>

#include <list>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT DynamicText
{
public:
    static constexpr int kRecordTag = 197;

    const QString &text() const { return m_text; }
    const std::list<DynamicTextPart> &parts() const { return m_parts; }

    // Empty text and no parts: the value a multi-selection's common value
    // gets when the texts differ, and which merging never copies.
    bool isEmpty() const { return m_text.isEmpty() && m_parts.empty(); }
    void reset()
    {
        m_text.clear();
        m_parts.clear();
    }

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const DynamicText &, const DynamicText &) = default;

private:
    QString m_text;
    std::list<DynamicTextPart> m_parts;
};
