#include "components/lx_engine/programming/ColourGradient.h"
#include "components/lx_engine/programming/ContourParameters.h"
#include "components/lx_engine/programming/Gradient.h"
#include "components/lx_engine/programming/ParticleSystem.h"
#include "components/lx_engine/programming/PresetVariant.h"
#include "components/lx_engine/programming/RandomGradientColours.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "zephon_core/util/ColourConversion.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

namespace {

constexpr RGBData kRed{255, 0, 0, 255, 128, 31};
constexpr RGBData kGreen{0, 255, 0, 255, 128, 31};
constexpr RGBData kBlue{0, 0, 255, 255, 128, 31};

// A variant written at the memory version (type, auxiliary number, record)
// and read back.
PresetVariant binaryRoundTrip(const PresetVariant &variant)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream out(ArchiveRoundTrip::kMemoryVersion);
        out.setDevice(&buffer);
        variant.save(out);
        out.setDevice(nullptr);
    }
    PresetVariant loaded;
    const auto failure = ArchiveRoundTrip::readFailure(bytes, [&](InStream &in) {
        loaded.load(in);
        quint8 extra = 0;
        EXPECT_EQ(in.readRaw(&extra, 1), 0u) << "bytes left unread";
    });
    EXPECT_FALSE(failure) << *failure;
    return loaded;
}

PresetVariant textRoundTrip(const PresetVariant &variant)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("preset.txt"));
    {
        TextOutStream out(ArchiveRoundTrip::kFileVersion);
        out.open(path);
        out.beginElement(StreamCode::Pair, true);
        variant.save(out);
        out.endElement(StreamCode::Pair);
        out.close();
    }
    TextInStream in;
    in.open(path, ArchiveRoundTrip::kFileVersion);
    PresetVariant loaded;
    in.beginElement(StreamCode::Pair);
    loaded.load(in);
    in.endElement(StreamCode::Pair);
    in.close();
    return loaded;
}

// Reads a record of `type` from a stream of `version` built by `build`.
PresetVariant loadOld(quint16 version, qint32 type, const std::function<void(LegacyStreamBuilder &)> &build,
                      const std::vector<RGBData> *legacy = nullptr)
{
    LegacyStreamBuilder old(version);
    build(old);
    PresetVariant variant;
    variant.setType(type);
    old.read([&](InStream &in) { variant.loadPayload(in, legacy); });
    return variant;
}

} // namespace

// ---------------------------------------------------------------------------
// Gradient

TEST(Gradient, StoredColourKeepsItsBitsAndGetsFifthAndMask)
{
    LegacyStreamBuilder old(780);
    old << QStringLiteral("G") << quint32(1) << 0.25 << quint32(0xFF102030);
    Gradient gradient;
    old.read([&](InStream &in) { gradient.load(in); });
    ASSERT_EQ(gradient.stops().size(), 1u);
    EXPECT_EQ(gradient.stops().begin()->colour, (RGBData{16, 32, 48, 255, 128, 31}));
    EXPECT_EQ(Gradient::packColour(gradient.stops().begin()->colour), 0xFF102030u);

    // A null name and a zero count leave the gradient as it was.
    LegacyStreamBuilder empty(780);
    empty << QString() << quint32(0);
    empty.read([&](InStream &in) { gradient.load(in); });
    EXPECT_EQ(gradient.name(), QStringLiteral("G"));
    EXPECT_EQ(gradient.stops().size(), 1u);
}

TEST(Gradient, DamagedStopCountFailsBeforeReading)
{
    QByteArray bytes;
    QDataStream writer(&bytes, QIODevice::WriteOnly);
    writer << QStringLiteral("x") << quint32(Gradient::kMaxStoredStops + 1);
    Gradient gradient;
    QDataStream reader(bytes);
    reader >> gradient;
    EXPECT_EQ(reader.status(), QDataStream::ReadCorruptData);
    EXPECT_TRUE(gradient.isNull());

    LegacyStreamBuilder old(780);
    old << QStringLiteral("x") << quint32(0xFFFFFFFF);
    EXPECT_THROW(old.read([&](InStream &in) { gradient.load(in); }), std::runtime_error);
}

TEST(Gradient, SharingEqualityAndStopSet)
{
    Gradient a;
    EXPECT_TRUE(a.isNull());
    a.setName(QStringLiteral("Sunset"));
    a.addStop(0.5, kRed);
    a.addStop(0.5, kRed);   // the same stop again: no change
    a.addStop(0.5, kGreen); // same place, another colour: kept
    EXPECT_EQ(a.stops().size(), 2u);
    EXPECT_FALSE(a.isNull());

    Gradient b = a;
    b.setName(QStringLiteral("Dawn"));
    EXPECT_EQ(a.name(), QStringLiteral("Sunset"));

    Gradient c;
    c.setName(QStringLiteral("Sunset"));
    c.setStops(a.stops());
    EXPECT_EQ(a, c);
    EXPECT_NE(a, b);

    QByteArray bytes;
    QDataStream writer(&bytes, QIODevice::WriteOnly);
    writer << a;
    Gradient read;
    QDataStream reader(bytes);
    reader >> read;
    EXPECT_EQ(read.name(), a.name());
    EXPECT_EQ(read.stops().size(), 2u);
}

TEST(Gradient, RandomGradientPlacesStopsFromTheSeed)
{
    RandomGradientParameters parameters;
    parameters.count = 1;
    parameters.seed = 1;
    parameters.spread = 0.0;
    Gradient one = Gradient::randomGradient(parameters);
    ASSERT_EQ(one.stops().size(), 1u);
    EXPECT_EQ(one.stops().begin()->position, 0.0);

    parameters.spread = 1.0;
    one = Gradient::randomGradient(parameters);
    EXPECT_NEAR(one.stops().begin()->position, 48270.0 / 2147483646.0, 1e-15);

    // Golden: seed 5, three stops, spread 0.5.
    parameters = RandomGradientParameters{5, 3, 0.5, kRed};
    const Gradient three = Gradient::randomGradient(parameters);
    ASSERT_EQ(three.stops().size(), 3u);
    const double expected[] = {5.6194607220783066e-05, 0.4625811227248806, 0.5033815130622885};
    int i = 0;
    for (const GradientStop &stop : three.stops())
        EXPECT_NEAR(stop.position, expected[i++], 1e-12);
    EXPECT_EQ(three.stops().begin()->colour, kRed);

    parameters.count = 0;
    EXPECT_TRUE(Gradient::randomGradient(parameters).stops().empty());
}

TEST(RandomGradientColours, GoldenListForSeedSeven)
{
    const std::vector<RGBData> colours = randomGradientColours(kRed, 4, 7);
    ASSERT_EQ(colours.size(), 4u);
    EXPECT_EQ(colours[0], kRed);
    const quint32 hues[] = {4105, 42334, 58441};
    const quint8 temperatures[] = {128, 25, 78};
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        RGBData expected{0, 0, 0, 255, temperatures[i - 1], 31};
        hsvToRgb(hues[i - 1], 65536, 65536, expected.red, expected.green, expected.blue);
        EXPECT_EQ(colours[size_t(i)], expected);
    }
    EXPECT_TRUE(randomGradientColours(kRed, 0, 7).empty());
}

// ---------------------------------------------------------------------------
// ColourGradient

