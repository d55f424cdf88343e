#include "components/lx_engine/programming/FixtureInstance.h"

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

namespace {

FixtureInstance sampleInstance()
{
    FixtureInstance instance;
    instance.setFixture(44);
    instance.setLocation(SpaceLocation(3, QPointF(120.5, -7.25)));
    instance.setRotation(-30);
    instance.setWidth(25);
    instance.setHeight(15);
    instance.setShape(FixtureInstance::kShapeRound);
    instance.setLocked(true);
    instance.setInstanceValue(0x80000001u);
    instance.setNotes(QStringLiteral("Above the door"));
    return instance;
}

void expectSameInstance(const FixtureInstance &a, const FixtureInstance &b)
{
    EXPECT_EQ(a.fixture(), b.fixture());
    EXPECT_EQ(a.location(), b.location());
    EXPECT_EQ(a.rotation(), b.rotation());
    EXPECT_EQ(a.width(), b.width());
    EXPECT_EQ(a.height(), b.height());
    EXPECT_EQ(a.shape(), b.shape());
    EXPECT_EQ(a.isLocked(), b.isLocked());
    EXPECT_EQ(a.instanceValue(), b.instanceValue());
    EXPECT_EQ(a.notes(), b.notes());
}

} // namespace

TEST(FixtureInstance, RoundTripsInBinaryAndTextClonesAndAssigns)
{
    FixtureInstance instance = sampleInstance();
    const QByteArray bytes = ArchiveRoundTrip::store(instance);
    expectSameInstance(dynamic_cast<const FixtureInstance &>(*ArchiveRoundTrip::restore(bytes)), instance);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("instance.txt"));
    ArchiveRoundTrip::storeText(instance, path);
    expectSameInstance(dynamic_cast<const FixtureInstance &>(*ArchiveRoundTrip::restoreText(path)), instance);

    instance.setObjectId(8);
    const auto copy = instance.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    expectSameInstance(dynamic_cast<const FixtureInstance &>(*copy), instance);

    FixtureInstance target;
    target.setObjectId(31);
    target.assign(instance);
    EXPECT_EQ(target.objectId(), 31u) << "assign keeps the object number";
    expectSameInstance(target, instance);
}

TEST(FixtureInstance, CurrentFormGoldenBytes)
{
    FixtureInstance instance;
    instance.setFixture(2);
    instance.setLocation(SpaceLocation(1, QPointF(0.5, 2)));
    instance.setNotes(QStringLiteral("N"));
    const QByteArray expected = QByteArray::fromHex("007a"                     // FixtureInstance
                                                    "00000002"                 // fixture
                                                    "01bd" "00000001"          // location: layout
                                                    "3fe0000000000000" "4000000000000000"
                                                    "0000" "000a" "000a"       // rotation, width, height
                                                    "00" "00" "ffffffff"       // shape, locked, value
                                                    "00000002" "004e");        // notes
    EXPECT_EQ(ArchiveRoundTrip::store(instance).toHex(), expected.toHex());
}

TEST(FixtureInstance, OlderStoredFormsScaleTheCoarserUnit)
{
    const struct
    {
        quint16 version;
        qint16 width;
        qint16 expectedWidth;
    } rows[] = {
        {250, 3, 30},
        {299, 3, 30},
        {299, 4000, 32767}, // beyond the int16 range once scaled: saturates
        {299, -4000, -32768},
        {300, 3, 3},
        {780, 4000, 4000},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.version << " width " << row.width);
        LegacyStreamBuilder old(row.version);
        old.begin(FixtureInstance::kTypeCode) << qint32(17);
        if (row.version >= 300) {
            old.begin(SpaceLocation::kRecordTag) << qint32(4) << QPointF(12, 7);
            old.end(SpaceLocation::kRecordTag);
        } else {
            old << qint32(4) << QPoint(12, 7);
        }
        old << qint16(45) << row.width << qint16(2) << qint8(1) << true << qint32(-2) << QStringLiteral("x");
        old.end(FixtureInstance::kTypeCode);

        const auto instance = old.loadObjectAs<FixtureInstance>();
        ASSERT_NE(instance, nullptr);
        const bool scaled = row.version < 300;
        EXPECT_EQ(instance->fixture(), 17);
        EXPECT_EQ(instance->location().spaceId(), 4);
        EXPECT_EQ(instance->location().position(), scaled ? QPointF(120, 70) : QPointF(12, 7));
        EXPECT_EQ(instance->rotation(), 45);
        EXPECT_EQ(instance->width(), row.expectedWidth);
        EXPECT_EQ(instance->height(), scaled ? 20 : 2);
        EXPECT_EQ(instance->shape(), 1);
        EXPECT_TRUE(instance->isLocked());
        EXPECT_EQ(instance->instanceValue(), 0xFFFFFFFEu);
        EXPECT_EQ(instance->notes(), QStringLiteral("x"));
    }
}
