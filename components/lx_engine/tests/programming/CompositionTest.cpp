// Compositions: the content-target id walks and edits, assign and clone, the
// stored form (bytes and round trips), its older forms at both edges of each
// of its own gates, and damaged input.

#include "components/lx_engine/programming/Composition.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include "zephon_core/archive/ArchiveFormat.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <optional>
#include <string>

namespace {

ContentTargetInstance at(double x, double y, quint8 flags = 0)
{
    return ContentTargetInstance{QPointF(x, y), flags};
}

// Target 2 with instances 0 and 3, target 5 with instance 1.
Composition walkExample()
{
    Composition composition;
    ContentTarget two;
    two.instances = {{0, at(0, 0)}, {3, at(3, 3)}};
    ContentTarget five;
    five.instances = {{1, at(5, 1)}};
    EXPECT_TRUE(composition.insertContentTarget(2, two));
    EXPECT_TRUE(composition.insertContentTarget(5, five));
    return composition;
}

Image filledImage(const QSize &size, uchar value)
{
    Image image(size.width(), size.height(), Image::Grey8);
    std::fill_n(image.frameData(0), image.frameByteCount(0), value);
    return image;
}

Composition sampleComposition()
{
    Composition composition = walkExample();
    composition.setIdentity(UserObjectId(7, QStringLiteral("Facade")));
    composition.setController(12);
    ContentTarget *two = composition.contentTarget(2);
    two->size = QSize(10, 3);
    two->rotation = 45 * 65536;
    two->rotationCentre = QPointF(1.5, -2);
    two->wrapVertically = true;
    two->blurRadius = 3;
    two->multiplier = 2;
    two->outputMask.kind = OutputMask::kShape;
    two->outputMask.roundness = 50;
    two->outputMask.feathering = 4;
    two->outputMask.image = filledImage(two->size, 0x80);
    return composition;
}

std::unique_ptr<Composition> asComposition(std::unique_ptr<Archive::ObjectBase> object)
{
    auto *typed = dynamic_cast<Composition *>(object.get());
    EXPECT_NE(typed, nullptr);
    object.release();
    return std::unique_ptr<Composition>(typed);
}

} // namespace

TEST(Composition, DefaultsAndAnEmptyComposition)
{
    const Composition composition;
    EXPECT_EQ(composition.typeId(), 250);
    EXPECT_EQ(composition.number(), 0u);
    EXPECT_TRUE(composition.name().isEmpty());
    EXPECT_EQ(composition.controller(), -1);
    EXPECT_TRUE(composition.contentTargets().empty());
    EXPECT_EQ(composition.firstContentTargetId(), kNoContentTargetId);
    EXPECT_EQ(composition.lastContentTargetId(), kNoContentTargetId);
    EXPECT_EQ(composition.nextContentTargetId(0x00), kNoContentTargetId);
    EXPECT_EQ(composition.previousContentTargetId(0x0F), kNoContentTargetId);
    EXPECT_EQ(composition.instanceCount(), 0);
    EXPECT_FALSE(composition.hasContentTargetInstance(0x00));
    EXPECT_EQ(composition.contentTarget(0), nullptr);

    EXPECT_EQ(contentTargetId(2, 3), 0x23);
    EXPECT_EQ(contentTargetId(2, ContentTarget::kWholeTarget), 0x2F);
    EXPECT_EQ(contentTargetId(16, 0), kNoContentTargetId);
    EXPECT_EQ(contentTargetNumberOf(0x51), 5);
    EXPECT_EQ(contentTargetInstanceOf(0x51), 1);
}