TEST(ColourGradient, Sampling)
{
    EXPECT_EQ(ColourGradient().sample(100), (RGBData{0, 0, 0, 255, 128, 0x18}));

    ColourGradient single;
    single.setStop(1000, kGreen);
    EXPECT_EQ(single.sample(0), kGreen);
    EXPECT_EQ(single.sample(65535), kGreen);

    ColourGradient two;
    two.setStop(0, kRed);
    two.setStop(65535, kBlue);
    const RGBData mid = two.sample(32767);
    EXPECT_EQ(mid.red, 128);
    EXPECT_EQ(mid.green, 0);
    EXPECT_EQ(mid.blue, 127);
    EXPECT_EQ(mid.mask, 31);

    ColourGradient dim;
    dim.setStop(0, RGBData{64, 32, 0, 255, 128, 31});
    quint32 intensity = 0;
    const RGBData bright = dim.sample(500, true, &intensity);
    EXPECT_EQ(bright.red, 255);
    EXPECT_EQ(bright.green, 128);
    EXPECT_EQ(bright.blue, 0);
    EXPECT_EQ(intensity, 16448u);
}

TEST(ColourGradient, SetStopRulesAndCache)
{
    ColourGradient gradient;
    EXPECT_EQ(gradient.setStop(100, RGBData{1, 2, 3, 4, 5, 7}), 0u);
    EXPECT_EQ(gradient.stops().at(100).colour, ColourGradient::kWhite); // first stop, colour not fully set
    EXPECT_EQ(gradient.setStop(50000, kBlue), 1u);
    EXPECT_EQ(gradient.setStop(200, RGBData{}), 2u); // takes the colour of the stop above
    EXPECT_EQ(gradient.stops().at(200).colour, kBlue);
    EXPECT_EQ(gradient.setStop(50000, RGBData{9, 9, 9, 9, 9, 7}), 1u); // mask 7: unchanged
    EXPECT_EQ(gradient.stops().at(50000).colour, kBlue);
    EXPECT_EQ(gradient.stops().at(50000).stopValue, 32768);
    EXPECT_EQ(gradient.stopPositions().at(2), 200);
    ASSERT_EQ(gradient.stopCache().size(), 3u);
    EXPECT_DOUBLE_EQ(gradient.stopCache()[2].first, 50000 / 65535.0);

    const ColourGradient fromList({{0.5, kRed}, {1.0, kGreen}});
    EXPECT_EQ(fromList.stops().count(32767), 1u);
    EXPECT_EQ(fromList.stops().count(65535), 1u);
}

TEST(ColourGradient, RoundTripsInBothStreams)
{
    ColourGradient gradient;
    gradient.setStop(0, kRed);
    gradient.setStop(40000, RGBData{1, 2, 3, 4, 5, 31});
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(gradient), gradient);
    LegacyStreamBuilder current(780);
    current.with([&](OutStream &out) { Archive::writeValue(out, gradient); });
    EXPECT_EQ(current.loadRecord<ColourGradient>(), gradient);
}

// ---------------------------------------------------------------------------
// ContourParameters

TEST(ContourParameters, SelectionRules)
{
    ContourParameters linear;
    linear.setContourType(0);
    linear.setAngle(10);
    linear.setRepeatCount(0x10000);
    ContourParameters other = linear;
    other.setAngle(20);
    ContourParameters common = linear;
    common.intersect(other);
    EXPECT_EQ(common.contourType(), 0);
    EXPECT_EQ(common.angle(), -1);
    EXPECT_EQ(common.repeatCount(), 0x10000);

    ContourParameters third = linear;
    third.setAngle(77);
    third.setRepeatCount(5);
    third.applyPartial(common);
    EXPECT_EQ(third.angle(), 77);
    EXPECT_EQ(third.repeatCount(), 0x10000);

    ContourParameters radial = linear;
    radial.setContourType(1);
    ContourParameters mixed = linear;
    mixed.intersect(radial);
    EXPECT_EQ(mixed.contourType(), 9);
    EXPECT_EQ(mixed.angle(), 10);
    third.applyPartial(mixed);
    EXPECT_EQ(third.contourType(), 0);
    EXPECT_FALSE(mixed.equals(mixed));
}

TEST(ContourParameters, StoredFormsAndDepthGate)
{
    for (quint16 version : {quint16(83), quint16(84)}) {
        SCOPED_TRACE(version);
        LegacyStreamBuilder old(version);
        old.begin(194) << qint16(5) << qint16(3) << qint16(4) << qint16(12) << qint16(99);
        old.end(194);
        const ContourParameters loaded = old.loadRecord<ContourParameters>();
        EXPECT_EQ(loaded.depth(), version == 83 ? 8 : 12);
        EXPECT_EQ(loaded.seed(), 99);
    }
    ContourParameters invalid;
    invalid.setContourType(11);
    invalid.setAngle(5);
    LegacyStreamBuilder current(780);
    current.with([&](OutStream &out) { invalid.save(out); });
    EXPECT_EQ(current.content().size(), 2);

    ContourParameters pillow;
    pillow.setContourType(7);
    pillow.setValue7(123456);
    EXPECT_TRUE(ArchiveRoundTrip::textRoundTripValue(pillow).equals(pillow));
}

// ---------------------------------------------------------------------------
// ParticleSystem

TEST(ParticleSystem, RoundTripsWithTexture)
{
    ParticleSystem system;
    system.seed = 9;
    system.gravity = QPointF(1.5, -2.0);
    system.additiveColour = true;
    system.texture = Image(3, 2, Image::Grey8);
    system.texture.fill(0x7F);
    const ParticleSystem text = ArchiveRoundTrip::textRoundTripValue(system);
    EXPECT_EQ(text, system);
    EXPECT_EQ(text.texture.frameByteCount(0), 8); // rows padded to four bytes
}

TEST(ParticleSystem, DamagedTextureAndOldFlag)
{
    const auto build = [](LegacyStreamBuilder &old, qint32 width, qint32 height, qint32 bytes, bool flag) {
        old.begin(273) << quint32(1) << quint32(2) << quint32(3) << quint16(4) << 5.0f;
        old << width << height << quint32(Image::Argb32) << QByteArray(bytes, 'x');
        RGBData{}.save(old.out());
        old << QPointF() << QPointF() << 1.0f << 2.0f << 3.0f << 4.0f << QPointF();
        for (int i = 0; i < 8; ++i)
            old << 0.5f;
        RGBData{}.save(old.out());
        RGBData{}.save(old.out());
        if (flag)
            old << true;
        old << quint16(4) << 0.1f << 0.2f << 0.3f;
        old.end(273);
    };
    LegacyStreamBuilder short89(89);
    build(short89, 2, 2, 16, false);
    const ParticleSystem loaded = short89.loadRecord<ParticleSystem>();
    EXPECT_FALSE(loaded.additiveColour);
    EXPECT_EQ(loaded.texture.width(), 2);

    LegacyStreamBuilder at90(90);
    build(at90, 0, 0, 0, true);
    EXPECT_TRUE(at90.loadRecord<ParticleSystem>().additiveColour);

    // A huge size with few bytes is refused before any image memory is taken.
    LegacyStreamBuilder hostile(780);
    build(hostile, 40000, 40000, 16, true);
    EXPECT_THROW(hostile.loadRecord<ParticleSystem>(), std::runtime_error);
}

// ---------------------------------------------------------------------------
// PresetVariant

