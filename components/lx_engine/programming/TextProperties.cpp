#include "components/lx_engine/programming/TextProperties.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{TextProperties::kRecordTag, "TextProperties"};

template <class T>
void common(T &mine, const T &theirs, T mixed)
{
    if (mine != theirs)
        mine = mixed;
}

template <class T>
void apply(T &mine, const T &theirs, T mixed)
{
    if (theirs != mixed)
        mine = theirs;
}

// A byte of the stored form into a value held wider: signed, so that a
// stored -1 stays -1.
template <class T>
void readByte(InStream &stream, T &value)
{
    qint8 stored = 0;
    stream >> stored;
    value = T(stored);
}

} // namespace

void TextProperties::mergeFrom(const TextProperties &other)
{
    common(fontId, other.fontId, kFontIdMixed);
    common(scroll, other.scroll, kScrollMixed);
    common(seamless, other.seamless, kSeamlessMixed);
    common(alignment, other.alignment, kAlignmentMixed);
    common(orientation, other.orientation, kOrientationMixed);
    common(flip, other.flip, kFlipMixed);
    common(mirror, other.mirror, kMirrorMixed);
    common(offset, other.offset, kOffsetMixed);
    common(textChange, other.textChange, kTextChangeMixed);
    common(blend, other.blend, kBlendMixed);
}

void TextProperties::applyFrom(const TextProperties &other)
{
    apply(fontId, other.fontId, kFontIdMixed);
    apply(scroll, other.scroll, kScrollMixed);
    apply(seamless, other.seamless, kSeamlessMixed);
    apply(alignment, other.alignment, kAlignmentMixed);
    apply(orientation, other.orientation, kOrientationMixed);
    apply(flip, other.flip, kFlipMixed);
    apply(mirror, other.mirror, kMirrorMixed);
    apply(offset, other.offset, kOffsetMixed);
    apply(textChange, other.textChange, kTextChangeMixed);
    apply(blend, other.blend, kBlendMixed);
}

void TextProperties::load(InStream &stream)
{
    stream >> fontId;
    readByte(stream, scroll);
    readByte(stream, seamless);
    readByte(stream, alignment);
    readByte(stream, orientation);
    readByte(stream, flip);
    readByte(stream, mirror);
    stream >> offset;
    readByte(stream, textChange);
    stream >> blend;
}

void TextProperties::save(OutStream &stream) const
{
    stream << fontId << qint8(scroll) << qint8(seamless) << qint8(alignment) << qint8(orientation) << qint8(flip)
           << qint8(mirror) << offset << qint8(textChange) << blend;
}
