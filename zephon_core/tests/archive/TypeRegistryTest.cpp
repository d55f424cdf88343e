#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Codes far above the project classes' range, so the process-wide registry of
// the test executable never meets them elsewhere.
constexpr int kTestCode = 61000;
constexpr int kSecondCodeSameName = 61001;

class RegistryTestObject : public Archive::ObjectBase
{
public:
    int typeId() const override { return kTestCode; }
};

const Archive::TypeRegistration s_testRegistration{kTestCode, "RegistryTestObject",
                                                   &Archive::factoryOf<RegistryTestObject>};

template <class Exception, class Call>
std::string messageOf(Call call)
{
    try {
        call();
    } catch (const Exception &e) {
        return e.what();
    }
    return "no exception";
}

} // namespace

TEST(TypeRegistry, FrameworkCodesAndNamesLookUpBothWays)
{
    const struct { int code; const char *name; } rows[] = {
        {0, "int32"}, {13, "string"}, {17, "QPoint"}, {23, "QDate"}, {24, "bitvector"}, {35, "DateTime"},
        {36, "int64"}, {39, "variant"}, {50, "OldFormatArchiveDatabase"}, {52, "ObjectBase"},
        {53, "DirectoryBase"}, {55, "ObjectTag"}, {56, "ArchiveDatabase"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Archive::typeNameOf(row.code), QString::fromLatin1(row.name));
        EXPECT_EQ(Archive::typeCodeOf(QString::fromLatin1(row.name)), row.code);
    }
}

TEST(TypeRegistry, FailedLookUpsNameWhatWasAsked)
{
    // Names are case-sensitive.
    EXPECT_EQ(messageOf<std::runtime_error>([] { Archive::typeCodeOf(QStringLiteral("qdate")); }),
              "Bad registry lookup, string qdate");
    // 15 is deliberately unregistered.
    EXPECT_EQ(messageOf<std::runtime_error>([] { Archive::typeNameOf(15); }),
              "Bad registry lookup, number 15");
    EXPECT_EQ(messageOf<std::runtime_error>([] { Archive::makeObject(15); }),
              "Bad registry lookup, id 15");
    EXPECT_EQ(messageOf<std::runtime_error>([] { Archive::makeObject(0); }),
              "Trying to make an abstract object, id 0");
}

TEST(TypeRegistry, MakeObjectUsesTheRegisteredFactory)
{
    const std::unique_ptr<Archive::ObjectBase> base = Archive::makeObject(Archive::ObjectBase::kTypeCode);
    ASSERT_TRUE(base);
    EXPECT_EQ(base->typeId(), 52);
    EXPECT_EQ(base->objectId(), Archive::kNoObject);

    const std::unique_ptr<Archive::ObjectBase> made = Archive::makeObject(kTestCode);
    ASSERT_TRUE(made);
    EXPECT_NE(dynamic_cast<RegistryTestObject *>(made.get()), nullptr);
}

TEST(TypeRegistry, DuplicateCodeIsRefusedAndRepeatedNameKeepsTheFirstCode)
{
    EXPECT_EQ(messageOf<std::logic_error>([] {
                  Archive::registerType({kTestCode, QStringLiteral("Other"), nullptr});
              }),
              "Duplicate registration for code 61000");
    // The refused entry left no trace.
    EXPECT_EQ(Archive::typeNameOf(kTestCode), QStringLiteral("RegistryTestObject"));

    Archive::registerType({kSecondCodeSameName, QStringLiteral("RegistryTestObject"), nullptr});
    EXPECT_EQ(Archive::typeNameOf(kSecondCodeSameName), QStringLiteral("RegistryTestObject"));
    EXPECT_EQ(Archive::typeCodeOf(QStringLiteral("RegistryTestObject")), kTestCode);
}
