#pragma once

// Stand-in: the vertical tab bar of the eleven views at the left of every
// main window. It keeps the contract the main windows rely on - per view a
// "selectable in this window" and an "available" (visible) flag, a current
// view, a pop-out switch and the three signals - with one plain tool button
// per view; the themed drawing, the hover pop-out button and dragging a tab
// out are not built (pop-out is offered from each tab's context menu).
//
// Thread: GUI. Ownership: a widget of its window.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtWidgets/QWidget>

#include <array>

class QToolButton;

class LANTERIX_EXPORT TanselViewTabBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kViewCount = 11;
    // "No view".
    static constexpr int kNoView = 11;
    static constexpr quint32 kAllViews = (1u << kViewCount) - 1;

    explicit TanselViewTabBar(QWidget *parent = nullptr);

    // A view outside 0 to 10 is ignored. When the view is available: a
    // selectable view becomes current and `activated` is emitted; one that
    // is not selectable emits `activateRequested` and stays elsewhere.
    void setCurrentView(int view);
    // kNoView before any view was made current.
    int currentView() const { return m_current; }

    void setViewSelectable(int view, bool selectable);
    // Sets the flag of every view in `mask` (bit n for view n).
    void setViewsSelectable(quint32 mask, bool selectable);
    bool isViewSelectable(int view) const;
    quint32 selectableViews() const { return m_selectable; }

    void setViewAvailable(int view, bool available);
    void setAvailableViews(quint32 mask);
    bool isViewAvailable(int view) const;
    quint32 availableViews() const { return m_available; }

    void setPopOutEnabled(bool enabled);
    bool isPopOutEnabled() const { return m_popOutEnabled; }
    // Pop-out is offered only while enabled, for an available and selectable
    // tab that is not current.
    bool canPopOut(int view) const;
    // Emits popOutRequested when canPopOut; otherwise nothing.
    void requestPopOut(int view);

    // The tab of a view (for tests and tooltips); null outside 0 to 10.
    QToolButton *tabButton(int view) const;

Q_SIGNALS:
    void activated(int view);
    void activateRequested(int view);
    void popOutRequested(int view);

private:
    void updateButtons();

    std::array<QToolButton *, kViewCount> m_buttons{};
    quint32 m_selectable = kAllViews;
    quint32 m_available = kAllViews;
    int m_current = kNoView;
    bool m_popOutEnabled = false;
};
