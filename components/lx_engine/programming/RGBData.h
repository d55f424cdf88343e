#pragma once

// The six-byte colour of preset parameters, payloads and gradients (value
// code 186): red, green and blue, alpha (0 is transparent), colour
// temperature, and a channel mask whose bits 0-4 say which of the five
// values before it carry a value.
//
// Stored form: the six bytes inline, no element of their own (the registered
// code frames nothing). Streams older than version 103 kept a single "all
// channels" flag in the mask byte: a stored 1 reads as 31, anything else as 0.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ArchiveValueTypes.h"

#include <QtCore/qglobal.h>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT RGBData
{
    static constexpr int kTypeCode = 186;
    // Below this version the mask byte is a flag.
    static constexpr quint16 kChannelMaskVersion = 103;
    static constexpr quint8 kAllChannels = 0x1F;

    quint8 red = 0;
    quint8 green = 0;
    quint8 blue = 0;
    quint8 alpha = 255;
    quint8 temperature = 128;
    quint8 mask = 0x18;

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const RGBData &, const RGBData &) = default;
};

// Containers of colours ("vector" of RGBData) store each colour's six bytes
// bare.
template <>
struct Archive::ValueCodec<RGBData>
{
    static void write(OutStream &stream, const RGBData &value) { value.save(stream); }
    static void read(InStream &stream, RGBData &value) { value.load(stream); }
};
