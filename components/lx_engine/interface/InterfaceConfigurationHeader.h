#pragma once

// The panel description at the head of an interface configuration (value
// code 135): the interface name, the panel's orientation and screen sides,
// and the interface fonts by slot (slot 0 is the interface's normal font).
//
// Stored form (element 135): QString name; quint8 orientation; quint16 long
// side; quint16 short side; quint8 font count; per font in ascending slot:
// quint8 slot, quint32 InterfaceFont number. Older streams: the sides only
// from format version 373 (older keep 480 x 272); the fonts from 120 as
// above, 102 to 119 one quint32 font number for slot 0 (-1: none), and
// before 102 one text that is read and dropped. A slot met twice keeps its
// first font. The size is recomputed after a load.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QSize>
#include <QtCore/QString>

#include <map>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT InterfaceConfigurationHeader
{
    static constexpr int kRecordTag = 135;
    // Slots are stored as one byte, and so is their count.
    static constexpr int kMaxFontSlot = 255;
    static constexpr std::size_t kMaxFonts = 255;

    QString name;
    int orientation = 1;     // Interface::Orientation: 1 landscape, 2 portrait; stored as one byte
    quint16 longSide = 480;  // pixels
    quint16 shortSide = 272; // pixels
    // Derived from the sides and the orientation once either is set; a new
    // header holds the null size.
    QSize size{0, 0};
    std::map<int, quint32> fonts; // font slot (stored as one byte) -> InterfaceFont object number

    // (longSide, shortSide) in landscape (1), (shortSide, longSide) otherwise.
    void updateSize();

    void load(InStream &stream);
    // Throws std::runtime_error for more than kMaxFonts fonts or a slot
    // outside 0 to kMaxFontSlot, rather than write a count or slot that
    // reads back as another.
    void save(OutStream &stream) const;

    friend bool operator==(const InterfaceConfigurationHeader &, const InterfaceConfigurationHeader &) = default;
};
