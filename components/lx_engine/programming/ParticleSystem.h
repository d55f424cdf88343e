#pragma once

// The parameters of the Particle preset (value record 273): cycle and
// particle life, emission area, physics, the particles' size, tint and
// opacity over their life, a background colour and a sprite texture. The
// texture is shared between copies and never changed once set.
//
// Stored form, inside the owner's element 273: u32 period, u32
// particleLifetime, u32 numParticles, u16 seed, float scaleFactor; the
// texture as i32 width, i32 height, u32 format and a QByteArray of its pixel
// rows (height x stride bytes); backgroundColour; QPointF emitterPosition,
// emitterRadius; floats velocity, velocityVariance, direction,
// directionVariance; QPointF gravity; floats resistance, radialAccel,
// radialAccelVariance, tangentialAccel, tangentialAccelVariance, birthSize,
// deathSize, sizeVariation; startColour; endColour; bool additiveColour
// (from version 90; false before); u16 opacityPath; floats opacityPathArg,
// minOpacity, maxOpacity.
//
// Loading a texture: a size of 0 or less or a format other than 4, 5 or 24
// gives an empty texture; otherwise the pixel bytes must be exactly height x
// stride of that size and format, else the load fails as damaged
// (std::runtime_error) before any image memory is taken.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/RGBData.h"
#include "zephon_core/util/Image.h"

#include <QtCore/QPointF>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT ParticleSystem
{
public:
    static constexpr int kRecordTag = 273;
    static constexpr quint16 kAdditiveColourVersion = 90;

    quint32 period = 2000;           // ms
    quint32 particleLifetime = 2000; // ms
    quint32 numParticles = 20;
    quint16 seed = 0;
    float scaleFactor = 100.0f;
    Image texture;
    RGBData backgroundColour{0, 0, 0, 0, 128, RGBData::kAllChannels};
    QPointF emitterPosition;
    QPointF emitterRadius;
    float velocity = 100.0f;
    float velocityVariance = 0.0f;
    float direction = 0.0f; // degrees
    float directionVariance = 360.0f;
    QPointF gravity;
    float resistance = 0.0f;
    float radialAccel = 0.0f;
    float radialAccelVariance = 0.0f;
    float tangentialAccel = 0.0f;
    float tangentialAccelVariance = 0.0f;
    float birthSize = 0.15f;
    float deathSize = 0.75f;
    float sizeVariation = 0.0f;
    RGBData startColour;
    RGBData endColour;
    bool additiveColour = false;
    quint16 opacityPath = 4;
    float opacityPathArg = 0.2f;
    float minOpacity = 0.0f;
    float maxOpacity = 0.75f;

    // Every field (floats as numbers, colours byte by byte) and textures of
    // the same format, size and pixel bytes.
    friend LX_ENGINE_EXPORT bool operator==(const ParticleSystem &a, const ParticleSystem &b);

    // The multi-selection rules. Numbers, floats and points hold an unset
    // value (all bits set; the largest float; a point of largest floats) when
    // the selection differs; merging copies every set value of `other`, its
    // colours channel by channel, its texture when it has one, and its
    // additive flag (a flag has no unset value; the common value keeps this
    // record's flag). A common value drops a differing texture and turns a
    // differing fully set colour into the unset colour.
    void mergeFrom(const ParticleSystem &other);
    void reduceToCommon(const ParticleSystem &other);

    void load(InStream &stream);
    void save(OutStream &stream) const;
};
