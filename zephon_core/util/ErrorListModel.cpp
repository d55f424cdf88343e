#include "zephon_core/util/ErrorListModel.h"

#include <QtGui/QBrush>
#include <QtGui/QColor>

ErrorListModel::ErrorListModel(QObject *parent) : QAbstractListModel(parent) {}

ErrorListModel::~ErrorListModel() = default;

void ErrorListModel::addCategory(const ErrorCategory &category)
{
    // A unique index refuses the duplicate, keeping the first.
    m_categories.push_back(category);
}

bool ErrorListModel::hasCategory(quint32 id) const
{
    const auto &byId = m_categories.get<ById>();
    return byId.find(id) != byId.end();
}

bool ErrorListModel::addError(const QString &text, quint32 categoryId)
{
    if (!hasCategory(categoryId))
        return false;
    const int row = int(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    m_rows.push_back(ErrorRow{categoryId, text});
    endInsertRows();
    return true;
}

bool ErrorListModel::addErrors(const QStringList &texts, quint32 categoryId)
{
    if (texts.isEmpty())
        return true;
    if (!hasCategory(categoryId))
        return false;
    const int first = int(m_rows.size());
    beginInsertRows(QModelIndex(), first, first + int(texts.size()) - 1);
    m_rows.reserve(m_rows.size() + size_t(texts.size()));
    for (const QString &text : texts)
        m_rows.push_back(ErrorRow{categoryId, text});
    endInsertRows();
    return true;
}

void ErrorListModel::clearErrors()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int ErrorListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ErrorListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || size_t(index.row()) >= m_rows.size())
        return {};
    const ErrorRow &row = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return row.text;
    case Qt::BackgroundRole:
        return QBrush(QColor(255, 255, 255, 255));
    case Qt::ForegroundRole: {
        const auto &byId = m_categories.get<ById>();
        const auto category = byId.find(row.categoryId);
        if (category == byId.end())
            return {};
        const ErrorCategory::Colour &colour = category->colour;
        return QBrush(colour.isSet() ? QColor(colour.red, colour.green, colour.blue, colour.alpha) : QColor());
    }
    default:
        return {};
    }
}
