// The player manager over the real scene and schedule tree on the test's own X server: the
// preview's fitting of a programme into the screen, the stacking modes against a solution whose
// window opens and closes on the test clock, and a three-page solution played in preview,
// stepped through and grabbed.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <memory>

#include <common/testclock.h>

#include "base/globalplayercfg.h"
#include "base/playinfo.h"
#include "displaytest.h"
#include "showrunner/front/lumoplayermanager.h"
#include "support/privateplaylog.h"
#include "support/timezone.h"

namespace {

const std::string kThreePages = KINORA_FIXTURES_DIR "/front/threepages";
// A page change builds the next page's items: generous on a loaded machine, seldom waited for.
constexpr int kPageWaitMs = 60000;

std::int64_t juneAt(int hour, int minute = 0, int second = 0) {
    return QDateTime(QDate(2024, 6, 15), QTime(hour, minute, second), QTimeZone::utc())
        .toMSecsSinceEpoch();
}

void pump() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QQuickView* playerWindow() {
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (auto* view = qobject_cast<QQuickView*>(window)) {
            return view;
        }
    }
    return nullptr;
}

class PreviewPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { displaytest::setUpDisplay(); }

    PreviewPlayerTest() : m_zone("UTC"), clock(juneAt(10)) {
        GlobalPlayerCfg::instance().reset();
        PlayInfo* info = PlayInfo::getInstance();
        info->clearPageMaps();
        info->setPageCount(0);
        info->setCurrentPage(0);
        info->setTotalPlayTime(0);
        lw::PlayerCfgInfo cfg = GlobalPlayerCfg::instance().getCfgInfo();
        cfg.playLogPath = testsupport::privatePlayLogFolder();
        GlobalPlayerCfg::instance().setCfgInfo(cfg);
    }

    ~PreviewPlayerTest() override {
        manager.reset();
        pump();
        qInstallMessageHandler(nullptr);
        GlobalPlayerCfg::instance().reset();
    }

    LumoPlayerManager& make(bool preview) {
        manager = std::make_unique<LumoPlayerManager>();
        manager->setIsPreview(preview);
        EXPECT_EQ(manager->createPlayer(), 0);
        pump();
        return *manager;
    }

    QQuickView* window() { return playerWindow(); }
    QObject* root() { return window() != nullptr ? window()->rootObject() : nullptr; }

    // An item of the preview scene by its id.
    QObject* sceneItem(const char* id) {
        QObject* scene = root();
        const QQmlContext* context = scene != nullptr ? qmlContext(scene) : nullptr;
        return context != nullptr ? context->objectForName(QString::fromLatin1(id)) : nullptr;
    }

    QVariant barValue(const char* property) {
        QObject* bar = sceneItem("programBar");
        return bar != nullptr ? bar->property(property) : QVariant();
    }

    // The three pictures of the fixture, in a media folder of the test's own.
    std::string writePictures() {
        const QString folder = m_media.path();
        const std::pair<const char*, Qt::GlobalColor> pictures[] = {
            {"red.jpg", Qt::red}, {"green.jpg", Qt::green}, {"blue.jpg", Qt::blue}};
        for (const auto& [name, colour] : pictures) {
            // The shape of the display area, so the picture covers it however it is fitted.
            QImage image(96, 54, QImage::Format_RGB32);
            image.fill(colour);
            EXPECT_TRUE(image.save(folder + "/" + name, "JPG", 95));
        }
        return folder.toStdString();
    }

    lw::PlayDataInfo threePages() {
        lw::PlayDataInfo data;
        data.planlistPath = kThreePages + "/planlist.json";
        data.mediaPath = {writePictures()};
        return data;
    }

    void invoke(const char* slot) { ASSERT_TRUE(QMetaObject::invokeMethod(manager.get(), slot)); }

    testsupport::ScopedTimeZone m_zone;
    TestClock clock;
    QTemporaryDir m_media;
    std::unique_ptr<LumoPlayerManager> manager;
};

// ---- Preview placement

