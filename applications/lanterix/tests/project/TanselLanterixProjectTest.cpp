#include "applications/lanterix/project/TanselLanterixProject.h"

#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "components/lx_engine/programming/BrowserState.h"
#include "components/lx_engine/programming/ColourDataState.h"
#include "zephon_core/archive/ArrayTransponder.h"
#include "zephon_core/archive/DatabaseFiles.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/OpenParams.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/io/FileArchive.h"
#include "zephon_core/tests/io/IoTestSupport.h"
#include "zephon_widgets/colour/ColourPalette.h"
#include "zephon_widgets/colour/ColourPaletteModel.h"
#include "zephon_widgets/colour/ColourSwatch.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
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
        {"data ends after ten bytes", valid.left(10), "The file is incomplete: its header is cut short"},
        {"data ends inside the kind flag", valid.left(28), "The file is incomplete: its header is cut short"},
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
        ASSERT_TRUE(writeFile(folder + QStringLiteral("/gobos/stale.png"), "old"));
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
            EXPECT_EQ(readFile(folder + QStringLiteral("/gobos/stale.png")), "old") << "nothing was unpacked";
        } else {
            EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/gobos/stale.png")));
        }
    }
}

TEST(TanselLanterixProject, HoldsTheWorkingFolderLockWhileOpen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("show.ql2"));
    ASSERT_TRUE(writeFile(path, projectFile(headerBytes(designHeader()))));
    QString lockPath;
    {
        TanselLanterixProject project(true);
        ASSERT_EQ(project.open(path, nullptr), WorkingFolder::kOpenSucceeded);
        lockPath = project.folderPath() + QStringLiteral("/.lock");
        QLockFile other(lockPath);
        EXPECT_FALSE(other.tryLock(0)) << "another opener finds the folder locked";
        EXPECT_EQ(other.error(), QLockFile::LockFailedError);
    }
    const auto removeFolder = qScopeGuard([&] { QDir(QFileInfo(lockPath).path()).removeRecursively(); });
    EXPECT_FALSE(QFileInfo::exists(lockPath)) << "closing releases the lock";
    QLockFile after(lockPath);
    EXPECT_TRUE(after.tryLock(0));
}

TEST(TanselLanterixProject, ClearsOnlyTheFoldersTheContainerRewritesBeforeUnpacking)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("show.ql2"));
    ASSERT_TRUE(writeFile(path, projectFile(headerBytes(designHeader()))));
    QString folder;
    {
        TanselLanterixProject first(true);
        ASSERT_EQ(first.open(path, nullptr), WorkingFolder::kOpenSucceeded);
        folder = first.folderPath();
    }
    const auto removeFolder = qScopeGuard([&] { QDir(folder).removeRecursively(); });
    const QStringList cleared{"archive.qeva", "io_modules", "web_interface", "custom_theme", "custom_certificate",
                              "gobos"};
    const QStringList kept{"framearrays", "media_images", "dmx_recordings", "interfacefonts"};
    for (const QString &name : cleared + kept)
        ASSERT_TRUE(writeFile(folder + QLatin1Char('/') + name + QStringLiteral("/stale.bin"), "old"));

    TanselLanterixProject second(true);
    ASSERT_EQ(second.open(path, nullptr), WorkingFolder::kOpenSucceeded) << second.errorText().toStdString();
    ASSERT_EQ(second.folderPath(), folder);
    for (const QString &name : cleared)
        EXPECT_FALSE(QFileInfo::exists(folder + QLatin1Char('/') + name + QStringLiteral("/stale.bin"))) << qPrintable(name);
    for (const QString &name : kept)
        EXPECT_EQ(readFile(folder + QLatin1Char('/') + name + QStringLiteral("/stale.bin")), "old") << qPrintable(name);
    EXPECT_EQ(readFile(folder + QStringLiteral("/resources/a.png")), "png");
}

namespace {

// A project with a new, empty project database of its own.
class ProjectColours : public ::testing::Test
{
protected:
    void SetUp() override { open(false); }
    void TearDown() override { Archive::closeDatabase(m_id); }

    void open(bool mustExist)
    {
        m_id = Archive::createDatabase(
            makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled, Archive::FormatInfo::kAutoSaveDisabled),
            projectSectionTable());
        Archive::OpenParams params;
        params.path = m_folder.filePath(QStringLiteral("archive.qeva"));
        params.mustExist = mustExist;
        Archive::openDatabase(params, m_id);
        m_project.setDatabaseId(m_id);
    }
    // Writes the database to its folder, closes it and opens it again from
    // there; the project then uses the reopened database.
    void reopen()
    {
        Archive::saveDatabase(m_id, Archive::kSaveFull);
        Archive::closeDatabase(m_id);
        open(true);
    }

