// Adjustments: creation from a drawn rectangle, the stored form (bytes and
// round trips), its older forms at both edges of each gate with and without
// a load context, and damaged input.

#include "components/lx_engine/appengine/UsageTracker.h"
#include "components/lx_engine/tests/appengine/UsageTestDatabase.h"
#include "components/lx_engine/programming/Adjustment.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include "zephon_core/archive/ArchiveFormat.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace {

Adjustment sampleAdjustment()
{
    Adjustment adjustment;
    adjustment.setIdentity(UserObjectId(4, QStringLiteral("Left wall")));
    adjustment.setController(9);
    adjustment.setPosition(QPointF(12.5, -3));
    adjustment.size = QSize(6, 2);
    adjustment.rotation = 30 * 65536;
    adjustment.rotationCentre = QPointF(0.5, 0.25);
    adjustment.outputMask.kind = OutputMask::kShape;
    adjustment.outputMask.roundness = 25;
    adjustment.outputMask.feathering = 2;
    adjustment.outputMask.image = Image(6, 2, Image::Grey8);
    std::fill_n(adjustment.outputMask.image.frameData(0), adjustment.outputMask.image.frameByteCount(0), 0xC0);
    adjustment.setRedGain(0.5f);
    adjustment.setGreenGain(0.75f);
    adjustment.setBlueGain(1.25f);
    adjustment.setIntensityGain(0.0f);
    adjustment.setRotationInverted(true);
    return adjustment;
}

std::unique_ptr<Adjustment> asAdjustment(std::unique_ptr<Archive::ObjectBase> object)
{
    auto *typed = dynamic_cast<Adjustment *>(object.get());
    EXPECT_NE(typed, nullptr);
    object.release();
    return std::unique_ptr<Adjustment>(typed);
}

QVariant contextOf(const std::shared_ptr<LegacyStreamedData> &legacy)
{
    return QVariant::fromValue(legacy);
}

} // namespace

TEST(Adjustment, DefaultsAndTheSharedGeometryBase)
{
    const Adjustment adjustment;
    EXPECT_EQ(adjustment.typeId(), 401);
    EXPECT_EQ(adjustment.number(), 0u);
    EXPECT_EQ(adjustment.controller(), -1);
    EXPECT_EQ(adjustment.position(), QPointF(0, 0));
    EXPECT_EQ(adjustment.size, QSize(-1, -1));
    EXPECT_EQ(adjustment.rotation, 0);
    EXPECT_EQ(adjustment.rotationCentre, QPointF(0, 0));
    EXPECT_EQ(adjustment.outputMask, OutputMask());
    EXPECT_EQ(adjustment.redGain(), 1.0f);
    EXPECT_EQ(adjustment.greenGain(), 1.0f);
    EXPECT_EQ(adjustment.blueGain(), 1.0f);
    EXPECT_EQ(adjustment.intensityGain(), 1.0f);
    EXPECT_FALSE(adjustment.rotationInverted());

    // Editors reach either kind of rectangle through the base alone.
    const XevTargetBase &geometry = adjustment;
    EXPECT_EQ(geometry, XevTargetBase());
}

TEST(Adjustment, CreatedFromTheDrawnRectangleWithTheControllersNextNumber)
{
    UsageTestDatabase usage;
    Archive::Transaction transaction;
    const auto first = Adjustment::create(5, QRectF(1.25, 3.5, 10.6, 4.4));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->number(), 1u);
    EXPECT_EQ(first->controller(), 5);
    EXPECT_EQ(first->position(), QPointF(1.25, 3.5));
    EXPECT_EQ(first->size, QSize(11, 4));
    EXPECT_EQ(first->objectId(), Archive::kNoObject);

    EXPECT_EQ(Adjustment::create(5, QRectF(0, 0, 1, 1))->number(), 2u);
    EXPECT_EQ(Adjustment::create(6, QRectF(0, 0, 1, 1))->number(), 1u); // numbers are per controller

    // A full pool gives no adjustment.
    while (UsageTracker::takeNextFreeNumber(Adjustment::kArrayId, 7) != 0) {
    }
    EXPECT_EQ(Adjustment::create(7, QRectF(0, 0, 1, 1)), nullptr);
}

