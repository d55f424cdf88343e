// Content targets, their instances and output masks: the current stored
// form (bytes and round trips), every older form at both edges of its version
// gate, and damaged input.

#include "components/lx_engine/programming/ContentTarget.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "components/lx_engine/tests/programming/RecordFormRoundTrip.h"

#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/BinaryOutStream.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>

#include <cstring>
#include <functional>
#include <optional>
#include <string>

namespace {

const QUuid kImageId(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));

// A mask image of `size` whose bytes (padding included) count up from `first`.
Image maskImage(const QSize &size, uchar first)
{
    Image image(size.width(), size.height(), Image::Grey8);
    for (int i = 0; i < image.frameByteCount(0); ++i)
        image.frameData(0)[i] = uchar(first + i);
    return image;
}

QByteArray pixelsOf(const Image &image)
{
    return QByteArray(reinterpret_cast<const char *>(image.frameData(0)), image.frameByteCount(0));
}

ContentTarget sampleTarget(const QSize &size, quint8 maskKind)
{
    ContentTarget target;
    target.size = size;
    target.rotation = 90 * 65536;
    target.rotationCentre = QPointF(-1.25, 3.5);
    target.wrapHorizontally = true;
    target.blurRadius = 12;
    target.multiplier = 4;
    target.outputMask.kind = maskKind;
    target.outputMask.inverted = true;
    if (maskKind == OutputMask::kShape) {
        target.outputMask.roundness = 40;
        target.outputMask.feathering = 7;
    }
    if (maskKind == OutputMask::kImage) {
        target.outputMask.imagePath = QStringLiteral("/masks/ring.png");
        target.outputMask.imageId = kImageId;
    }
    if (maskKind != OutputMask::kNone)
        target.outputMask.image = maskImage(size, 1);
    target.instances[0] = ContentTargetInstance{QPointF(10, 20), ContentTargetInstance::kMirrored};
    target.instances[3] =
        ContentTargetInstance{QPointF(-5.5, 0), ContentTargetInstance::kFlipped | ContentTargetInstance::kRotationInverted};
    return target;
}

QByteArray bytesOf(const std::function<void(OutStream &)> &write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(ArchiveRoundTrip::kMemoryVersion);
    out.setDevice(&buffer);
    write(out);
    out.setDevice(nullptr);
    return bytes;
}

const RecordFormRoundTrip::Writer<ContentTargets> kWriteTargets = [](OutStream &out, const ContentTargets &targets) {
    writeContentTargets(out, targets);
};
const RecordFormRoundTrip::Reader<ContentTargets> kReadTargets = [](InStream &in, ContentTargets &targets) {
    readContentTargets(in, targets);
};

} // namespace

TEST(ContentTarget, DefaultsAndDisplayNames)
{
    const ContentTarget target;
    EXPECT_FALSE(target.size.isValid());
    EXPECT_EQ(target.size, QSize(-1, -1));
    EXPECT_EQ(target.rotation, 0);
    EXPECT_EQ(target.rotationCentre, QPointF(0, 0));
    EXPECT_FALSE(target.wrapHorizontally);
    EXPECT_FALSE(target.wrapVertically);
    EXPECT_EQ(target.blurRadius, 0u);
    EXPECT_EQ(target.multiplier, 1);
    EXPECT_TRUE(target.instances.empty());
    EXPECT_EQ(target.outputMask.kind, OutputMask::kNone);
    EXPECT_TRUE(target.outputMask.image.isNull());
    EXPECT_EQ(ContentTargetInstance{}, (ContentTargetInstance{QPointF(0, 0), 0}));

    const struct
    {
        quint8 index;
        const char *name;
    } names[] = {{0, "Primary"}, {1, "Secondary"}, {2, "Target 3"}, {7, "Target 8"}, {8, ""}, {255, "All Content Targets"}};
    for (const auto &row : names) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(ContentTarget::displayName(row.index), QString::fromLatin1(row.name));
    }
}

TEST(ContentTarget, MapRoundTripsInBinaryAndText)
{
    ContentTargets targets;
    targets[0] = sampleTarget(QSize(10, 4), OutputMask::kShape);
    targets[1] = sampleTarget(QSize(3, 2), OutputMask::kImage);
    targets[7] = sampleTarget(QSize(), OutputMask::kNone); // invalid size, no instances below
    targets[7].instances.clear();

    const ContentTargets binary = RecordFormRoundTrip::binary(targets, kWriteTargets, kReadTargets);
    const ContentTargets text = RecordFormRoundTrip::text(targets, kWriteTargets, kReadTargets);
    EXPECT_EQ(binary, targets);
    EXPECT_EQ(text, targets);
    // The loaded mask is an image of its own, of the target's size.
    EXPECT_EQ(binary.at(0).outputMask.image.width(), 10);
    EXPECT_NE(binary.at(0).outputMask.image.frameData(0), targets.at(0).outputMask.image.frameData(0));

    // An empty map and a record in its generic form.
    EXPECT_TRUE(RecordFormRoundTrip::binary(ContentTargets(), kWriteTargets, kReadTargets).empty());
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(targets.at(1)), targets.at(1));
}