TEST(Composition, IdWalksFollowTargetThenInstanceOrder)
{
    const Composition composition = walkExample();
    EXPECT_EQ(composition.firstContentTargetId(), 0x20);
    EXPECT_EQ(composition.lastContentTargetId(), 0x51);
    EXPECT_EQ(composition.instanceCount(), 3);
    EXPECT_TRUE(composition.hasContentTargetInstance(0x23));
    EXPECT_FALSE(composition.hasContentTargetInstance(0x21));
    EXPECT_FALSE(composition.hasContentTargetInstance(0x2F)); // the target itself is no instance
    EXPECT_FALSE(composition.hasContentTargetInstance(0x40));

    const struct
    {
        quint8 id;
        quint8 next;
        quint8 previous;
    } rows[] = {
        {0x20, 0x23, 0xFF},
        {0x21, 0x23, 0x20}, // a missing instance of an existing target still walks
        {0x23, 0x51, 0x20},
        {0x2F, 0x51, 0x23}, // the whole target: nothing above 15, its highest below
        {0x51, 0xFF, 0x23},
        {0x50, 0x51, 0x23},
        {0x5F, 0xFF, 0x51},
        {0x40, 0xFF, 0xFF}, // no target 4
        {0xFF, 0xFF, 0xFF}, // no target 15
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(composition.nextContentTargetId(row.id), row.next);
        EXPECT_EQ(composition.previousContentTargetId(row.id), row.previous);
    }
}

TEST(Composition, IdWalksSkipEntriesNoIdCanName)
{
    // Keys a file may hold although no id can name them: target 20, and
    // instances 15 and 200 of target 1; an empty target 3 between.
    ContentTarget one;
    one.instances = {{4, at(0, 0)}, {15, at(1, 1)}, {200, at(2, 2)}};
    ContentTarget empty;
    ContentTarget twenty;
    twenty.instances = {{0, at(0, 0)}};
    Composition composition;
    composition.setContentTargets({{1, one}, {3, empty}, {20, twenty}});

    EXPECT_EQ(composition.firstContentTargetId(), 0x14);
    EXPECT_EQ(composition.lastContentTargetId(), 0x14);
    EXPECT_EQ(composition.nextContentTargetId(0x14), kNoContentTargetId);
    EXPECT_EQ(composition.nextContentTargetId(0x30), kNoContentTargetId);
    EXPECT_EQ(composition.previousContentTargetId(0x1F), 0x14);
    EXPECT_EQ(composition.previousContentTargetId(0x3F), 0x14);
    EXPECT_EQ(composition.instanceCount(), 4); // every stored instance counts

    // Ids cannot name target 20, so edits refuse it.
    EXPECT_FALSE(composition.insertContentTarget(16, ContentTarget()));
    EXPECT_EQ(composition.addContentTargetInstance(16, QSize(4, 4), QPointF()), kNoContentTargetId);
    EXPECT_FALSE(composition.hasContentTarget(16));
}

TEST(Composition, RemovingTheLastInstanceRemovesTheTarget)
{
    Composition composition = walkExample();
    composition.removeContentTargetInstance(0x51);
    EXPECT_FALSE(composition.hasContentTarget(5));
    composition.removeContentTargetInstance(0x20);
    ASSERT_TRUE(composition.hasContentTarget(2));
    EXPECT_EQ(composition.contentTarget(2)->instances.size(), 1u);
    EXPECT_TRUE(composition.hasContentTargetInstance(0x23));

    // Missing instances and targets change nothing; a target with no
    // instances is removed only with its last instance.
    composition.insertContentTarget(6, ContentTarget());
    composition.removeContentTargetInstance(0x24);
    composition.removeContentTargetInstance(0x60);
    composition.removeContentTargetInstance(0x70);
    EXPECT_TRUE(composition.hasContentTarget(2));
    EXPECT_TRUE(composition.hasContentTarget(6));
    composition.removeContentTarget(6);
    composition.removeContentTarget(9);
    EXPECT_FALSE(composition.hasContentTarget(6));
    EXPECT_FALSE(composition.insertContentTarget(2, ContentTarget())); // taken: kept as it was
    EXPECT_EQ(composition.contentTarget(2)->instances.size(), 1u);
}