TEST_F(PreviewPlayerTest, PreviewRowsReachThePlayRectAndTheZoomText) {
    // The screen is 1920 x 1080; the programme area above the 60-pixel bar 1920 x 1020.
    struct Case {
        int width;
        int height;
        QRectF playRect;  // what "setPlayRect" received
        QString percent;  // what "setScalePrecent" received
        bool zoomBar;
        lw::LayoutRect placement;
    };
    const Case cases[] = {
        {1280, 720, {320, 150, 1280, 720}, "100%", false, {320, 150, 1280, 720}},
        {3840, 2160, {-960, -570, 3840, 2160}, "47%", true, {53, 0, 1813, 1020}},
        {2000, 1050, {-40, -15, 2000, 1050}, "96%", true, {0, 6, 1920, 1008}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        LumoPlayerManager& player = make(true);
        player.setRect(lw::LayoutRect{0, 0, c.width, c.height});
        pump();
        QObject* scene = root();
        ASSERT_NE(scene, nullptr);
        auto* area = qobject_cast<QQuickItem*>(sceneItem("displayArea"));
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(QRectF(scene->property("playRectX").toReal(),
                         scene->property("playRectY").toReal(), area->width(), area->height()),
                  c.playRect);
        const QObject* zoom = barValue("zoomBarControl").value<QObject*>();
        ASSERT_NE(zoom, nullptr);
        EXPECT_EQ(zoom->property("precentStr").toString(), c.percent);
        EXPECT_EQ(barValue("zoomBarEnable").toBool(), c.zoomBar);
        const lw::LayoutRect stored = GlobalPlayerCfg::instance().getRect();
        EXPECT_EQ(QRect(stored.x, stored.y, stored.width, stored.height),
                  QRect(c.placement.x, c.placement.y, c.placement.width, c.placement.height));
        EXPECT_EQ(window()->geometry(), QRect(0, 0, 1920, 1080));
        manager.reset();
        pump();
    }
}

// ---- Stacking

TEST_F(PreviewPlayerTest, StackingFollowsTheModeAndTheWindowOfTheSolutionOnTheClock) {
    LumoPlayerManager& player = make(false);
    QQuickView* view = window();
    ASSERT_NE(view, nullptr);
    const auto onTop = [view] {
        return view->flags().testFlag(Qt::WindowStaysOnTopHint) &&
               !view->flags().testFlag(Qt::WindowStaysOnBottomHint);
    };
    const auto atBottom = [view] {
        return view->flags().testFlag(Qt::WindowStaysOnBottomHint) &&
               !view->flags().testFlag(Qt::WindowStaysOnTopHint);
    };

    // 09:59: the solution starts before its window opens.
    clock.set(juneAt(9, 59));
    player.setTopType("NEVER");
    ASSERT_TRUE(atBottom());
    ASSERT_EQ(player.startPlay(threePages(), {}), 0);
    // The start runs once the scene is captured; it has published the solution when its task
    // item is there.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return root() != nullptr && root()->findChild<QObject*>("1") != nullptr; },
        kPageWaitMs));

    player.setTopType("PLAYING");
    EXPECT_TRUE(atBottom());            // the hints wait for the first tick
    invoke("slotHaveProgramTimerOut");  // nothing due yet
    EXPECT_TRUE(atBottom());
    clock.set(juneAt(10, 0, 1));
    invoke("slotHaveProgramTimerOut");  // the window opened
    EXPECT_TRUE(onTop());

    // "ALWAYS" and "NEVER" hold whatever is due; the first tick after them applies the hints.
    player.setTopType("ALWAYS");
    EXPECT_TRUE(onTop());
    player.setTopType("NEVER");
    EXPECT_TRUE(atBottom());
    player.setTopType("PLAYING");
    EXPECT_TRUE(atBottom());
    invoke("slotHaveProgramTimerOut");
    EXPECT_TRUE(onTop());
    // Moved by hand: later ticks change the hints only when the answer changes.
    player.setTop(false);
    invoke("slotHaveProgramTimerOut");
    EXPECT_TRUE(atBottom());
    clock.set(juneAt(10, 4, 59));
    invoke("slotHaveProgramTimerOut");
    EXPECT_TRUE(atBottom());
    player.setTop(true);
    clock.set(juneAt(10, 5, 1));
    invoke("slotHaveProgramTimerOut");  // the window closed
    EXPECT_TRUE(atBottom());
    player.setTop(true);
    invoke("slotHaveProgramTimerOut");
    EXPECT_TRUE(onTop());
    player.setTopType("ALWAYS");
    player.setTopType("PLAYING");
    EXPECT_TRUE(onTop());
    invoke("slotHaveProgramTimerOut");  // applied whatever the last answer: nothing due
    EXPECT_TRUE(atBottom());
}

// ---- Three pages in preview, end to end

