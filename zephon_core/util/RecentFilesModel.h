#pragma once

// One row per entry of a recent-files list, most recent first, for the home
// page's recent-projects view. An empty list shows one "browse" row that
// offers to look for a file instead.
//
// Roles: Qt::DisplayRole the file name (the browse text on the browse row);
// Qt::DecorationRole the open-project icon on the browse row only;
// kPathRole the full path (empty on the browse row); kBrowseStateRole on row
// 0 a number the view keeps there (only when not 0).
//
// Thread: GUI. The list is borrowed; the model shows no entries once it is
// destroyed. Any change of the list resets the model.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>

class RecentFiles;

class ZEPHON_CORE_EXPORT RecentFilesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int kPathRole = Qt::UserRole + 1;
    static constexpr int kBrowseStateRole = Qt::UserRole + 2;

    RecentFilesModel(RecentFiles *recentFiles, QObject *parent);
    ~RecentFilesModel() override;

    // The number of files; at least 1 (the browse row).
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // kBrowseStateRole on row 0 keeps value.toUInt(), emits dataChanged for
    // the index and returns true; on any other row false. Other roles: false.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Removes the entries of rows `row` to `row` + `count` - 1 from the list
    // (which stores itself), announced as one row removal and not as a reset.
    // False, with nothing changed, for a valid parent, a count below 1, or
    // rows that are not all entries of the list.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

private:
    qsizetype fileCount() const;

    QPointer<RecentFiles> m_recentFiles;
    quint32 m_browseRowState = 0;
    bool m_showBrowseRow = true;
};
