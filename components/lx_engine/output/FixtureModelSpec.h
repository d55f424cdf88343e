#pragma once

// The header record of a fixture model (value code 121): its key in the
// fixture library, the RDM identities it answers to, its own identifier,
// name, class, element shape, physical size, the layout of its visible
// elements, when its definition was made and its dimmer curve. Fixture
// models embed one; fixtures of old projects carried one of their own.
//
// Stored form (inside element 121; the current form, with the older forms
// load() reads):
//   key               FixtureModelKey (element 421 from version 264; the
//                     bare two-word form before)
//   rdmKeys           "set" of RdmKey from version 110; before, one key's
//                     three fields bare
//   uuid              QUuid, from version 7
//   name              QString, " (Legacy)" appended when legacy is set
//   modelClass        quint8
//   shape             quint8
//   width, height     quint16 each, tenths; whole units before version 300
//   geometry          "vector" of "pair" {qint32 x, qint32 y} in 16.16 cells;
//                     at versions up to 54 and at version 62 a "pair" of two
//                     quint16 whole cells
//   sourceTime        quint64
//   dimmerCurve       quint8
//   personality, generatorVersion   quint16 each
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/FixtureModelKey.h"
#include "components/lx_engine/output/RdmKey.h"

#include <QtCore/QPoint>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <set>
#include <vector>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT FixtureModelSpec
{
    static constexpr int kRecordTag = 121;

    // Model classes, an index into the definition vocabulary's class table.
    enum ModelClass : int {
        kClassUnknown = 0,
        kClassConventional = 1,
        kClassAccessory = 2,
        kClassController = 3,
        kClassLed = 4,
        kClassSpot = 5,
        kClassWash = 6,
        kClassMirror = 7,
        kClassMedia = 8,
        kClassDali = 9,
        kClassFountain = 10,
        kClassRkavel = 11,
        kClassCount = 12,
    };
    enum Shape : int { kShapeSquare = 0, kShapeCircular = 1 };

    // Physical sizes in tenths; kSizeNotSet marks a size never given.
    static constexpr quint16 kSizeNotSet = 65535;
    static constexpr quint16 kMinSize = 40;
    static constexpr quint16 kMaxSize = 10240;
    static constexpr quint16 kNotSet16 = 65535;
    // One element cell in the 16.16 geometry.
    static constexpr qint32 kCell = 65536;

    FixtureModelKey key;
    std::set<RdmKey> rdmKeys;
    QUuid uuid;
    // The model is an older form kept beside its successor; its name is
    // stored with kLegacySuffix.
    bool legacy = false;
    // Kept without kLegacySuffix: set it through setName.
    QString name;
    int modelClass = kClassUnknown; // stored as 8 bits
    int shape = kShapeCircular;     // stored as 8 bits
    quint16 width = kSizeNotSet;    // tenths; 40 to 10240 when set
    quint16 height = kSizeNotSet;
    quint16 personality = kNotSet16;
    // Major version in the high byte, minor in the low byte.
    quint16 generatorVersion = kNotSet16;
    // Position of each visible element, 16.16 fixed point in element cells.
    std::vector<QPoint> geometry{QPoint(0, 0)};
    // Seconds since 1970-01-01 UTC.
    quint64 sourceTime = 0;
    int dimmerCurve = 0; // stored as 8 bits

    static const QString &legacySuffix(); // " (Legacy)"

    // Back to the defaults above, except that legacy keeps its value.
    void reset();
    // Stores `text` with a trailing " (Legacy)" (case-sensitive) cut off;
    // the legacy flag is left as it is.
    void setName(const QString &text);
    // Stores each value clamped to 40..10240 (tenths).
    void setSize(quint16 widthTenths, quint16 heightTenths);
    // The bounding box of the geometry plus one cell, in cells; an empty
    // geometry gives one cell.
    QSizeF geometryExtent() const;

    // The fields inside element 121, by the stream's format version. Reads
    // the legacy flag from the stored name. Throws the stream's
    // std::runtime_error on short or damaged input, the key's error for a
    // key field out of range and the generic forms' errors for counts
    // beyond their limits.
    void load(InStream &stream);
    // Always the current form.
    void save(OutStream &stream) const;

    friend bool operator==(const FixtureModelSpec &, const FixtureModelSpec &) = default;

private:
    void loadGeometry(InStream &stream);
};
