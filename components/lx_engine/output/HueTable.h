#pragma once

// A hue table of a fixture model (value code 270): the channel level of one
// hue-table parameter for each of 2048 hue steps around the colour circle
// (step 0 red, then yellow, green, cyan, blue, magenta and back to red). The
// table drives the parameter of function `id`.
//
// Stored form: element 270 around {id quint32 (from version 168), name
// QString (from version 167), white quint8, levels "array" (34) of quint8}.
// Saving writes all 2048 levels; loading fills the first levels stored and
// sets the rest to 0. A stored array longer than the table fails the load as
// damaged, before any level is written.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>

#include <array>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT HueTable
{
    static constexpr int kRecordTag = 270;
    static constexpr int kLevelCount = 2048;

    // Format versions at which the stored form changed.
    static constexpr quint16 kNameVersion = 167; // name stored from here on
    static constexpr quint16 kIdVersion = 168;   // id stored from here on

    using Levels = std::array<quint8, kLevelCount>;

    quint32 id = 0; // function id of the parameter the table drives
    QString name;
    // The table's white share ("huewhite"); conversions write 255 or 0.
    quint8 white = 255;
    Levels levels{};

    // The fields inside element 270, by the stream's format version. Throws
    // the stream's std::runtime_error on short or damaged input and the
    // "array" form's error for more than kLevelCount levels.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const HueTable &, const HueTable &) = default;
};
