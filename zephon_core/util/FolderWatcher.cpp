#include "zephon_core/util/FolderWatcher.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>

#include <algorithm>
#include <utility>

namespace {

// The watcher's own countdown. Not a child of the watcher: it is owned
// through the ReportTimer pointer and so dies before the watcher's QObject
// part, with its connection.
class QtReportTimer final : public FolderWatcher::ReportTimer
{
public:
    QtReportTimer()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { expire(); });
    }

    void start(int delayMs) override { m_timer.start(delayMs); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

void registerPathSetType()
{
    qRegisterMetaType<std::set<QString>>("std::set<QString>");
}

} // namespace

FolderWatcher::ReportTimer::~ReportTimer() = default;

void FolderWatcher::ReportTimer::expire()
{
    if (m_timeoutHandler)
        m_timeoutHandler();
}

FolderWatcher::FolderWatcher(QObject *parent)
    : FolderWatcher(kNoTimer, false, nullptr, parent)
{
}

FolderWatcher::FolderWatcher(qint64 delayMs, bool restartTimer, QObject *parent)
    : FolderWatcher(delayMs, restartTimer,
                    delayMs == kNoTimer ? nullptr : std::make_unique<QtReportTimer>(), parent)
{
}

FolderWatcher::FolderWatcher(qint64 delayMs, bool restartTimer, std::unique_ptr<ReportTimer> timer,
                             QObject *parent)
    : QFileSystemWatcher(parent)
    , m_delayMs(delayMs)
    , m_restartTimer(restartTimer)
{
    registerPathSetType();
    if (delayMs != kNoTimer && timer) {
        m_timer = std::move(timer);
        m_timer->setTimeoutHandler([this] { deliverReport(); });
    }
    connect(this, &QFileSystemWatcher::directoryChanged, this, &FolderWatcher::onDirectoryChanged);
    connect(this, &QFileSystemWatcher::fileChanged, this, &FolderWatcher::onFileChanged);
}

FolderWatcher::~FolderWatcher() = default;

void FolderWatcher::addFolder(const QString &folderPath)
{
    // Absolute and clean, so that every reported path is absolute and the
    // prefix tests of forgetFolder hold.
    scanFolder(QDir::cleanPath(QFileInfo(folderPath).absoluteFilePath()), false, false);
}

void FolderWatcher::setSuffixes(const QStringList &suffixes)
{
    m_suffixes = suffixes;
}

void FolderWatcher::setExcluded(const QString &pattern, bool on)
{
    if (on)
        m_exclusions.try_emplace(pattern, pattern);
    else
        m_exclusions.erase(pattern);
}

void FolderWatcher::lastUnlocked()
{
    deliverReport();
}

void FolderWatcher::onDirectoryChanged(const QString &folderPath)
{
    m_pendingFolders.insert(folderPath);
    schedule();
}

void FolderWatcher::onFileChanged(const QString &filePath)
{
    if (!QFileInfo::exists(filePath)) {
        m_removed.insert(filePath);
        removePath(filePath);
    } else if (!isExcluded(filePath)) {
        m_modified.insert(filePath);
    }
    schedule();
}

void FolderWatcher::scanFolder(const QString &folderPath, bool report, bool rescan)
{
    // A rescanned folder is normally watched already; adding it again also
    // restores the watch of a folder that was removed and made anew.
    const bool newlyWatched = addPath(folderPath);
    if (newlyWatched || rescan || m_pendingFolders.count(folderPath) != 0) {
        const QFileInfoList entries = QDir(folderPath).entryInfoList(
            QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QFileInfo &entry : entries) {
            if (entry.isDir()) {
                // A link could lead back up the tree and recurse without end.
                if (!entry.isSymLink())
                    scanFolder(entry.absoluteFilePath(), report, false);
                continue;
            }
            if (!m_suffixes.isEmpty() && !m_suffixes.contains(entry.completeSuffix(), Qt::CaseSensitive))
                continue;
            const QString filePath = entry.absoluteFilePath();
            if (addPath(filePath) && report && !isExcluded(filePath))
                m_added.insert(filePath);
        }
        if (report)
            queueVanishedSubfolders(folderPath);
    }
    if (report)
        m_pendingFolders.erase(folderPath);
}

void FolderWatcher::queueVanishedSubfolders(const QString &folderPath)
{
    // A watched folder moved out of the tree need not report a change of its
    // own (Qt's Linux watcher does not watch a folder's own moves); only its
    // parent does. Queued here, it is forgotten in the same report.
    const QString prefix = folderPath + QLatin1Char('/');
    const QStringList watchedFolders = directories();
    for (const QString &folder : watchedFolders) {
        if (folder.startsWith(prefix, Qt::CaseSensitive) && folder.indexOf(QLatin1Char('/'), prefix.size()) < 0
            && !QFileInfo(folder).isDir())
            m_pendingFolders.insert(folder);
    }
}

void FolderWatcher::forgetFolder(const QString &folderPath, bool report)
{
    const QString prefix = folderPath + QLatin1Char('/');
    QStringList paths{folderPath};
    const QStringList watchedFolders = directories();
    for (const QString &folder : watchedFolders) {
        if (!folder.startsWith(prefix, Qt::CaseSensitive))
            continue;
        paths.append(folder);
        if (report)
            m_pendingFolders.erase(folder);
    }
    const QStringList watchedFiles = files();
    for (const QString &file : watchedFiles) {
        if (!file.startsWith(prefix, Qt::CaseSensitive))
            continue;
        paths.append(file);
        if (report)
            m_removed.insert(file);
    }
    removePaths(paths);
}

bool FolderWatcher::isExcluded(const QString &filePath) const
{
    return std::any_of(m_exclusions.begin(), m_exclusions.end(), [&](const auto &exclusion) {
        const QRegularExpression &expression = exclusion.second;
        return expression.isValid() && expression.match(filePath, 1).hasMatch();
    });
}

void FolderWatcher::schedule()
{
    if (isLocked())
        return;
    if (!m_timer) {
        deliverReport();
        return;
    }
    if (m_restartTimer || !m_timer->isActive())
        m_timer->start(int(std::clamp<qint64>(m_delayMs, 0, std::numeric_limits<int>::max())));
}

void FolderWatcher::deliverReport()
{
    while (!m_pendingFolders.empty()) {
        const QString folder = *m_pendingFolders.begin();
        if (QFileInfo(folder).isDir()) {
            scanFolder(folder, true, true);
        } else {
            forgetFolder(folder, true);
        }
        m_pendingFolders.erase(folder);
    }
    std::set<QString> modified = std::exchange(m_modified, {});
    std::set<QString> added = std::exchange(m_added, {});
    std::set<QString> removed = std::exchange(m_removed, {});
    if (!modified.empty() || !added.empty() || !removed.empty())
        Q_EMIT filesChanged(modified, added, removed);
    m_pendingFolders.clear();
}
