#include "FakeFixture.h"

#include "zephon_core/archive/ConstObjectPtr.h"
#include "zephon_core/archive/ObjectPtr.h"

#include <gtest/gtest.h>

using Archive::ConstObjectPtr;
using Archive::ObjectBase;
using Archive::ObjectPtr;
using Archive::PointerBase;

TEST(ObjectPtr, CopyingKeepsTheDeletedMarkerAndDropsTheSpareOne)
{
    const struct
    {
        const char *name;
        PointerBase::Marker marker;
        quintptr copiedAs;
    } cases[] = {
        {"no object", PointerBase::kNoObjectMarker, 0},
        {"deleted", PointerBase::kDeletedMarker, 1},
        {"spare", PointerBase::kSpareMarker, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PointerBase original = PointerBase::fromMarker(c.marker, 41, 1700000000);
        const PointerBase copy(original);
        EXPECT_EQ(copy.rawValue(), c.copiedAs);
        EXPECT_FALSE(copy.hasObject());
        EXPECT_FALSE(copy);
        EXPECT_EQ(copy.baseObject(), nullptr);
        EXPECT_EQ(copy.sequenceNumber(), 41u);
        EXPECT_EQ(copy.stamp(), 1700000000u);
    }
}

TEST(ObjectPtr, TypedConversionChecksTheDynamicClass)
{
    ConstObjectPtr<ObjectBase> fixture = ObjectPtr<FakeFixture>::make(QStringLiteral("Spot"), 3);
    fixture.setSequenceNumber(0x01000002);
    fixture.setStamp(99);

    const ConstObjectPtr<FakeFixture> typed = fixture;
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->name(), QStringLiteral("Spot"));
    EXPECT_EQ(typed.sequenceNumber(), 0x01000002u);
    EXPECT_EQ(typed.stamp(), 99u);
    EXPECT_EQ(typed.useCount(), 2); // shared, never copied
}

TEST(ObjectPtr, WrongClassGivesEmptyAndTheDeletedMarkerPasses)
{
    const ConstObjectPtr<ObjectBase> plain = ObjectPtr<ObjectBase>::make();
    const ConstObjectPtr<FakeFixture> refused = plain;
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.rawValue(), 0u);

    const ConstObjectPtr<ObjectBase> deleted(PointerBase::fromMarker(PointerBase::kDeletedMarker, 7));
    const ConstObjectPtr<FakeFixture> stillDeleted = deleted;
    EXPECT_TRUE(stillDeleted.isDeletedMarker());
    EXPECT_EQ(stillDeleted.sequenceNumber(), 7u);
    EXPECT_EQ(stillDeleted.get(), nullptr);

    // Writable pointers convert the same way.
    const ObjectPtr<ObjectBase> writable = ObjectPtr<FakeFixture>::make();
    EXPECT_TRUE(ObjectPtr<FakeFixture>(writable));
    EXPECT_FALSE(ObjectPtr<FakeFixture>(ObjectPtr<ObjectBase>::make()));
}

TEST(ObjectPtr, TheLastPointerFreesTheObjectButNeverAMarker)
{
    const int before = FakeFixture::liveCount();
    {
        ObjectPtr<FakeFixture> owner(std::make_unique<FakeFixture>(QStringLiteral("Wash")));
        const ConstObjectPtr<ObjectBase> reader = owner;
        owner = ObjectPtr<FakeFixture>();
        EXPECT_EQ(FakeFixture::liveCount(), before + 1); // the reader keeps it
        EXPECT_EQ(ConstObjectPtr<FakeFixture>(reader)->name(), QStringLiteral("Wash"));
    }
    EXPECT_EQ(FakeFixture::liveCount(), before);
    // Markers are shared owners too; dropping every copy must not free them.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(PointerBase::fromMarker(PointerBase::kDeletedMarker).isDeletedMarker());
}
