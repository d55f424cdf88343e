#include "components/lx_engine/programming/CustomProperties.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/LocaleDateFormat.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "components/lx_engine/programming/ProjectProvenance.h"
#include "components/lx_engine/programming/TanselProjectResourceManager.h"

#include <gtest/gtest.h>

#include <QtCore/QVariant>

TEST(CustomProperties, ValuesOfOneObjectInNameOrder)
{
    CustomProperties properties;
    EXPECT_TRUE(properties.valuesOf(6, 4).isEmpty());

    properties.setValue(6, 4, QStringLiteral("Zone"), QStringLiteral("North")); // no such name: ignored
    EXPECT_TRUE(properties.valuesOf(6, 4).isEmpty());

    properties.addName(6, QStringLiteral("Zone"));
    properties.addName(6, QStringLiteral("Area"));
    properties.addName(14, QStringLiteral("Zone"));
    properties.setValue(6, 4, QStringLiteral("Zone"), QStringLiteral("North"));
    properties.setValue(6, 4, QStringLiteral("Area"), QStringLiteral("Foyer"));
    properties.setValue(6, 5, QStringLiteral("Zone"), QStringLiteral("South"));
    properties.setValue(14, 4, QStringLiteral("Zone"), QStringLiteral("Timeline zone"));

    const QMap<QString, QString> expected{{QStringLiteral("Area"), QStringLiteral("Foyer")},
                                          {QStringLiteral("Zone"), QStringLiteral("North")}};
    EXPECT_EQ(properties.valuesOf(6, 4), expected);

    properties.addName(6, QStringLiteral("Zone")); // adding an existing name keeps its values
    properties.setValue(6, 4, QStringLiteral("Area"), QString()); // an empty text removes the value
    EXPECT_EQ(properties.valuesOf(6, 4),
              (QMap<QString, QString>{{QStringLiteral("Zone"), QStringLiteral("North")}}));
    EXPECT_TRUE(properties.valuesOf(6, 99).isEmpty());
    EXPECT_TRUE(properties.valuesOf(2, 4).isEmpty());
}

TEST(ProjectProvenance, AppendNumbersRecordsAndMergesRepeats)
{
    ProjectProvenance provenance;
    EXPECT_EQ(provenance.lastNumber(), 0u);

    const ProvenanceRecord build{SoftwareVersion(2, 16, 5), QStringLiteral("abc1234"), 780, QStringLiteral("Linux")};
    ProvenanceRecord other = build;
    other.revision = QStringLiteral("def5678");

    provenance.append(build);
    provenance.append(build);
    provenance.append(build);
    EXPECT_EQ(provenance.lastNumber(), 3u); // one record, under the newest number
    EXPECT_EQ(provenance.records().size(), 1u);

    provenance.append(other);
    EXPECT_EQ(provenance.lastNumber(), 4u);
    EXPECT_EQ(provenance.records().size(), 2u);
    EXPECT_EQ(provenance.records().at(3), build);
    EXPECT_EQ(provenance.records().at(4), other);
}

TEST(ProjectProperties, DefaultsAndSingleLineNameAndAuthor)
{
    ProjectProperties properties;
    EXPECT_EQ(properties.reservedValue(), 2);
    EXPECT_EQ(properties.locale().dateFormat, QStringLiteral("dd/MM/yyyy"));
    EXPECT_FALSE(properties.location().isLocationSet());
    EXPECT_EQ(properties.location().latitude.hemisphere, 255);

    properties.setProjectText(QStringLiteral("Main\nPlaza"), QStringLiteral("A.\nN. Other"),
                              QStringLiteral("line one\nline two"));
    EXPECT_EQ(properties.name(), QStringLiteral("Main Plaza"));
    EXPECT_EQ(properties.author(), QStringLiteral("A. N. Other"));
    EXPECT_EQ(properties.notes(), QStringLiteral("line one\nline two"));
}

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
