#pragma once

// Stand-in: the progress overlay of a main window. It shows a title, a
// message and a progress bar over its window while an operation runs; the
// themed, translucent drawing is not built.
//
// Thread: GUI. Ownership: a child of its window.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtWidgets/QWidget>

class QLabel;
class QProgressBar;

class LANTERIX_EXPORT ProgressOverlayWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ProgressOverlayWidget(QWidget *parent);

    // Shows and raises the overlay while `value` is below `maximum`, hides it
    // when they are equal. A maximum of 0 shows a busy bar.
    void setProgress(quint64 value, quint64 maximum);
    void setText(const QString &title, const QString &message);

    QString title() const;
    QString message() const;

private:
    QLabel *m_title;
    QLabel *m_message;
    QProgressBar *m_bar;
};
