#include "components/lx_engine/programming/YivProject.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/StreamCodes.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <stdexcept>

namespace {

void expectSameProject(const Yiv::Project &a, const Yiv::Project &b)
{
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.firstId(), b.firstId());
    EXPECT_EQ(a.secondId(), b.secondId());
    EXPECT_EQ(a.value(), b.value());
    EXPECT_EQ(a.secondText(), b.secondText());
    EXPECT_EQ(a.firstTable(), b.firstTable());
    EXPECT_EQ(a.secondTable(), b.secondTable());
}

Yiv::Project filledProject()
{
    Yiv::Project project;
    project.setName(QStringLiteral("Harbour"));
    project.setFirstId(QUuid(QStringLiteral("{11111111-2222-3333-4444-555555555555}")));
    project.setSecondId(QUuid(QStringLiteral("{66666666-7777-8888-9999-aaaaaaaaaaaa}")));
    project.setValue(-4);
    project.setSecondText(QStringLiteral("note"));
    project.setFirstTable({{3, {{1, 2}, {1, 1}}}, {-1, {}}});
    project.setSecondTable({{5, {6, QStringLiteral("a")}}, {-7, {7, QStringLiteral("b")}}});
    return project;
}

} // namespace

TEST(YivProject, DefaultsAndCurrentForm)
{
    const Yiv::Project empty;
    EXPECT_TRUE(empty.name().isEmpty());
    EXPECT_TRUE(empty.firstId().isNull());
    EXPECT_EQ(empty.value(), 0);
    EXPECT_TRUE(empty.firstTable().empty());
    EXPECT_TRUE(empty.secondTable().empty());

    Yiv::Project project;
    project.setValue(1);
    project.setSecondTable({{2, {3, QStringLiteral("C")}}});
    LegacyStreamBuilder written(Archive::kCurrentFormatVersion);
    written.with([&](OutStream &out) { project.save(out); });
    LegacyStreamBuilder expected(Archive::kCurrentFormatVersion);
    expected << QString() << QUuid() << QUuid() << qint32(1) << QString();
    expected.begin(StreamCode::Map) << quint32(0);
    expected.end(StreamCode::Map);
    expected.begin(StreamCode::Map) << quint32(1) << qint32(2) << qint32(3) << QStringLiteral("C");
    expected.end(StreamCode::Map);
    const QByteArray bytes = written.content();
    EXPECT_EQ(bytes.toHex(), expected.content().toHex());
    EXPECT_TRUE(bytes.endsWith(QByteArray::fromHex("0008" "00000000" "0008" "00000001" "00000002" "00000003"
                                                   "00000002" "0043")));
}

TEST(YivProject, RoundTripsAndReadsAnyVersion)
{
    for (const Yiv::Project &project : {Yiv::Project(), filledProject()}) {
        const auto loaded = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(project));
        ASSERT_NE(dynamic_cast<Yiv::Project *>(loaded.get()), nullptr);
        expectSameProject(static_cast<Yiv::Project &>(*loaded), project);

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("project.txt"));
        ArchiveRoundTrip::storeText(project, path);
        const auto fromText = ArchiveRoundTrip::restoreText(path);
        ASSERT_NE(dynamic_cast<Yiv::Project *>(fromText.get()), nullptr);
        expectSameProject(static_cast<Yiv::Project &>(*fromText), project);
    }

    // No version gate: an old stream holds the same form; load replaces the tables.
    LegacyStreamBuilder old(100);
    old.begin(Yiv::Project::kTypeCode).with([](OutStream &out) { filledProject().save(out); });
    old.end(Yiv::Project::kTypeCode);
    old.read([](InStream &in) {
        Yiv::Project project = filledProject();
        project.setFirstTable({{99, {{9, 9}}}});
        project.setSecondTable({{9, {9, QStringLiteral("z")}}});
        in.beginElement(Yiv::Project::kTypeCode);
        project.load(in);
        in.endElement(Yiv::Project::kTypeCode);
        expectSameProject(project, filledProject());
    });

    const auto copy = filledProject().clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    expectSameProject(static_cast<Yiv::Project &>(*copy), filledProject());
}

TEST(YivProject, SecondTableKeepsTheEntryReadLastForAKey)
{
    LegacyStreamBuilder old(Archive::kCurrentFormatVersion);
    old << QString() << QUuid() << QUuid() << qint32(0) << QString();
    old.begin(StreamCode::Map) << quint32(0);
    old.end(StreamCode::Map);
    old.begin(StreamCode::Map) << quint32(3) << qint32(4) << qint32(1) << QStringLiteral("first") << qint32(-2)
                               << qint32(0) << QString() << qint32(4) << qint32(2) << QStringLiteral("last");
    old.end(StreamCode::Map);
    old.read([](InStream &in) {
        Yiv::Project project;
        project.load(in);
        EXPECT_EQ(project.secondTable(),
                  (Yiv::Project::KeyedTexts{{-2, {0, QString()}}, {4, {2, QStringLiteral("last")}}}));
    });
}

TEST(YivProject, HostileCountFailsTheLoad)
{
    LegacyStreamBuilder old(Archive::kCurrentFormatVersion);
    old << QString() << QUuid() << QUuid() << qint32(0) << QString();
    old.begin(StreamCode::Map) << quint32(1) << qint32(1);
    old.begin(StreamCode::Set) << quint32(0xFFFFFFFFu);
    old.end(StreamCode::Set);
    old.end(StreamCode::Map);
    old.read([](InStream &in) {
        Yiv::Project project;
        EXPECT_THROW(project.load(in), std::runtime_error);
    });
}
