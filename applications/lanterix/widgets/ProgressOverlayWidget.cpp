#include "applications/lanterix/widgets/ProgressOverlayWidget.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

namespace {

// QProgressBar counts in int; larger ranges are scaled down to this.
constexpr quint64 kBarScale = 10000;

} // namespace

ProgressOverlayWidget::ProgressOverlayWidget(QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_message(new QLabel(this))
    , m_bar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("progressOverlay"));
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(m_title, 0, Qt::AlignHCenter);
    layout->addWidget(m_message, 0, Qt::AlignHCenter);
    layout->addWidget(m_bar);
    layout->addStretch(1);
}

void ProgressOverlayWidget::setProgress(quint64 value, quint64 maximum)
{
    if (maximum != 0 && value >= maximum) {
        hide();
        return;
    }
    if (maximum == 0) {
        m_bar->setRange(0, 0);
    } else {
        const quint64 scaledValue = maximum > kBarScale ? value * kBarScale / maximum : value;
        const quint64 scaledMaximum = maximum > kBarScale ? kBarScale : maximum;
        m_bar->setRange(0, int(scaledMaximum));
        m_bar->setValue(int(qMin(scaledValue, scaledMaximum)));
    }
    if (QWidget *window = parentWidget())
        setGeometry(window->rect());
    show();
    raise();
}

void ProgressOverlayWidget::setText(const QString &title, const QString &message)
{
    m_title->setText(title);
    m_message->setText(message);
}

QString ProgressOverlayWidget::title() const
{
    return m_title->text();
}

QString ProgressOverlayWidget::message() const
{
    return m_message->text();
}
