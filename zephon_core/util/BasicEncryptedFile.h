#pragma once

// BasicEncryptedFile: the scrambler in use for shipped and exported files
// (IO-module ".dat" package files, custom presets): a 32-bit keystream
// generator with plaintext feedback, started from a seed built into the
// program. Obfuscation, not encryption: see EncryptedFile.h.
//
// Thread: as EncryptedFile. The seed and the taps are part of the file format:
// every build that reads the same files must keep them.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/util/EncryptedFile.h"

// The block routines, for callers that keep their own state (a scrambled text
// field, say). For each byte: step a right-shifting 32-bit linear-feedback shift
// register (the new bit 31 is the parity of the tap bits), XOR the byte with
// the low 8 bits of the new state, then XOR the plain byte into all four bytes
// of the state. `state` carries over from call to call; unscrambling with the
// same starting state gives the plain bytes back. `input` and `output` hold
// `length` bytes each and may be the same buffer; a length of 0 or less does
// nothing.
ZEPHON_CORE_EXPORT void scrambleBytes(qsizetype length, const char *input, char *output, quint32 &state);
ZEPHON_CORE_EXPORT void unscrambleBytes(qsizetype length, const char *input, char *output, quint32 &state);

class ZEPHON_CORE_EXPORT BasicEncryptedFile final : public EncryptedFile
{
public:
    // The starting state of both directions.
    static constexpr quint32 kSeed = 0x6C0F3A95u;
    // The tap bits of the shift register: 31, 21, 13, 6, 2 and 0.
    static constexpr quint32 kTapMask = (1u << 31) | (1u << 21) | (1u << 13) | (1u << 6) | (1u << 2) | 1u;

    // `device` is borrowed (see EncryptedFile); both states start at kSeed.
    explicit BasicEncryptedFile(QIODevice *device);

    void resetState() override;
    QByteArray decode(QByteArrayView scrambled) override;
    QByteArray encode(QByteArrayView plain) override;
};
