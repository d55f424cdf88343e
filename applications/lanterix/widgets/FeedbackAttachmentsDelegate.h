#pragma once

// The rows of the feedback dialog's attachment list: the path, elided in the
// middle, and a remove button at the right end of the row.
//
// Thread: GUI. The feedback dialog owns it.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QStyledItemDelegate>

class LANTERIX_EXPORT FeedbackAttachmentsDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit FeedbackAttachmentsDelegate(QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // A press in the remove button's square (19 x 19 at the right end of the
    // row) emits buttonPressed and is consumed; every other event is left.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

Q_SIGNALS:
    void buttonPressed(const QModelIndex &index);

private:
    QPixmap m_removeImage;
};
