// The file rules of the application object that work without it: the
// display name of the open project, the Save As proposal, the open filter
// and where the installed documents are found.

#include "applications/lanterix/TanselApp.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

TEST(TanselAppFiles, DisplayNameDropsExtensionAndBackupWord)
{
    const struct
    {
        QString path;
        QString expected;
    } cases[] = {
        {"/shows/site.archive.ql2", "site"},
        {"/shows/site.ql2", "site"},
        {"/shows/site.v2.ql2", "site.v2"},
        {"/shows/site.archive.old.ql2", "site.archive.old"},
        {"/shows/archive.ql2", "archive"},
        {"/shows/.archive.ql2", ""},
        {"", "unnamed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.path));
        EXPECT_EQ(TanselApp::projectDisplayNameOf(c.path, QStringLiteral("archive")), c.expected);
    }
}

TEST(TanselAppFiles, SaveAsProposalDropsOnlyTheSecondExtension)
{
    const struct
    {
        QString path;
        QString expected;
    } cases[] = {
        {"/shows/show.vl2", "/shows/show"},
        {"/shows/show.ql2", "/shows/show.ql2"},
        {"/shows/show.VL2", "/shows/show.VL2"},
        {"/shows/vl2", "/shows/vl2"},
        {"/shows/showvl2", "/shows/showvl2"},
        {"/shows/show.ql2.vl2", "/shows/show.ql2"},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.path));
        EXPECT_EQ(TanselApp::suggestedSaveAsPath(c.path), c.expected);
    }
    // A relative path is proposed in its absolute folder.
    EXPECT_EQ(TanselApp::suggestedSaveAsPath(QStringLiteral("show.vl2")), QDir::current().absoluteFilePath("show"));
}

TEST(TanselAppFiles, OpenFilterNamesBothExtensions)
{
    EXPECT_EQ(TanselApp::projectOpenFilter(), QStringLiteral("Lanterix project (*.ql2 *.vl2)"));
}

TEST(TanselAppFiles, DocumentsFoundBesideTheProgramThenOneLevelUp)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString program = root.filePath("bin");
    for (const QString &folder : {program + "/help", root.filePath("help"), root.filePath("new_features")})
        ASSERT_TRUE(QDir().mkpath(folder));
    const auto touch = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly);
    };
    // Help beside the program and one level up (beside wins), the new
    // features page one level up only, no readme anywhere.
    ASSERT_TRUE(touch(program + "/help/Default.htm"));
    ASSERT_TRUE(touch(root.filePath("help/Default.htm")));
    ASSERT_TRUE(touch(root.filePath("new_features/new_features.html")));

    EXPECT_EQ(TanselApp::helpFilePath(program), program + "/help/Default.htm");
    EXPECT_EQ(TanselApp::newFeaturesFilePath(program), program + "/../new_features/new_features.html");
    EXPECT_EQ(TanselApp::readmeFilePath(program), QString());
}
