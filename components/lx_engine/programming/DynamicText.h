#pragma once

// The text of a Text preset (value record 197): the template as typed and
// the parts parsed from it, literal texts and the names of text slots whose
// values are shown in their place.
//
// Template syntax (setText): a slot name is written between "<" and ">"; a
// backslash makes the next "<" or backslash literal and is itself dropped.
// A ">" outside a slot is dropped, escaped or not; a "<" inside a slot is
// dropped; an unterminated slot at the end is dropped; empty literals and
// empty slot names make no part.
//
// A dynamic text that stands for several selected texts that differ is the
// placeholder: an empty text with one empty part of kind 0 (clear(),
// isPlaceholder()).
//
// Stored form, inside the owner's element 197: QString text; the parts as a
// "list" (7): quint32 count, then per part its element 198
// (DynamicTextPart). The parts are stored as held, not re-parsed on loading.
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

    // Stores `text` and rebuilds the parts from it (see the syntax above).
    // One pass, linear in the text's length.
    void setText(const QString &text);
    // Makes this the placeholder: empty text, one empty part of kind 0.
    void clear();
    // True when there is a part and the first is of kind 0.
    bool isPlaceholder() const;

    // Text and parts equal.
    friend bool operator==(const DynamicText &, const DynamicText &) = default;

    // The fields inside the owner's element. A damaged part count fails the
    // load with std::runtime_error (the stream's own errors pass on).
    void load(InStream &stream);
    void save(OutStream &stream) const;

private:
    QString m_text;
    std::list<DynamicTextPart> m_parts;
};
