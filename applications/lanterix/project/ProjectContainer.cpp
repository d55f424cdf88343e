#include "applications/lanterix/project/ProjectContainer.h"

#include "applications/common/appengine/GoboExport.h"
#include "applications/common/appengine/IoModuleLibrary.h"
#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/programming/FrameArray.h"
#include "components/lx_engine/programming/TanselProjectResourceManager.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/DatabaseFiles.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/io/FileArchive.h"
#include "zephon_core/util/ProgressHandler.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutexLocker>
#include <QtCore/QRecursiveMutex>

#include <vector>

namespace {

constexpr const char *kDatabaseFolder = "archive.qeva";
constexpr const char *kCuelistFile = "cuelist.qeva";
constexpr const char *kResourcesFolder = "resources";
constexpr const char *kIoModulesFolder = "io_modules";
constexpr const char *kFrameFolder = "framearrays";
constexpr Archive::ArrayId kControllerCuelistBase = 100;
constexpr quint32 kManifestMagic = 0x59756C64; // "Yuld"
constexpr quint16 kManifestVersion = 1;

bool isCancelled(const ProgressHandler *progress)
{
    return progress && progress->cancelFlag && progress->cancelFlag->load();
}

void setError(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
}

QString addFailure(const QString &member)
{
    return QStringLiteral("Could not add \"%1\" to the project file (error %2)")
        .arg(member)
        .arg(FileArchive::lastError());
}

// The steps of one save, sharing the writer, the progress and the first error.
class ContainerSave
{
public:
    ContainerSave(FileArchive &writer, const ProjectContainerSources &sources, const ControllerSaveSelection &selection,
                  ProgressHandler *progress)
        : m_writer(writer), m_sources(sources), m_selection(selection), m_progress(progress),
          m_folder(QDir(sources.workingFolder))
    {
    }

    // False, with error() set, when the save must stop.
    bool run()
    {
        setDetail(QStringLiteral("Saving archive..."));
        if (!(m_selection.isWholeProject() ? addWholeDatabase() : addControllerDatabase()) || !step())
            return false;

        setDetail(QStringLiteral("Saving resources..."));
        if (!addResources() || !step())
            return false;

        setDetail(QStringLiteral("Saving Gobos..."));
        if (!exportGobosToArchive(m_writer, m_sources.workingFolder))
            return fail(addFailure(QStringLiteral("gobos")));
        if (!step())
            return false;

        setDetail(QStringLiteral("Saving custom web interface..."));
        for (const char *name : {"custom_theme", "custom_certificate", "web_interface"}) {
            const QString member = QString::fromLatin1(name);
            if (QFileInfo(m_folder.filePath(member)).isDir() && !m_writer.add(m_folder.filePath(member), member))
                return fail(addFailure(member));
        }
        if (!step())
            return false;

        setDetail(QStringLiteral("Saving IO modules..."));
        if (QFileInfo(m_folder.filePath(QLatin1String(kIoModulesFolder))).isDir()) {
            IoModuleLibrary modules;
            modules.setProjectModulesFolder(m_folder.filePath(QLatin1String(kIoModulesFolder)));
            if (!modules.exportToArchive(m_writer))
                return fail(addFailure(QLatin1String(kIoModulesFolder)));
        }
        if (!step())
            return false;

        if (!m_selection.isWholeProject()) {
            QString error;
            if (!saveMatrixEffects(m_sources.workingFolder, m_writer, m_selection.controller,
                                   m_selection.alreadyPresent, m_progress, m_sources.databaseId, &error))
                return fail(error.isEmpty() ? QStringLiteral("Saving cancelled") : error);
            setDetail(QStringLiteral("Saving manifest..."));
            if (!writeControllerManifest(m_writer, m_selection))
                return fail(addFailure(QLatin1String(kControllerManifestName)));
            if (!step())
                return false;
        }
        return true;
    }

