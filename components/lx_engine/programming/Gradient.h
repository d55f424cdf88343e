#pragma once

// A named colour gradient: a name and an ordered set of colour stops along
// 0.0 to 1.0, held by touch-panel pages and page switchers, custom-preset
// properties and the gradient library. An implicitly shared value: copies
// share one data block until one of them changes; every default-constructed
// gradient shares one process-wide empty block (isNull).
//
// Stored forms (written by the owner's save, read by its load):
//   archive stream  QString name (a stored null text leaves the name as it
//                   was); quint32 stop count; per stop a double position and
//                   a quint32 colour 0xAARRGGBB, AA being the colour's fourth
//                   component. The fifth component and the mask are not
//                   stored: loaded stops get 128 and 31. A stored count of 0
//                   leaves the stops as they were; any other count replaces
//                   them.
//   Qt data stream  the same three items through QDataStream's operators.
// A stop count above kMaxStoredStops fails the load as a damaged stream
// (std::runtime_error; the Qt data stream gets ReadCorruptData) before any
// stop is read.
//
// Thread: a value; copies may live on different threads (the reference count
// is atomic), one copy is used by one thread at a time.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/RGBData.h"

#include <QtCore/QSharedDataPointer>
#include <QtCore/QString>

#include <compare>
#include <set>

class InStream;
class OutStream;
class QDataStream;

struct LX_ENGINE_EXPORT GradientStop
{
    double position = 0.0; // 0.0 to 1.0
    RGBData colour;

    // Ordered by position, then by the colour's six bytes in order.
    friend std::strong_ordering operator<=>(const GradientStop &a, const GradientStop &b);
    friend bool operator==(const GradientStop &a, const GradientStop &b);
};

// What "Randomise Gradient" is given: the seed, the number of stops, how far
// the stops stray from even spacing (0 none, 1 anywhere) and the first colour
// of the random colour list.
struct LX_ENGINE_EXPORT RandomGradientParameters
{
    quint32 seed = 0;
    int count = 0;
    double spread = 0.0;
    RGBData firstColour;
};

class LX_ENGINE_EXPORT Gradient
{
public:
    // The most stops a stored gradient may hold.
    static constexpr quint32 kMaxStoredStops = 65536;

    Gradient();
    // Copies share the block; the last one to go frees it.
    Gradient(const Gradient &other);
    Gradient &operator=(const Gradient &other);
    ~Gradient();

    // True while this gradient shares the process-wide empty block.
    bool isNull() const;

    const QString &name() const;
    void setName(const QString &name);

    const std::set<GradientStop> &stops() const;
    void setStops(const std::set<GradientStop> &stops);
    // A stop equal to one already present is not added again.
    void addStop(double position, const RGBData &colour);

    // Equal when both share one block, or the names and the stops are equal.
    friend LX_ENGINE_EXPORT bool operator==(const Gradient &a, const Gradient &b);

    // A gradient of `parameters.count` stops coloured from the random colour
    // list of the parameters: stop i sits at its even place, moved towards a
    // random place by the spread, clamped to 0.0 to 1.0. Empty (null) for a
    // count of 0 or less.
    static Gradient randomGradient(const RandomGradientParameters &parameters);

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend LX_ENGINE_EXPORT QDataStream &operator<<(QDataStream &stream, const Gradient &gradient);
    friend LX_ENGINE_EXPORT QDataStream &operator>>(QDataStream &stream, Gradient &gradient);

    // The stored 32-bit form of a stop colour, and back (fifth 128, mask 31).
    static quint32 packColour(const RGBData &colour);
    static RGBData unpackColour(quint32 packed);

    // The shared block (defined in the source file).
    struct Data;

private:
    QSharedDataPointer<Data> m_d;
};
