#include "applications/lanterix/widgets/OutsideResourcesMessagePrompt.h"

#include "components/lx_engine/programming/TanselProjectResourceManager.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <thread>

namespace {

const std::vector<OutsideResourcesPrompt::File> kFiles = {
    {QUuid::createUuid(), QStringLiteral("/home/user/.ssh/id_rsa"), kResourceLayoutBackgrounds},
    {QUuid::createUuid(), QStringLiteral("/tmp/clip.mov"), kResourceMediaClips | kResourceInterfaceImages},
};

TEST(OutsideResourcesMessagePrompt, ListsTheFilesAndAllowsAllOrNone)
{
    struct Case
    {
        const char *button;
        bool allowed;
    };
    const Case cases[] = {{"Copy into Project", true}, {"Leave Out", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        QString shown;
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box) {
                if (modal)
                    modal->close();
                return;
            }
            shown = box->informativeText();
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == QLatin1String(c.button))
                    button->click();
            }
        });
        OutsideResourcesMessagePrompt prompt;
        const QSet<QUuid> answer = prompt.ask(kFiles);
        EXPECT_EQ(shown, QStringLiteral("/home/user/.ssh/id_rsa (Layout backgrounds)\n"
                                        "/tmp/clip.mov (Media clips, Interface images)"));
        const QSet<QUuid> everything{kFiles[0].identity, kFiles[1].identity};
        EXPECT_EQ(answer, c.allowed ? everything : QSet<QUuid>());
    }
}

TEST(OutsideResourcesMessagePrompt, OffTheGuiThreadNothingIsShownOrAllowed)
{
    QSet<QUuid> answer{QUuid::createUuid()};
    std::thread worker([&] { answer = OutsideResourcesMessagePrompt().ask(kFiles); });
    worker.join();
    EXPECT_TRUE(answer.isEmpty());
}

TEST(OutsideResourcesMessagePrompt, ALongListIsCut)
{
    std::vector<OutsideResourcesPrompt::File> files;
    for (int i = 0; i < OutsideResourcesPrompt::kListedFiles + 3; ++i)
        files.push_back({QUuid::createUuid(), QStringLiteral("/f%1").arg(i), 0x40000});
    const QStringList lines = OutsideResourcesPrompt::listing(files).split(u'\n');
    ASSERT_EQ(lines.size(), OutsideResourcesPrompt::kListedFiles + 1);
    EXPECT_EQ(lines.first(), QStringLiteral("/f0")) << "an unknown kind shows no brackets";
    EXPECT_EQ(lines.last(), QStringLiteral("... and 3 more"));
}

} // namespace
