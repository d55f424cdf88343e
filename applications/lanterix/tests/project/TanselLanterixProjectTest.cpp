#include "applications/lanterix/project/TanselLanterixProject.h"

#include "zephon_core/io/FileArchive.h"
#include "zephon_core/tests/io/IoTestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QLockFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMessageBox>

using IoTest::readFile;
using IoTest::treeOf;
using IoTest::writeFile;

namespace {

const QUuid kUuid(QStringLiteral("{3c9d1e2f-5a6b-4c7d-9e8f-a0b1c2d3e4f5}"));

QByteArray headerBytes(const TanselProjectHeader &header)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(header.write(&buffer));
    return buffer.data();
}

TanselProjectHeader designHeader(qint8 kind = 1)
{
    TanselProjectHeader header;
    header.uuid = kUuid;
    header.origin = TanselProjectHeader::kOriginProject;
    header.projectKind = kind;
    return header;
}

// `header` followed by a valid container holding one resource, so that only
// the header can make an open fail.
QByteArray projectFile(const QByteArray &header)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    buffer.write(header);
    FileArchive writer;
    EXPECT_TRUE(writer.open(FileArchive::kWrite, &buffer, FileArchive::kGzipTar));
    EXPECT_TRUE(writer.addData("png", QStringLiteral("resources/a.png")));
    EXPECT_TRUE(writer.close());
    return buffer.data();
}

QAbstractButton *buttonNamed(const QMessageBox &box, const QString &text)
{
    for (QAbstractButton *button : box.buttons()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace

TEST(TanselLanterixProject, MarksItsFilesAsDesignProjects)
{
    const TanselLanterixProject project(false);
    EXPECT_EQ(project.header().projectKind, 1);
    EXPECT_EQ(project.header().kindFlag, 0);
    EXPECT_EQ(project.header().origin, 1);
}

TEST(TanselLanterixProject, RefusedHeadersChangeNothing)
{
    const QByteArray valid = headerBytes(designHeader());
    const struct
    {
        const char *name;
        QByteArray header;
        const char *error;
    } cases[] = {
        {"another format's magic", QByteArray("PK\x03\x04", 4) + valid.mid(4), "Unrecognised file format"},
        {"a newer format version", valid.left(4) + QByteArray("\x00\x05", 2) + valid.mid(6),
         "File format is too new"},
        {"data ends after ten bytes", valid.left(10), ""},
        {"data ends inside the kind flag", valid.left(28), ""},
        {"a project of the other product", headerBytes(designHeader(2)),
         "Quelby Lanterix cannot open Quelby Morvak projects"},
        {"an unknown kind", headerBytes(designHeader(-1)), "Quelby Lanterix cannot open Quelby Morvak projects"},
    };

    // Another project's folder already sits in the base folder.
    TanselLanterixProject neighbour(false);
    ASSERT_TRUE(neighbour.create(QUuid::createUuid(), QString(), nullptr));
    ASSERT_TRUE(writeFile(neighbour.folderPath() + QStringLiteral("/archive.qeva/.tansel_project"), "db"));
    const QString base = neighbour.baseFolder();

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("show.ql2"));
        const QByteArray file = c.header.size() >= TanselProjectHeader::kSize ? projectFile(c.header) : c.header;
        ASSERT_TRUE(writeFile(path, file));
        const QStringList before = treeOf(base);

        TanselLanterixProject project(false);
        project.header().softwareVersion = 1234;
        const TanselProjectHeader headerBefore = project.header();
        EXPECT_EQ(project.open(path, nullptr), WorkingFolder::kOpenFailed);
        EXPECT_EQ(project.errorText(), QString::fromLatin1(c.error));
        EXPECT_TRUE(project.folderPath().isEmpty());
        EXPECT_TRUE(project.header() == headerBefore) << "the project keeps the header it had";
        EXPECT_EQ(treeOf(base), before);
        EXPECT_EQ(readFile(path), file);
    }

    // The same file with the design program's kind opens.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("show.ql2"));
    ASSERT_TRUE(writeFile(path, projectFile(headerBytes(designHeader()))));
    TanselLanterixProject project(false);
    ASSERT_EQ(project.open(path, nullptr), WorkingFolder::kOpenSucceeded) << project.errorText().toStdString();
    EXPECT_EQ(readFile(project.folderPath() + QStringLiteral("/resources/a.png")), "png");
}

TEST(TanselLanterixProject, AsksBeforeBreakingAForeignLock)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("show.ql2"));
    ASSERT_TRUE(writeFile(path, projectFile(headerBytes(designHeader()))));
    QString folder;
    {
        TanselLanterixProject first(true); // leaves its folder behind
        ASSERT_EQ(first.open(path, nullptr), WorkingFolder::kOpenSucceeded);
        folder = first.folderPath();
    }
    const auto removeFolder = qScopeGuard([&] { QDir(folder).removeRecursively(); });

    // A lock that a live instance of this program holds by its content (this
    // process's id and name) but no longer by the file system: only the
    // user's answer breaks it.
    QByteArray foreignLock;
    {
        QLockFile lock(dir.filePath(QStringLiteral("sample.lock")));
        ASSERT_TRUE(lock.tryLock(0));
        foreignLock = readFile(dir.filePath(QStringLiteral("sample.lock")));
    }
    const QString lockPath = folder + QStringLiteral("/.lock");

    const struct
    {
        const char *name;
        const char *answer; // the button clicked; empty: the box was closed
        int result;
    } cases[] = {
        {"cancelled", "Cancel", WorkingFolder::kOpenLockNotBroken},
        {"closed", "", WorkingFolder::kOpenLockNotBroken},
        {"broken", "Break Lock", WorkingFolder::kOpenSucceeded},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFile(lockPath, foreignLock));
        TanselLanterixProject project(true);
        int asked = 0;
        project.setMessageBoxRunner([&](QMessageBox &box) -> QAbstractButton * {
            ++asked;
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Project is locked"));
            EXPECT_EQ(box.text(), QStringLiteral("This project is open in another instance of Quelby Lanterix. "
                                                 "Do you want to break the lock?"));
            EXPECT_EQ(box.informativeText(),
                      QStringLiteral("Only break the lock if you are sure that the project is not in use. "
                                     "Otherwise, this could lead to corruption of the project if another "
                                     "application is editing it."));
            EXPECT_EQ(box.buttons().size(), 2);
            QAbstractButton *breakLock = buttonNamed(box, QStringLiteral("Break Lock"));
            EXPECT_NE(breakLock, nullptr);
            EXPECT_EQ(box.buttonRole(breakLock), QMessageBox::AcceptRole);
            EXPECT_NE(box.button(QMessageBox::Cancel), nullptr);
            if (qstrlen(c.answer) == 0)
                return nullptr;
            return c.answer == QByteArray("Cancel") ? box.button(QMessageBox::Cancel) : breakLock;
        });
        EXPECT_EQ(project.open(path, nullptr), c.result) << project.errorText().toStdString();
        EXPECT_EQ(asked, 1);
        if (c.result == WorkingFolder::kOpenLockNotBroken) {
            EXPECT_EQ(readFile(lockPath), foreignLock) << "a lock not broken stays";
        }
    }
}