TEST(PresetVariant, EveryTypeRoundTripsInBothStreams)
{
    const qint32 types[] = {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,
                            15,  100, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211,
                            212, 213, 214, 215, 216, 217, 218, 219, 300, 301, 302, 303};
    for (qint32 type : types) {
        SCOPED_TRACE(type);
        PresetVariant variant;
        variant.setType(type);
        // A stored pulse width of 0 reads as 100.
        if (auto *wave = variant.parametersAs<WavePayload>())
            wave->pulseWidth = 50;
        if (auto *wave = variant.parametersAs<Wave2DPayload>())
            wave->pulseWidth = 50;
        EXPECT_TRUE(binaryRoundTrip(variant).equals(variant));
        EXPECT_TRUE(textRoundTrip(variant).equals(variant));
    }

    PresetVariant random;
    random.setType(PresetVariant::Random);
    auto &r = *random.parametersAs<RandomPayload>();
    r.colours = {kRed, kGreen};
    r.timed = true;
    r.period = 700;
    r.steps = 2;
    r.seed = 3;
    r.reverseDirection = 1;
    EXPECT_TRUE(binaryRoundTrip(random).equals(random));
    EXPECT_TRUE(textRoundTrip(random).equals(random));

    PresetVariant chase;
    chase.setType(PresetVariant::Chase2D);
    auto &c = *chase.parametersAs<Chase2DPayload>();
    c.colours = {kBlue};
    c.contour.setContourType(4);
    c.contour.setSeed(42);
    c.reverseDirection = 1;
    EXPECT_TRUE(binaryRoundTrip(chase).equals(chase));

    PresetVariant direct;
    direct.setType(PresetVariant::DirectColour);
    direct.parametersAs<DirectColourPayload>()->entries = {{QStringLiteral("Red"), true, 9},
                                                           {QStringLiteral("Amber"), true, 3}};
    EXPECT_TRUE(binaryRoundTrip(direct).equals(direct));
    EXPECT_TRUE(textRoundTrip(direct).equals(direct));

    PresetVariant perlin;
    perlin.setType(PresetVariant::PerlinNoise);
    perlin.parametersAs<PerlinNoisePayload>()->rate = 2.5f;
    perlin.parametersAs<PerlinNoisePayload>()->gradient.setStop(10, kRed);
    EXPECT_TRUE(binaryRoundTrip(perlin).equals(perlin));
}

TEST(PresetVariant, UnknownTypeFailsTheLoad)
{
    PresetVariant variant;
    EXPECT_THROW(variant.setType(16), std::runtime_error);
    EXPECT_THROW(variant.setType(0), std::runtime_error);
    EXPECT_EQ(variant.type(), PresetVariant::None);
    variant.setType(PresetVariant::Strobe);
    variant.parametersAs<StrobePayload>()->period = 5;
    variant.setType(PresetVariant::Strobe); // same type keeps the record
    EXPECT_EQ(variant.parametersAs<StrobePayload>()->period, 5);
}

TEST(PresetVariant, OlderStoredForms)
{
    const std::vector<RGBData> rgb{kRed, kGreen, kBlue};

    // Sparkle at 350: both colours from the legacy list; at 351 from the stream.
    auto sparkle = loadOld(350, 5, [](LegacyStreamBuilder &b) { b << qint32(10) << quint32(20); }, &rgb);
    EXPECT_EQ(sparkle.parametersAs<SparklePayload>()->sparkColour, kRed);
    EXPECT_EQ(sparkle.parametersAs<SparklePayload>()->backgroundColour, kGreen);
    sparkle = loadOld(351, 5, [](LegacyStreamBuilder &b) {
        kBlue.save(b.out());
        kRed.save(b.out());
        b << qint32(10) << quint32(20);
    }, &rgb);
    EXPECT_EQ(sparkle.parametersAs<SparklePayload>()->sparkColour, kBlue);

    // Fireflies before 351: C first, A second, B third; before 89 the duration from the speed.
    const auto fireflies = [](LegacyStreamBuilder &b, float speed, bool duration) {
        b << true << quint32(1) << quint16(2) << 0.5f << speed;
        if (duration)
            b << quint32(77);
        b << quint8(0) << quint16(1);
    };
    auto ff = loadOld(88, 211, [&](LegacyStreamBuilder &b) { fireflies(b, 2.5f, false); }, &rgb);
    const auto &f = *ff.parametersAs<FirefliesPayload>();
    EXPECT_EQ(f.startColour, kGreen);
    EXPECT_EQ(f.endColour, kBlue);
    EXPECT_EQ(f.backgroundColour, kRed);
    EXPECT_EQ(f.duration, 1410u);
    EXPECT_EQ(loadOld(89, 211, [&](LegacyStreamBuilder &b) { fireflies(b, 2.5f, true); })
                  .parametersAs<FirefliesPayload>()->duration, 77u);
    // A zero speed leaves the default rather than dividing by zero.
    EXPECT_EQ(loadOld(88, 212, [&](LegacyStreamBuilder &b) { fireflies(b, 0.0f, false); })
                  .parametersAs<FirefliesPayload>()->duration, 0u);

    // Rainbow's scale from 29; Random's last byte from 121.
    const auto rainbow = [](LegacyStreamBuilder &b, bool scale) {
        b << true << quint32(1) << quint32(2) << quint8(0) << quint16(1) << quint16(1) << quint8(0);
        if (scale)
            b << quint32(5);
    };
    EXPECT_EQ(loadOld(28, 3, [&](LegacyStreamBuilder &b) { rainbow(b, false); }).parametersAs<RainbowPayload>()->scale,
              65536u);
    EXPECT_EQ(loadOld(29, 3, [&](LegacyStreamBuilder &b) { rainbow(b, true); }).parametersAs<RainbowPayload>()->scale,
              5u);
    const auto random = [](LegacyStreamBuilder &b, bool last) {
        b << true << quint32(1) << quint16(0) << qint32(0) << quint16(0) << quint16(0) << quint16(0) << quint16(0);
        if (last)
            b << quint8(0);
    };
    EXPECT_EQ(loadOld(120, 2, [&](LegacyStreamBuilder &b) { random(b, false); })
                  .parametersAs<RandomPayload>()->reverseDirection, 1);
    EXPECT_EQ(loadOld(121, 2, [&](LegacyStreamBuilder &b) { random(b, true); })
                  .parametersAs<RandomPayload>()->reverseDirection, 0);

    // Chase rescaling at 57 and 62, not at 58 or 63; none without colours.
    const auto chase = [](LegacyStreamBuilder &b) {
        b << true << quint32(300) << qint32(0) << quint32(0) << quint16(1) << quint16(1) << quint8(0) << quint8(2);
    };
    struct ChaseCase
    {
        quint16 version;
        size_t colours;
        quint32 duration;
    };
    for (const ChaseCase &k : {ChaseCase{57, 3, 400}, ChaseCase{58, 3, 300}, ChaseCase{62, 3, 400},
                               ChaseCase{63, 3, 300}, ChaseCase{62, 1, 300}, ChaseCase{62, 0, 300}}) {
        SCOPED_TRACE(k.version);
        const std::vector<RGBData> list(k.colours, kRed);
        EXPECT_EQ(loadOld(k.version, 6, chase, &list).parametersAs<ChasePayload>()->period, k.duration);
    }

    // Contour angle conversion before 439.
    const auto rainbow2d = [](LegacyStreamBuilder &b) {
        kRed.save(b.out());
        b << true << quint32(1);
        b.begin(194) << qint16(0) << qint16(30) << quint16(0) << qint32(0) << qint16(0);
        b.end(194) << quint8(0);
    };
    EXPECT_EQ(loadOld(438, 201, rainbow2d).parametersAs<Rainbow2DPayload>()->contour.angle(), 60);
    EXPECT_EQ(loadOld(439, 201, rainbow2d).parametersAs<Rainbow2DPayload>()->contour.angle(), 30);

    // Wave: offset style from 353, pulse width 0 reads as 100.
    const auto wave = [](LegacyStreamBuilder &b, bool offset) {
        b << true << quint32(1) << quint16(1) << quint16(1);
        if (offset)
            b << quint32(4);
        b << quint16(1) << quint8(0) << quint16(0) << quint16(0) << quint8(0);
    };
    const auto wave352 = loadOld(352, 7, [&](LegacyStreamBuilder &b) {
        kRed.save(b.out());
        kRed.save(b.out());
        wave(b, false);
    });
    EXPECT_EQ(wave352.parametersAs<WavePayload>()->offsetStyle, 1u);
    EXPECT_EQ(wave352.parametersAs<WavePayload>()->pulseWidth, 100);

    // Perlin Noise before 356: whole-number scales, rate after depth; depth capped before 84.
    const auto perlinOld = [](LegacyStreamBuilder &b) {
        b.begin(185) << quint16(0);
        b.end(185) << true << quint32(1) << quint16(0) << quint16(3) << quint16(4) << quint16(12) << quint16(6)
                   << quint16(9);
    };
    auto perlin = loadOld(355, 207, perlinOld);
    EXPECT_EQ(perlin.parametersAs<PerlinNoisePayload>()->rate, 6.0f);
    EXPECT_EQ(perlin.parametersAs<PerlinNoisePayload>()->depth, 12);
    EXPECT_EQ(loadOld(83, 207, perlinOld).parametersAs<PerlinNoisePayload>()->depth, 8);

    // Starfield before 90: transparency and opacity from the alphas.
    const std::vector<RGBData> stars{RGBData{1, 2, 3, 100, 128, 0x10}, RGBData{4, 5, 6, 51, 128, 0x10}};
    const auto star = loadOld(89, 203, [](LegacyStreamBuilder &b) { b << quint16(1) << quint16(2) << quint16(3); },
                              &stars);
    const auto &s = *star.parametersAs<StarfieldPayload>();
    EXPECT_EQ(s.spaceTransparent, 1);
    EXPECT_FLOAT_EQ(s.opacity, 0.2f);
    EXPECT_EQ(s.spaceColour.alpha, 255);
    EXPECT_EQ(s.starColour.mask, 0x18);
    EXPECT_EQ(loadOld(85, 203, [](LegacyStreamBuilder &b) { b << quint16(1) << quint16(2); }, &stars)
                  .parametersAs<StarfieldPayload>()->seed, 12345);

    // Media: crops at 105-108, none before 105.
    const auto media = [](LegacyStreamBuilder &b) {
        b << quint32(1) << true << quint32(1) << qint32(0) << qint32(0) << quint8(0) << quint16(0) << quint8(0)
          << quint8(0);
    };
    auto m105 = loadOld(105, 200, [&](LegacyStreamBuilder &b) {
        media(b);
        b << quint32(11) << quint32(22) << quint32(33) << quint32(44);
    });
    EXPECT_EQ(m105.parametersAs<MediaPayload>()->cropLeft, 11u);
    EXPECT_EQ(m105.parametersAs<MediaPayload>()->cropTop, 22u);
    EXPECT_EQ(m105.parametersAs<MediaPayload>()->cropRight, 0u);
    EXPECT_EQ(loadOld(104, 200, media).parametersAs<MediaPayload>()->cropLeft, 0u);

    // Set Colour Temperature: one byte before 305.
    EXPECT_EQ(loadOld(304, 303, [](LegacyStreamBuilder &b) { b << quint8(1) << quint8(200) << quint8(3); })
                  .parametersAs<DaliColourTemperaturePayload>()->colourTemperature, 200);

    // White before 111: level and temperature become the colour.
    const auto white = loadOld(110, 8, [](LegacyStreamBuilder &b) {
        b << quint16(128) << quint16(300) << true << quint32(1) << quint16(0) << quint16(0) << quint32(0)
          << quint8(0) << quint16(1) << quint16(1);
    });
    const auto &w = *white.parametersAs<ColourPayload>();
    EXPECT_EQ(w.colour, (RGBData{128, 128, 128, 255, 255, 31}));
    EXPECT_EQ(w.base, 128);

    // Flicker's last byte: absent before 57 and at 62.
    const auto flicker = [](LegacyStreamBuilder &b, bool option) {
        b.begin(185) << quint16(0);
        b.end(185) << qint32(1) << quint16(1) << quint8(0) << quint16(0) << quint16(0) << quint16(0) << quint16(0);
        if (option)
            b << quint8(0);
    };
    EXPECT_EQ(loadOld(62, 9, [&](LegacyStreamBuilder &b) { flicker(b, false); })
                  .parametersAs<FlickerPayload>()->option, 1);
    EXPECT_EQ(loadOld(57, 9, [&](LegacyStreamBuilder &b) { flicker(b, true); })
                  .parametersAs<FlickerPayload>()->option, 0);
}

