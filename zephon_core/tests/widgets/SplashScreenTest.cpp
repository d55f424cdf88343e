#include "zephon_core/app/SplashScreen.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QProgressBar>

#include <limits>
#include <vector>

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

QPixmap picture(bool alpha)
{
    QImage image(400, 300, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(alpha ? QColor(20, 40, 80, 128) : QColor(20, 40, 80));
    return QPixmap::fromImage(image);
}

// Splash screens delete themselves once hidden; the fixture deletes those
// still alive and runs the pending deletions.
class SplashScreenTest : public testing::Test
{
protected:
    SplashScreen *make(bool alpha = false)
    {
        auto *splash = new SplashScreen(picture(alpha));
        m_made.emplace_back(splash);
        return splash;
    }

    SplashScreen *makeShown()
    {
        SplashScreen *splash = make();
        splash->show();
        return splash;
    }

    static void runDeferredDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void TearDown() override
    {
        for (const QPointer<SplashScreen> &splash : m_made)
            delete splash.data();
        runDeferredDeletes();
    }

private:
    std::vector<QPointer<SplashScreen>> m_made;
};

} // namespace

TEST_F(SplashScreenTest, SetUpState)
{
    for (const bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "picture with alpha" : "opaque picture");
        SplashScreen *splash = make(alpha);

        EXPECT_TRUE(splash->windowFlags().testFlag(Qt::SplashScreen));
        EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(splash->testAttribute(Qt::WA_TranslucentBackground), alpha);
        EXPECT_EQ(splash->size(), QSize(400, 300));
        const QScreen *screen = QGuiApplication::primaryScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(splash->pos(), screen->availableGeometry().center() - QPoint(200, 150));

        EXPECT_EQ(splash->messageTop(), 6);
        EXPECT_EQ(splash->messageMargin(), 6);
        EXPECT_EQ(splash->progressTop(), 6);
        EXPECT_EQ(splash->progressMargin(), 6);
        EXPECT_TRUE(splash->progressBar()->isHidden());
        EXPECT_EQ(splash->progressBar()->minimum(), 0);
        EXPECT_EQ(splash->progressBar()->maximum(), 0);
        EXPECT_TRUE(splash->messageLabel()->isHidden());
        EXPECT_EQ(splash->messageLabel()->geometry(),
                  QRect(6, 6, 388, splash->messageLabel()->sizeHint().height()));

        // Found as a progress handler through the meta-object.
        EXPECT_EQ(splash->qt_metacast("ProgressHandler"), static_cast<ProgressHandler *>(splash));
    }
}

TEST_F(SplashScreenTest, LayoutValuesMoveOnlyTheirOwnChild)
{
    SplashScreen *splash = makeShown();
    const QRect bar = splash->progressBar()->geometry();
    const int labelHeight = splash->messageLabel()->sizeHint().height();

    splash->setMessageTop(250);
    EXPECT_EQ(splash->messageLabel()->geometry(), QRect(6, 250, 388, labelHeight));
    EXPECT_EQ(splash->progressBar()->geometry(), bar);

    splash->setMessageMargin(20);
    splash->setProgressTop(270);
    splash->setProgressMargin(50);
    EXPECT_EQ(splash->messageLabel()->geometry(), QRect(20, 250, 360, labelHeight));
    EXPECT_EQ(splash->progressBar()->geometry(),
              QRect(50, 270, 300, splash->progressBar()->sizeHint().height()));

    // A resize lays out again; margins wider than the splash give no width.
    splash->resize(80, 300);
    EXPECT_EQ(splash->messageLabel()->width(), 40);
    EXPECT_EQ(splash->progressBar()->width(), 0);
}

TEST_F(SplashScreenTest, ProgressHandlerRangesMoveTheBarAndCompletionHides)
{
    SplashScreen *splash = makeShown();
    splash->setProgressVisible(true);
    const QPointer<SplashScreen> alive(splash);
    ProgressHandler &progress = *splash;

    progress.beginRange(4);
    EXPECT_EQ(splash->progressBar()->maximum(), 4);
    EXPECT_EQ(splash->progressBar()->value(), 0);
    progress.advance();
    progress.advance();
    EXPECT_EQ(splash->progressBar()->value(), 2);

    // A nested range: its steps move the bar inside the outer step.
    progress.beginRange(2);
    progress.advance();
    EXPECT_EQ(splash->progressBar()->maximum(), 8);
    EXPECT_EQ(splash->progressBar()->value(), 5);
    progress.endRange();

    // Heading and detail texts do not reach the message line.
    progress.setText(QStringLiteral("Loading fixtures"));
    progress.setDetail(QStringLiteral("a.xml"));
    EXPECT_TRUE(splash->messageLabel()->text().isEmpty());
    EXPECT_TRUE(splash->messageLabel()->isHidden());
    EXPECT_TRUE(splash->isVisible());

    progress.endRange();  // reports (4, 4): the start-up is done
    ASSERT_FALSE(alive.isNull());
    EXPECT_EQ(splash->progressBar()->value(), 4);
    EXPECT_FALSE(splash->isVisible());
    runDeferredDeletes();
    EXPECT_TRUE(alive.isNull());
}

