#include "applications/lanterix/widgets/FontEditorWidget.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

FontEditorWidget::FontEditorWidget(Archive::ObjectId fontNumber, QWidget *parent)
    : QWidget(parent)
    , m_fontNumber(fontNumber)
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("fontEditor"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label, 1);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setText(tr("Font %1").arg(m_fontNumber));
}

void FontEditorWidget::refresh()
{
    m_label->setText(tr("Font %1").arg(m_fontNumber));
    Q_EMIT refreshed();
}