TEST(PresetVariant, CommonValueAndMerge)
{
    PresetVariant a;
    a.setType(PresetVariant::Strobe);
    *a.parametersAs<StrobePayload>() = StrobePayload{kRed, 500, 40, 0};
    PresetVariant b = a;
    b.parametersAs<StrobePayload>()->period = 600;
    PresetVariant common = a;
    common.reduceToCommon(b);
    EXPECT_EQ(common.parametersAs<StrobePayload>()->period, -1);
    EXPECT_EQ(common.parametersAs<StrobePayload>()->duration, 40);
    EXPECT_EQ(common.parametersAs<StrobePayload>()->colour, kRed);

    PresetVariant third;
    third.setType(PresetVariant::Strobe);
    *third.parametersAs<StrobePayload>() = StrobePayload{kBlue, 900, 10, 1};
    third.mergeFrom(common);
    EXPECT_EQ(third.parametersAs<StrobePayload>()->period, 900);
    EXPECT_EQ(third.parametersAs<StrobePayload>()->duration, 40);
    EXPECT_EQ(third.parametersAs<StrobePayload>()->colour, kRed);

    // Timing pair: a differing flag unsets the period; colours differing become unset.
    PresetVariant w1;
    w1.setType(PresetVariant::Wave);
    w1.parametersAs<WavePayload>()->topColour = kRed;
    w1.parametersAs<WavePayload>()->period = 5;
    PresetVariant w2 = w1;
    w2.parametersAs<WavePayload>()->timed = true;
    w2.parametersAs<WavePayload>()->topColour = kGreen;
    w1.reduceToCommon(w2);
    EXPECT_EQ(w1.parametersAs<WavePayload>()->period, 0xFFFFFFFFu);
    EXPECT_EQ(w1.parametersAs<WavePayload>()->topColour, (RGBData{0, 0, 0, 255, 128, 0x18}));

    // Gradients: merging an unset gradient changes nothing; the common value is unset.
    PresetVariant g1;
    g1.setType(PresetVariant::Gradient);
    g1.parametersAs<GradientPayload>()->gradient.setStop(5, kRed);
    PresetVariant g2;
    g2.setType(PresetVariant::Gradient);
    PresetVariant g = g1;
    g.mergeFrom(g2);
    EXPECT_TRUE(g.parametersAs<GradientPayload>()->gradient.isSet());
    g.reduceToCommon(g1);
    EXPECT_FALSE(g.parametersAs<GradientPayload>()->gradient.isSet());
}

