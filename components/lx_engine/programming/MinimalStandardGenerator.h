#pragma once

// The minimal standard linear congruential generator (multiplier 48271,
// modulus 2^31 - 1) that the random gradients and random colour lists draw
// from. Its sequence is part of what a stored seed means: the same seed must
// give the same gradient on every platform and in every version, so the
// mappings onto ranges below are fixed here rather than left to a library
// distribution whose algorithm may differ between standard libraries.
//
// Thread: a plain value; that of its owner.

#include <QtCore/qglobal.h>

class MinimalStandardGenerator
{
public:
    static constexpr quint32 kModulus = 2147483647u;
    static constexpr quint32 kMultiplier = 48271u;

    // The state starts at `seed` modulo the modulus, or 1 when that is 0.
    explicit MinimalStandardGenerator(quint32 seed)
        : m_state(seed % kModulus == 0 ? 1u : seed % kModulus)
    {
    }

    // The next state, 1 to 2^31 - 2.
    quint32 next()
    {
        m_state = quint32((quint64(m_state) * kMultiplier) % kModulus);
        return m_state;
    }

    // A real in [0, 1): (x - 1) / (2^31 - 2), drawn again while not below 1.
    double nextUnit()
    {
        for (;;) {
            const double u = double(next() - 1u) / double(kModulus - 1u);
            if (u < 1.0)
                return u;
        }
    }

    // An integer in the closed range [low, high] (low <= high): the draw's
    // offset from 1 scaled onto the range's width.
    quint32 nextInRange(quint32 low, quint32 high)
    {
        const quint64 width = quint64(high) - low + 1u;
        return low + quint32((quint64(next() - 1u) * width) / (kModulus - 1u));
    }

private:
    quint32 m_state;
};
