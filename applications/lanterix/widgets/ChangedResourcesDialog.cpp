#include "applications/lanterix/widgets/ChangedResourcesDialog.h"

#include "applications/lanterix/widgets/ResourceTreeWidget.h"
#include "applications/lanterix/widgets/ResourceUpdateChoiceWidget.h"
#include "components/lx_engine/programming/TanselProjectResourceManager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

QString formText(const char *text)
{
    return QCoreApplication::translate("ChangedResourcesDialog", text);
}

} // namespace

ChangedResourcesDialog::ChangedResourcesDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint
                          | Qt::WindowCloseButtonHint)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ChangedResourcesDialog"));
    resize(600, 159);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));

    m_heading = new QLabel(formText("Resources have changed"), this);
    m_heading->setObjectName(QStringLiteral("label_3"));
    grid->addWidget(m_heading, 0, 0, 1, 2);
    auto *explanation = new QLabel(formText("Some resources stored in the project file differ from those referenced "
                                            "on disk. Please select the files to be reloaded."),
                                   this);
    explanation->setObjectName(QStringLiteral("label"));
    explanation->setWordWrap(true);
    grid->addWidget(explanation, 1, 0, 1, 2);
    m_tree = new ResourceTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("changedResourcesTreeWidget"));
    grid->addWidget(m_tree, 2, 0, 1, 2);
    m_selectAll = new QCheckBox(formText("Select all"), this);
    m_selectAll->setObjectName(QStringLiteral("selectAllCheckBox"));
    grid->addWidget(m_selectAll, 3, 0, 1, 2);
    auto *forProject = new QLabel(formText("For this project:"), this);
    forProject->setObjectName(QStringLiteral("label_2"));
    grid->addWidget(forProject, 4, 0, 1, 1);
    m_choiceWidget = new ResourceUpdateChoiceWidget(this);
    m_choiceWidget->setObjectName(QStringLiteral("resourceUpdateChoiceWidget"));
    grid->addWidget(m_choiceWidget, 5, 0, 1, 2);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(m_buttons, 8, 0, 1, 2);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The heading font: the application font at 12 points.
    QFont heading = QApplication::font();
    heading.setPointSizeF(12);
    m_heading->setFont(heading);
    setWindowTitle(QCoreApplication::translate("QDialog", "Changed resources"));
    m_selectAll->setTristate(true);
    connect(m_tree, &ResourceTreeWidget::anItemWasChecked, this, [this] { updateSelectAllState(); });
    connect(m_selectAll, &QCheckBox::stateChanged, this, [this](int state) { selectAllClicked(state); });
    connect(m_choiceWidget, &ResourceUpdateChoiceWidget::choiceSelected, this,
            [this](int choice) { choiceSelected(choice); });
    updateSelectAllState();
    if (QLayout *layout = m_choiceWidget->layout())
        layout->setContentsMargins(0, 0, 0, 0);
    m_choiceWidget->setChoice(0);
}

ChangedResourcesDialog::~ChangedResourcesDialog() = default;

QPushButton *ChangedResourcesDialog::okButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

void ChangedResourcesDialog::addResource(const ChangedResource &resource)
{
    m_tree->addResource(resource.name, resource.sourcePath, QFileInfo(resource.sourcePath).completeSuffix(),
                        resource.kind, resource.identity);
    updateSelectAllState();
}

void ChangedResourcesDialog::setResourceChecked(const QUuid &identity, bool checked)
{
    m_tree->setIdentityChecked(identity, checked);
    updateSelectAllState();
}

QList<QUuid> ChangedResourcesDialog::selectedResources() const
{
    return m_tree->checkedIdentities();
}

QList<QUuid> ChangedResourcesDialog::uncheckedResources() const
{
    return m_tree->uncheckedIdentities();
}

void ChangedResourcesDialog::setChoice(int choice)
{
    m_choiceWidget->setChoice(choice);
    choiceSelected(choice);
}

void ChangedResourcesDialog::setConfirmSources(bool confirm)
{
    m_confirmSources = confirm;
    choiceSelected(m_choice);
}

void ChangedResourcesDialog::updateSelectAllState()
{
    int checked = 0;
    bool partial = false;
    const int count = m_tree->topLevelItemCount();
    for (int kind = 0; kind < count; ++kind) {
        const Qt::CheckState state = m_tree->topLevelItem(kind)->checkState(0);
        if (state == Qt::Checked)
            ++checked;
        else if (state == Qt::PartiallyChecked)
            partial = true;
    }
    Qt::CheckState state = Qt::PartiallyChecked;
    if (!partial) {
        if (checked == count)
            state = Qt::Checked;
        else if (checked == 0)
            state = Qt::Unchecked;
    }
    {
        const QSignalBlocker blocker(m_selectAll);
        m_selectAll->setCheckState(state);
    }
    updateOkButton();
}

void ChangedResourcesDialog::updateOkButton()
{
    okButton()->setEnabled(m_selectAll->checkState() != Qt::Unchecked);
}

void ChangedResourcesDialog::selectAllClicked(int state)
{
    auto checkState = Qt::CheckState(state);
    {
        const QSignalBlocker blocker(m_selectAll);
        if (checkState == Qt::PartiallyChecked) {
            checkState = Qt::Checked;
            m_selectAll->setCheckState(checkState);
        }
    }
    m_tree->checkAll(checkState);
    updateOkButton();
}

bool ChangedResourcesDialog::rowsPickable() const
{
    return m_choice == 0 || (m_confirmSources && m_choice == 1);
}

void ChangedResourcesDialog::choiceSelected(int choice)
{
    m_choice = choice;
    const bool pickable = rowsPickable();
    m_tree->setEnabled(pickable);
    m_selectAll->setEnabled(pickable);
    if (choice != 0)
        okButton()->setEnabled(true);
}
