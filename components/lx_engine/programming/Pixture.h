#pragma once

// One fixture placed on a video layout: a 20-byte record kept by the
// thousand in a pixture container's slot map.
//
// Stored form: element 256 around {int32 number (bits 0-23), int16 maximum
// intensity (0-255), uint32 x, uint32 y, float rotation, int16 fixture
// model}. Streams older than 68 hold no number, older than 198 no maximum
// intensity (both keep their defaults), older than 300 an int16 rotation.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT Pixture
{
public:
    static constexpr int kRecordTag = 256;
    static constexpr quint32 kNumberMask = 0x00FFFFFF;

    // Bits 0-23 number; 24-31 maximum intensity (255 = 100%).
    quint32 numberAndMaxIntensity() const { return m_numberAndMaxIntensity; }
    quint32 number() const { return m_numberAndMaxIntensity & kNumberMask; }
    // Only the low 24 bits are kept.
    void setNumber(quint32 number);
    quint8 maxIntensity() const { return quint8(m_numberAndMaxIntensity >> 24); }
    void setMaxIntensity(quint8 value);
    // The maximum intensity as shown: round(value x 100 / 255).
    int maxIntensityPercent() const;

    // 16.16 fixed point layout units.
    qint32 x() const { return m_x; }
    void setX(qint32 x) { m_x = x; }
    qint32 y() const { return m_y; }
    void setY(qint32 y) { m_y = y; }
    // Degrees.
    float rotation() const { return m_rotation; }
    void setRotation(float degrees) { m_rotation = degrees; }
    // Fixture model (array 34); -1 none.
    qint16 fixtureModel() const { return m_fixtureModel; }
    void setFixtureModel(qint16 model) { m_fixtureModel = model; }

    // The fields inside the owner's element; load reads the form of the
    // stream's version and throws the stream's std::runtime_error on short
    // or damaged input.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const Pixture &, const Pixture &) = default;

private:
    quint32 m_numberAndMaxIntensity = 0xFF000000;
    qint32 m_x = 0;
    qint32 m_y = 0;
    float m_rotation = 0.0f;
    qint16 m_fixtureModel = -1;
};
