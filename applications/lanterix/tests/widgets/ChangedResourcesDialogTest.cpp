#include "applications/lanterix/widgets/ChangedResourcesDialog.h"

#include "applications/lanterix/widgets/ChangedResourcesDialogPrompt.h"
#include "applications/lanterix/widgets/ResourceTreeWidget.h"
#include "applications/lanterix/widgets/ResourceUpdateChoiceWidget.h"
#include "components/lx_engine/programming/TanselProjectResourceManager.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

const QUuid kLogo = QUuid::createUuid();
const QUuid kClip = QUuid::createUuid();
const QUuid kFont = QUuid::createUuid();

std::vector<ChangedResource> changedResources()
{
    return {
        {QStringLiteral("Default layout background"), kLogo, QStringLiteral("/art/logo.png"),
         kResourceLayoutBackgrounds},
        {QStringLiteral("Intro"), kClip, QStringLiteral("/media/intro.tar.gz"), kResourceMediaClips},
        {QStringLiteral("Font 3"), kFont, QStringLiteral("/fonts/face.ttf"), kResourceInterfaceFonts},
    };
}

class ChangedResourcesDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const ChangedResource &resource : changedResources())
            m_dialog.addResource(resource);
    }

    // A click on the row's box, as the tree reports it.
    void click(const QUuid &identity, bool checked)
    {
        m_dialog.setResourceChecked(identity, checked);
        ResourceTreeWidget *tree = m_dialog.treeWidget();
        Q_EMIT tree->itemClicked(tree->topLevelItem(0), 0);
    }

    ChangedResourcesDialog m_dialog;
};

TEST_F(ChangedResourcesDialogTest, ListsRowsByKindWithTheirIdentity)
{
    ResourceTreeWidget *tree = m_dialog.treeWidget();
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("Media clips"));
    const QTreeWidgetItem *clip = tree->topLevelItem(1)->child(0);
    EXPECT_EQ(clip->text(1), QStringLiteral("/media/intro.tar.gz"));
    EXPECT_EQ(clip->text(2), QStringLiteral("tar.gz"));
    EXPECT_EQ(clip->data(0, Qt::UserRole).toString(), kClip.toString(QUuid::WithBraces));
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("Changed resources"));
    EXPECT_TRUE(m_dialog.uncheckedResources().isEmpty());
    EXPECT_EQ(m_dialog.selectedResources(), (QList<QUuid>{kLogo, kClip, kFont}));

    tree->checkAll(Qt::PartiallyChecked);
    EXPECT_TRUE(m_dialog.uncheckedResources().isEmpty()) << "a partial state is ignored";
    tree->checkAll(Qt::Unchecked);
    EXPECT_EQ(m_dialog.uncheckedResources(), (QList<QUuid>{kLogo, kClip, kFont}));
}

TEST_F(ChangedResourcesDialogTest, SelectAllFollowsTheRowsAndGatesOk)
{
    QCheckBox *selectAll = m_dialog.selectAllCheckBox();
    EXPECT_EQ(selectAll->checkState(), Qt::Checked);
    EXPECT_TRUE(m_dialog.okButton()->isEnabled());

    click(kClip, false);
    EXPECT_EQ(selectAll->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(m_dialog.okButton()->isEnabled());

    click(kLogo, false);
    click(kFont, false);
    EXPECT_EQ(selectAll->checkState(), Qt::Unchecked);
    EXPECT_FALSE(m_dialog.okButton()->isEnabled());

    // A click never leaves it partial: unchecked -> checked, every row with it.
    selectAll->click();
    EXPECT_EQ(selectAll->checkState(), Qt::Checked);
    EXPECT_TRUE(m_dialog.uncheckedResources().isEmpty());
    EXPECT_TRUE(m_dialog.okButton()->isEnabled());
    click(kFont, false);
    selectAll->click();
    EXPECT_EQ(selectAll->checkState(), Qt::Checked);
    EXPECT_TRUE(m_dialog.uncheckedResources().isEmpty());
}

TEST_F(ChangedResourcesDialogTest, OnlyAlwaysAskLetsRowsBePickedUnlessSourcesNeedConsent)
{
    ResourceUpdateChoiceWidget *choices = m_dialog.choiceWidget();
    m_dialog.treeWidget()->checkAll(Qt::Unchecked);
    Q_EMIT m_dialog.treeWidget()->itemClicked(m_dialog.treeWidget()->topLevelItem(0), 0);
    ASSERT_FALSE(m_dialog.okButton()->isEnabled());

    for (QRadioButton *button : {choices->alwaysUpdateButton(), choices->neverUpdateButton()}) {
        SCOPED_TRACE(button->objectName().toStdString());
        button->click();
        EXPECT_FALSE(m_dialog.treeWidget()->isEnabled());
        EXPECT_FALSE(m_dialog.selectAllCheckBox()->isEnabled());
        EXPECT_TRUE(m_dialog.okButton()->isEnabled()) << "the new choice can be confirmed alone";
    }
    choices->alwaysAskButton()->click();
    EXPECT_EQ(m_dialog.choice(), 0);
    EXPECT_TRUE(m_dialog.treeWidget()->isEnabled());
    EXPECT_TRUE(m_dialog.okButton()->isEnabled()) << "left as it was";

    m_dialog.setConfirmSources(true);
    choices->alwaysUpdateButton()->click();
    EXPECT_EQ(m_dialog.choice(), 1);
    EXPECT_TRUE(m_dialog.treeWidget()->isEnabled()) << "the ticks are the consent to copy";
    choices->neverUpdateButton()->click();
    EXPECT_FALSE(m_dialog.treeWidget()->isEnabled());
}

TEST(ResourceUpdateChoiceWidget, SetChoiceIsSilentAndAClickReportsTwice)
{
    ResourceUpdateChoiceWidget widget;
    QSignalSpy spy(&widget, &ResourceUpdateChoiceWidget::choiceSelected);
    widget.setChoice(2);
    EXPECT_TRUE(widget.neverUpdateButton()->isChecked());
    EXPECT_EQ(spy.count(), 0);
    widget.setChoice(7);
    EXPECT_EQ(widget.choice(), -1);
    EXPECT_EQ(spy.count(), 0);

    widget.setChoice(0);
    widget.alwaysUpdateButton()->click();
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 1);
}

TEST(ChangedResourcesDialogPrompt, ShowsTheRequestAndReportsTheAnswer)
{
    ChangedResourcesPrompt::Request request;
    request.resources = changedResources();
    request.unticked = {kClip};
    request.choice = 1;
    request.confirmSources = true;

    bool shownAsAsked = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = dynamic_cast<ChangedResourcesDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shownAsAsked = dialog->choice() == 1 && dialog->treeWidget()->isEnabled()
            && dialog->uncheckedResources() == QList<QUuid>{kClip};
        dialog->setResourceChecked(kFont, false);
        dialog->okButton()->click();
    });
    ChangedResourcesDialogPrompt prompt;
    const ChangedResourcesPrompt::Answer answer = prompt.ask(request);
    EXPECT_TRUE(shownAsAsked);
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.choice, 1);
    EXPECT_EQ(answer.unticked, (QList<QUuid>{kClip, kFont}));
}

} // namespace