TEST(Composition, AddingInstancesTakesTheLowestFreeNumberUpToEight)
{
    Composition composition;
    EXPECT_EQ(composition.addContentTargetInstance(3, QSize(40, 20), QPointF(1, 2)), 0x30);
    const ContentTarget *target = composition.contentTarget(3);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->size, QSize(40, 20));
    EXPECT_EQ(target->instance(0)->position, QPointF(1, 2));

    // An existing target keeps its size; gaps are filled first.
    EXPECT_EQ(composition.addContentTargetInstance(3, QSize(8, 8), QPointF(6, 7)), 0x31);
    EXPECT_EQ(target->size, QSize(40, 20));
    composition.removeContentTargetInstance(0x30);
    EXPECT_EQ(composition.addContentTargetInstance(3, QSize(), QPointF(9, 9)), 0x30);
    for (int i = 2; i < 8; ++i)
        EXPECT_EQ(composition.addContentTargetInstance(3, QSize(), QPointF()), 0x30 + i);

    // A ninth instance is refused and nothing changes.
    const ContentTarget before = *target;
    EXPECT_EQ(composition.addContentTargetInstance(3, QSize(), QPointF(5, 5)), kNoContentTargetId);
    EXPECT_EQ(*composition.contentTarget(3), before);
    ContentTarget full = before;
    EXPECT_EQ(full.addInstance(), -1);
    EXPECT_EQ(full, before);
}

TEST(ContentTarget, InstanceOperations)
{
    ContentTarget target;
    EXPECT_EQ(target.firstInstance(), -1);
    EXPECT_EQ(target.lastInstance(), -1);
    EXPECT_EQ(target.nextInstance(0), -1);
    EXPECT_EQ(target.instance(0), nullptr);

    EXPECT_TRUE(target.insertInstance(5, at(1, 1)));
    EXPECT_FALSE(target.insertInstance(5, at(2, 2))); // taken
    EXPECT_FALSE(target.insertInstance(8, at(2, 2))); // beyond the eight
    EXPECT_FALSE(target.insertInstance(15, at(2, 2)));
    EXPECT_EQ(target.instance(5)->position, QPointF(1, 1));
    EXPECT_EQ(target.addInstance(), 0);
    EXPECT_EQ(target.addInstance(), 1);
    EXPECT_EQ(target.firstInstance(), 0);
    EXPECT_EQ(target.lastInstance(), 5);
    EXPECT_EQ(target.nextInstance(1), 5);
    EXPECT_EQ(target.nextInstance(5), -1);
    EXPECT_EQ(target.removeInstance(1), 1);
    EXPECT_EQ(target.removeInstance(1), 0);
    EXPECT_TRUE(target.hasInstance(0));
    EXPECT_FALSE(target.hasInstance(1));

    ContentTargetInstance instance;
    instance.setFlag(ContentTargetInstance::kMirrored | ContentTargetInstance::kRotationInverted, true);
    EXPECT_EQ(instance.flags, 0x05);
    instance.setFlag(ContentTargetInstance::kMirrored, false);
    EXPECT_EQ(instance.flags, 0x04);
    EXPECT_TRUE(instance.hasFlag(ContentTargetInstance::kRotationInverted));
    instance.setFlag(ContentTargetInstance::kFlipped, false); // already clear
    EXPECT_EQ(instance.flags, 0x04);
}

TEST(OutputMask, ClearKeepsOnlyTheInvertSwitch)
{
    OutputMask mask;
    mask.kind = OutputMask::kImage;
    mask.inverted = true;
    mask.roundness = 3;
    mask.feathering = 4;
    mask.imagePath = QStringLiteral("mask.png");
    mask.imageId = QUuid::createUuid();
    mask.image = filledImage(QSize(4, 2), 9);
    const OutputMask shared = mask; // a copy keeps the pixels it shared

    mask.clear();
    OutputMask expected;
    expected.inverted = true;
    EXPECT_EQ(mask, expected);
    EXPECT_TRUE(mask.image.isNull());
    EXPECT_EQ(shared.image.width(), 4);
    EXPECT_EQ(shared.image.frameData(0)[0], 9);
}

