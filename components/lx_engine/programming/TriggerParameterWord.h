#pragma once

// The views of one 32-bit parameter word of a trigger, condition or action
// parameter block: its bytes b0 to b3 counted from the low end and its 16-bit
// halves lo and hi. Kinds keep several small values in one word; these read
// and change one view without touching the rest of the word.
//
// Thread: stateless; any.

#include <QtCore/qglobal.h>

namespace TriggerParameterWord {

inline quint16 low(qint32 word)
{
    return quint16(quint32(word) & 0xFFFFu);
}

inline quint16 high(qint32 word)
{
    return quint16(quint32(word) >> 16);
}

// `index` 0 to 3, from the low end.
inline quint8 byte(qint32 word, int index)
{
    return quint8((quint32(word) >> (8 * index)) & 0xFFu);
}

inline void setLow(qint32 &word, quint16 value)
{
    word = qint32((quint32(word) & 0xFFFF0000u) | value);
}

inline void setHigh(qint32 &word, quint16 value)
{
    word = qint32((quint32(word) & 0x0000FFFFu) | (quint32(value) << 16));
}

inline void setByte(qint32 &word, int index, quint8 value)
{
    const int shift = 8 * index;
    word = qint32((quint32(word) & ~(0xFFu << shift)) | (quint32(value) << shift));
}

} // namespace TriggerParameterWord