TEST(ContentTarget, GoldenBytesOfTheCurrentForm)
{
    ContentTarget target;
    target.size = QSize(3, 2);
    target.rotation = 65536;
    target.rotationCentre = QPointF(0.5, -1.0);
    target.wrapHorizontally = true;
    target.blurRadius = 2;
    target.multiplier = 3;
    target.outputMask.kind = OutputMask::kShape;
    target.outputMask.inverted = true;
    target.outputMask.roundness = 10;
    target.outputMask.feathering = 20;
    target.outputMask.image = Image(3, 2, Image::Grey8);
    const uchar rows[] = {1, 2, 3, 0, 4, 5, 6, 0};
    std::memcpy(target.outputMask.image.frameData(0), rows, sizeof rows);
    target.instances[0] = ContentTargetInstance{QPointF(1, 2), ContentTargetInstance::kMirrored};
    const ContentTargets targets{{1, target}};

    const QByteArray expected = "0008" "00000001"             // map, one entry
                                "01" "00fd"                   // index 1, ContentTarget
                                "00000003" "00000002"         // size 3 x 2
                                "00010000"                    // rotation: 1 degree
                                "3fe0000000000000" "bff0000000000000" // centre (0.5, -1)
                                "01" "00"                     // wrap horizontally, vertically
                                "00000002"                    // blur radius
                                "03"                          // multiplier
                                "0192" "01" "01" "0a" "14"    // OutputMask: shape, inverted, roundness, feathering
                                "0102030004050600"            // 2 rows of 4 bytes (3 pixels + padding)
                                "0008" "00000001" "00" "0101" // instances: key 0, ContentTargetInstance
                                "3ff0000000000000" "4000000000000000" // position (1, 2)
                                "01";                         // mirrored
    LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
    current.with([&](OutStream &out) { writeContentTargets(out, targets); });
    EXPECT_EQ(current.content().toHex(), expected);

    // The same bytes read back.
    LegacyStreamBuilder again(Archive::kCurrentFormatVersion);
    again.raw(QByteArray::fromHex(expected));
    ContentTargets loaded;
    again.read([&](InStream &in) { readContentTargets(in, loaded); });
    EXPECT_EQ(loaded, targets);
}

TEST(OutputMask, GoldenBytesOfEachKind)
{
    OutputMask image;
    image.kind = OutputMask::kImage;
    image.imageId = kImageId;
    image.imagePath = QStringLiteral("a");
    image.image = Image(1, 1, Image::Grey8);
    image.image.frameData(0)[0] = 0x7f;

    OutputMask none;
    none.inverted = true;
    none.roundness = 9; // kept in memory, not stored for kind 0

    OutputMask unknownKind;
    unknownKind.kind = 9;
    unknownKind.inverted = true;

    OutputMask unrendered; // a shape whose image does not have the owner's size yet
    unrendered.kind = OutputMask::kShape;
    unrendered.image = Image(5, 5, Image::Grey8);

    const struct
    {
        const char *name;
        OutputMask mask;
        QSize size;
        const char *hex;
    } rows[] = {
        {"image mask: id, path, pixels", image, QSize(1, 1),
         "0192" "02" "00" "00112233445566778899aabbccddeeff" "00000002" "0061" "7f000000"},
        {"kind 0: kind and inverted only", none, QSize(10, 4), "0192" "00" "01"},
        {"a newer program's kind: kind and inverted only", unknownKind, QSize(10, 4), "0192" "09" "01"},
        {"shape on an invalid size: no pixels", unrendered, QSize(), "0192" "01" "00" "00" "00"},
        {"image of another size: blank pixels of the owner's size", unrendered, QSize(3, 1),
         "0192" "01" "00" "00" "00" "00000000"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
        current.with([&](OutStream &out) { writeOutputMask(out, row.mask, row.size); });
        EXPECT_EQ(current.content().toHex(), QByteArray(row.hex));
    }
}

TEST(OutputMask, PixelByteCountFollowsTheImageRows)
{
    const struct
    {
        QSize size;
        qint64 bytes;
    } rows[] = {
        {QSize(10, 4), 48},       // lines of 12 bytes
        {QSize(3, 2), 8},         // lines of 4 bytes
        {QSize(10, 3), 36},
        {QSize(4, 1), 4},
        {QSize(0, 5), 0},
        {QSize(-1, -1), 0},
        {QSize(268'435'453, 1), 0}, // rows too long for an Image
        {QSize(1, 268'435'456), 0}, // too many rows
        {QSize(65536, 65536), 0},   // beyond 2^31 bytes
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(row.size.width()).arg(row.size.height()).toStdString());
        EXPECT_EQ(OutputMask::pixelByteCount(row.size), row.bytes);
        // The image the reader makes has exactly that many bytes (sizes that
        // Image refuses are refused before it allocates anything).
        EXPECT_EQ(Image(row.size.width(), row.size.height(), Image::Grey8).frameByteCount(0), row.bytes);
    }
}