TEST(PresetVariant, RandomRegeneratesOnCountChange)
{
    PresetVariant random;
    random.setType(PresetVariant::Random);
    auto &r = *random.parametersAs<RandomPayload>();
    r.colours = randomGradientColours(kRed, 4, 7);
    r.steps = 4;
    r.seed = 7;
    PresetVariant edit;
    edit.setType(PresetVariant::Random);
    auto &e = *edit.parametersAs<RandomPayload>();
    e = RandomPayload{{}, false, 0xFFFFFFFF, 6, -1, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 2};
    random.mergeFrom(edit);
    EXPECT_EQ(r.colours.size(), 6u);
    EXPECT_EQ(r.colours.front(), kRed);
    EXPECT_EQ(r.colours, randomGradientColours(kRed, 6, 7));
    EXPECT_EQ(r.reverseDirection, 0);
}

TEST(PresetVariant, DirectColourSlotsByName)
{
    PresetVariant a;
    a.setType(PresetVariant::DirectColour);
    a.parametersAs<DirectColourPayload>()->entries = {{QStringLiteral("Red"), true, 1},
                                                      {QStringLiteral("Amber"), true, 2}};
    PresetVariant b;
    b.setType(PresetVariant::DirectColour);
    b.parametersAs<DirectColourPayload>()->entries = {{QStringLiteral("Amber"), true, 5},
                                                      {QStringLiteral("UV"), true, 7}};
    PresetVariant merged = a;
    merged.mergeFrom(b);
    const auto &m = merged.parametersAs<DirectColourPayload>()->entries;
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[1].value, 5u);
    EXPECT_EQ(m[2].name, QStringLiteral("UV"));

    PresetVariant common = a;
    common.reduceToCommon(b);
    PresetVariant target = a;
    target.mergeFrom(common); // differing slots are unfilled and skipped
    EXPECT_TRUE(target.equals(a));

    PresetVariant empty;
    empty.setType(PresetVariant::DirectColour);
    target.mergeFrom(empty);
    EXPECT_TRUE(target.parametersAs<DirectColourPayload>()->entries.empty());
}

// ---------------------------------------------------------------------------
// Custom and Text records

namespace {

CustomPresetPropertyValue intValue(qint32 value, quint16 order = 0, bool uniform = true)
{
    CustomPresetPropertyValue v;
    v.order = order;
    v.kind = CustomPresetPropertyValue::kInteger;
    v.integer = {value, 0, 100, 1};
    v.uniform = uniform;
    return v;
}

CustomPresetPropertyValue boolValue(bool value, quint16 order = 1)
{
    CustomPresetPropertyValue v;
    v.order = order;
    v.kind = CustomPresetPropertyValue::kBoolean;
    v.boolean = value;
    return v;
}

PresetVariant customRecord(quint32 preset, CustomPresetValues values, bool timed = true, quint32 period = 2000)
{
    PresetVariant variant;
    variant.setType(PresetVariant::Custom);
    auto &p = *variant.parametersAs<CustomPayload>();
    p.customPreset = preset;
    p.timed = timed;
    p.period = period;
    p.properties = std::move(values);
    return variant;
}

PresetVariant textRecord(const QString &text, const TextProperties &properties = TextProperties())
{
    PresetVariant variant;
    variant.setType(PresetVariant::Text);
    auto &p = *variant.parametersAs<TextPayload>();
    p.textColour = kRed;
    p.backgroundColour = kBlue;
    p.timed = true;
    p.period = 3000;
    p.slot = 7;
    p.text.setText(text);
    p.properties = properties;
    return variant;
}

const CustomPresetValues &valuesOf(const PresetVariant &variant)
{
    return variant.parametersAs<CustomPayload>()->properties;
}

} // namespace

TEST(PresetVariant, CustomAndTextRoundTripInBothStreams)
{
    CustomPresetPropertyValue number;
    number.order = 2;
    number.kind = CustomPresetPropertyValue::kNumber;
    number.number = {0.5, 0.0, 1.0, 3};
    CustomPresetPropertyValue colour;
    colour.order = 3;
    colour.kind = CustomPresetPropertyValue::kColour;
    colour.colour = {1, 2, 3};
    CustomPresetPropertyValue gradient;
    gradient.order = 4;
    gradient.kind = CustomPresetPropertyValue::kGradient;
    gradient.gradient = std::make_unique<ColourGradient>();
    gradient.gradient->setStop(100, kGreen);
    const PresetVariant custom = customRecord(
        12, {{QStringLiteral("speed"), intValue(40)}, {QStringLiteral("on"), boolValue(true)},
             {QStringLiteral("size"), number}, {QStringLiteral("tint"), colour}, {QStringLiteral("ramp"), gradient}});
    EXPECT_TRUE(binaryRoundTrip(custom).equals(custom));
    EXPECT_TRUE(textRoundTrip(custom).equals(custom));
    // Reading marks every value uniform.
    const PresetVariant reread = binaryRoundTrip(custom);
    for (const auto &[name, value] : valuesOf(reread))
        EXPECT_TRUE(value.uniform) << name.toStdString();

    TextProperties properties;
    properties.fontId = 3;
    properties.scroll = 4;
    properties.offset = quint32(-20);
    properties.blend = 9;
    const PresetVariant text = textRecord(QStringLiteral("Open <hours> \\<daily\\>"), properties);
    EXPECT_TRUE(binaryRoundTrip(text).equals(text));
    EXPECT_TRUE(textRoundTrip(text).equals(text));
    PresetVariant placeholder = text;
    placeholder.parametersAs<TextPayload>()->text.clear();
    EXPECT_TRUE(binaryRoundTrip(placeholder).equals(placeholder));
    EXPECT_FALSE(placeholder.equals(text));
}

TEST(PresetVariant, CustomStoredFormBuiltByHand)
{
    const PresetVariant loaded = loadOld(780, PresetVariant::Custom, [](LegacyStreamBuilder &b) {
        b << quint32(9) << true << quint32(1500);
        b.begin(183).begin(8) << quint32(2);
        b << QStringLiteral("a");
        b.begin(184) << quint16(0) << quint16(1) << qint32(5) << qint32(0) << qint32(10) << qint32(1);
        b.end(184);
        b << QStringLiteral("b");
        b.begin(184) << quint16(1) << quint16(0) << true;
        b.end(184);
        b.end(8).end(183);
    });
    const auto &p = *loaded.parametersAs<CustomPayload>();
    EXPECT_EQ(p.customPreset, 9u);
    EXPECT_TRUE(p.timed);
    EXPECT_EQ(p.period, 1500u);
    ASSERT_EQ(p.properties.size(), 2u);
    EXPECT_EQ(p.properties.at(QStringLiteral("a")).integer.value, 5);
    EXPECT_TRUE(p.properties.at(QStringLiteral("b")).boolean);

    // The map's element 183 is required.
    LegacyStreamBuilder wrongTag(780);
    wrongTag << quint32(9) << true << quint32(1500);
    wrongTag.begin(8) << quint32(0);
    wrongTag.end(8);
    PresetVariant variant;
    variant.setType(PresetVariant::Custom);
    EXPECT_THROW(wrongTag.read([&](InStream &in) { variant.loadPayload(in); }), std::runtime_error);
}

