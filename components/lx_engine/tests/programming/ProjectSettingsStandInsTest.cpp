#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/LocaleDateFormat.h"
#include "components/lx_engine/programming/TanselProjectResourceManager.h"

#include <gtest/gtest.h>

#include <QtCore/QVariant>

TEST(LocaleDateFormat, DayFirstWithSlashesAndTwelveHourMarker)
{
    const struct
    {
        const char *locale;
        const char *dateFormat;
        bool twelveHour;
    } rows[] = {
        {"en_GB", "dd/MM/yyyy", false}, // day, slash, month
        {"en_US", "MM/dd/yyyy", true},  // month first; AM/PM clock
        {"de_DE", "MM/dd/yyyy", false}, // day first but with dots
        {"C", "MM/dd/yyyy", false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.locale);
        const LocaleData data = localeDateFormat(QLocale(QString::fromLatin1(r.locale)));
        EXPECT_EQ(data.dateFormat, QString::fromLatin1(r.dateFormat));
        EXPECT_EQ(data.twelveHourClock, r.twelveHour);
    }
}

TEST(LegacyStreamedData, TravelsInAVariantUnderItsMetatypeName)
{
    EXPECT_STREQ(QMetaType::fromType<std::shared_ptr<LegacyStreamedData>>().name(),
                 "std::shared_ptr<LegacyStreamedData>");
    const auto holder = std::make_shared<LegacyStreamedData>();
    const QVariant value = QVariant::fromValue(holder);
    EXPECT_EQ(value.value<std::shared_ptr<LegacyStreamedData>>(), holder);
}

TEST(TanselProjectResourceManager, CloneCopiesTheTableWithoutTheObjectId)
{
    TanselProjectResourceManager manager;
    manager.setObjectId(TanselProjectResourceManager::kObjectNumber);
    ResourceManager::Resource resource;
    resource.uuid = QUuid::createUuid();
    resource.sourcePath = QStringLiteral("/media/clip.mp4");
    ASSERT_TRUE(manager.insertRecord(resource));

    const std::unique_ptr<Archive::ObjectBase> copy = manager.clone();
    const auto *copied = dynamic_cast<const TanselProjectResourceManager *>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->objectId(), Archive::kNoObject);
    EXPECT_EQ(copied->filePath(resource.uuid), QStringLiteral("/media/clip.mp4"));
}
