#include "applications/lanterix/widgets/ResourceUpdateChoiceWidget.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QRadioButton>

ResourceUpdateChoiceWidget::ResourceUpdateChoiceWidget(QWidget *parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Form"));
    resize(361, 104);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    m_group = new QButtonGroup(this);
    m_group->setObjectName(QStringLiteral("autoExclusiveButtonGroup"));
    m_group->setExclusive(true);
    const struct
    {
        QRadioButton **button;
        const char *name;
        QString text;
    } buttons[] = {
        {&m_alwaysAsk, "alwaysAskEdit", tr("Always ask")},
        {&m_alwaysUpdate, "alwaysUpdateEdit", tr("Always update from source path")},
        {&m_neverUpdate, "neverUpdateEdit", tr("Never update from source path")},
    };
    int row = 0;
    for (const auto &entry : buttons) {
        auto *button = new QRadioButton(entry.text, this);
        button->setObjectName(QLatin1String(entry.name));
        m_group->addButton(button);
        grid->addWidget(button, row++, 0);
        *entry.button = button;
        connect(button, &QRadioButton::toggled, this, &ResourceUpdateChoiceWidget::radioGroupToggled);
    }
}

ResourceUpdateChoiceWidget::~ResourceUpdateChoiceWidget() = default;

int ResourceUpdateChoiceWidget::choice() const
{
    if (m_alwaysAsk->isChecked())
        return 0;
    if (m_neverUpdate->isChecked())
        return 2;
    if (m_alwaysUpdate->isChecked())
        return 1;
    return -1;
}

void ResourceUpdateChoiceWidget::radioGroupToggled()
{
    const int value = choice();
    if (value >= 0)
        Q_EMIT choiceSelected(value);
}

void ResourceUpdateChoiceWidget::setChoice(int choice)
{
    QRadioButton *const all[] = {m_alwaysAsk, m_alwaysUpdate, m_neverUpdate};
    for (QRadioButton *button : all)
        button->blockSignals(true);
    // An exclusive group keeps one button checked: lift that while clearing.
    m_group->setExclusive(false);
    for (QRadioButton *button : all)
        button->setChecked(false);
    if (choice >= 0 && choice <= 2)
        all[choice]->setChecked(true);
    m_group->setExclusive(true);
    for (QRadioButton *button : all)
        button->blockSignals(false);
}

QWidget *ResourceUpdateChoiceWidget::setTabOrderChain(QWidget *previous, QWidget *next)
{
    QWidget *chain[] = {previous, m_alwaysAsk, m_alwaysUpdate, m_neverUpdate, next};
    for (int i = 0; i + 1 < 5; ++i) {
        if (chain[i] && chain[i + 1])
            QWidget::setTabOrder(chain[i], chain[i + 1]);
    }
    return m_neverUpdate;
}
