#include "applications/lanterix/widgets/TanselViewTabBar.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const char *const kViewNames[TanselViewTabBar::kViewCount] = {
    "Project", "Layout", "Mapping", "Patch", "DALI", "Scene", "Timeline", "Interface", "Trigger", "Simulate", "Network",
};

bool isView(int view)
{
    return view >= 0 && view < TanselViewTabBar::kViewCount;
}

quint32 bit(int view)
{
    return 1u << view;
}

} // namespace

TanselViewTabBar::TanselViewTabBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("viewTabBar"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int view = 0; view < kViewCount; ++view) {
        auto *button = new QToolButton(this);
        button->setText(QObject::tr(kViewNames[view]));
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QToolButton::clicked, this, [this, view] { setCurrentView(view); });
        connect(button, &QToolButton::customContextMenuRequested, this, [this, view, button](const QPoint &at) {
            if (!canPopOut(view))
                return;
            QMenu menu;
            QAction *popOut = menu.addAction(tr("Open in New Window"));
            if (menu.exec(button->mapToGlobal(at)) == popOut)
                requestPopOut(view);
        });
        layout->addWidget(button);
        m_buttons[view] = button;
    }
    layout->addStretch(1);
    updateButtons();
}

void TanselViewTabBar::setCurrentView(int view)
{
    if (!isView(view) || !isViewAvailable(view)) {
        updateButtons();
        return;
    }
    if (!isViewSelectable(view)) {
        updateButtons();
        Q_EMIT activateRequested(view);
        return;
    }
    m_current = view;
    updateButtons();
    Q_EMIT activated(view);
}

void TanselViewTabBar::setViewSelectable(int view, bool selectable)
{
    if (isView(view))
        setViewsSelectable(bit(view), selectable);
}

void TanselViewTabBar::setViewsSelectable(quint32 mask, bool selectable)
{
    mask &= kAllViews;
    m_selectable = selectable ? (m_selectable | mask) : (m_selectable & ~mask);
    updateButtons();
}

bool TanselViewTabBar::isViewSelectable(int view) const
{
    return isView(view) && (m_selectable & bit(view)) != 0;
}

void TanselViewTabBar::setViewAvailable(int view, bool available)
{
    if (!isView(view))
        return;
    setAvailableViews(available ? (m_available | bit(view)) : (m_available & ~bit(view)));
}

void TanselViewTabBar::setAvailableViews(quint32 mask)
{
    m_available = mask & kAllViews;
    updateButtons();
}

bool TanselViewTabBar::isViewAvailable(int view) const
{
    return isView(view) && (m_available & bit(view)) != 0;
}

void TanselViewTabBar::setPopOutEnabled(bool enabled)
{
    m_popOutEnabled = enabled;
}

bool TanselViewTabBar::canPopOut(int view) const
{
    return m_popOutEnabled && isViewAvailable(view) && isViewSelectable(view) && view != m_current;
}

void TanselViewTabBar::requestPopOut(int view)
{
    if (canPopOut(view))
        Q_EMIT popOutRequested(view);
}

QToolButton *TanselViewTabBar::tabButton(int view) const
{
    return isView(view) ? m_buttons[view] : nullptr;
}

void TanselViewTabBar::updateButtons()
{
    for (int view = 0; view < kViewCount; ++view) {
        QToolButton *button = m_buttons[view];
        button->setVisible(isViewAvailable(view));
        button->setChecked(view == m_current);
        // A tab shown elsewhere stays clickable: clicking it raises that window.
        button->setProperty("shownElsewhere", !isViewSelectable(view));
    }
}
