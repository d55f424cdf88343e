#pragma once

// A flat list of error lines, each filed under a category that gives the line
// its text colour; the model behind parse-error and validation lists.
// Thread: GUI. Categories are kept for the model's life; only the lines are
// cleared.

#include "zephon_core/util/ErrorCategory.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QStringList>

#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/sequenced_index.hpp>
#include <boost/multi_index_container.hpp>

#include <vector>

class ZEPHON_CORE_EXPORT ErrorListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    struct ErrorRow
    {
        quint32 categoryId = 0;
        QString text;
    };

    explicit ErrorListModel(QObject *parent);
    ~ErrorListModel() override;

    // Adds `category` unless one with its id exists; then nothing changes.
    void addCategory(const ErrorCategory &category);

    // Appends one line under `categoryId` (one row insertion announced).
    // False, with nothing added or announced, when no category has that id.
    bool addError(const QString &text, quint32 categoryId);
    // Appends one line per text, in order, announced as one insertion. True
    // at once for an empty list; false as addError for an unknown category.
    bool addErrors(const QStringList &texts, quint32 categoryId);
    // Removes every line in a model reset; categories stay.
    void clearErrors();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // Display: the text. Background: opaque white. Foreground: the
    // category's colour when set, an invalid QColor when not. Other roles and
    // rows outside the list: no value.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    struct ById
    {
    };
    using CategoryTable = boost::multi_index_container<
        ErrorCategory,
        boost::multi_index::indexed_by<
            boost::multi_index::sequenced<>,
            boost::multi_index::hashed_unique<boost::multi_index::tag<ById>,
                                              boost::multi_index::member<ErrorCategory, quint32, &ErrorCategory::id>>>>;

    bool hasCategory(quint32 id) const;

    CategoryTable m_categories;
    std::vector<ErrorRow> m_rows;
};
