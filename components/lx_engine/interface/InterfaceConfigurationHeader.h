#pragma once

// The panel description at the head of an interface configuration (value
// code 135): the interface name, the panel's orientation and screen sides,
// and the interface fonts by slot (slot 0 is the interface's normal font).
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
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

    QString name;
    int orientation = 1;     // Interface::Orientation: 1 landscape, 2 portrait; stored as one byte
    quint16 longSide = 480;  // pixels
    quint16 shortSide = 272; // pixels
    // Derived from the sides and the orientation once either is set; a new
    // header holds the null size.
    QSize size{0, 0};
    std::map<int, quint32> fonts; // font slot (stored as one byte) -> InterfaceFont object number

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const InterfaceConfigurationHeader &, const InterfaceConfigurationHeader &) = default;
};
