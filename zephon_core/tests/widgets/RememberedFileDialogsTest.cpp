#include "zephon_core/util/RememberedFileDialogs.h"
#include "zephon_core/util/VersionedSettings.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("Test/LastDialogFile");

// Answers the dialogs as a user would, and records what they were shown.
class FileDialogFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        VersionedSettings::instance().remove(kKey, true);
        FileDialogHooks hooks;
        hooks.saveDialog = [this](QWidget *, const QString &title, const QString &start, const QString &filter,
                                  QString *) {
            shownTitle = title;
            shownStart = start;
            shownFilter = filter;
            return answer;
        };
        hooks.openDialog = hooks.saveDialog;
        hooks.confirmOverwrite = [this](QWidget *, const QString &path) {
            askedAbout = path;
            return allowOverwrite;
        };
        hooks.showError = [this](QWidget *, const QString &title, const QString &text) {
            errors.append(title + QStringLiteral(": ") + text);
        };
        m_previous = setFileDialogHooks(hooks);
    }
    void TearDown() override { setFileDialogHooks(m_previous); }

    QString path(const QString &name) const { return folder.filePath(name); }
    static void touch(const QString &file)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QTemporaryDir folder;
    QString answer;
    bool allowOverwrite = true;
    QString shownTitle, shownStart, shownFilter, askedAbout;
    QStringList errors;

private:
    FileDialogHooks m_previous;
};

} // namespace

TEST_F(FileDialogFixture, SaveFixesTheNameAddsTheExtensionAndRemembersTheFolder)
{
    const struct
    {
        const char *name;
        QString chosen;
        QString expected;
    } rows[] = {
        {"extension added", path("show"), path("show.qtp")},
        {"extension kept", path("show.qtp"), path("show.qtp")},
        {"other extension kept and ours added", path("show.txt"), path("show.txt.qtp")},
        {"forbidden characters", path("a<b>c:d\"e|f?g*h\\i\tj.qtp"), path("a_b_c_d_e_f_g_h_i_j.qtp")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        answer = row.chosen;
        int status = -1;
        EXPECT_EQ(getSaveFileNameRemembered(nullptr, "Save it", "Shows", "qtp", "default.qtp", kKey, 0, &status),
                  row.expected);
        EXPECT_EQ(status, kSaveFileChosen);
        EXPECT_EQ(VersionedSettings::instance().value(kKey).toString(), row.expected);
    }
    EXPECT_EQ(shownTitle, QStringLiteral("Save it"));
    EXPECT_EQ(shownFilter, QStringLiteral("Shows (*.qtp)"));
    // The next dialog starts in the remembered folder with the default name.
    answer.clear();
    int status = -1;
    EXPECT_TRUE(getSaveFileNameRemembered(nullptr, "t", "Shows", "qtp", "default.qtp", kKey, 0, &status).isEmpty());
    EXPECT_EQ(status, kSaveFileCancelled);
    EXPECT_EQ(shownStart, QDir(QFileInfo(folder.path()).absoluteFilePath()).filePath("default.qtp"));
    EXPECT_EQ(rememberedDialogFolder(kKey), QFileInfo(folder.path()).absoluteFilePath());
}

TEST_F(FileDialogFixture, SaveOverAnExistingFileAsksAndRemovesOnlyWithTheFlags)
{
    const QString existing = path("show.qtp");
    touch(existing);
    answer = existing;

    int status = -1;
    EXPECT_EQ(getSaveFileNameRemembered(nullptr, "t", "Shows", "qtp", {}, kKey, 0, &status), existing);
    EXPECT_TRUE(askedAbout.isEmpty()); // no flag: no question

    allowOverwrite = false;
    EXPECT_TRUE(getSaveFileNameRemembered(nullptr, "t", "Shows", "qtp", {}, kKey, kAskBeforeOverwrite, &status)
                    .isEmpty());
    EXPECT_EQ(status, kSaveFileOverwriteDeclined);
    EXPECT_EQ(askedAbout, existing);

    allowOverwrite = true;
    EXPECT_EQ(getSaveFileNameRemembered(nullptr, "t", "Shows", "qtp", {}, kKey, kAskBeforeOverwrite, &status),
              existing);
    EXPECT_TRUE(QFileInfo::exists(existing));
    EXPECT_EQ(getSaveFileNameRemembered(nullptr, "t", "Shows", "qtp", {}, kKey,
                                        kAskBeforeOverwrite | kRemoveExisting, &status),
              existing);
    EXPECT_EQ(status, kSaveFileChosen);
    EXPECT_FALSE(QFileInfo::exists(existing));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FileDialogFixture, SaveReportsAFileThatCannotBeRemoved)
{
    // A non-empty folder under the chosen name cannot be removed as a file.
    const QString blocked = path("blocked.qtp");
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
    answer = blocked;
    int status = -1;
    EXPECT_TRUE(getSaveFileNameRemembered(nullptr, "t", "Shows", "qtp", {}, kKey,
                                          kAskBeforeOverwrite | kRemoveExisting, &status)
                    .isEmpty());
    EXPECT_EQ(status, kSaveFileRemoveFailed);
    EXPECT_EQ(errors, QStringList{QStringLiteral("Error: Failed to remove ") + blocked});
    EXPECT_TRUE(QFileInfo(blocked).isDir());
}

TEST_F(FileDialogFixture, OpenStartsInTheRememberedFolderAndRemembersTheChoice)
{
    const QString chosen = path("show.qtp");
    answer = chosen;
    EXPECT_EQ(getOpenFileNameRemembered(nullptr, kKey, {}, "Open it", "Shows (*.qtp)"), chosen);
    EXPECT_EQ(shownFilter, QStringLiteral("Shows (*.qtp)"));
    EXPECT_EQ(VersionedSettings::instance().value(kKey).toString(), chosen);

    answer.clear();
    EXPECT_TRUE(getOpenFileNameRemembered(nullptr, kKey, "next.qtp", "Open it", "Shows (*.qtp)").isEmpty());
    EXPECT_EQ(shownStart, QDir(QFileInfo(folder.path()).absoluteFilePath()).filePath("next.qtp"));
    // A cancelled dialog keeps what was remembered.
    EXPECT_EQ(VersionedSettings::instance().value(kKey).toString(), chosen);
}