TEST(PresetVariant, TextOlderStoredForms)
{
    const std::vector<RGBData> legacy{kRed, kGreen};
    const RGBData transparentRed{255, 0, 0, 0, 128, 31};
    const RGBData transparentBlack{0, 0, 0, 0, 128, 31};
    TextProperties properties;
    properties.scroll = 2;
    DynamicText text;
    text.setText(QStringLiteral("x<y>"));

    struct Case
    {
        quint16 version;
        std::optional<quint8> flag; // the byte of streams of version 102 or older
        bool coloursInStream;
        RGBData textColour;
        RGBData backgroundColour;
    };
    const std::vector<Case> cases{
        {102, quint8(1), false, transparentRed, kRed},
        {102, quint8(0), false, kRed, transparentBlack},
        {101, quint8(0), false, kRed, transparentBlack},
        {103, std::nullopt, false, kRed, kGreen},
        {350, std::nullopt, false, kRed, kGreen},
        {351, std::nullopt, true, kBlue, kRed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        const PresetVariant loaded = loadOld(
            c.version, PresetVariant::Text,
            [&](LegacyStreamBuilder &b) {
                if (c.flag)
                    b << *c.flag;
                if (c.coloursInStream) {
                    kBlue.save(b.out());
                    kRed.save(b.out());
                }
                b << true << quint32(250) << quint16(3);
                b.with([&](OutStream &out) {
                    Archive::writeValue(out, text);
                    Archive::writeValue(out, properties);
                });
            },
            &legacy);
        const auto &p = *loaded.parametersAs<TextPayload>();
        EXPECT_EQ(p.textColour, c.textColour);
        EXPECT_EQ(p.backgroundColour, c.backgroundColour);
        EXPECT_TRUE(p.timed);
        EXPECT_EQ(p.period, 250u);
        EXPECT_EQ(p.slot, 3);
        EXPECT_EQ(p.text, text);
        EXPECT_EQ(p.properties, properties);
    }

    // Without a legacy list the colours keep their defaults.
    const PresetVariant bare = loadOld(200, PresetVariant::Text, [&](LegacyStreamBuilder &b) {
        b << false << quint32(1) << quint16(0);
        b.with([&](OutStream &out) {
            Archive::writeValue(out, text);
            Archive::writeValue(out, properties);
        });
    });
    EXPECT_EQ(bare.parametersAs<TextPayload>()->textColour, RGBData{});
}

TEST(PresetVariant, CustomCommonValueAndMerge)
{
    const PresetVariant a = customRecord(4, {{QStringLiteral("speed"), intValue(1)}, {QStringLiteral("on"), boolValue(true)}});
    const PresetVariant b = customRecord(4, {{QStringLiteral("speed"), intValue(2)}, {QStringLiteral("on"), boolValue(true)}});
    EXPECT_FALSE(a.equals(b));
    EXPECT_TRUE(a.equals(customRecord(4, valuesOf(a))));
    EXPECT_FALSE(a.equals(customRecord(5, valuesOf(a))));

    // Same custom preset: the maps' common value marks the differing entry.
    PresetVariant common = a;
    common.reduceToCommon(b);
    EXPECT_EQ(common.parametersAs<CustomPayload>()->customPreset, 4u);
    EXPECT_FALSE(valuesOf(common).at(QStringLiteral("speed")).uniform);
    EXPECT_TRUE(valuesOf(common).at(QStringLiteral("on")).uniform);

    // Merging it keeps each preset's own differing value, takes the uniform
    // ones and drops names the common record lacks.
    PresetVariant third = customRecord(4, {{QStringLiteral("speed"), intValue(9)}, {QStringLiteral("old"), boolValue(false)}},
                                       false, 10);
    third.mergeFrom(common);
    const CustomPresetValues &merged = valuesOf(third);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged.at(QStringLiteral("speed")).integer.value, 9);
    EXPECT_TRUE(merged.at(QStringLiteral("on")).boolean);
    EXPECT_TRUE(third.parametersAs<CustomPayload>()->timed);
    EXPECT_EQ(third.parametersAs<CustomPayload>()->period, 2000u);

    // Differing custom presets: the preset becomes unset and the map empty.
    PresetVariant mixed = a;
    mixed.reduceToCommon(customRecord(6, valuesOf(a)));
    EXPECT_EQ(mixed.parametersAs<CustomPayload>()->customPreset, 0xFFFFFFFFu);
    EXPECT_TRUE(valuesOf(mixed).empty());
    // Later pairs of the selection keep it so.
    mixed.reduceToCommon(a);
    EXPECT_EQ(mixed.parametersAs<CustomPayload>()->customPreset, 0xFFFFFFFFu);
    EXPECT_TRUE(valuesOf(mixed).empty());

    // Merging that record (an edit of, say, the period across presets that
    // differ) keeps each target's preset and its own values.
    mixed.parametersAs<CustomPayload>()->period = 700;
    PresetVariant target = b;
    target.mergeFrom(mixed);
    EXPECT_EQ(target.parametersAs<CustomPayload>()->customPreset, 4u);
    EXPECT_EQ(target.parametersAs<CustomPayload>()->period, 700u);
    EXPECT_FALSE(customPresetValuesDiffer(valuesOf(target), valuesOf(b)));

    // A set preset with a map merges the map as given: an empty one empties.
    PresetVariant emptied = b;
    emptied.mergeFrom(customRecord(4, {}));
    EXPECT_TRUE(valuesOf(emptied).empty());

    // A map holding a value without a payload equals itself.
    CustomPresetValues none{{QStringLiteral("n"), CustomPresetPropertyValue()}};
    const PresetVariant noKind = customRecord(4, none);
    EXPECT_TRUE(noKind.equals(noKind));
}

TEST(PresetVariant, TextCommonValueAndMerge)
{
    TextProperties left;
    left.scroll = 1;
    left.fontId = 5;
    TextProperties right = left;
    right.scroll = 3;
    const PresetVariant a = textRecord(QStringLiteral("<a>"), left);
    const PresetVariant b = textRecord(QStringLiteral("<b>"), right);

    PresetVariant common = a;
    common.reduceToCommon(b);
    const auto &c = *common.parametersAs<TextPayload>();
    EXPECT_TRUE(c.text.isPlaceholder());
    EXPECT_EQ(c.properties.scroll, TextProperties::kScrollMixed);
    EXPECT_EQ(c.properties.fontId, 5);
    EXPECT_EQ(c.slot, 7);
    EXPECT_EQ(c.textColour, kRed);

    // Merging the common record keeps the target's text and its scroll.
    TextProperties own;
    own.scroll = 4;
    PresetVariant target = textRecord(QStringLiteral("mine"), own);
    target.parametersAs<TextPayload>()->slot = 1;
    target.mergeFrom(common);
    const auto &t = *target.parametersAs<TextPayload>();
    EXPECT_EQ(t.text.text(), QStringLiteral("mine"));
    EXPECT_EQ(t.properties.scroll, 4);
    EXPECT_EQ(t.properties.fontId, 5);
    EXPECT_EQ(t.slot, 7);

    // Same texts stay; a real text (even an empty one) is copied.
    PresetVariant same = a;
    same.reduceToCommon(a);
    EXPECT_TRUE(same.equals(a));
    target.mergeFrom(textRecord(QString()));
    EXPECT_TRUE(target.parametersAs<TextPayload>()->text.parts().empty());
    EXPECT_FALSE(target.parametersAs<TextPayload>()->text.isPlaceholder());
}

// ---------------------------------------------------------------------------
// PresetVariant: type, auxiliary number and the variant's own stored form

