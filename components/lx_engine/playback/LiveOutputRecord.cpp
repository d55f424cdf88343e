#include "components/lx_engine/playback/LiveOutputRecord.h"

int LiveOutputRecord::kindDataOffset(quint16 kind)
{
    switch (kind) {
    case 8:
        return 75;
    case 32:
        return 71;
    case 128:
    case 256:
        return 72;
    default:
        return 68;
    }
}

int LiveOutputRecord::kindDataLength(quint16 kind)
{
    switch (kind) {
    case 32:
        return 450;
    case 1024:
        return 16;
    default:
        return 512;
    }
}

quint16 LiveOutputRecord::kind() const
{
    return word(kKindOffset);
}

bool LiveOutputRecord::maskBit(int channel) const
{
    if (channel < 0 || channel >= kMaskChannels)
        return false;
    return (bytes[kMaskOffset + channel / 8] >> (channel % 8)) & 1;
}

void LiveOutputRecord::setMaskBit(int channel, bool on)
{
    if (channel < 0 || channel >= kMaskChannels)
        return;
    quint8 &byte = bytes[kMaskOffset + channel / 8];
    const quint8 bit = quint8(1u << (channel % 8));
    byte = on ? quint8(byte | bit) : quint8(byte & ~bit);
}

quint16 LiveOutputRecord::word(int offset) const
{
    return quint16(bytes[offset] << 8 | bytes[offset + 1]);
}

void LiveOutputRecord::setWord(int offset, quint16 value)
{
    bytes[offset] = quint8(value >> 8);
    bytes[offset + 1] = quint8(value);
}
