#pragma once

// The base of the one-column list models over one database array (pickers,
// lists and combo boxes of controllers, layouts, groups, universes...): each
// row is one object with its display name, and the rows follow the array's
// change signals through applyChanges. Display role: the name; role 257
// "objectId": the object number. A concrete model fills the rows on reset
// (resetRows), chooses the names and subscribes to its array.
//
// Also the look-ups of an object's row through proxy models.
//
// Thread: GUI; applyChanges is called from the array's change signal, which
// for the edits that reach these models is committed on the GUI thread. The
// model owns its rows; each row shares ownership of its committed object, so
// the object stays readable until its row is replaced, removed or cleared.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ConstObjectPtr.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QString>

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/random_access_index.hpp>
#include <boost/multi_index_container.hpp>

#include <functional>
#include <vector>

class QAbstractProxyModel;

namespace Archive {
class ArrayChangeSignal;
}

// One row: the object number (unique within a model; kNoObject for an extra
// row such as "None"), its display text and the committed object as the
// model last received it (empty for extra rows).
struct ArchiveObjectRow
{
    Archive::ObjectId id = Archive::kNoObject;
    QString name;
    Archive::ConstObjectPtr<Archive::ObjectBase> object;
};

class ZEPHON_CORE_EXPORT ArchiveObjectModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // Role of the object number (uint).
    static constexpr int kObjectIdRole = Qt::UserRole + 1;

    // The display text of an object, by object number.
    using NameFunction = std::function<QString(Archive::ObjectId objectNumber)>;
    // Whether a modification from `oldObject` to `newObject` changes what the
    // model shows (true: refresh the row).
    using ChangeFilter = std::function<bool(const Archive::ConstObjectPtr<Archive::ObjectBase> &oldObject,
                                            const Archive::ConstObjectPtr<Archive::ObjectBase> &newObject)>;

    explicit ArchiveObjectModel(QObject *parent);
    ~ArchiveObjectModel() override;

    // The number of rows for the invalid parent; 0 under a row.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // 1.
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // For a valid index on an existing row: the display role on column 0
    // gives the name (QString), kObjectIdRole on any column the object
    // number (uint); anything else an invalid QVariant.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Section 0, horizontal, display role: "Name" (translated); otherwise an
    // invalid QVariant.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The base names plus kObjectIdRole -> "objectId".
    QHash<int, QByteArray> roleNames() const override;

    // Removes every row in one model reset.
    void clear();

    // The row showing the object, or -1.
    int rowOfObject(Archive::ObjectId objectNumber) const;
    // The row at a position, or null outside 0..rowCount() - 1.
    const ArchiveObjectRow *rowAt(int row) const;

protected:
    // Replaces all rows, in the given order, in one model reset. Object
    // numbers must be unique: of rows with the same number only the first
    // is kept.
    void resetRows(std::vector<ArchiveObjectRow> rows);

    // Brings the rows up to date with one change signal of the model's
    // array: a changed object that has a row takes its new name and object
    // and its row is refreshed (dataChanged, all columns, no roles) unless
    // `changeFilter` is given and returns false; removed objects lose their
    // rows (one removal per run of consecutive rows); added objects are
    // appended in ascending object number in one insertion. Changes of
    // objects without a row are ignored. `nameFunction` must be callable.
    void applyChanges(const Archive::ArrayChangeSignal &signal, const NameFunction &nameFunction,
                      const ChangeFilter &changeFilter = ChangeFilter());

private:
    struct ById
    {
    };
    // Row order (what views see) and a unique index on the object number.
    using Rows = boost::multi_index_container<
        ArchiveObjectRow,
        boost::multi_index::indexed_by<
            boost::multi_index::random_access<>,
            boost::multi_index::ordered_unique<
                boost::multi_index::tag<ById>,
                boost::multi_index::member<ArchiveObjectRow, Archive::ObjectId, &ArchiveObjectRow::id>>>>;

    // Gives an existing row a new name and object.
    void updateRow(int row, QString name, const Archive::ConstObjectPtr<Archive::ObjectBase> &object);

    Rows m_rows;
};

// The index of the object in `model` when it is an ArchiveObjectModel, or a
// chain of QAbstractProxyModels over one (mapped up through each proxy);
// invalid when the object has no row, a proxy hides it, or the chain ends in
// another kind of model. The models are borrowed for the call.
ZEPHON_CORE_EXPORT QModelIndex findArchiveObjectIndex(const QAbstractItemModel *model,
                                                      Archive::ObjectId objectNumber);

// The row of the object in a proxy whose direct source is an
// ArchiveObjectModel; -1 when the source is no such model or the proxy does
// not show the object.
ZEPHON_CORE_EXPORT int proxyRowOfArchiveObject(const QAbstractProxyModel *proxy, Archive::ObjectId objectNumber);