    Archive::ConstObjectPtr<ColourDataState> state() const { return Archive::getObject<ColourDataState>(0, m_id); }

    QTemporaryDir m_folder;
    Archive::DatabaseId m_id = Archive::kNoDatabase;
    TanselLanterixProject m_project{false};
};

} // namespace

TEST_F(ProjectColours, StoresTheSwatchAndPaletteInOrderAndMarksTheProjectModified)
{
    const std::vector<quint32> swatch{0xFF112233u, 0x80445566u, 0x00778899u};
    const std::vector<quint32> palette{0xFFFF0000u, 0xFF00FF00u};
    EXPECT_TRUE(m_project.storeSwatchColours(swatch));
    EXPECT_TRUE(m_project.isModified());
    EXPECT_TRUE(m_project.storePaletteColours(palette));
    ASSERT_TRUE(state());
    EXPECT_EQ(state()->swatchColours(), swatch);
    EXPECT_EQ(state()->paletteColours(), palette) << "the palette leaves the swatch alone";

    EXPECT_TRUE(m_project.storeSwatchColours({}));
    EXPECT_TRUE(state()->swatchColours().empty());
    EXPECT_EQ(state()->paletteColours(), palette);
}

TEST_F(ProjectColours, ASwatchChangeDuringChangeDeliveryIsStoredOnceTheEventLoopRuns)
{
    Archive::ArrayTransponder transponder(0, m_id);
    bool storedNow = true;
    bool paletteStored = true;
    int deliveries = 0;
    transponder.setCallback([&](const Archive::ArrayChangeSignal &) {
        if (++deliveries > 1)
            return;
        storedNow = m_project.storeSwatchColours({0xFFABCDEFu});
        paletteStored = m_project.storePaletteColours({0xFF000001u});
    });
    // Any committed edit of array 0 starts a delivery.
    ASSERT_TRUE(Archive::runTransaction(
        [&] {
            Archive::ObjectPtr<ColourDataState> unrelated = Archive::ObjectPtr<ColourDataState>::make();
            Archive::ObjectId number = 24;
            Archive::createObject(0, number, unrelated, m_id);
        },
        {}, {}, m_id));
    EXPECT_EQ(deliveries, 1);
    EXPECT_FALSE(storedNow);
    EXPECT_FALSE(paletteStored) << "the palette has no queued path";
    EXPECT_FALSE(state());
    EXPECT_FALSE(m_project.isModified());

    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(state());
    EXPECT_EQ(state()->swatchColours(), (std::vector<quint32>{0xFFABCDEFu}));
    EXPECT_TRUE(state()->paletteColours().empty());
    EXPECT_TRUE(m_project.isModified());
}

namespace {

RGBData colourOf(quint32 argb)
{
    return RGBData{quint8(argb >> 16), quint8(argb >> 8), quint8(argb), quint8(argb >> 24), 128,
                   RGBData::kAllChannels};
}

QList<RGBData> coloursOf(const std::vector<quint32> &argb)
{
    QList<RGBData> colours;
    for (const quint32 value : argb)
        colours.append(colourOf(value));
    return colours;
}

} // namespace

