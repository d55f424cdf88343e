#pragma once

// A remote device's key under its controller (value code 162): the device
// type of the catalogue (255 none) and the device number the controller
// addresses it by. Stored by remote devices and by the objects that refer to
// one (timelines, triggers).
//
// Stored form: element 162 around {type u8, number u8}. Older files may hold
// the type inside a further element of code 730 (one ignored u8, then the
// type u8); the reader peeks at the next tag to tell the forms apart, and
// writers never produce it. That code is not registered, so the older form
// exists only in binary streams. In a binary stream the key {2, 218} reads as
// that tag; type 2 is a controller, never a remote device, so no real key
// collides.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT RDKey
{
    static constexpr int kRecordTag = 162;
    // The element that wrapped the type byte in older files.
    static constexpr int kLegacyTypeTag = 730;
    static constexpr quint8 kNoType = 255;

    quint8 type = kNoType;
    quint8 number = 0;

    // The whole stored form, element 162 included. read throws the stream's
    // std::runtime_error on damaged or short input; the key may then hold
    // part of the new value.
    void read(InStream &stream);
    void write(OutStream &stream) const;

    // The fields inside element 162, for Archive::readValue / writeValue and
    // owners that open the element themselves.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const RDKey &, const RDKey &) = default;
};