    const QString &error() const { return m_error; }

private:
    bool fail(const QString &text)
    {
        if (m_error.isEmpty())
            m_error = text;
        return false;
    }

    // Ends a top-level step: false when the user cancelled.
    bool step()
    {
        if (isCancelled(m_progress))
            return fail(QStringLiteral("Saving cancelled"));
        if (m_progress)
            m_progress->advance();
        return true;
    }

    void setDetail(const QString &text)
    {
        if (m_progress)
            m_progress->setDetail(text);
    }

    bool addWholeDatabase()
    {
        const QString member = QLatin1String(kDatabaseFolder);
        if (!m_writer.add(m_folder.filePath(member), member))
            return fail(addFailure(member));
        return true;
    }

    bool addControllerDatabase()
    {
        const QString databaseFolder = m_folder.filePath(QLatin1String(kDatabaseFolder));
        {
            std::unique_ptr<QMutexLocker<QRecursiveMutex>> lock;
            if (m_sources.folderLock)
                lock = std::make_unique<QMutexLocker<QRecursiveMutex>>(m_sources.folderLock);
            const QStringList files = QDir(databaseFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
            if (m_progress)
                m_progress->beginRange(quint64(files.size()) + 1);
            ProgressHandler::RangeGuard range(m_progress);
            for (const QString &name : files) {
                if (name == QLatin1String(kCuelistFile))
                    continue;
                const QString member = QLatin1String(kDatabaseFolder) + QLatin1Char('/') + name;
                if (!m_writer.add(QDir(databaseFolder).filePath(name), member))
                    return fail(addFailure(member));
                if (isCancelled(m_progress))
                    return fail(QStringLiteral("Saving cancelled"));
                if (m_progress)
                    m_progress->advance();
            }
        }
        if (!addControllerCuelists())
            return false;
        if (isCancelled(m_progress))
            return fail(QStringLiteral("Saving cancelled"));
        return true;
    }

    // Exports the controller's cue-list array into the working folder, adds
    // it as the database's cue-list file and removes the exported copy.
    bool addControllerCuelists()
    {
        const Archive::ArrayId arrayId = Archive::ArrayId(kControllerCuelistBase + m_selection.controller);
        const QString member = QLatin1String(kDatabaseFolder) + QLatin1Char('/') + QLatin1String(kCuelistFile);
        QString exported;
        try {
            exported = m_folder.filePath(Archive::arrayName(arrayId, m_sources.databaseId) + QStringLiteral(".qeva"));
            Archive::exportArray(arrayId, m_sources.workingFolder, m_sources.databaseId);
        } catch (const Archive::archive_exception &error) {
            if (!exported.isEmpty())
                QFile::remove(exported);
            return fail(QStringLiteral("Could not export the cue lists of controller %1: %2")
                            .arg(m_selection.controller)
                            .arg(QString::fromLatin1(error.what())));
        }
        const bool added = m_writer.add(exported, member);
        QFile::remove(exported);
        if (!added)
            return fail(addFailure(member));
        return true;
    }

    bool addResources()
    {
        const Archive::ConstObjectPtr<TanselProjectResourceManager> resources(Archive::getObject(
            TanselProjectResourceManager::kArrayId, TanselProjectResourceManager::kObjectNumber, m_sources.databaseId));
        if (!resources)
            return true;
        // A resource file that cannot be added is kept by the writer as its
        // first failure and fails the close.
        resources->writeToArchive(m_writer, QLatin1String(kResourcesFolder), m_selection.resourceTypeFlags,
                                  m_selection.mustInclude, m_selection.alreadyPresent, m_progress);
        return true;
    }

    FileArchive &m_writer;
    const ProjectContainerSources &m_sources;
    const ControllerSaveSelection &m_selection;
    ProgressHandler *m_progress;
    QDir m_folder;
    QString m_error;
};

} // namespace

bool saveProjectContainer(QIODevice *device, const ProjectContainerSources &sources,
                          const ControllerSaveSelection &selection, quint64 *size, ProgressHandler *progress,
                          QString *errorText)
{
    FileArchive writer;
    if (!writer.open(FileArchive::kWrite, device, FileArchive::kGzipTar)) {
        setError(errorText,
                 QStringLiteral("Could not start the project archive (error %1)").arg(FileArchive::lastError()));
        return false;
    }
    if (progress) {
        progress->setText(QStringLiteral("Saving project"));
        // Database, resources, gobos, web interface, IO modules[, manifest].
        std::vector<quint64> weights{40, 40, 5, 5, 5};
        if (!selection.isWholeProject())
            weights.push_back(5);
        progress->beginWeightedRange(weights);
    }
    ProgressHandler::RangeGuard range(progress);

    ContainerSave save(writer, sources, selection, progress);
    bool ok = save.run();
    QString error = save.error();
    if (!writer.close() && ok) {
        ok = false;
        error = QStringLiteral("Could not complete the project archive: a member could not be added (error %1)")
                    .arg(FileArchive::lastError());
    }
    if (size)
        *size = writer.estimatedSize();
    if (!ok)
        setError(errorText, error);
    return ok;
}

bool saveMatrixEffects(const QString &workingFolder, FileArchive &writer, qint32 controller,
                       const QSet<QUuid> &alreadyPresent, ProgressHandler *progress, Archive::DatabaseId databaseId,
                       QString *errorText)
{
    if (Archive::objectCount(FrameArray::kArrayId, databaseId) == 0)
        return true;
    const auto device = Archive::getObject<Controller>(Archive::ObjectId(controller), databaseId);
    if (!device)
        return true;
    switch (device->controllerType()) {
    case 1:
    case 2:
    case 3:
    case 7:
    case 10:
        break;
    default:
        return true;
    }
    if (progress) {
        progress->beginRange(Archive::objectCount(FrameArray::kArrayId, databaseId));
        progress->setDetail(QStringLiteral("Saving matrix effects..."));
    }
    ProgressHandler::RangeGuard range(progress);
    const QString sourcePattern =
        workingFolder + QLatin1Char('/') + QLatin1String(kFrameFolder) + QStringLiteral("/%1.ffa");
    const QString memberPattern = QLatin1String(kFrameFolder) + QStringLiteral("/%1.fa");
    Archive::ArrayIterator<FrameArray> frames = Archive::arrayIterator(FrameArray::kArrayId, databaseId);
    while (frames.next()) {
        const QUuid uuid = frames->controllerUuid(controller);
        const QString braced = uuid.toString(QUuid::WithBraces);
        const QString member = memberPattern.arg(braced);
        const bool added =
            alreadyPresent.contains(uuid) ? writer.addEmptyFile(member) : writer.add(sourcePattern.arg(braced), member);
        if (!added) {
            setError(errorText, addFailure(member));
            return false;
        }
        if (isCancelled(progress))
            return false;
        if (progress)
            progress->advance();
    }
    return true;
}

QByteArray controllerManifest(const ControllerSaveSelection &selection)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream stream(0xFFFF);
    stream.setDevice(&buffer);
    stream << kManifestMagic << kManifestVersion << quint32(selection.controller) << quint32(selection.secondNumber);
    stream.setDevice(nullptr);
    return bytes;
}

bool writeControllerManifest(FileArchive &writer, const ControllerSaveSelection &selection)
{
    return writer.addData(controllerManifest(selection), QLatin1String(kControllerManifestName));
}

int removeCachedFolders(const QString &folderPath, const QStringList &names, QString &errorText)
{
    const QDir folder(folderPath);
    for (const QString &name : names) {
        QDir sub(folder.filePath(name));
        if (sub.exists() && !sub.removeRecursively()) {
            errorText = QStringLiteral("Failed to remove old cached data");
            return 1;
        }
    }
    return 0;
}