// Older stored forms, built by hand: a 10 x 4 target under index 5 with a
// stored rotation of 65536, a stored centre of (4.5, 1.5), both wrap flags
// set, blur 7, multiplier 4, an image mask of 48 pixel bytes and one
// instance, each field present only from the version that stores it.
TEST(ContentTarget, ReadsEveryOlderFormAtBothEdgesOfItsGate)
{
    struct Row
    {
        quint16 version;
        qint32 rotation;
        QPointF centre;
        bool wraps;
        quint32 blur;
        quint8 multiplier;
        quint8 maskKind;
        bool imageId;
        QSize size = QSize(10, 4);
    };
    const QPointF middle(0.0, 0.0);
    const QPointF stored(4.5, 1.5);
    const Row rows[] = {
        {62, 23592960, middle, false, 0, 1, 0, false},   // first version with content targets
        {119, 23592960, middle, false, 0, 1, 0, false},
        {120, 23592960, middle, true, 0, 1, 0, false},   // wrap flags
        {149, 23592960, middle, true, 0, 1, 0, false},   // whole turns
        {150, 65536, middle, true, 0, 1, 0, false},      // degrees
        {173, 65536, middle, true, 0, 1, 0, false},
        {174, 65536, middle, true, 0, 1, 2, false},      // output mask
        {174, 65536, QPointF(5.5, 2.5), true, 0, 1, 2, false, QSize(-1, -1)}, // invalid size: +1.0
        {175, 65536, stored, true, 0, 1, 2, false},      // centre offset from the middle
        {176, 65536, stored, true, 7, 1, 2, false},      // blur
        {177, 65536, stored, true, 7, 1, 2, false},
        {178, 65536, stored, true, 7, 1, 2, true},       // image id
        {299, 65536, stored, true, 7, 1, 2, true},
        {300, 65536, stored, true, 7, 4, 2, true},       // multiplier
        {Archive::kCurrentFormatVersion, 65536, stored, true, 7, 4, 2, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.version);
        const quint16 v = row.version;
        const qint64 pixelBytes = OutputMask::pixelByteCount(row.size);
        LegacyStreamBuilder old(v);
        old.begin(8) << quint32(1) << quint8(5);
        old.begin(253) << row.size << qint32(65536) << stored;
        if (v >= 120)
            old << true << true;
        if (v >= 176)
            old << quint32(7);
        if (v >= 300)
            old << quint8(4);
        if (v >= 174) {
            old.begin(402) << quint8(2) << false;
            if (v >= 178)
                old << kImageId;
            old << QStringLiteral("m.png");
            old.raw(QByteArray(qsizetype(pixelBytes), '\x11'));
            old.end(402);
        }
        old.begin(8) << quint32(1) << quint8(2);
        old.begin(257) << QPointF(1, 1) << quint8(4);
        old.end(257).end(8);
        old.end(253).end(8);

        ContentTargets loaded;
        old.read([&](InStream &in) { readContentTargets(in, loaded); });
        ASSERT_EQ(loaded.size(), 1u);
        const ContentTarget &target = loaded.at(5);
        EXPECT_EQ(target.size, row.size);
        EXPECT_EQ(target.rotation, row.rotation);
        EXPECT_DOUBLE_EQ(target.rotationCentre.x(), row.centre.x());
        EXPECT_DOUBLE_EQ(target.rotationCentre.y(), row.centre.y());
        EXPECT_EQ(target.wrapHorizontally, row.wraps);
        EXPECT_EQ(target.wrapVertically, row.wraps);
        EXPECT_EQ(target.blurRadius, row.blur);
        EXPECT_EQ(target.multiplier, row.multiplier);
        EXPECT_EQ(target.outputMask.kind, row.maskKind);
        EXPECT_EQ(target.outputMask.imageId, row.imageId ? kImageId : QUuid());
        EXPECT_EQ(target.outputMask.imagePath, row.maskKind ? QStringLiteral("m.png") : QString());
        if (row.maskKind && pixelBytes > 0)
            EXPECT_EQ(pixelsOf(target.outputMask.image), QByteArray(qsizetype(pixelBytes), '\x11'));
        else
            EXPECT_TRUE(target.outputMask.image.isNull());
        EXPECT_EQ(target.instances, (ContentTargetInstances{{2, ContentTargetInstance{QPointF(1, 1), 4}}}));
    }
}

