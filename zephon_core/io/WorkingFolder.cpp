#include "zephon_core/io/WorkingFolder.h"

#include "zephon_core/io/FileArchive.h"
#include "zephon_core/io/FileUtils.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// A new folder is locked by waiting; the wait is bounded so that a folder
// held by a live instance fails the call instead of hanging the GUI thread.
constexpr int kNewFolderLockWaitMs = 5000;

QString systemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString lockFilePath(const QString &folderPath)
{
    return folderPath + QLatin1Char('/') + QLatin1String(WorkingFolder::kLockFileName);
}

// `absolute` starts with "/". Resolves the longest leading part that exists
// through the file system, so links and ".." behave as the kernel sees them,
// and folds the parts that do not exist yet onto it.
QString resolveAbsolute(const QString &absolute)
{
    const QString canonical = QFileInfo(absolute).canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;

    QString trimmed = absolute;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    if (trimmed == QLatin1String("/"))
        return trimmed;
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
    const QString parent = resolveAbsolute(slash <= 0 ? QStringLiteral("/") : trimmed.left(slash));
    const QString name = trimmed.mid(slash + 1);

    if (name.isEmpty() || name == QLatin1String("."))
        return parent;
    if (name == QLatin1String("..")) {
        const qsizetype up = parent.lastIndexOf(QLatin1Char('/'));
        return up <= 0 ? QStringLiteral("/") : parent.left(up);
    }
    return parent.endsWith(QLatin1Char('/')) ? parent + name : parent + QLatin1Char('/') + name;
}

} // namespace

WorkingFolder::WorkingFolder(bool keepFolder, int maxFolders)
    : m_maxFolders(maxFolders)
    , m_keepFolder(keepFolder)
{
}

WorkingFolder::~WorkingFolder()
{
    m_lockFile.reset();
    if (m_folderPath.isEmpty())
        return;
    // Failures are not reported: a folder left behind is pruned by a later run.
    if (!m_renameTarget.isEmpty()) {
        // A target equal to the folder means the folder already has the name
        // of its project path: it is kept as a moved folder would be.
        if (m_renameTarget != m_folderPath)
            (void)QDir().rename(m_folderPath, m_renameTarget);
    } else if (!m_keepFolder) {
        (void)FileUtils::removeRecursively(m_folderPath, false);
    }
}

bool WorkingFolder::create(const QUuid &uuid, const QString &projectPath, ProgressHandler *)
{
    m_errorText.clear();
    const QString base = resolvedBaseFolder();
    if (base.isEmpty())
        return false;
    pruneFolders(base);
    const QString folder = base + folderName(projectPath, uuid);
    if (!createAndLock(folder))
        return false;
    m_projectPath = projectPath;
    m_folderPath = folder;
    return true;
}

int WorkingFolder::open(const QString &projectFilePath, ProgressHandler *progress)
{
    m_errorText.clear();
    m_archiveError = 0;
    const QString base = resolvedBaseFolder();
    if (base.isEmpty())
        return kOpenFailed;
    if (!QFileInfo::exists(projectFilePath)) {
        m_errorText = tr("File doesn't exist");
        return kOpenFailed;
    }
    QFile file(projectFilePath);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        m_errorText = openErrorText(errno, file);
        return kOpenFailed;
    }
    if (readHeader(&file, m_errorText) < 0) {
        if (m_errorText.isEmpty())
            m_errorText = tr("The file is incomplete: its header is cut short");
        return kOpenFailed;
    }

    const QString folder = base + folderName(projectFilePath, uuid());
    const QFileInfo existing(folder);
    if (existing.isDir() && !existing.isSymLink()) {
        const int locked = lockExistingFolder(folder);
        if (locked != kOpenSucceeded)
            return locked;
        const int prepared = prepareExistingFolder(folder, m_errorText);
        if (prepared != 0) {
            // The folder was not taken on: keep no lock on it.
            m_lockFile.reset();
            return prepared;
        }
    } else {
        pruneFolders(base);
        if (!createAndLock(folder))
            return kOpenFailed;
    }

    const bool expanded = expand(&file, folder, progress);
    m_projectPath = projectFilePath;
    m_folderPath = folder;
    file.close();
    if (!expanded) {
        if (m_errorText.isEmpty())
            m_errorText = tr("The file is damaged: its contents could not be unpacked (error %1)").arg(m_archiveError);
        m_lockFile.reset();
        return kOpenFailed;
    }
    return kOpenSucceeded;
}