TEST_F(SplashScreenTest, BusyRangeKeepsTheSplashUntilItEnds)
{
    SplashScreen *splash = makeShown();
    ProgressHandler &progress = *splash;

    progress.beginBusyRange();  // reports (0, 0)
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->progressBar()->maximum(), 0);
    progress.advance(3);
    EXPECT_EQ(splash->progressBar()->value(), 3);
    EXPECT_TRUE(splash->isVisible());

    progress.endRange();  // reports (3, 3)
    EXPECT_FALSE(splash->isVisible());
}

TEST_F(SplashScreenTest, ProgressReportsAsTheBarShowsThem)
{
    constexpr quint64 kHuge = quint64(1) << 40;
    const struct
    {
        const char *name;
        quint64 value;
        quint64 maximum;
        int barMaximum;
        int barValue;
        bool hides;
    } cases[] = {
        {"busy start", 0, 0, 0, 0, false},
        {"busy count", 7, 0, 0, 7, false},
        {"partway", 2, 5, 5, 2, false},
        {"complete", 5, 5, 5, 5, true},
        {"abandoned handler's report", 1, 1, 1, 1, true},
        {"past the end", 9, 5, 5, 5, true},
        {"range beyond int, halfway", kHuge / 2, kHuge, kIntMax, kIntMax / 2, false},
        {"range beyond int, complete", kHuge, kHuge, kIntMax, kIntMax, true},
        {"busy count beyond int", kHuge, 0, 0, kIntMax, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SplashScreen *splash = makeShown();
        splash->progressCallback(c.value, c.maximum, splash->userData);
        EXPECT_EQ(splash->progressBar()->maximum(), c.barMaximum);
        EXPECT_EQ(splash->progressBar()->value(), c.barValue);
        EXPECT_EQ(splash->isVisible(), !c.hides);
    }
}

TEST_F(SplashScreenTest, ShowAndClearMessage)
{
    SplashScreen *splash = makeShown();
    QSignalSpy changed(splash, &SplashScreen::messageChanged);

    splash->showMessage(QStringLiteral("Loading fixture library..."), Qt::AlignRight | Qt::AlignBottom,
                        QColor(Qt::white));
    QLabel *label = splash->messageLabel();
    EXPECT_EQ(label->text(), QStringLiteral("Loading fixture library..."));
    EXPECT_EQ(label->alignment(), Qt::AlignRight | Qt::AlignBottom);
    EXPECT_TRUE(label->isVisible());
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(label->palette().color(group, QPalette::WindowText), QColor(Qt::white)) << group;
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("Loading fixture library..."));

    splash->showMessage(QStringLiteral("Starting"));  // defaults: left, black
    EXPECT_EQ(label->alignment(), Qt::AlignLeft);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));

    splash->clearMessage();
    EXPECT_TRUE(label->text().isEmpty());
    EXPECT_TRUE(label->isHidden());
    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(changed.at(2).at(0).toString(), QString());
    EXPECT_TRUE(splash->isVisible());
}

TEST_F(SplashScreenTest, EveryWayOfHidingDeletesIt)
{
    const struct
    {
        const char *name;
        void (*hide)(SplashScreen *);
    } cases[] = {
        {"mouse press", [](SplashScreen *s) { QTest::mousePress(s, Qt::LeftButton); }},
        {"closed by the application", [](SplashScreen *s) { s->close(); }},
        {"hidden", [](SplashScreen *s) { s->hide(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QPointer<SplashScreen> splash(makeShown());
        c.hide(splash);
        EXPECT_FALSE(splash->isVisible());
        runDeferredDeletes();
        EXPECT_TRUE(splash.isNull());
    }
}

TEST_F(SplashScreenTest, DeletedWithOpenRangesReportsNothingIntoItself)
{
    SplashScreen *splash = make();
    splash->beginRange(3);
    QSignalSpy moved(splash->progressBar(), &QProgressBar::valueChanged);
    delete splash;
    EXPECT_EQ(moved.count(), 0);
}
