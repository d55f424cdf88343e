#pragma once

// One part of a dynamic text (value record 198): an empty placeholder, a
// literal text or the name of a text slot whose value is shown in its place.
//
// Stored form, inside the owner's element 198: qint8 kind; QString part.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>

#include <utility>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT DynamicTextPart
{
public:
    static constexpr int kRecordTag = 198;

    enum Kind : quint8 {
        // Marks a dynamic text that stands for several differing texts.
        kPlaceholder = 0,
        kLiteral = 1,
        kSlotName = 2,
    };

    DynamicTextPart() = default;
    DynamicTextPart(quint8 kind, QString part)
        : m_kind(kind), m_part(std::move(part))
    {
    }

    // One of Kind; other numbers are kept as read and shown as nothing.
    quint8 kind() const { return m_kind; }
    const QString &part() const { return m_part; }

    // The fields inside the owner's element.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const DynamicTextPart &, const DynamicTextPart &) = default;

private:
    quint8 m_kind = kPlaceholder;
    QString m_part;
};
