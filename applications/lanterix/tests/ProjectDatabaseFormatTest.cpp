#include "applications/lanterix/ProjectDatabaseFormat.h"

#include "zephon_core/archive/ArrayBase.h"
#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/DatabaseFiles.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/OpenParams.h"

#include <QtCore/QDir>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// "id name capacity" per record, "T" appended for transient ones; "end"
// for the closing record.
QString render(std::span<const Archive::ArrayInfo> table)
{
    QStringList records;
    for (const Archive::ArrayInfo &info : table) {
        if (info.id == Archive::kNoArray) {
            records.append(info.name.isEmpty() && info.capacity == 0 ? QStringLiteral("end") : QStringLiteral("bad end"));
            continue;
        }
        QString text = QStringLiteral("%1 %2 %3").arg(qint64(qint32(info.id))).arg(info.name).arg(info.capacity);
        if (info.flags == Archive::ArrayInfo::kTransientBinary)
            text += QStringLiteral(" T");
        else if (info.flags != Archive::ArrayInfo::kBinaryForm)
            text += QStringLiteral(" flags=%1").arg(info.flags, 0, 16);
        records.append(text);
    }
    return records.join(QLatin1Char(';'));
}

} // namespace

TEST(ProjectDatabaseFormat, SectionTableListsTheProjectArraysInOrder)
{
    QString expected = QStringLiteral(
        "0 misc 25;1 function 128;34 fixture_model 40000;2 fixture 60000;3 fixture_element 60000;"
        "4 fixture_instance 60000;5 group 2048;6 static_scene 1000;7 media_clip 256;8 pixel_matrix 256;"
        "9 frame_array 1000;10 custom_preset 256;11 dynamic_text_font 128;12 dali_interface 500;"
        "13 dali_scene 16;14 timeline 1000;15 cuelist 1000 T;16 trigger 1024;17 condition 4096;"
        "18 action 4096;19 controller 40;20 remote_device 1024;21 kinet_power_supply 10500;23 layout 64;"
        "28 object_folder 256;29 trigger_script 256;30 universe 10500;31 dimmercurve 32;"
        "32 crossfadepath 16;33 fxtable 32;36 composition 100;43 adjustment 100;38 pixture_container 64;"
        "40 io_module 256;41 io_module_instance 32768;42 project_replication 100;44 pixture_group 2000;"
        "45 space 64;48 scene 2000;49 fixture_sampler 0;50 station 100;51 background_element 640;"
        "58 third_party_devices 1024;59 colour_tag 100;22 interface_configuration 40;"
        "24 interface_page 10240;25 interface_page_switcher 10240;26 interface_control 163840;"
        "27 interface_theme 40;39 interface_font 160;35 user_interface_state 16;37 usage_tracker 41 T;"
        "46 project_condition 40;47 project_value 800;52 schedule 1000;53 integration_bindings 1000;"
        "54 playback_groups 100;55 dmx_recordings 1000;57 edmx_pass_through_buses 8000");
    for (int i = 0; i < 40; ++i)
        expected += QStringLiteral(";%1 cuelist%2 1000 T").arg(100 + i).arg(i);
    expected += QStringLiteral(";end");
    EXPECT_EQ(render(projectSectionTable()).toStdString(), expected.toStdString());
}

TEST(ProjectDatabaseFormat, FormatAndTableMakeTheProjectDatabase)
{
    const Archive::FormatInfo format = makeProjectFormatInfo(kProjectQuietAutoSaveMs, kProjectMaxAutoSaveMs);
    EXPECT_EQ(format.applicationName, QStringLiteral("Tansel"));
    EXPECT_FALSE(format.singleFile);
    EXPECT_TRUE(format.binary);
    EXPECT_EQ(format.binaryExtension, QStringLiteral("qeva"));
    EXPECT_EQ(format.textExtension, QStringLiteral("qevat"));
    EXPECT_EQ(format.headerFileName, QStringLiteral(".tansel_project"));
    EXPECT_EQ(format.formatVersion, 780);

    const Archive::DatabaseId id = Archive::createDatabase(format, projectSectionTable());
    Archive::Database &database = Archive::database(id);
    EXPECT_EQ(database.quietAutoSaveDelayMs(), 5000);
    EXPECT_EQ(database.maxAutoSaveDelayMs(), 60000);
    EXPECT_EQ(database.arrayOrder().size(), 99u); // 59 named arrays and 40 controller cue lists
    EXPECT_TRUE(database.array(139)->isTransient());
    EXPECT_FALSE(database.array(26)->isTransient());
    Archive::closeDatabase(id);

    const Archive::FormatInfo quiet =
        makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled, Archive::FormatInfo::kAutoSaveDisabled);
    EXPECT_EQ(quiet.quietAutoSaveDelayMs, 2147483647);
    EXPECT_EQ(quiet.maxAutoSaveDelayMs, 2147483647);
}

TEST(ProjectDatabaseFormat, OverrideTableHoldsTheSchedulesAndOneMiscObject)
{
    EXPECT_EQ(render(overrideArrayDefinitions()).toStdString(), "52 schedule 1000;0 misc 1;end");

    const Archive::DatabaseId id = Archive::createDatabase(
        makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled, Archive::FormatInfo::kAutoSaveDisabled),
        overrideArrayDefinitions());
    EXPECT_EQ(Archive::database(id).arrayOrder(), (std::vector<Archive::ArrayId>{52, 0}));
    EXPECT_EQ(Archive::arrayCapacity(0, id), 1u);
    Archive::closeDatabase(id);
}

TEST(ProjectDatabaseFormat, ProjectDatabaseHasEveryArrayOfTheTableAndSavesOnlyThePersistentOnes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const Archive::DatabaseId id = Archive::createDatabase(
        makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled, Archive::FormatInfo::kAutoSaveDisabled),
        projectSectionTable());
    Archive::OpenParams params;
    params.path = folder.filePath(QStringLiteral("archive.qeva"));
    params.mustExist = false;
    Archive::openDatabase(params, id);

    QStringList persistent;
    for (const Archive::ArrayInfo &info : projectSectionTable()) {
        if (info.id == Archive::kNoArray)
            break;
        SCOPED_TRACE(info.name.toStdString());
        EXPECT_EQ(Archive::arrayName(info.id, id), info.name);
        EXPECT_EQ(Archive::arrayCapacity(info.id, id), info.capacity);
        if (!Archive::ArrayInfo::isTransient(info.flags))
            persistent.append(info.name + QStringLiteral(".qeva"));
    }
    EXPECT_EQ(Archive::findArray(56, id), nullptr);
    EXPECT_EQ(Archive::arrayCapacity(19, id), 40u) << "controllers";
    EXPECT_EQ(Archive::arrayCapacity(26, id), 163840u) << "touch-panel controls";
    EXPECT_EQ(persistent.size(), 57);

    Archive::saveDatabase(id, Archive::kSaveFull);
    Archive::closeDatabase(id);

    QStringList written = QDir(params.path).entryList({QStringLiteral("*.qeva")}, QDir::Files);
    written.sort();
    persistent.sort();
    EXPECT_EQ(written, persistent);
    EXPECT_FALSE(written.contains(QStringLiteral("cuelist.qeva")));
    EXPECT_FALSE(written.contains(QStringLiteral("usage_tracker.qeva")));
    EXPECT_FALSE(written.contains(QStringLiteral("cuelist0.qeva")));
    EXPECT_FALSE(written.contains(QStringLiteral("cuelist39.qeva")));
}
