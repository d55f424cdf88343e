#include "components/lx_engine/programming/DynamicText.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{DynamicText::kRecordTag, "DynamicText"};

const QChar kEscape = QLatin1Char('\\');
const QChar kSlotOpen = QLatin1Char('<');
const QChar kSlotClose = QLatin1Char('>');
} // namespace

void DynamicText::setText(const QString &text)
{
    m_text = text;
    m_parts.clear();

    QString buffer;
    bool escaped = false;
    bool inSlot = false;
    const auto flush = [&](quint8 kind) {
        if (!buffer.isEmpty())
            m_parts.emplace_back(kind, buffer);
        buffer.clear();
    };

    for (const QChar c : text) {
        if (c == kEscape && !escaped) {
            escaped = true;
        } else if (c == kSlotOpen && !escaped) {
            // A second "<" inside a slot is dropped.
            if (!inSlot) {
                flush(DynamicTextPart::kLiteral);
                inSlot = true;
            }
        } else if (c == kSlotClose) {
            // Escaping does not make ">" literal, and ">" leaves a pending
            // escape for the character after it.
            if (inSlot) {
                flush(DynamicTextPart::kSlotName);
                inSlot = false;
            }
        } else {
            buffer.append(c);
            escaped = false;
        }
    }
    // The name of a slot that was never closed is dropped.
    if (!inSlot)
        flush(DynamicTextPart::kLiteral);
}

void DynamicText::clear()
{
    m_text.clear();
    m_parts.clear();
    m_parts.emplace_back(DynamicTextPart::kPlaceholder, QString());
}

bool DynamicText::isPlaceholder() const
{
    return !m_parts.empty() && m_parts.front().kind() == DynamicTextPart::kPlaceholder;
}

void DynamicText::load(InStream &stream)
{
    stream >> m_text;
    Archive::readValue(stream, m_parts);
}

void DynamicText::save(OutStream &stream) const
{
    stream << m_text;
    Archive::writeValue(stream, m_parts);
}