TEST_F(PreviewPlayerTest, AThreePageSolutionAdvancesOnTheClockAndNextShowsTheSecondPage) {
    clock.set(juneAt(10, 0, 1));
    LumoPlayerManager& player = make(true);
    player.setRect(lw::LayoutRect{0, 0, 960, 540});
    pump();
    // The display area: centred above the bar, (1920 - 960) / 2, (1080 - 540 - 60) / 2.
    const QRect display(480, 240, 960, 540);
    const QPoint centre = display.center();
    ASSERT_EQ(player.startPlay(threePages(), {}), 0);
    QQuickView* view = window();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));

    const auto showing = [&](const char* name, Qt::GlobalColor colour) {
        return displaytest::grabUntil(
            *view, name,
            [&](const QImage& image) {
                return displaytest::near(image.pixel(centre), QColor(colour), 40);
            },
            kPageWaitMs);
    };
    const auto pageText = [this] { return barValue("pageInfo").toString(); };

    QImage image = showing("page1", Qt::red);
    ASSERT_TRUE(displaytest::near(image.pixel(centre), QColor(Qt::red), 40));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pageText() == "1/3"; }, kPageWaitMs))
        << pageText().toStdString();

    // Each 10 s of the clock the next page shows; after the third the first again.
    clock.advance(10000);
    image = showing("page2", Qt::green);
    EXPECT_TRUE(displaytest::near(image.pixel(centre), QColor(Qt::green), 40));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pageText() == "2/3"; }, kPageWaitMs));
    clock.advance(10000);
    image = showing("page3", Qt::blue);
    EXPECT_TRUE(displaytest::near(image.pixel(centre), QColor(Qt::blue), 40));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pageText() == "3/3"; }, kPageWaitMs));
    clock.advance(10000);
    image = showing("page1again", Qt::red);
    EXPECT_TRUE(displaytest::near(image.pixel(centre), QColor(Qt::red), 40));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pageText() == "1/3"; }, kPageWaitMs));

    // Next, from the first page: index 1.
    ASSERT_TRUE(QMetaObject::invokeMethod(root(), "nextPageButtonClicked"));
    image = showing("next", Qt::green);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pageText() == "2/3"; }, kPageWaitMs));
    EXPECT_EQ(PlayInfo::getInstance()->getCurrentPage(), 1);

    // The elapsed time counts on from the second page's start, against the 30 s total.
    const QRegularExpression progressForm(QStringLiteral("^00:00:(\\d\\d)/00:00:30$"));
    const auto elapsed = [&] {
        const auto match = progressForm.match(
            barValue("playBar").value<QObject*>()->property("progress").toString());
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    pump();
    const int first = elapsed();
    EXPECT_GE(first, 10);
    invoke("slotProgressTimeout");
    invoke("slotProgressTimeout");
    pump();
    const int later = elapsed();
    EXPECT_GE(later, first + 2);

    // The grab: the second page in the display area, the chrome around it, "2/3" in the bar.
    image = displaytest::grabUntil(*view, "preview_second_page", [&](const QImage& grabbed) {
        return displaytest::near(grabbed.pixel(centre), QColor(Qt::green), 40);
    });
    ASSERT_EQ(image.size(), QSize(1920, 1080));
    for (const QPoint at :
         {display.topLeft() + QPoint(4, 4), display.bottomRight() - QPoint(4, 4)}) {
        EXPECT_TRUE(displaytest::near(image.pixel(at), QColor(Qt::green), 40)) << at.x();
    }
    EXPECT_EQ(QColor(image.pixel(100, 100)), QColor("#384147"));  // the scene
    EXPECT_EQ(QColor(image.pixel(display.left() - 4, centre.y())), QColor("#384147"));
    EXPECT_EQ(QColor(image.pixel(20, 1021)), QColor("#3689FD"));  // progress
    EXPECT_EQ(QColor(image.pixel(1900, 1021)), QColor("#62676C"));
    // The page text: white strokes on the black bar around its centre.
    auto* text = sceneItem("programBar")->findChild<QQuickItem*>("pageText");
    ASSERT_NE(text, nullptr);
    const QRectF box = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
    int white = 0;
    for (int y = int(box.top()); y < int(box.bottom()); ++y) {
        for (int x = int(box.left()); x < int(box.right()); ++x) {
            white += qGray(image.pixel(x, y)) > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 20);
    EXPECT_EQ(QColor(image.pixel(int(box.left()) - 30, int(box.center().y()))), QColor(Qt::black));

    // A restart replaces the programme: one task item in the display area, not two.
    QObject* area = sceneItem("displayArea");
    ASSERT_NE(area, nullptr);
    QPointer<QObject> oldTask = area->findChild<QObject*>("1", Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(oldTask.isNull());
    clock.advance(1000);
    ASSERT_EQ(player.startPlay(threePages(), {}), 0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return oldTask.isNull() &&
                   area->findChild<QObject*>("1", Qt::FindDirectChildrenOnly) != nullptr;
        },
        kPageWaitMs));
    image = showing("restarted", Qt::red);
    EXPECT_TRUE(displaytest::near(image.pixel(centre), QColor(Qt::red), 40));
    int tasks = 0;
    for (QObject* child : area->children()) {
        tasks += child->objectName() == "1" ? 1 : 0;
    }
    EXPECT_EQ(tasks, 1);
    // The bar and the escape picture are still there.
    EXPECT_NE(sceneItem("programBar"), nullptr);
    EXPECT_NE(sceneItem("escImage"), nullptr);
}

}  // namespace
