#pragma once

// One part of a dynamic text: an empty placeholder, literal text or a slot
// name.
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT DynamicTextPart
{
public:
    static constexpr int kRecordTag = 198;

    // 0 empty placeholder, 1 literal text, 2 slot name.
    quint8 kind() const { return m_kind; }
    const QString &part() const { return m_part; }

    // The fields inside the owner's element; both refuse until the record
    // is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const DynamicTextPart &, const DynamicTextPart &) = default;

private:
    quint8 m_kind = 0;
    QString m_part;
};
