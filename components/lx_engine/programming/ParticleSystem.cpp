#include "components/lx_engine/programming/ParticleSystem.h"

#include "components/lx_engine/programming/PresetValueRules.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QByteArray>

#include <cstring>
#include <stdexcept>

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{ParticleSystem::kRecordTag, "ParticleSystem"};

bool sameTexture(const Image &a, const Image &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.format() != b.format() || a.width() != b.width() || a.height() != b.height())
        return false;
    const int bytes = a.frameByteCount(0);
    return bytes == b.frameByteCount(0) && std::memcmp(a.frameData(0), b.frameData(0), size_t(bytes)) == 0;
}

// The bytes of one packed frame of the given size: rows padded to 32 bits.
qint64 packedFrameBytes(qint32 width, qint32 height, quint32 format)
{
    const qint64 bits = qint64(width) * Image::bitsPerPixel(int(format));
    const qint64 stride = ((bits + 31) / 32) * 4;
    return stride * height;
}

Image readTexture(InStream &stream)
{
    qint32 width = 0;
    qint32 height = 0;
    quint32 format = 0;
    QByteArray pixels;
    stream >> width >> height >> format >> pixels;
    const bool packed = format == Image::Rgb32 || format == Image::Argb32 || format == Image::Grey8;
    if (width <= 0 || height <= 0 || !packed)
        return Image();
    if (packedFrameBytes(width, height, format) != pixels.size())
        throw std::runtime_error(QStringLiteral("Particle texture of %1 x %2 (format %3) holds %4 bytes; the "
                                                "stream is damaged")
                                     .arg(width)
                                     .arg(height)
                                     .arg(format)
                                     .arg(pixels.size())
                                     .toStdString());
    Image image(width, height, int(format));
    if (image.isNull() || image.frameByteCount(0) != pixels.size())
        throw std::runtime_error("Particle texture could not be made");
    std::memcpy(image.frameData(0), pixels.constData(), size_t(pixels.size()));
    return image;
}

void writeTexture(OutStream &stream, const Image &image)
{
    if (image.isNull() || image.frameCount() < 1 || image.frameByteCount(0) <= 0) {
        stream << qint32(0) << qint32(0) << quint32(0) << QByteArray();
        return;
    }
    stream << qint32(image.width()) << qint32(image.height()) << quint32(image.format())
           << QByteArray(reinterpret_cast<const char *>(image.frameData(0)), image.frameByteCount(0));
}

} // namespace

bool operator==(const ParticleSystem &a, const ParticleSystem &b)
{
    return a.period == b.period && a.particleLifetime == b.particleLifetime && a.numParticles == b.numParticles
           && a.seed == b.seed && a.scaleFactor == b.scaleFactor && a.backgroundColour == b.backgroundColour
           && a.emitterPosition == b.emitterPosition && a.emitterRadius == b.emitterRadius
           && a.velocity == b.velocity && a.velocityVariance == b.velocityVariance && a.direction == b.direction
           && a.directionVariance == b.directionVariance && a.gravity == b.gravity
           && a.resistance == b.resistance && a.radialAccel == b.radialAccel
           && a.radialAccelVariance == b.radialAccelVariance && a.tangentialAccel == b.tangentialAccel
           && a.tangentialAccelVariance == b.tangentialAccelVariance && a.birthSize == b.birthSize
           && a.deathSize == b.deathSize && a.sizeVariation == b.sizeVariation && a.startColour == b.startColour
           && a.endColour == b.endColour && a.additiveColour == b.additiveColour
           && a.opacityPath == b.opacityPath && a.opacityPathArg == b.opacityPathArg
           && a.minOpacity == b.minOpacity && a.maxOpacity == b.maxOpacity && sameTexture(a.texture, b.texture);
}

// Both rules visit the fields in one list so that neither can miss one.
template <class Rule>
static void eachField(ParticleSystem &a, const ParticleSystem &b, Rule &&rule)
{
    rule(a.period, b.period);
    rule(a.particleLifetime, b.particleLifetime);
    rule(a.numParticles, b.numParticles);
    rule(a.seed, b.seed);
    rule(a.scaleFactor, b.scaleFactor);
    rule(a.backgroundColour, b.backgroundColour);
    rule(a.emitterPosition, b.emitterPosition);
    rule(a.emitterRadius, b.emitterRadius);
    rule(a.velocity, b.velocity);
    rule(a.velocityVariance, b.velocityVariance);
    rule(a.direction, b.direction);
    rule(a.directionVariance, b.directionVariance);
    rule(a.gravity, b.gravity);
    rule(a.resistance, b.resistance);
    rule(a.radialAccel, b.radialAccel);
    rule(a.radialAccelVariance, b.radialAccelVariance);
    rule(a.tangentialAccel, b.tangentialAccel);
    rule(a.tangentialAccelVariance, b.tangentialAccelVariance);
    rule(a.birthSize, b.birthSize);
    rule(a.deathSize, b.deathSize);
    rule(a.sizeVariation, b.sizeVariation);
    rule(a.startColour, b.startColour);
    rule(a.endColour, b.endColour);
    rule(a.opacityPath, b.opacityPath);
    rule(a.opacityPathArg, b.opacityPathArg);
    rule(a.minOpacity, b.minOpacity);
    rule(a.maxOpacity, b.maxOpacity);
}

void ParticleSystem::mergeFrom(const ParticleSystem &other)
{
    eachField(*this, other, [](auto &mine, const auto &theirs) { PresetValueRules::merge(mine, theirs); });
    additiveColour = other.additiveColour;
    if (!other.texture.isNull())
        texture = other.texture;
}

void ParticleSystem::reduceToCommon(const ParticleSystem &other)
{
    eachField(*this, other, [](auto &mine, const auto &theirs) { PresetValueRules::common(mine, theirs); });
    if (!sameTexture(texture, other.texture))
        texture = Image();
}

void ParticleSystem::load(InStream &stream)
{
    stream >> period >> particleLifetime >> numParticles >> seed >> scaleFactor;
    texture = readTexture(stream);
    backgroundColour.load(stream);
    stream >> emitterPosition >> emitterRadius;
    stream >> velocity >> velocityVariance >> direction >> directionVariance;
    stream >> gravity;
    stream >> resistance >> radialAccel >> radialAccelVariance >> tangentialAccel >> tangentialAccelVariance
        >> birthSize >> deathSize >> sizeVariation;
    startColour.load(stream);
    endColour.load(stream);
    additiveColour = false;
    if (stream.version() >= kAdditiveColourVersion)
        stream >> additiveColour;
    stream >> opacityPath >> opacityPathArg >> minOpacity >> maxOpacity;
}

void ParticleSystem::save(OutStream &stream) const
{
    stream << period << particleLifetime << numParticles << seed << scaleFactor;
    writeTexture(stream, texture);
    backgroundColour.save(stream);
    stream << emitterPosition << emitterRadius;
    stream << velocity << velocityVariance << direction << directionVariance;
    stream << gravity;
    stream << resistance << radialAccel << radialAccelVariance << tangentialAccel << tangentialAccelVariance
           << birthSize << deathSize << sizeVariation;
    startColour.save(stream);
    endColour.save(stream);
    stream << additiveColour;
    stream << opacityPath << opacityPathArg << minOpacity << maxOpacity;
}
