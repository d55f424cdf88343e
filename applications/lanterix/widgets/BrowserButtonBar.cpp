#include "applications/lanterix/widgets/BrowserButtonBar.h"

BrowserButtonBar::BrowserButtonBar(TanselAppEngine *engine, QWidget *parent)
    : QWidget(parent)
    , m_engine(engine)
{
    setObjectName(QStringLiteral("browserButtonBar"));
}
