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

namespace {

constexpr RGBData kRed{255, 0, 0, 255, 128, 31};
constexpr RGBData kGreen{0, 255, 0, 255, 128, 31};
constexpr RGBData kBlue{0, 0, 255, 255, 128, 31};

// A variant written at the memory version (type, then record) and read back.
PresetVariant binaryRoundTrip(const PresetVariant &variant)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream out(ArchiveRoundTrip::kMemoryVersion);
        out.setDevice(&buffer);
        out << variant.type();
        variant.save(out);
        out.setDevice(nullptr);
    }
    PresetVariant loaded;
    const auto failure = ArchiveRoundTrip::readFailure(bytes, [&](InStream &in) {
        qint32 type = 0;
        in >> type;
        loaded.setType(type);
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
        out << variant.type();
        variant.save(out);
        out.endElement(StreamCode::Pair);
        out.close();
    }
    TextInStream in;
    in.open(path, ArchiveRoundTrip::kFileVersion);
    PresetVariant loaded;
    in.beginElement(StreamCode::Pair);
    qint32 type = 0;
    in >> type;
    loaded.setType(type);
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
    old.read([&](InStream &in) { variant.load(in, legacy); });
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
    const qint32 types[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 100, 200, 201, 202, 203, 204, 205,
                            207, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 300, 301, 302, 303};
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