TEST(Adjustment, RoundTripsInBinaryAndTextAndClonesSharingTheMask)
{
    const Adjustment source = sampleAdjustment();
    for (const Adjustment &adjustment : {Adjustment(), source}) {
        const auto binary = asAdjustment(ArchiveRoundTrip::restore(ArchiveRoundTrip::store(adjustment)));
        EXPECT_EQ(*binary, adjustment);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("adjustment.txt"));
        ArchiveRoundTrip::storeText(adjustment, path);
        const auto text = asAdjustment(ArchiveRoundTrip::restoreText(path));
        EXPECT_EQ(*text, adjustment);
    }

    Adjustment placed = source;
    placed.setObjectId(8);
    const auto clone = asAdjustment(placed.clone());
    EXPECT_EQ(clone->objectId(), Archive::kNoObject);
    EXPECT_EQ(*clone, source);
    EXPECT_EQ(clone->outputMask.image.frameData(0), source.outputMask.image.frameData(0));
}

TEST(Adjustment, GoldenBytesOfTheCurrentForm)
{
    Adjustment adjustment;
    adjustment.setIdentity(UserObjectId(3, QStringLiteral("B")));
    adjustment.setController(2);
    adjustment.setPosition(QPointF(1, 2));
    adjustment.size = QSize(2, 1);
    adjustment.rotation = 65536;
    adjustment.rotationCentre = QPointF(-1, 0);
    adjustment.outputMask.kind = OutputMask::kShape;
    adjustment.outputMask.inverted = true;
    adjustment.outputMask.roundness = 1;
    adjustment.outputMask.feathering = 2;
    adjustment.outputMask.image = Image(2, 1, Image::Grey8);
    adjustment.outputMask.image.frameData(0)[0] = 0xAA;
    adjustment.outputMask.image.frameData(0)[1] = 0xBB;
    adjustment.setRedGain(0.5f);
    adjustment.setRotationInverted(true);

    const QByteArray expected = "01b9" "00000003" "00000002" "0042"      // UserObjectId: 3, "B"
                                "00000002"                               // controller
                                "3ff0000000000000" "4000000000000000"    // position (1, 2)
                                "00000002" "00000001"                    // size 2 x 1
                                "00010000"                               // rotation: 1 degree
                                "bff0000000000000" "0000000000000000"    // centre (-1, 0)
                                "0192" "01" "01" "01" "02" "aabb0000"    // shape mask, one padded row
                                "3fe0000000000000" "3ff0000000000000"    // red 0.5, green 1
                                "3ff0000000000000" "3ff0000000000000"    // blue 1, intensity 1
                                "01";                                    // rotation inverted
    LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
    current.with([&](OutStream &out) { adjustment.save(out); });
    EXPECT_EQ(current.content().toHex(), expected);
}