TEST_F(ProjectColours, TheSwatchAndPaletteSurviveACloseAndReopenInOrder)
{
    ASSERT_TRUE(m_project.storeSwatchColours({0x80112233u, 0xFF445566u, 0x00778899u}));
    ASSERT_TRUE(m_project.storePaletteColours({0xFFFF0000u, 0xFF00FF00u}));
    m_project.setModified(false);
    ColourPaletteModel *palettes = ColourPaletteModel::instance();
    ASSERT_EQ(palettes->rowCount(), 0);

    m_project.loadColourData();
    ColourSwatch *swatch = m_project.colourSwatch();
    ColourPalette *palette = m_project.colourPalette();
    ASSERT_TRUE(swatch && palette);
    EXPECT_EQ(swatch->colours(), coloursOf({0x80112233u, 0xFF445566u, 0x00778899u})) << "stored order, alpha on top";
    EXPECT_EQ(palette->colours(), coloursOf({0xFFFF0000u, 0xFF00FF00u}));
    EXPECT_EQ(ColourSwatch::activeSwatch(), swatch);
    ASSERT_EQ(palettes->rowCount(), 1);
    EXPECT_EQ(palettes->paletteForIndex(palettes->index(0, 0)), palette);
    EXPECT_FALSE(m_project.isModified()) << "building the colours stores nothing";

    swatch->addColour(colourOf(0xFF000001u));
    palette->moveColour(0, 1);
    EXPECT_TRUE(m_project.isModified());
    EXPECT_EQ(state()->swatchColours(), (std::vector<quint32>{0xFF000001u, 0x80112233u, 0xFF445566u}));
    EXPECT_EQ(state()->paletteColours(), (std::vector<quint32>{0xFF00FF00u, 0xFFFF0000u}));

    m_project.releaseColourData();
    EXPECT_EQ(m_project.colourSwatch(), nullptr);
    EXPECT_EQ(m_project.colourPalette(), nullptr);
    EXPECT_EQ(ColourSwatch::activeSwatch(), nullptr);
    EXPECT_EQ(palettes->rowCount(), 0);
    m_project.releaseColourData(); // nothing left to release

    reopen();
    {
        TanselLanterixProject reopened(false);
        reopened.setDatabaseId(m_id);
        reopened.loadColourData();
        ASSERT_TRUE(reopened.colourSwatch() && reopened.colourPalette());
        EXPECT_EQ(reopened.colourSwatch()->colours(), coloursOf({0xFF000001u, 0x80112233u, 0xFF445566u}));
        EXPECT_EQ(reopened.colourPalette()->colours(), coloursOf({0xFF00FF00u, 0xFFFF0000u}));

        // Loading again replaces both without storing anything.
        reopened.setModified(false);
        reopened.loadColourData();
        EXPECT_EQ(ColourSwatch::activeSwatch(), reopened.colourSwatch());
        EXPECT_EQ(palettes->rowCount(), 1);
        EXPECT_FALSE(reopened.isModified());
    }
    EXPECT_EQ(ColourSwatch::activeSwatch(), nullptr) << "a destroyed project leaves no active swatch behind";
    EXPECT_EQ(palettes->rowCount(), 0);
}

TEST_F(ProjectColours, ASwatchPickDuringChangeDeliveryIsStoredOnceTheEventLoopRuns)
{
    ASSERT_TRUE(m_project.storeSwatchColours({0xFF0000AAu, 0xFF0000BBu}));
    m_project.setModified(false);
    m_project.loadColourData();
    Archive::ArrayTransponder transponder(0, m_id);
    int deliveries = 0;
    transponder.setCallback([&](const Archive::ArrayChangeSignal &) {
        if (++deliveries == 1)
            m_project.colourSwatch()->addColour(colourOf(0xFF0000CCu));
    });
    ASSERT_TRUE(Archive::runTransaction(
        [&] {
            Archive::ObjectId number = 24;
            Archive::createObject(0, number, Archive::ObjectPtr<ColourDataState>::make(), m_id);
        },
        {}, {}, m_id));
    EXPECT_EQ(deliveries, 1);
    EXPECT_EQ(state()->swatchColours(), (std::vector<quint32>{0xFF0000AAu, 0xFF0000BBu}));
    EXPECT_FALSE(m_project.isModified());

    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(state()->swatchColours(), (std::vector<quint32>{0xFF0000CCu, 0xFF0000AAu}));
    EXPECT_TRUE(m_project.isModified());
    m_project.releaseColourData();
}

TEST_F(ProjectColours, AFailingColourEditIsDroppedAndMarksNothing)
{
    // A damaged database holds another class at the colours' place: every
    // colour edit's transaction fails there.
    ASSERT_TRUE(Archive::runTransaction(
        [&] {
            Archive::ObjectId number = 0;
            Archive::createObject(ColourDataState::kArrayId, number, Archive::ObjectPtr<BrowserState>::make(), m_id);
        },
        {}, {}, m_id));
    m_project.setModified(false);

    m_project.loadColourData();
    ASSERT_TRUE(m_project.colourSwatch() && m_project.colourPalette());
    EXPECT_TRUE(m_project.colourSwatch()->colours().isEmpty()) << "nothing readable: an empty swatch";
    m_project.colourSwatch()->setSize(2);
    m_project.colourSwatch()->addColour(colourOf(0xFF123456u));
    m_project.colourPalette()->appendColour(colourOf(0xFF654321u));
    EXPECT_FALSE(m_project.isModified());
    EXPECT_FALSE(state());
    EXPECT_TRUE(Archive::ConstObjectPtr<BrowserState>(Archive::getObject(ColourDataState::kArrayId, 0, m_id)))
        << "the object in the way is left alone";
    m_project.releaseColourData();
}
