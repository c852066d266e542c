/*
 * Builds video items that play a long shared clip inside real windows, then destroys the items or
 * their windows at different stages of play, and deletes audio items right after they start a
 * two-clip playlist. A shared log watch counts destructor messages, so each test checks that every
 * item it made was destroyed. It also checks that no stop had to wait and that no "drawing context
 * released without" message appeared. The display is set up once for the suite, before any window
 * opens.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QQuickWindow>

#include "avplayer/qmlaudio.h"
#include "avplayer/qmlvideo.h"
#include "displaytest.h"
#include "support/logwatch.h"
#include "support/mediaclips.h"

// Items and windows going away while they play: nothing may be touched after it is gone (the
// address sanitizer watches), and nothing may hang.
namespace {

class TeardownTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { displaytest::setUpDisplay(); }
};

// Built with `parent` as its parent, so the parent's destruction also deletes it unless it is
// taken out first.
QMLVideo* playingVideo(QQuickItem* parent) {
    auto* video = new QMLVideo(parent);
    video->setSize(QSizeF(160, 90));
    video->init(1.0, testsupport::sharedClip("long.mp4"), "{}");
    video->play();
    return video;
}

TEST_F(TeardownTest, FiftyItemsDestroyedWhilePlaying) {
    testsupport::LogWatch log;
    QQuickWindow window;
    window.resize(160, 90);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // i % 3 picks the stage at which the item goes and i % 2 picks direct or deferred deletion;
    // since 2 and 3 are coprime, each run of six rounds covers all six pairs.
    for (int i = 0; i < 50; ++i) {
        QMLVideo* video = playingVideo(window.contentItem());
        switch (i % 3) {
            case 0:  // while it prepares
                break;
            case 1:  // playing, a frame drawn
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] { return video->mediaStatus() == QMLVideo::Prepared; }, 15000));
                (void)window.grabWindow();
                break;
            case 2:  // playing, drawn by the render loop
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] { return video->mediaStatus() == QMLVideo::Prepared; }, 15000));
                QTest::qWait(50);
                break;
        }
        if (i % 2 == 0) {
            delete video;
        } else {
            video->deleteLater();
        }
        // processEvents alone does not run deferred deletes, so this makes a deleteLater'd item go
        // within its own round, before the next one is made.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    (void)window.grabWindow();
    EXPECT_EQ(log.count("~QMLVideoPrivate end"), 50);
    EXPECT_FALSE(log.contains("LumoAVPlayer::stop needwait"));
    EXPECT_FALSE(log.contains("drawing context released without"));
}

TEST_F(TeardownTest, WindowsClosedWhileTheirVideoPlays) {
    testsupport::LogWatch log;
    for (int i = 0; i < 6; ++i) {
        auto window = std::make_unique<QQuickWindow>();
        window->resize(160, 90);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QMLVideo* video = playingVideo(window->contentItem());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return video->mediaStatus() == QMLVideo::Prepared; }, 15000));
        (void)window->grabWindow();
        switch (i % 3) {
            case 0:  // the window goes, its item with it
                window.reset();
                break;
            case 1:  // the window closes and goes; the item, taken out before, goes later
                // Clearing the QObject parent too keeps the content item from deleting the video
                // along with the window.
                window->close();
                video->setParentItem(nullptr);
                video->setParent(nullptr);
                window.reset();
                QCoreApplication::processEvents();
                delete video;
                break;
            case 2:  // the item goes first, then the window
                // Here the item dies while its window is still shown.
                delete video;
                window->close();
                window.reset();
                break;
        }
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(log.count("~QMLVideoPrivate end"), 6);
    EXPECT_FALSE(log.contains("drawing context released without"));
}

TEST_F(TeardownTest, AudioItemDeletedRightAfterPlay) {
    testsupport::LogWatch log;
    const QString list =
        QString(R"({"playPolicy":"ORDER","audioList":[{"dataSource":"%1"},)"
                R"({"dataSource":"%2"}]})")
            .arg(testsupport::sharedClip("sine440.wav"), testsupport::sharedClip("sine660.wav"));
    for (int i = 0; i < 10; ++i) {
        auto* audio = new QMLAudio;
        // Deleted at once, before any event of the started play is processed.
        audio->playAudio(list);
        delete audio;
    }
    EXPECT_EQ(log.count("~QMLAudio"), 10);
}

}  // namespace
