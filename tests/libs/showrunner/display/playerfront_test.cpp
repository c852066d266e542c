#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <common/testclock.h>

#include "displaytest.h"
#include "globalplayercfg.h"
#include "playinfo.h"
#include "showrunner/lumoplayermanager.h"
#include "support/timezone.h"
#include "support/treetesting.h"

// The player front end to end on the display: the preview scene and the schedule tree play a
// three-page solution (tests/fixtures/solutions/front) whose pages change on the test clock;
// the programme bar shows the page and the progress.
namespace {

const std::string kSolution = std::string(KINORA_FIXTURES_DIR) + "/solutions/front/";
const std::string kMedia = std::string(KINORA_FIXTURES_DIR) + "/solutions/media/mediaA";

QQuickView* playerWindow() {
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (auto* view = qobject_cast<QQuickView*>(window)) {
            return view;
        }
    }
    return nullptr;
}

class PlayerFrontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { displaytest::setUpDisplay(); }

    PlayerFrontTest() : m_zone("UTC"), clock(testsupport::juneAt(10)) {
        GlobalPlayerCfg::instance().reset();
    }
    ~PlayerFrontTest() override {
        manager.reset();
        // The manager routes Qt's messages into the log; the next suites get Qt's own back.
        qInstallMessageHandler(nullptr);
        GlobalPlayerCfg::instance().reset();
    }

    QObject* programBar() {
        QQuickView* view = playerWindow();
        return view != nullptr && view->rootObject() != nullptr
                   ? view->rootObject()->findChild<QObject*>(QStringLiteral("programBar"))
                   : nullptr;
    }
    QString pageInfo() {
        QObject* bar = programBar();
        return bar != nullptr ? bar->property("pageInfo").toString() : QString();
    }
    QString progressText() {
        QObject* bar = programBar();
        QObject* playBar = bar != nullptr ? bar->property("playBar").value<QObject*>() : nullptr;
        return playBar != nullptr ? playBar->property("progress").toString() : QString();
    }

    // Moves the test clock on in steps of 100 ms, serving the scene between them.
    void play(int ms) {
        for (int done = 0; done < ms; done += 100) {
            clock.advance(100);
            QTest::qWait(20);
        }
    }

    testsupport::ScopedTimeZone m_zone;
    TestClock clock;
    std::unique_ptr<LumoPlayerManager> manager;
};

TEST_F(PlayerFrontTest, ThreePagesAdvanceAndNextShowsTheSecondPage) {
    manager = std::make_unique<LumoPlayerManager>();
    manager->setIsPreview(true);
    ASSERT_EQ(manager->createPlayer(), 0);
    manager->setRect({0, 0, 1280, 720});
    lw::PlayDataInfo data;
    data.planlistPath = kSolution + "planlist.json";
    data.mediaPath = {kMedia};
    ASSERT_EQ(manager->startPlay(data, {}), 0);
    QQuickView* view = playerWindow();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    ASSERT_TRUE(QTest::qWaitFor([this] { return pageInfo() == "1/3"; }, 20000))
        << pageInfo().toStdString();
    EXPECT_EQ(PlayInfo::getInstance()->getTotalPlayTime(), 30);

    // The first page ends on the test clock: the tree moves on by itself.
    play(10500);
    ASSERT_TRUE(QTest::qWaitFor([this] { return pageInfo() == "2/3"; }, 20000))
        << pageInfo().toStdString();
    EXPECT_EQ(progressText(), "00:00:10/00:00:30");
    ASSERT_TRUE(QMetaObject::invokeMethod(manager.get(), "slotProgressTimeout"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return progressText() == "00:00:11/00:00:30"; }, 5000))
        << progressText().toStdString();

    // Back to the first page, then "next" asks for the second (index 1).
    ASSERT_TRUE(QMetaObject::invokeMethod(view->rootObject(), "previousButtonClicked"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return pageInfo() == "1/3"; }, 20000));
    ASSERT_TRUE(QMetaObject::invokeMethod(view->rootObject(), "nextPageButtonClicked"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return pageInfo() == "2/3"; }, 20000));
    EXPECT_EQ(PlayInfo::getInstance()->getCurrentPage(), 1);
    const QString before = progressText();
    ASSERT_TRUE(QMetaObject::invokeMethod(manager.get(), "slotProgressTimeout"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return progressText() != before; }, 5000));
    EXPECT_GT(progressText(), before);

    // The programme sits centred above the bar: (320, 150) to (1600, 870); its picture covers
    // the middle half, the page's green the rest.
    const QImage image = displaytest::grabUntil(*view, "playerfront", [](const QImage& grab) {
        return displaytest::near(grab.pixel(360, 190), QColor(0, 255, 0));
    });
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(displaytest::near(image.pixel(360, 190), QColor(0, 255, 0)));
    EXPECT_TRUE(displaytest::near(image.pixel(1560, 830), QColor(0, 255, 0)));
    EXPECT_FALSE(displaytest::near(image.pixel(200, 100), QColor(0, 255, 0)));
}

}  // namespace
