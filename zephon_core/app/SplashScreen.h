#pragma once

// The start-up picture with a message line and a progress bar. It is itself
// a ProgressHandler, so the start-up reports its progress straight into it:
// every report moves the bar, and the report of completed work (value equal
// to a non-zero maximum) hides the splash screen. The handler's heading and
// detail texts are not shown; the start-up sets the message line with
// showMessage().
//
// Thread: GUI only.
//
// Lifetime: a splash screen is shown once. Hiding it by any path (completion,
// a mouse press, the application closing it) schedules its deletion, so it
// must be made with new, and an owner that keeps a pointer to it must hold a
// QPointer or drop the pointer when it hides. Do not copy its ProgressHandler
// part: the copy's callbacks would outlive the splash screen.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/util/ProgressHandler.h"

#include <QtGui/QColor>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>

class QFont;
class QProgressBar;

class ZEPHON_CORE_EXPORT SplashScreen : public QLabel, public ProgressHandler
{
    Q_OBJECT

public:
    // A window showing `pixmap`, centred on the primary screen's available
    // area, with `flags` plus the splash-screen type and no frame. The
    // progress bar (busy) and the message line start hidden. A translucent
    // background is used exactly when the pixmap has an alpha channel.
    explicit SplashScreen(const QPixmap &pixmap = QPixmap(), Qt::WindowFlags flags = {});
    SplashScreen(QWidget *parent, const QPixmap &pixmap = QPixmap(), Qt::WindowFlags flags = {});
    ~SplashScreen() override;

    // Both bases have a text and a setText; on a splash screen the label's
    // would replace the picture, so the handler's are the ones in reach.
    using ProgressHandler::setText;
    using ProgressHandler::text;

    // Pixel positions of the message line and of the progress bar: each is
    // placed `top` pixels below the top edge and `margin` pixels in from the
    // left and right edges. All four are 6 after construction.
    int messageTop() const { return m_messageTop; }
    int messageMargin() const { return m_messageMargin; }
    int progressTop() const { return m_progressTop; }
    int progressMargin() const { return m_progressMargin; }
    void setMessageTop(int pixels);
    void setMessageMargin(int pixels);
    void setProgressTop(int pixels);
    void setProgressMargin(int pixels);

    void setProgressVisible(bool visible);
    void setMessageFont(const QFont &font);

    // The children, for owners that style them; they belong to the splash.
    QProgressBar *progressBar() const { return m_progressBar; }
    QLabel *messageLabel() const { return m_messageLabel; }

Q_SIGNALS:
    void messageChanged(const QString &message);

public Q_SLOTS:
    // Shows `message` on the message line with `alignment` (Qt::Alignment
    // flags) in `colour`, and announces it.
    void showMessage(const QString &message, int alignment = Qt::AlignLeft,
                     const QColor &colour = Qt::black);
    // Empties and hides the message line, and announces the empty text.
    void clearMessage();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static void reportProgress(quint64 value, quint64 maximum, void *userData);
    static void ignoreTexts(const QString &text, const QString &detail, void *userData);

    void setUp(const QPixmap &pixmap);
    void layOut();
    void updateProgress(quint64 value, quint64 maximum);
    void repaintIfVisible();

    QProgressBar *m_progressBar = nullptr;
    QLabel *m_messageLabel = nullptr;
    int m_messageTop = 6;
    int m_messageMargin = 6;
    int m_progressTop = 6;
    int m_progressMargin = 6;
};