TEST(Composition, AssignTakesNameControllerAndTargets)
{
    const Composition source = sampleComposition();
    Composition target;
    target.setNumber(3);
    target.assign(source);
    EXPECT_EQ(target.number(), 3u); // the user number stays
    EXPECT_EQ(target.name(), QStringLiteral("Facade"));
    EXPECT_EQ(target.controller(), 12);
    EXPECT_EQ(target.contentTargets(), source.contentTargets());

    Composition multiLine;
    multiLine.setIdentity(UserObjectId(1, QStringLiteral("a")));
    Composition named;
    named.setName(QStringLiteral("x"));
    multiLine.assign(named);
    EXPECT_EQ(multiLine.name(), QStringLiteral("x"));
    Composition lines;
    lines.setName(QStringLiteral("two\nlines"));
    EXPECT_EQ(lines.name(), QStringLiteral("two lines"));

    Composition self = sampleComposition();
    self.assign(self);
    EXPECT_EQ(self, sampleComposition());
}

TEST(Composition, CloneCopiesTheMapsAndSharesMaskImages)
{
    Composition source = sampleComposition();
    source.setObjectId(4);
    std::unique_ptr<Archive::ObjectBase> copy = source.clone();
    auto *clone = dynamic_cast<Composition *>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->objectId(), Archive::kNoObject);
    EXPECT_EQ(*clone, source);
    EXPECT_EQ(clone->contentTarget(2)->outputMask.image.frameData(0),
              source.contentTarget(2)->outputMask.image.frameData(0));
    clone->removeContentTargetInstance(0x51);
    clone->contentTarget(2)->instance(0)->position = QPointF(99, 99);
    EXPECT_TRUE(source.hasContentTarget(5));
    EXPECT_EQ(source.contentTarget(2)->instance(0)->position, QPointF(0, 0));
}

TEST(Composition, RoundTripsInBinaryAndText)
{
    Composition source = sampleComposition();
    source.contentTarget(5)->outputMask.kind = OutputMask::kImage;
    source.contentTarget(5)->outputMask.imagePath = QStringLiteral("C:/masks/star.png");
    source.contentTarget(5)->outputMask.imageId = QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
    source.contentTarget(5)->size = QSize(2, 2);
    source.contentTarget(5)->outputMask.image = filledImage(QSize(2, 2), 0xFF);

    for (const Composition &composition : {Composition(), source}) {
        const auto binary = asComposition(ArchiveRoundTrip::restore(ArchiveRoundTrip::store(composition)));
        EXPECT_EQ(*binary, composition);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("composition.txt"));
        ArchiveRoundTrip::storeText(composition, path);
        const auto text = asComposition(ArchiveRoundTrip::restoreText(path));
        EXPECT_EQ(*text, composition);
    }
}

TEST(Composition, GoldenBytesOfTheCurrentForm)
{
    Composition composition;
    composition.setIdentity(UserObjectId(2, QStringLiteral("A")));
    composition.setController(19);
    ContentTarget target;
    target.size = QSize(1, 1);
    target.instances = {{0, at(0, 0, ContentTargetInstance::kFlipped)}};
    composition.insertContentTarget(1, target);

    const QByteArray expected = "01b9" "00000002" "00000002" "0041" // UserObjectId: 2, "A"
                                "00000013"                          // controller 19
                                "0008" "00000001" "01" "00fd"       // one target, number 1
                                "00000001" "00000001" "00000000"    // size 1 x 1, rotation 0
                                "0000000000000000" "0000000000000000" // centre
                                "00" "00" "00000000" "01"           // wraps, blur, multiplier
                                "0192" "00" "00"                    // no mask
                                "0008" "00000001" "00" "0101"       // one instance, number 0
                                "0000000000000000" "0000000000000000" "02"; // position, flipped
    LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
    current.with([&](OutStream &out) { composition.save(out); });
    EXPECT_EQ(current.content().toHex(), expected);
}