// Older stored forms, built by hand: adjustment 6 "Old<LF>One" of
// controller 2 at (1, 1), 10 x 4, stored rotation 1, stored centre (4.5,
// 1.5); below 174 two older mask values, from 174 an image mask; gains 0.5,
// 0.25, 2, 0.75; from 300 rotation inverted. Loaded with a legacy record,
// without one, and with an empty pointer.
TEST(Adjustment, ReadsEveryOlderFormAtBothEdgesOfItsGates)
{
    const QUuid imageId(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
    const struct
    {
        quint16 version;
        qint32 roundness;
        qint32 feathering;
        bool remask;
        QPointF centre;
        quint8 maskKind;
        bool imageId;
        bool inverted;
        // The older mask values as the mask keeps them (kind None), for the
        // load migrations' shape.
        quint8 keptRoundness = 0;
        quint8 keptFeathering = 0;
    } rows[] = {
        {1, 0, 0, false, {0, 0}, 0, false, false},
        {1, 40, 3, true, {0, 0}, 0, false, false, 40, 3},
        {173, 0, 0, false, {0, 0}, 0, false, false},  // older mask values all 0
        {173, 0, 30, true, {0, 0}, 0, false, false, 0, 30},  // one of them set
        {173, -4, 0, true, {0, 0}, 0, false, false},         // limited to 0 to 255
        {173, 300, 255, true, {0, 0}, 0, false, false, 255, 255},
        {174, 0, 0, false, {0, 0}, 2, false, false},  // the mask element
        {175, 0, 0, false, {4.5, 1.5}, 2, false, false}, // centre stored as an offset
        {177, 0, 0, false, {4.5, 1.5}, 2, false, false},
        {178, 0, 0, false, {4.5, 1.5}, 2, true, false},  // image id
        {299, 0, 0, false, {4.5, 1.5}, 2, true, false},  // bare identity, number first
        {300, 0, 0, false, {4.5, 1.5}, 2, true, true},   // identity element, rotation inverted
        {Archive::kCurrentFormatVersion, 0, 0, false, {4.5, 1.5}, 2, true, true},
    };
    for (const auto &row : rows) {
        const quint16 v = row.version;
        LegacyStreamBuilder old(v);
        old.begin(Adjustment::kTypeCode);
        if (v >= 300)
            old.begin(441) << quint32(6) << QStringLiteral("Old\nOne");
        else
            old << quint32(6) << QStringLiteral("Old\nOne");
        if (v >= 300)
            old.end(441);
        old << qint32(2) << QPointF(1, 1) << QSize(10, 4) << quint32(1) << QPointF(4.5, 1.5);
        if (v < 174) {
            old << row.roundness << row.feathering;
        } else {
            old.begin(402) << quint8(2) << false;
            if (v >= 178)
                old << imageId;
            old << QStringLiteral("mask.png");
            old.raw(QByteArray(48, '\x22'));
            old.end(402);
        }
        old << 0.5f << 0.25f << 2.0f << 0.75f;
        if (v >= 300)
            old << true;
        old.end(Adjustment::kTypeCode);
        const QByteArray content = old.content();

        for (const int context : {0, 1, 2}) {
            SCOPED_TRACE(QStringLiteral("version %1, roundness %2, context %3").arg(v).arg(row.roundness).arg(context)
                             .toStdString());
            const auto legacy = std::make_shared<LegacyStreamedData>();
            LegacyStreamBuilder stream(v);
            stream.raw(content);
            if (context == 0)
                stream.setContext(17, contextOf(legacy));
            else if (context == 1)
                stream.setContext(17);
            else
                stream.setContext(17, contextOf(std::shared_ptr<LegacyStreamedData>()));
            const std::unique_ptr<Adjustment> loaded = stream.loadObjectAs<Adjustment>();
            ASSERT_NE(loaded, nullptr);

            EXPECT_EQ(loaded->identity(), UserObjectId(6, QStringLiteral("Old One")));
            EXPECT_EQ(loaded->controller(), 2);
            EXPECT_EQ(loaded->position(), QPointF(1, 1));
            EXPECT_EQ(loaded->size, QSize(10, 4));
            EXPECT_EQ(loaded->rotation, 1); // never scaled
            EXPECT_EQ(loaded->rotationCentre, row.centre);
            EXPECT_EQ(loaded->outputMask.kind, row.maskKind);
            EXPECT_EQ(loaded->outputMask.roundness, row.keptRoundness);
            EXPECT_EQ(loaded->outputMask.feathering, row.keptFeathering);
            EXPECT_EQ(loaded->outputMask.imageId, row.imageId ? imageId : QUuid());
            if (row.maskKind) {
                EXPECT_EQ(loaded->outputMask.imagePath, QStringLiteral("mask.png"));
                EXPECT_EQ(loaded->outputMask.image.frameByteCount(0), 48);
                EXPECT_EQ(loaded->outputMask.image.frameData(0)[47], 0x22);
            }
            EXPECT_EQ(loaded->redGain(), 0.5f);
            EXPECT_EQ(loaded->greenGain(), 0.25f);
            EXPECT_EQ(loaded->blueGain(), 2.0f);
            EXPECT_EQ(loaded->intensityGain(), 0.75f);
            EXPECT_EQ(loaded->rotationInverted(), row.inverted);
            if (context == 0) {
                EXPECT_EQ(legacy->needsRemask(17), row.remask);
                EXPECT_EQ(legacy->isEmpty(), !row.remask);
            }
        }
    }
}

TEST(Adjustment, LoadingLeavesTheLoadContextAlone)
{
    const auto legacy = std::make_shared<LegacyStreamedData>();
    LegacyStreamBuilder stream(Archive::kCurrentFormatVersion);
    stream.begin(Adjustment::kTypeCode).with([](OutStream &out) { sampleAdjustment().save(out); });
    stream.end(Adjustment::kTypeCode);
    stream.setContext(3, contextOf(legacy));
    stream.read([&](InStream &in) {
        in.beginElement(Adjustment::kTypeCode);
        Adjustment adjustment;
        adjustment.load(in);
        in.endElement(Adjustment::kTypeCode);
        EXPECT_EQ(adjustment, sampleAdjustment());
        // The next object of the load still finds the legacy record.
        EXPECT_EQ(LegacyStreamedData::fromStream(in), legacy.get());
        EXPECT_EQ(in.contextValue(0).toUInt(), 3u);
    });
}

TEST(Adjustment, DamagedStreamsFailTheLoadAndLeaveItUnchanged)
{
    // Version 173 with an older mask value for an adjustment number no array
    // can hold.
    LegacyStreamBuilder hugeNumber(173);
    hugeNumber.begin(Adjustment::kTypeCode) << quint32(1) << QString() << qint32(1) << QPointF() << QSize(1, 1)
                                            << quint32(0) << QPointF() << qint32(1) << qint32(0) << 1.0f << 1.0f
                                            << 1.0f << 1.0f;
    hugeNumber.end(Adjustment::kTypeCode);
    const auto legacy = std::make_shared<LegacyStreamedData>();
    hugeNumber.setContext(LegacyStreamedData::kAdjustmentNumberLimit, contextOf(legacy));
    Adjustment target = sampleAdjustment();
    hugeNumber.read([&](InStream &in) {
        in.beginElement(Adjustment::kTypeCode);
        EXPECT_THROW(target.load(in), std::runtime_error);
        // Skip what is left, so that the builder finds its sentinel.
        float gain = 0;
        in >> gain >> gain >> gain >> gain;
        in.endElement(Adjustment::kTypeCode);
    });
    EXPECT_EQ(target, sampleAdjustment());
    EXPECT_TRUE(legacy->adjustmentsToRemask.none());

    const auto load = [](Adjustment &adjustment) {
        return [&adjustment](InStream &in) { adjustment.load(in); };
    };
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *error;
    } rows[] = {
        {"mask pixels cut short", QByteArray::fromHex("01b9" "00000001" "00000000" "00000001"
                                                      "0000000000000000" "0000000000000000" "00004e20" "00004e20"
                                                      "00000000" "0000000000000000" "0000000000000000" "0192" "01" "00"
                                                      "00" "00" "0000"),
         "cut short: 2 of 400000000"},
        {"wrong identity tag", QByteArray::fromHex("0008" "00000001"), "Tag mismatch"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Adjustment adjustment = sampleAdjustment();
        const std::optional<std::string> failure = ArchiveRoundTrip::readFailure(row.bytes, load(adjustment));
        ASSERT_TRUE(failure.has_value());
        EXPECT_NE(failure->find(row.error), std::string::npos) << *failure;
        EXPECT_EQ(adjustment, sampleAdjustment());
    }
}
