#include "applications/lanterix/widgets/BrowserView.h"

#include "applications/lanterix/models/BrowserModelProxy.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

BrowserView::BrowserView(TanselAppEngine *engine, QWidget *parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_tree(new QTreeView(this))
{
    setObjectName(QStringLiteral("browserView"));
    m_tree->header()->hide();
    m_tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
}

void BrowserView::setMode(int mode, BrowserModelProxy *proxy)
{
    m_mode = mode;
    m_proxy = proxy;
    m_tree->setModel(proxy);
}

QScrollBar *BrowserView::verticalScrollBar() const
{
    return m_tree->verticalScrollBar();
}
