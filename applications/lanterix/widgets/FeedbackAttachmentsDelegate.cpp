#include "applications/lanterix/widgets/FeedbackAttachmentsDelegate.h"

#include <QtGui/QIcon>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

namespace {

constexpr int kRemoveButtonSize = 19;

} // namespace

FeedbackAttachmentsDelegate::FeedbackAttachmentsDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_removeImage(QIcon(QStringLiteral("qlby:/icons/remove.svg")).pixmap(16, 16, QIcon::Normal, QIcon::Off))
{
}

void FeedbackAttachmentsDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    painter->save();
    painter->setPen(Qt::black);
    const QVariant data = index.data(Qt::DisplayRole);
    if (data.canConvert<QString>()) {
        const QRect textRect = option.rect.adjusted(5, 0, -19, 0);
        const QString text = painter->fontMetrics().elidedText(data.toString(), Qt::ElideMiddle, textRect.width());
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->drawPixmap(option.rect.width() - 23, option.rect.top() + 3, m_removeImage);
    }
    painter->restore();
}

QSize FeedbackAttachmentsDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    return QSize(QFontMetrics(item.font).horizontalAdvance(item.text) + 22, 22);
}

bool FeedbackAttachmentsDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                                              const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    const QRect button(option.rect.width() - kRemoveButtonSize, option.rect.top(), kRemoveButtonSize,
                       kRemoveButtonSize);
    if (!button.contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
        return false;
    Q_EMIT buttonPressed(index);
    return true;
}
