#include "applications/lanterix/models/ColourTagModel.h"

#include "components/lx_engine/programming/ColourTag.h"
#include "zephon_core/archive/ArrayIterator.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QColor>

ColourTagModel::ColourTagModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

ColourTagModel::~ColourTagModel() = default;

int ColourTagModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ColourTagModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || std::size_t(index.row()) >= m_rows.size())
        return QVariant();
    const Row &row = m_rows[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        if (row.object < 0)
            return QCoreApplication::translate("ColourTagModel", "None");
        return QString::number(row.object);
    case Qt::DecorationRole:
        if (row.object < 0)
            return QVariant();
        return QColor::fromRgba(row.colour);
    case ObjectIdRole:
        return row.object;
    default:
        return QVariant();
    }
}

void ColourTagModel::reload()
{
    beginResetModel();
    m_rows.clear();
    m_rows.push_back(Row{});
    Archive::ArrayIterator<ColourTag> tags = Archive::arrayIterator(ColourTag::kArrayId);
    while (tags.next())
        m_rows.push_back(Row{qint32(tags->objectId()), tags->colour()});
    endResetModel();
}

void ColourTagModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}
