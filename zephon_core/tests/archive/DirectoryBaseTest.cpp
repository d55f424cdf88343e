#include "FakeInStream.h"
#include "FakeOutStream.h"

#include "zephon_core/archive/DirectoryBase.h"
#include "zephon_core/archive/ObjectRef.h"
#include "zephon_core/archive/ObjectTag.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A directory a test can fill; the stored directories keep both maps in step.
class TestDirectory : public DirectoryBase
{
public:
    void number(Archive::ObjectId id, decimal value)
    {
        m_numberToObject[value] = id;
        m_objectToNumber[id] = value;
    }
};

const QStringList kTwoEntries{
    "begin 8", "u32 2",             // number to object, in number order
    "f64 1.5", "u32 7",
    "f64 2.25", "u32 3",
    "end 8",
    "begin 8", "u32 2",             // object to number, in id order
    "u32 3", "f64 2.25",
    "u32 7", "f64 1.5",
    "end 8",
};

} // namespace

TEST(DirectoryBase, StreamFormIsTwoMapsInKeyOrder)
{
    TestDirectory directory;
    directory.number(7, 1.5);
    directory.number(3, 2.25);
    FakeOutStream out;
    directory.saveDirectory(out);
    EXPECT_EQ(out.tokens, kTwoEntries);

    TestDirectory loaded;
    loaded.number(99, 9.0); // replaced by what is read
    FakeInStream in(kTwoEntries);
    loaded.loadDirectory(in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(loaded.numberToObject(), directory.numberToObject());
    EXPECT_EQ(loaded.objectToNumber(), directory.objectToNumber());
}

TEST(DirectoryBase, LoadRefusesDamagedInput)
{
    QStringList tooMany = kTwoEntries;
    tooMany[1] = QStringLiteral("u32 1048577");
    QStringList notANumber = kTwoEntries;
    notANumber[2] = QStringLiteral("f64 nan");
    QStringList secondTooMany = kTwoEntries;
    secondTooMany[8] = QStringLiteral("u32 4294967295");
    const struct
    {
        const char *name;
        QStringList tokens;
    } cases[] = {
        {"first count above the cap", tooMany},
        {"second count above the cap", secondTooMany},
        {"NaN number", notANumber},
        {"cut short", kTwoEntries.mid(0, 5)},
        {"empty", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestDirectory directory;
        FakeInStream in(c.tokens);
        EXPECT_THROW(directory.loadDirectory(in), std::runtime_error);
    }
}

TEST(ObjectRef, StreamFormIsArrayObjectDatabase)
{
    FakeOutStream out;
    out << Archive::ObjectRef(16, 4, 2) << Archive::ObjectRef();
    const QStringList expected{"u32 16", "u32 4", "u32 2", "u32 4294967295", "u32 4294967295", "u32 4294967295"};
    EXPECT_EQ(out.tokens, expected);

    FakeInStream in(expected);
    Archive::ObjectRef first;
    Archive::ObjectRef second(1, 1, 1);
    in >> first >> second;
    EXPECT_EQ(first, Archive::ObjectRef(16, 4, 2));
    EXPECT_EQ(second, Archive::ObjectRef());
    EXPECT_EQ(second.databaseId(), Archive::kNoDatabase);
}

TEST(ObjectTag, RegisteredRecordStartsEmptyAndStreamsThreeNumbers)
{
    const std::unique_ptr<Archive::ObjectBase> made = Archive::makeObject(Archive::ObjectTag::kTypeCode);
    const auto *tag = dynamic_cast<const Archive::ObjectTag *>(made.get());
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->databaseId(), -1);
    EXPECT_EQ(tag->objectNumber(), -1);
    EXPECT_EQ(Archive::typeNameOf(55), QStringLiteral("ObjectTag"));
    EXPECT_EQ(Archive::typeNameOf(53), QStringLiteral("DirectoryBase"));

    FakeOutStream out;
    Archive::ObjectTag(0, 12, 5).save(out);
    EXPECT_EQ(out.tokens, (QStringList{"u32 0", "u32 12", "u32 5"}));
    Archive::ObjectTag loaded;
    FakeInStream in(out.tokens);
    loaded.load(in);
    EXPECT_EQ(loaded.arrayId(), 12);
    EXPECT_EQ(loaded.objectNumber(), 5);
    EXPECT_EQ(dynamic_cast<Archive::ObjectTag &>(*loaded.clone()).arrayId(), 12);
}