TEST(PresetVariant, AuxiliaryNumberFollowsTheType)
{
    PresetVariant variant;
    variant.setType(PresetVariant::Strobe);
    variant.setAuxiliaryNumber(7);
    variant.parametersAs<StrobePayload>()->period = 5;
    variant.setType(PresetVariant::Strobe); // same type: record and number stay
    EXPECT_EQ(variant.auxiliaryNumber(), 7);
    EXPECT_EQ(variant.parametersAs<StrobePayload>()->period, 5);

    PresetVariant copy = variant; // deep, number included
    EXPECT_EQ(copy, variant);
    copy.setAuxiliaryNumber(8);
    EXPECT_TRUE(copy.equals(variant)); // the number takes no part in equals ...
    EXPECT_FALSE(copy == variant);     // ... but in identity

    variant.setType(PresetVariant::Sparkle);
    EXPECT_EQ(variant.auxiliaryNumber(), -1);
    EXPECT_EQ(variant.parametersAs<SparklePayload>()->sparkColour, RGBData{});
    variant.setAuxiliaryNumber(3);
    variant.reset();
    EXPECT_EQ(variant.type(), PresetVariant::None);
    EXPECT_EQ(variant.auxiliaryNumber(), -1);

    // Two variants without a preset are identical but never equal.
    const PresetVariant none;
    EXPECT_FALSE(none.equals(PresetVariant()));
    EXPECT_EQ(none, PresetVariant());
}

TEST(PresetVariant, TypeNamesAndKinds)
{
    EXPECT_EQ(PresetVariant::presetTypeName(11), QStringLiteral("Colour"));
    EXPECT_EQ(PresetVariant::presetTypeName(12), QStringLiteral("Burst"));
    EXPECT_EQ(PresetVariant::presetTypeName(100), QStringLiteral("Scene"));
    EXPECT_EQ(PresetVariant::presetTypeName(219), QStringLiteral("Gradient Mesh"));
    EXPECT_EQ(PresetVariant::presetTypeName(303), QStringLiteral("Set Colour Temperature"));
    for (const qint32 unknown : {-1, 0, 16, 99, 220, 304})
        EXPECT_TRUE(PresetVariant::presetTypeName(unknown).isEmpty()) << unknown;

    EXPECT_TRUE(PresetVariant::isTwoDimensionalType(200));
    EXPECT_TRUE(PresetVariant::isTwoDimensionalType(219));
    EXPECT_FALSE(PresetVariant::isTwoDimensionalType(100));
    EXPECT_FALSE(PresetVariant::isTwoDimensionalType(220));
}

TEST(PresetVariant, StoredFormGoldenBytesAndRoundTrip)
{
    PresetVariant strobe;
    strobe.setType(PresetVariant::Strobe);
    strobe.setAuxiliaryNumber(7);
    *strobe.parametersAs<StrobePayload>() = StrobePayload{kRed, 500, 40, 1};
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream out(ArchiveRoundTrip::kMemoryVersion);
        out.setDevice(&buffer);
        strobe.save(out);
        out.setDevice(nullptr);
    }
    EXPECT_EQ(bytes.toHex(), QByteArray("00000004" "0007"    // type 4, auxiliary number 7
                                        "ff0000ff801f"       // colour
                                        "000001f4" "00000028" // period 500, duration 40
                                        "01"));              // transparent
    EXPECT_EQ(binaryRoundTrip(strobe), strobe);
    EXPECT_EQ(textRoundTrip(strobe), strobe);

    PresetVariant none; // type -1: no record
    none.setAuxiliaryNumber(2);
    EXPECT_EQ(binaryRoundTrip(none), none);
    EXPECT_EQ(textRoundTrip(none), none);
}

// The variant's load at every gate: the type read here from 100, the legacy
// colour list up to 350 (from the context before 100), the colours in the
// record from 351, the auxiliary number from 352.
TEST(PresetVariant, LoadAtEveryGate)
{
    const quint16 versions[] = {99, 100, 350, 351, 352, 780};
    for (const quint16 v : versions) {
        SCOPED_TRACE(v);
        LegacyStreamBuilder old(v);
        if (v >= 100)
            old << qint32(PresetVariant::Sparkle);
        if (v >= 100 && v <= 350) {
            old.begin(StreamCode::Vector) << quint32(2);
            // Before 103 a stored mask byte of 1 reads as all five channels.
            old.with([v](OutStream &out) {
                for (RGBData colour : {kRed, kGreen}) {
                    if (v < 103)
                        colour.mask = 1;
                    colour.save(out);
                }
            });
            old.end(StreamCode::Vector);
        }
        if (v >= 352)
            old << qint16(9);
        if (v >= 351)
            old.with([](OutStream &out) {
                kBlue.save(out);
                kRed.save(out);
            });
        old << qint32(300) << quint32(1000);

        PresetVariant variant;
        old.read([&](InStream &in) {
            if (v < 100) // the owner parks the list it read before its record
                in.setContextValue(PresetVariant::kLegacyColoursContext,
                                   QVariant::fromValue(QList<RGBData>{kRed, kGreen}));
            variant.load(in, PresetVariant::Sparkle);
            if (v >= 100)
                EXPECT_FALSE(in.contextValue(PresetVariant::kLegacyColoursContext).isValid())
                    << "the parked list outlived the load";
        });
        ASSERT_EQ(variant.type(), PresetVariant::Sparkle);
        const auto &s = *variant.parametersAs<SparklePayload>();
        EXPECT_EQ(s.sparkColour, v <= 350 ? kRed : kBlue);
        EXPECT_EQ(s.backgroundColour, v <= 350 ? kGreen : kRed);
        EXPECT_EQ(s.period, 300);
        EXPECT_EQ(s.density, 1000u);
        EXPECT_EQ(variant.auxiliaryNumber(), v >= 352 ? 9 : -1);
    }

    // Without a parked list an old record keeps its fresh colours.
    LegacyStreamBuilder bare(99);
    bare << qint32(300) << quint32(1000);
    PresetVariant variant;
    bare.read([&](InStream &in) { variant.load(in, PresetVariant::Sparkle); });
    EXPECT_EQ(variant.parametersAs<SparklePayload>()->sparkColour, RGBData{});
}

TEST(PresetVariant, OldColourTypeAndHostileHeads)
{
    // Type 0 becomes the Colour preset such records played as; nothing
    // further is read (the builder's sentinel checks it).
    struct Case
    {
        quint16 version;
        qint16 auxiliary;
    };
    for (const Case &c : {Case{99, -1}, Case{100, -1}, Case{350, -1}, Case{352, 4}, Case{780, 4}}) {
        SCOPED_TRACE(c.version);
        LegacyStreamBuilder old(c.version);
        if (c.version >= 100)
            old << qint32(0);
        if (c.version >= 100 && c.version <= 350) {
            old.begin(StreamCode::Vector) << quint32(0);
            old.end(StreamCode::Vector);
        }
        if (c.version >= 352)
            old << c.auxiliary;
        PresetVariant variant;
        old.read([&](InStream &in) { variant.load(in, PresetVariant::kOldColourType); });
        ASSERT_EQ(variant.type(), PresetVariant::Colour);
        const auto &p = *variant.parametersAs<ColourPayload>();
        EXPECT_TRUE(p.timed);
        EXPECT_EQ(p.period, 1000u);
        EXPECT_EQ(p.base, 128);
        EXPECT_EQ(p.size, 128);
        EXPECT_EQ(p.buddy, 1);
        EXPECT_EQ(p.repeat, 1);
        EXPECT_EQ(p.colour, RGBData{});
        EXPECT_EQ(variant.auxiliaryNumber(), c.auxiliary);
    }

    // An unknown type and a legacy list with an impossible count fail the load.
    LegacyStreamBuilder unknown(780);
    unknown << qint32(16) << qint16(0);
    PresetVariant variant;
    EXPECT_THROW(unknown.read([&](InStream &in) { variant.load(in); }), std::runtime_error);
    LegacyStreamBuilder hugeList(200);
    hugeList << qint32(PresetVariant::Random);
    hugeList.begin(StreamCode::Vector) << quint32(0x7FFFFFFF);
    hugeList.end(StreamCode::Vector);
    EXPECT_THROW(hugeList.read([&](InStream &in) { variant.load(in); }), std::runtime_error);
}

