#pragma once

// The list of the project's colour tags (array 59) for the tag pickers: a
// first row "None" (object number -1), then one row per colour tag in object
// number order. Display role: "None" or the tag's number; DecorationRole:
// the tag's colour; ObjectIdRole: the object number.
//
// Stand-in: it lacks the tags' names (the colour tag has none yet) and the
// change operation of array 59; it is filled on activation only.
//
// Thread: GUI. Owned by the application engine.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QAbstractListModel>

#include <vector>

class LANTERIX_EXPORT ColourTagModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int ObjectIdRole = Qt::UserRole + 1; // 257

    explicit ColourTagModel(QObject *parent = nullptr);
    ~ColourTagModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Resets the model to "None" and the colour tags of the current database.
    void reload();
    // Removes every row, "None" included.
    void clear();

private:
    struct Row
    {
        qint32 object = -1;
        quint32 colour = 0;
    };
    std::vector<Row> m_rows;
};