bool WorkingFolder::save(const QString &projectFilePath, ProgressHandler *progress)
{
    m_errorText.clear();
    // The new file goes to a temporary file beside the target and replaces it
    // by a rename on commit; leaving without commit discards it, so the old
    // file is never seen half-written. No direct-write fallback: a folder
    // that cannot take the temporary file fails the save instead.
    QSaveFile file(projectFilePath);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        m_errorText = openErrorText(errno, file);
        return false;
    }
    if (!writeHeader(&file))
        return false;
    quint64 counter = 0;
    if (!writeContents(&file, &counter, progress))
        return false;
    // A write that failed earlier makes the commit fail, but the commit
    // clears the device's error on the way: keep it to name the reason.
    const QFileDevice::FileError writeError = file.error();
    if (!file.commit()) {
        QFileDevice::FileError error = file.error();
        if (error == QFileDevice::NoError)
            error = writeError != QFileDevice::NoError ? writeError : QFileDevice::WriteError;
        if (error == QFileDevice::RenameError)
            m_errorText = tr("Failed to save file. If it already exists, it might not be writable.");
        else
            m_errorText = FileUtils::errorText(int(error));
        return false;
    }
    return true;
}

void WorkingFolder::setProjectPath(const QString &path)
{
    if (path == m_projectPath)
        return;
    m_projectPath = path;
    const QString base = resolvedBaseFolder();
    if (!base.isEmpty())
        m_renameTarget = base + folderName(path, uuid());
}

QString WorkingFolder::folderName(const QString &projectPath, const QUuid &uuid)
{
    const QString braced = uuid.toString(QUuid::WithBraces);
    if (projectPath.isEmpty())
        return braced;
    QString path = projectPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QByteArray digest = QCryptographicHash::hash(canonicalPath(path).toUtf8(), QCryptographicHash::Md5);
    return braced + QLatin1Char('-') + QString::fromLatin1(digest.toHex());
}

QString WorkingFolder::canonicalPath(const QString &path)
{
    if (path.isEmpty())
        return QString();
    if (QDir::isAbsolutePath(path))
        return resolveAbsolute(path);
    return resolveAbsolute(QDir::currentPath() + QLatin1Char('/') + path);
}

QString WorkingFolder::localDataBaseFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/projects/");
}

QDateTime WorkingFolder::folderLastUsed(const QString &) const
{
    return QDateTime();
}

int WorkingFolder::prepareExistingFolder(const QString &, QString &)
{
    return 0;
}

bool WorkingFolder::confirmBreakLock()
{
    return false;
}

bool WorkingFolder::writeHeader(QIODevice *)
{
    return true;
}

int WorkingFolder::readHeader(QIODevice *, QString &)
{
    return 0;
}

bool WorkingFolder::afterExpand(const QString &)
{
    return true;
}

bool WorkingFolder::writeContents(QIODevice *, quint64 *, ProgressHandler *)
{
    return false;
}

QString WorkingFolder::openErrorText(int error, const QFileDevice &file)
{
    // Qt refuses a folder itself, without a C library error.
    if (error == 0 && QFileInfo(file.fileName()).isDir())
        error = EISDIR;
    return tr("Error %1 (%2)").arg(error).arg(error != 0 ? systemErrorText(error) : file.errorString());
}

QString WorkingFolder::resolvedBaseFolder() const
{
    const QString base = baseFolder();
    if (base.isEmpty())
        return QString();
    const QString resolved = canonicalPath(base);
    return resolved.endsWith(QLatin1Char('/')) ? resolved : resolved + QLatin1Char('/');
}

