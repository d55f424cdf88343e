#include "zephon_core/app/SplashScreen.h"

#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QHideEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPalette>
#include <QtGui/QResizeEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QProgressBar>

#include <algorithm>
#include <limits>

namespace {

constexpr Qt::WindowFlags kSplashFlags = Qt::SplashScreen | Qt::FramelessWindowHint;

} // namespace

SplashScreen::SplashScreen(const QPixmap &pixmap, Qt::WindowFlags flags)
    : QLabel(nullptr, flags | kSplashFlags),
      ProgressHandler(&SplashScreen::reportProgress, &SplashScreen::ignoreTexts, this)
{
    setUp(pixmap);
}

SplashScreen::SplashScreen(QWidget *parent, const QPixmap &pixmap, Qt::WindowFlags flags)
    : QLabel(parent, flags | kSplashFlags),
      ProgressHandler(&SplashScreen::reportProgress, &SplashScreen::ignoreTexts, this)
{
    setUp(pixmap);
}

SplashScreen::~SplashScreen()
{
    // The handler part is destroyed after this body and reports completion
    // when ranges are still open: the widget is gone by then.
    progressCallback = nullptr;
    textCallback = nullptr;
}

void SplashScreen::setUp(const QPixmap &pixmap)
{
    m_progressBar = new QProgressBar(this);
    m_progressBar->setRange(0, 0);
    m_progressBar->hide();
    m_messageLabel = new QLabel(this);
    m_messageLabel->hide();

    setPixmap(pixmap);
    setAttribute(Qt::WA_TranslucentBackground, pixmap.hasAlphaChannel());
    if (!pixmap.isNull())
        resize(pixmap.deviceIndependentSize().toSize());

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize size = pixmap.deviceIndependentSize().toSize();
        const QPoint centre = screen->availableGeometry().center();
        move(centre - QPoint(size.width() / 2, size.height() / 2));
    }
    layOut();
}

void SplashScreen::layOut()
{
    m_messageLabel->setGeometry(m_messageMargin, m_messageTop,
                                std::max(0, width() - 2 * m_messageMargin),
                                m_messageLabel->sizeHint().height());
    m_progressBar->setGeometry(m_progressMargin, m_progressTop,
                               std::max(0, width() - 2 * m_progressMargin),
                               m_progressBar->sizeHint().height());
    repaintIfVisible();
}

void SplashScreen::repaintIfVisible()
{
    if (isVisible())
        repaint();
}

void SplashScreen::setMessageTop(int pixels)
{
    m_messageTop = pixels;
    layOut();
}

void SplashScreen::setMessageMargin(int pixels)
{
    m_messageMargin = pixels;
    layOut();
}

void SplashScreen::setProgressTop(int pixels)
{
    m_progressTop = pixels;
    layOut();
}

void SplashScreen::setProgressMargin(int pixels)
{
    m_progressMargin = pixels;
    layOut();
}

void SplashScreen::setProgressVisible(bool visible)
{
    m_progressBar->setVisible(visible);
}

void SplashScreen::setMessageFont(const QFont &font)
{
    m_messageLabel->setFont(font);
    // The line's height follows the font.
    layOut();
}

void SplashScreen::showMessage(const QString &message, int alignment, const QColor &colour)
{
    m_messageLabel->setText(message);
    m_messageLabel->setAlignment(Qt::Alignment(alignment));
    QPalette palette = m_messageLabel->palette();
    palette.setColor(QPalette::WindowText, colour);  // every colour group
    m_messageLabel->setPalette(palette);
    if (m_messageLabel->isHidden())
        m_messageLabel->show();
    Q_EMIT messageChanged(m_messageLabel->text());
    repaintIfVisible();
}

void SplashScreen::clearMessage()
{
    m_messageLabel->clear();
    m_messageLabel->hide();
    Q_EMIT messageChanged(m_messageLabel->text());
    repaintIfVisible();
}

void SplashScreen::reportProgress(quint64 value, quint64 maximum, void *userData)
{
    static_cast<SplashScreen *>(userData)->updateProgress(value, maximum);
}

void SplashScreen::ignoreTexts(const QString &, const QString &, void *)
{
}

void SplashScreen::updateProgress(quint64 value, quint64 maximum)
{
    // The bar counts in int: a larger range is scaled down to keep the same
    // proportion. Maximum 0 is a busy display.
    constexpr quint64 kIntMax = quint64(std::numeric_limits<int>::max());
    int barMaximum = 0;
    int barValue = 0;
    if (maximum == 0) {
        barValue = int(std::min(value, kIntMax));
    } else {
        const quint64 clamped = std::min(value, maximum);
        if (maximum <= kIntMax) {
            barMaximum = int(maximum);
            barValue = int(clamped);
        } else {
            barMaximum = int(kIntMax);
            barValue = int(static_cast<unsigned __int128>(clamped) * kIntMax / maximum);
        }
    }
    if (m_progressBar->maximum() != barMaximum)
        m_progressBar->setMaximum(barMaximum);
    m_progressBar->setValue(barValue);
    repaintIfVisible();

    // (0, 0) opens a busy range: work has begun, not ended.
    if (maximum != 0 && value >= maximum)
        hide();
}

void SplashScreen::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    hide();
}

void SplashScreen::hideEvent(QHideEvent *event)
{
    QLabel::hideEvent(event);
    deleteLater();
}

void SplashScreen::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    layOut();
}
