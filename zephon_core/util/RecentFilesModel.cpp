#include "zephon_core/util/RecentFilesModel.h"

#include "zephon_core/util/RecentFiles.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSignalBlocker>
#include <QtGui/QIcon>

RecentFilesModel::RecentFilesModel(RecentFiles *recentFiles, QObject *parent)
    : QAbstractListModel(parent), m_recentFiles(recentFiles)
{
    if (recentFiles) {
        connect(recentFiles, &RecentFiles::changed, this, [this] {
            beginResetModel();
            endResetModel();
        });
    }
}

RecentFilesModel::~RecentFilesModel() = default;

qsizetype RecentFilesModel::fileCount() const
{
    return m_recentFiles ? m_recentFiles->files().size() : 0;
}

int RecentFilesModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    const int files = int(fileCount());
    return m_showBrowseRow ? qMax(files, 1) : files;
}

QVariant RecentFilesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const qsizetype files = fileCount();
    const QString path = index.row() < files ? m_recentFiles->files().at(index.row()) : QString();

    switch (role) {
    case Qt::DisplayRole:
        if (files > 0)
            return QFileInfo(path).fileName();
        return tr("Browse for an existing file...");
    case Qt::DecorationRole:
        if (files == 0)
            return QIcon(QStringLiteral(":/icons/32x32/open_project.png"));
        return {};
    case kPathRole:
        return path;
    case kBrowseStateRole:
        if (index.row() == 0 && m_browseRowState != 0)
            return m_browseRowState;
        return {};
    default:
        return {};
    }
}

bool RecentFilesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != kBrowseStateRole)
        return QAbstractListModel::setData(index, value, role);
    if (!index.isValid() || index.row() != 0)
        return false;
    m_browseRowState = value.toUInt();
    Q_EMIT dataChanged(index, index, {});
    return true;
}

bool RecentFilesModel::removeRows(int row, int count, const QModelIndex &parent)
{
    const qsizetype files = fileCount();
    // Rows beyond the list (the browse row included) are refused whole, so
    // the rows announced are exactly the entries removed.
    if (parent.isValid() || row < 0 || row >= files || count < 1 || count > files - row)
        return false;

    const QStringList removed = m_recentFiles->files().mid(row, count);
    // The list's own changed() would reset the model in the middle of the
    // row removal; the removal announces the change instead.
    const QSignalBlocker blocker(m_recentFiles.data());
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    for (const QString &path : removed)
        m_recentFiles->removeFile(path);
    endRemoveRows();
    return true;
}