bool WorkingFolder::createAndLock(const QString &folderPath)
{
    const QFileInfo info(folderPath);
    bool created = false;
    if (!info.exists() && !info.isSymLink()) {
        errno = 0;
        if (!QDir().mkpath(folderPath)) {
            const int error = errno != 0 ? errno : EIO;
            m_errorText = tr("Unable to create working folder - error %1 (%2)").arg(error).arg(systemErrorText(error));
            return false;
        }
        created = true;
    } else if (!info.isDir() || info.isSymLink()) {
        // A link would let the project be expanded into, and later deleted
        // from, wherever it points.
        m_errorText = tr("Unable to create working folder - error %1 (%2)").arg(ENOTDIR).arg(systemErrorText(ENOTDIR));
        return false;
    }

    m_lockFile.reset();
    m_lockFile = std::make_unique<QLockFile>(lockFilePath(folderPath));
    if (!m_lockFile->tryLock(kNewFolderLockWaitMs)) {
        m_errorText = tr("Failed to lock the working folder - error %1").arg(int(m_lockFile->error()));
        m_lockFile.reset();
        if (created)
            (void)FileUtils::removeRecursively(folderPath, false);
        return false;
    }
    return true;
}

void WorkingFolder::pruneFolders(const QString &baseFolder)
{
    struct Dated
    {
        QDateTime lastUsed;
        QString path;
    };
    std::vector<Dated> dated;
    QStringList discard;

    // Links are left alone: pruning removes only folders of the base folder itself.
    const QStringList names = QDir(baseFolder).entryList(
        QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted);
    for (const QString &name : names) {
        const QString path = baseFolder + name;
        const QString lockPath = lockFilePath(path);
        if (QFileInfo::exists(lockPath) || QFileInfo(lockPath).isSymLink()) {
            // Stale time 0: only a lock whose owner is gone counts as free.
            QLockFile lock(lockPath);
            lock.setStaleLockTime(0);
            if (!lock.tryLock(0))
                continue;  // in use by another instance: neither counted nor deleted
            lock.unlock();
        }
        const QDateTime lastUsed = folderLastUsed(path);
        if (lastUsed.isNull())
            discard << path;
        else
            dated.push_back({lastUsed, path});
    }

    std::stable_sort(dated.begin(), dated.end(),
                     [](const Dated &a, const Dated &b) { return a.lastUsed < b.lastUsed; });
    // Fewer than m_maxFolders old folders stay, leaving room for the new one.
    const qsizetype keep = std::max(0, m_maxFolders - 1);
    const qsizetype excess = qsizetype(dated.size()) - keep;
    // Deletion failures are not reported: the folder is tried again next time.
    for (qsizetype i = 0; i < excess; ++i)
        (void)FileUtils::removeRecursively(dated[size_t(i)].path, false);
    for (const QString &path : discard)
        (void)FileUtils::removeRecursively(path, false);
}

int WorkingFolder::lockExistingFolder(const QString &folderPath)
{
    m_lockFile.reset();
    m_lockFile = std::make_unique<QLockFile>(lockFilePath(folderPath));
    m_lockFile->setStaleLockTime(0);
    if (m_lockFile->tryLock(0))
        return kOpenSucceeded;
    if (!confirmBreakLock()) {
        m_lockFile.reset();
        return kOpenLockNotBroken;
    }
    // The result is seen in the retry: a lock its live owner still holds
    // cannot be removed, and the retry then fails.
    (void)m_lockFile->removeStaleLockFile();
    if (m_lockFile->tryLock(0))
        return kOpenSucceeded;
    m_errorText = tr("The lock couldn't be broken.");
    m_lockFile.reset();
    return kOpenFailed;
}

bool WorkingFolder::expand(QIODevice *file, const QString &folderPath, ProgressHandler *progress)
{
    FileArchive reader;
    reader.setProgressHandler(progress);
    // The reader starts at the device's position, just after the header.
    if (!reader.open(FileArchive::kRead, file, FileArchive::kGzipTar) || !reader.extractAll(folderPath)
        || !reader.close()) {
        m_archiveError = FileArchive::lastError();
        return false;
    }
    return afterExpand(folderPath);
}
