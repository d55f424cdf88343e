#pragma once

// One live-output record: up to 512 channels of one universe chunk as they
// travel to a controller, 587 bytes.
//
// Layout: big-endian 16-bit protocol kind at 0 (the universe-key kind; kind
// 1 is the controller's own DMX port); a 64-byte channel mask at 2 (bit n,
// bit n % 8 of byte 2 + n / 8, set: channel n of the chunk is carried); the
// universe-address fields from 66; the channel-data area, whose place and
// length depend on the kind (kindDataOffset, kindDataLength).
//
// A plain value; any thread.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

#include <array>

struct LX_ENGINE_EXPORT LiveOutputRecord
{
    static constexpr int kSize = 587;
    static constexpr int kKindOffset = 0;
    static constexpr int kMaskOffset = 2;
    static constexpr int kMaskBytes = 64;
    static constexpr int kMaskChannels = kMaskBytes * 8;
    static constexpr int kAddressOffset = 66;
    static constexpr quint16 kControllerDmxPortKind = 1;

    std::array<quint8, kSize> bytes{};

    // Offset and length of the channel-data area of `kind`: kinds 1, 2, 4,
    // 16 and 64 at 68 for 512 bytes; 8 at 75 for 512; 32 at 71 for 450; 128
    // and 256 at 72 for 512; 1024 at 68 for 16; any other kind 68 and 512.
    static int kindDataOffset(quint16 kind);
    static int kindDataLength(quint16 kind);

    quint16 kind() const;
    bool maskBit(int channel) const;
    void setMaskBit(int channel, bool on);
    // Big-endian 16-bit field at `offset` (offset + 1 < kSize).
    quint16 word(int offset) const;
    void setWord(int offset, quint16 value);
};
