#include "components/lx_engine/programming/FixOrGroupKey.h"
#include "components/lx_engine/programming/FrameArray.h"
#include "components/lx_engine/programming/Group.h"

#include <gtest/gtest.h>

TEST(FixOrGroupKey, KindInTheLowByteNumberHighByteFirst)
{
    const FixOrGroupKey allFixtures(FixOrGroupKey::kGroup, 1);
    EXPECT_EQ(allFixtures.value(), 0x010003ull); // byte 0 kind 3, byte 1 0x00, byte 2 0x01

    const FixOrGroupKey key(FixOrGroupKey::kFixture, 0x1234);
    EXPECT_EQ(key.value(), 0x341201ull);
    EXPECT_EQ(key.kind(), FixOrGroupKey::kFixture);
    EXPECT_EQ(key.number(), 0x1234);
    EXPECT_EQ(FixOrGroupKey::fromValue(key.value()), key);
    // Keys order by their 64-bit value: the kind byte weighs least, and the
    // number's high byte less than its low byte.
    EXPECT_LT(FixOrGroupKey(2, 0), FixOrGroupKey(1, 1));
    EXPECT_LT(FixOrGroupKey(1, 0x0100), FixOrGroupKey(1, 0x00FF));
}

TEST(Group, DefaultsAndKeyInsertion)
{
    Group group;
    EXPECT_EQ(group.number(), 0);
    EXPECT_TRUE(group.name().isEmpty());
    EXPECT_FALSE(group.isBuiltIn());
    EXPECT_TRUE(group.keys().empty());

    const FixOrGroupKey a(1, 10), b(1, 20), c(1, 30), d(1, 40), e(1, 50);
    group.insertKey(a);     // -1 appends
    group.insertKey(c, 1);  // at the end: appends
    group.insertKey(b, 1);  // before c
    group.insertKey(d, 99); // beyond the end: appends
    group.insertKey(e, -5); // any negative position appends
    group.insertKey(e, 0);  // a second copy at the front: insertKey itself does not refuse repeats
    EXPECT_EQ(group.keys(), (std::vector<FixOrGroupKey>{e, a, b, c, d, e}));
}

TEST(FrameArray, ControllerSlotsAndFrameFileNames)
{
    FrameArray frames;
    const QUuid own = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    const QUuid third = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-000000000003}"));
    frames.setUuid(own);
    frames.setControllerUuid(2, third);

    EXPECT_EQ(frames.frameFileName(), QStringLiteral("{00000000-0000-0000-0000-000000000001}.fa"));
    EXPECT_EQ(frames.controllerFrameFileName(2), QStringLiteral("{00000000-0000-0000-0000-000000000003}.ffa"));
    EXPECT_EQ(frames.controllerUuid(2), third);
    EXPECT_TRUE(frames.controllerUuid(0).isNull()); // the own UUID is not controller 0's slot
    EXPECT_TRUE(frames.controllerUuid(-1).isNull());
    EXPECT_TRUE(frames.controllerUuid(FrameArray::kControllerSlots).isNull());
    EXPECT_EQ(FrameArray::frameFolderName(), QStringLiteral("framearrays"));
}