TEST(ContentTarget, ARepeatedIndexIsReadOverTheEarlierEntry)
{
    ContentTarget first = sampleTarget(QSize(10, 4), OutputMask::kShape);
    ContentTarget second = sampleTarget(QSize(3, 2), OutputMask::kNone);
    second.instances = {{2, ContentTargetInstance{QPointF(7, 7), 0}}};
    LegacyStreamBuilder stream(Archive::kCurrentFormatVersion);
    stream.begin(8) << quint32(2);
    stream << quint8(3);
    stream.begin(253).with([&](OutStream &out) { first.save(out); }).end(253);
    stream << quint8(3);
    stream.begin(253).with([&](OutStream &out) { second.save(out); }).end(253);
    stream.end(8);

    ContentTargets loaded{{9, ContentTarget()}}; // replaced, not merged
    stream.read([&](InStream &in) { readContentTargets(in, loaded); });
    ASSERT_EQ(loaded.size(), 1u);
    const ContentTarget &target = loaded.at(3);
    EXPECT_EQ(target.size, QSize(3, 2));
    EXPECT_EQ(target.instances, second.instances); // emptied and read anew
    // A kind-0 mask leaves the image that the earlier entry read.
    EXPECT_EQ(target.outputMask.kind, OutputMask::kNone);
    EXPECT_EQ(target.outputMask.image.width(), 10);
}

TEST(OutputMask, ReadingLeavesTheLoadContextAlone)
{
    OutputMask mask;
    mask.kind = OutputMask::kShape;
    mask.image = maskImage(QSize(2, 2), 5);
    LegacyStreamBuilder stream(Archive::kCurrentFormatVersion);
    stream.with([&](OutStream &out) { writeOutputMask(out, mask, QSize(2, 2)); });
    stream.setContext(12, QVariant(QStringLiteral("legacy data")));
    OutputMask loaded;
    stream.read([&](InStream &in) {
        readOutputMask(in, QSize(2, 2), loaded);
        EXPECT_EQ(in.contextValue(2), QVariant(QStringLiteral("legacy data")));
    });
    EXPECT_EQ(loaded, mask);
}

TEST(OutputMask, ANewerProgramsKindReadsAsKindAndSwitchOnly)
{
    LegacyStreamBuilder stream(Archive::kCurrentFormatVersion);
    stream.raw(QByteArray::fromHex("0192" "07" "01"));
    OutputMask loaded;
    stream.read([&](InStream &in) { readOutputMask(in, QSize(2, 2), loaded); });
    EXPECT_EQ(loaded.kind, 7);
    EXPECT_TRUE(loaded.inverted);
}

TEST(ContentTarget, DamagedStreamsFailTheLoad)
{
    const auto shapeMask = [](QSize size, qsizetype pixelBytes) {
        return bytesOf([&](OutStream &out) {
            out.beginElement(402, true);
            out << quint8(1) << false << quint8(0) << quint8(0);
            const QByteArray pixels(pixelBytes, '\0');
            out.writeRaw(pixels.constData(), quint32(pixels.size()));
            out.endElement(402);
        });
    };
    const auto readMask = [](QSize size) {
        return [size](InStream &in) {
            OutputMask mask;
            readOutputMask(in, size, mask);
        };
    };
    const auto readTargets = [](InStream &in) {
        ContentTargets targets;
        readContentTargets(in, targets);
    };
    const auto readInstances = [](InStream &in) {
        ContentTargetInstances instances;
        readContentTargetInstances(in, instances);
    };

    const struct
    {
        const char *name;
        QByteArray bytes;
        std::function<void(InStream &)> read;
        const char *error;
    } rows[] = {
        {"more targets than indexes", QByteArray::fromHex("0008" "00000101"), readTargets, "exceeds the limit of 256"},
        {"more instances than keys", QByteArray::fromHex("0008" "00000101"), readInstances, "exceeds the limit of 256"},
        {"hostile instance count", QByteArray::fromHex("0008" "ffffffff"), readInstances, "exceeds the limit"},
        {"mask pixels one byte short", shapeMask(QSize(10, 4), 47), readMask(QSize(10, 4)), "cut short: 47 of 48"},
        {"huge target size, few pixel bytes", shapeMask(QSize(30000, 30000), 100), readMask(QSize(30000, 30000)),
         "cut short: 100 of 900000000"},
        {"wrong mask tag", QByteArray::fromHex("0193" "00" "00"), readMask(QSize(2, 2)), "Tag mismatch"},
        {"target cut short", QByteArray::fromHex("0008" "00000001" "00" "00fd" "0000"), readTargets, "Error reading"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<std::string> failure = ArchiveRoundTrip::readFailure(row.bytes, row.read);
        ASSERT_TRUE(failure.has_value());
        EXPECT_NE(failure->find(row.error), std::string::npos) << *failure;
    }
}