TEST(PresetVariant, SelectionOperationsCarryTheAuxiliaryNumber)
{
    PresetVariant a;
    a.setType(PresetVariant::Strobe);
    *a.parametersAs<StrobePayload>() = StrobePayload{kRed, 500, 40, 0};
    a.setAuxiliaryNumber(3);
    PresetVariant b = a;
    b.parametersAs<StrobePayload>()->period = 600;

    PresetVariant common = a;
    common.mergeForSelection(b);
    EXPECT_EQ(common.auxiliaryNumber(), 3);
    EXPECT_EQ(common.parametersAs<StrobePayload>()->period, -1);
    b.setAuxiliaryNumber(4);
    common.mergeForSelection(b);
    EXPECT_EQ(common.auxiliaryNumber(), -1);

    // Applying the common view leaves the differing period and the number.
    PresetVariant third;
    third.setType(PresetVariant::Strobe);
    *third.parametersAs<StrobePayload>() = StrobePayload{kBlue, 900, 10, 1};
    third.setAuxiliaryNumber(6);
    third.applyPartial(common);
    EXPECT_EQ(third.parametersAs<StrobePayload>()->period, 900);
    EXPECT_EQ(third.parametersAs<StrobePayload>()->duration, 40);
    EXPECT_EQ(third.auxiliaryNumber(), 6);
    common.setAuxiliaryNumber(2);
    third.applyPartial(common);
    EXPECT_EQ(third.auxiliaryNumber(), 2);

    // An edit of another type changes nothing.
    PresetVariant other;
    other.setType(PresetVariant::Sparkle);
    other.setAuxiliaryNumber(9);
    const PresetVariant before = third;
    third.applyPartial(other);
    third.mergeForSelection(other);
    EXPECT_EQ(third, before);
}

TEST(PresetVariant, ApplyPartialKeepsInAndOutTimesInOrder)
{
    struct Case
    {
        const char *name;
        qint32 editIn, editOut;
        qint32 in, out; // expected, from a target at 200 .. 400
    };
    const Case cases[] = {
        {"both set", 50, 60, 50, 60},
        {"both unset", -1, -1, 200, 400},
        {"out before the in time", -1, 100, 100, 100},
        {"out after the in time", -1, 300, 200, 300},
        {"in after the out time", 500, -1, 500, 500},
        {"in before the out time", 300, -1, 300, 400},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const qint32 type : {qint32(PresetVariant::Recording), qint32(PresetVariant::Media)}) {
            PresetVariant target;
            target.setType(type);
            PresetVariant edit;
            edit.setType(type);
            if (auto *r = target.parametersAs<RecordingPayload>()) {
                r->inTime = 200;
                r->outTime = 400;
                auto &e = *edit.parametersAs<RecordingPayload>();
                e = RecordingPayload{0xFFFFFFFFu, false, 0xFFFFFFFFu, c.editIn, c.editOut};
                target.applyPartial(edit);
                EXPECT_EQ(r->inTime, c.in);
                EXPECT_EQ(r->outTime, c.out);
            } else {
                auto &m = *target.parametersAs<MediaPayload>();
                m.inTime = 200;
                m.outTime = 400;
                m.clip = 5;
                auto &e = *edit.parametersAs<MediaPayload>();
                e.clip = 0xFFFFFFFFu;
                e.period = 0xFFFFFFFFu;
                e.inTime = c.editIn;
                e.outTime = c.editOut;
                target.applyPartial(edit);
                EXPECT_EQ(m.inTime, c.in);
                EXPECT_EQ(m.outTime, c.out);
                EXPECT_EQ(m.clip, 5u);
            }
        }
    }
}

TEST(PresetVariant, DiffersForBuildOnlyForBuiltTypes)
{
    const auto pair = [](qint32 type, const std::function<void(PresetVariant &)> &change) {
        PresetVariant a;
        a.setType(type);
        PresetVariant b = a;
        change(b);
        return a.differsForBuild(b);
    };
    // Played, not built: never.
    EXPECT_FALSE(pair(PresetVariant::Strobe, [](PresetVariant &v) { v.parametersAs<StrobePayload>()->period = 9; }));
    EXPECT_FALSE(pair(PresetVariant::Text, [](PresetVariant &v) { v.parametersAs<TextPayload>()->slot = 9; }));
    // Recording: the recording and its times, not the timing pair.
    EXPECT_TRUE(pair(PresetVariant::Recording,
                     [](PresetVariant &v) { v.parametersAs<RecordingPayload>()->recording = 3; }));
    EXPECT_TRUE(pair(PresetVariant::Recording, [](PresetVariant &v) { v.parametersAs<RecordingPayload>()->outTime = 3; }));
    EXPECT_FALSE(pair(PresetVariant::Recording, [](PresetVariant &v) { v.parametersAs<RecordingPayload>()->period = 3; }));
    // Media: crops and black level, not the audio category.
    EXPECT_TRUE(pair(PresetVariant::Media, [](PresetVariant &v) { v.parametersAs<MediaPayload>()->blackLevel = 3; }));
    EXPECT_FALSE(pair(PresetVariant::Media, [](PresetVariant &v) { v.parametersAs<MediaPayload>()->audioCategory = 1; }));
    // The other built types: every field.
    EXPECT_TRUE(pair(PresetVariant::Bubbles, [](PresetVariant &v) { v.parametersAs<BubblesPayload>()->seed = 3; }));
    EXPECT_TRUE(pair(PresetVariant::GradientMesh,
                     [](PresetVariant &v) { v.parametersAs<GradientMeshPayload>()->xCount = 3; }));
    EXPECT_FALSE(pair(PresetVariant::Cells, [](PresetVariant &) {}));

    // Different types answer false.
    PresetVariant bubbles;
    bubbles.setType(PresetVariant::Bubbles);
    PresetVariant nebula;
    nebula.setType(PresetVariant::Nebula);
    EXPECT_FALSE(bubbles.differsForBuild(nebula));
}

TEST(PresetVariant, DaliFadeTimeMixesAsSixteen)
{
    for (const qint32 type : {300, 301, 302, 303}) {
        SCOPED_TRACE(type);
        const auto withFade = [type](quint8 fade) {
            PresetVariant v;
            v.setType(type);
            std::visit(
                [fade](auto &p) {
                    if constexpr (requires { p.fadeTime; })
                        p.fadeTime = fade;
                },
                v.parameters());
            return v;
        };
        const auto fadeOf = [](const PresetVariant &v) {
            return std::visit(
                [](const auto &p) -> int {
                    if constexpr (requires { p.fadeTime; })
                        return p.fadeTime;
                    else
                        return -1;
                },
                v.parameters());
        };
        PresetVariant common = withFade(3);
        common.mergeForSelection(withFade(5));
        EXPECT_EQ(fadeOf(common), 16);
        PresetVariant target = withFade(9);
        target.applyPartial(common);
        EXPECT_EQ(fadeOf(target), 9);
        target.applyPartial(withFade(0)); // code 0 is a value, not the mixed marker
        EXPECT_EQ(fadeOf(target), 0);
    }
}
