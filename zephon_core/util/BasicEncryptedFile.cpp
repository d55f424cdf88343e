#include "zephon_core/util/BasicEncryptedFile.h"

#include <bit>

namespace {

quint8 nextKeyByte(quint32 &state)
{
    const quint32 newBit = std::popcount(state & BasicEncryptedFile::kTapMask) & 1u;
    state = (newBit << 31) | (state >> 1);
    return quint8(state);
}

void feedBack(quint32 &state, quint8 plain)
{
    state ^= quint32(plain) * 0x01010101u;
}

} // namespace

void scrambleBytes(qsizetype length, const char *input, char *output, quint32 &state)
{
    for (qsizetype i = 0; i < length; ++i) {
        const quint8 plain = quint8(input[i]);
        output[i] = char(plain ^ nextKeyByte(state));
        feedBack(state, plain);
    }
}

void unscrambleBytes(qsizetype length, const char *input, char *output, quint32 &state)
{
    for (qsizetype i = 0; i < length; ++i) {
        const quint8 plain = quint8(input[i]) ^ nextKeyByte(state);
        output[i] = char(plain);
        feedBack(state, plain);
    }
}

BasicEncryptedFile::BasicEncryptedFile(QIODevice *device)
    : EncryptedFile(device)
{
    m_writeState = kSeed;
    m_readState = kSeed;
}

void BasicEncryptedFile::resetState()
{
    m_writeState = kSeed;
    m_readState = kSeed;
}

QByteArray BasicEncryptedFile::decode(QByteArrayView scrambled)
{
    QByteArray plain(scrambled.size(), Qt::Uninitialized);
    unscrambleBytes(scrambled.size(), scrambled.data(), plain.data(), m_readState);
    return plain;
}

QByteArray BasicEncryptedFile::encode(QByteArrayView plain)
{
    QByteArray scrambled(plain.size(), Qt::Uninitialized);
    scrambleBytes(plain.size(), plain.data(), scrambled.data(), m_writeState);
    return scrambled;
}