// Older stored forms, built by hand. Each holds identity 7 "Old<LF>Name",
// controller 3 and, from version 62, one 100 x 50 target under number 1 with
// stored rotation 1, stored centre (0, 0), the fields of its version (wrap
// horizontally, blur 5, multiplier 3, an inverted mask of kind 0) and one
// instance. The target's own gates are covered field by field with the
// content-target records; here they are seen through the composition.
TEST(Composition, ReadsEveryOlderFormAtBothEdgesOfItsGates)
{
    const struct
    {
        quint16 version;
        bool targets;
        qint32 rotation;
        QPointF centre;
        bool wraps;
        quint32 blur;
        quint8 multiplier;
        bool mask;
    } rows[] = {
        {1, false, 0, {}, false, 0, 1, false},
        {61, false, 0, {}, false, 0, 1, false},
        {62, true, 360, {-49.5, -24.5}, false, 0, 1, false},
        {140, true, 360, {-49.5, -24.5}, true, 0, 1, false}, // whole turns
        {150, true, 1, {-49.5, -24.5}, true, 0, 1, false},   // degrees
        {170, true, 1, {-49.5, -24.5}, true, 0, 1, false},   // a pixel centre, no mask, no blur
        {176, true, 1, {0, 0}, true, 5, 1, true},
        {299, true, 1, {0, 0}, true, 5, 1, true},            // bare identity, name first
        {300, true, 1, {0, 0}, true, 5, 3, true},            // identity element, multiplier
        {Archive::kCurrentFormatVersion, true, 1, {0, 0}, true, 5, 3, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.version);
        const quint16 v = row.version;
        LegacyStreamBuilder old(v);
        old.begin(Composition::kTypeCode);
        if (v >= 300)
            old.begin(441) << quint32(7) << QStringLiteral("Old\nName");
        else
            old << QStringLiteral("Old\nName") << quint32(7);
        if (v >= 300)
            old.end(441);
        old << qint32(3);
        if (v >= 62) {
            old.begin(8) << quint32(1) << quint8(1);
            old.begin(253) << QSize(100, 50) << quint32(1) << QPointF(0, 0);
            if (v >= 120)
                old << true << false;
            if (v >= 176)
                old << quint32(5);
            if (v >= 300)
                old << quint8(3);
            if (v >= 174)
                old.begin(402) << quint8(0) << true;
            if (v >= 174)
                old.end(402);
            old.begin(8) << quint32(1) << quint8(0);
            old.begin(257) << QPointF(4, 4) << quint8(1);
            old.end(257).end(8).end(253).end(8);
        }
        old.end(Composition::kTypeCode);

        const std::unique_ptr<Composition> loaded = old.loadObjectAs<Composition>();
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->identity(), UserObjectId(7, QStringLiteral("Old Name")));
        EXPECT_EQ(loaded->controller(), 3);
        if (!row.targets) {
            EXPECT_TRUE(loaded->contentTargets().empty());
            continue;
        }
        const ContentTarget *target = loaded->contentTarget(1);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->size, QSize(100, 50));
        EXPECT_EQ(target->rotation, row.rotation);
        EXPECT_EQ(target->rotationCentre, row.centre);
        EXPECT_EQ(target->wrapHorizontally, row.wraps);
        EXPECT_FALSE(target->wrapVertically);
        EXPECT_EQ(target->blurRadius, row.blur);
        EXPECT_EQ(target->multiplier, row.multiplier);
        EXPECT_EQ(target->outputMask.kind, OutputMask::kNone);
        EXPECT_EQ(target->outputMask.inverted, row.mask);
        EXPECT_EQ(loaded->firstContentTargetId(), 0x10);
        EXPECT_EQ(target->instances, (ContentTargetInstances{{0, at(4, 4, 1)}}));
    }
}

TEST(Composition, DamagedStreamsFailTheLoadAndLeaveItUnchanged)
{
    const auto load = [](Composition &composition) {
        return [&composition](InStream &in) { composition.load(in); };
    };
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *error;
    } rows[] = {
        {"hostile target count", QByteArray::fromHex("01b9" "00000001" "ffffffff" "00000001" "0008" "7fffffff"),
         "exceeds the limit"},
        {"wrong identity tag", QByteArray::fromHex("01ba" "00000001" "ffffffff"), "Tag mismatch"},
        {"cut short after the controller", QByteArray::fromHex("01b9" "00000001" "ffffffff" "00000001"),
         "Error reading"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Composition composition = sampleComposition();
        const std::optional<std::string> failure = ArchiveRoundTrip::readFailure(row.bytes, load(composition));
        ASSERT_TRUE(failure.has_value());
        EXPECT_NE(failure->find(row.error), std::string::npos) << *failure;
        EXPECT_EQ(composition, sampleComposition());
    }
}
