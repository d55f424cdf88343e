#include "applications/lanterix/widgets/OutputLiveMaskWidget.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

OutputLiveMaskWidget::OutputLiveMaskWidget(UniverseModel *universes, QWidget *parent)
    : QWidget(parent)
    , m_universes(universes)
{
    setObjectName(QStringLiteral("outputLiveMask"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Output Live Control"), this));
}

void OutputLiveMaskWidget::refresh()
{
    // The mask editor has no rows yet; there is nothing to read.
}
