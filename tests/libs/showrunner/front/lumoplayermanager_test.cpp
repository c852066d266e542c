// The player manager over a stand-in scene root (tests/fixtures/front/fakeroot.qml) whose
// calls are noted in a scene journal: creation, teardown, start guards, capture colours, page
// progress, navigation, zoom, sound, the boot colour, external fonts and the programme-bar
// captions. Timer slots are run through the meta-object, time comes from the test clock.

#include "managerfixture.h"

#include <QFile>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <map>
#include <thread>

#include <common/signalstack.h>

#include "scene/qmlcallqtcommon.h"

namespace {

using namespace fronttest;

// Serves the scene root's calls only (a start's own clear-out first) until the tree is about
// to block on its first "createItem"; false when that does not come within 20 s.
bool serveUntilTheFirstCreateItem(QObject* root, const LogCapture& log) {
    // Only meta-calls posted to the root are delivered, so the tree's requests are answered while
    // every other posted event, deletions included, stays queued. The log is checked once more
    // after the deadline.
    QDeadlineTimer deadline(20000);
    while (!log.contains("invoke createItem") && !deadline.hasExpired()) {
        QCoreApplication::sendPostedEvents(root, QEvent::MetaCall);
        QThread::yieldCurrentThread();
    }
    return log.contains("invoke createItem");
}

// ---- Creation and teardown

TEST_F(PlayerManagerTest, CreatePlayerLoadsTheSceneSetsItsContextAndPlacesTheWindow) {
    struct Case {
        bool preview;
        int flags;
    };
    // The flags are compared as the raw integer of the window's flags; the two cases differ only
    // in the preview switch passed to make.
    for (const Case c : {Case{false, 0x812}, Case{true, 0x801}}) {
        SCOPED_TRACE(c.preview);
        LumoPlayerManager& player = make(c.preview);
        EXPECT_EQ(player.createPlayer(), 0);
        QQuickView* view = window();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(static_cast<int>(view->flags()), c.flags);
        QQmlContext* context = view->rootContext();
        // The scene context carries the view itself and two machine-type names as strings.
        EXPECT_EQ(context->contextProperty(QStringLiteral("quickView")).value<QObject*>(), view);
        EXPECT_EQ(context->contextProperty(QStringLiteral("$ANDROID_MACHINE_TYPE_T3328")),
                  QVariant(QStringLiteral("rk3328")));
        EXPECT_EQ(context->contextProperty(QStringLiteral("$ANDROID_MACHINE_TYPE_T312X")),
                  QVariant(QStringLiteral("rk312x")));
        // The watermark registry is present only in preview, so the cast gives null in the other
        // case.
        auto* registry = qobject_cast<AiWatermarkRegistry*>(
            context->contextProperty(QStringLiteral("aiWatermarkRegistry")).value<QObject*>());
        EXPECT_EQ(registry != nullptr, c.preview);
        // Creation leaves the window hidden.
        EXPECT_FALSE(view->isVisible());
        if (!c.preview) {
            // Outside preview, the window, the global rectangle and the scene root's width all
            // take the same placement.
            EXPECT_EQ(view->geometry(), QRect(0, 1000, 400, 400));
            const lw::LayoutRect rect = GlobalPlayerCfg::instance().getRect();
            EXPECT_EQ(QRect(rect.x, rect.y, rect.width, rect.height), QRect(0, 1000, 400, 400));
            EXPECT_EQ(sceneRoot()->property("width").toInt(), 400);
        }
        LogCapture log;
        // A second create on a live player answers 0, logs that the player exists and makes no
        // second window.
        EXPECT_EQ(player.createPlayer(), 0);
        EXPECT_TRUE(log.contains("The player has created"));
        EXPECT_EQ(playerWindows().size(), 1u);
        // Destroying the manager and pumping queued events removes its window.
        manager.reset();
        pump();
        EXPECT_TRUE(playerWindows().empty());
    }
    // Each of the two players reported setInitState with 2 once; the repeated create added no
    // report.
    const auto entries = bridge.entries();
    EXPECT_EQ(std::count(entries.begin(), entries.end(), BridgeJournal::Entry{"setInitState", "2"}),
              2);
}

TEST_F(PlayerManagerTest, ASceneWithoutARootAnswersOneAndALaterCreateRunsInFull) {
    // A scene file without a root object: creation answers 1, logs the null-player line and
    // reports nothing to the bridge.
    setPlayerSceneUrlOverride(fixtureScene("noroot.qml"));
    LumoPlayerManager& player = make();
    {
        LogCapture log;
        EXPECT_EQ(player.createPlayer(), 1);
        EXPECT_TRUE(log.contains("m_Impl->m_Impl->m_qmlPlayer == nullptr"));
    }
    EXPECT_TRUE(bridge.entries().empty());
    EXPECT_FALSE(player.getVisible());
    // The QPointer turns null once the failed window is deleted, which is checked after the next
    // create.
    QPointer<QQuickView> failed = window();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->rootObject(), nullptr);

    setPlayerSceneUrlOverride(fixtureScene("fakeroot.qml"));
    EXPECT_EQ(player.createPlayer(), 0);

    EXPECT_EQ(bridge.entries(), (std::vector<BridgeJournal::Entry>{{"setInitState", "2"}}));
    // The window of the failed attempt goes.
    EXPECT_TRUE(failed.isNull());
    EXPECT_EQ(playerWindows().size(), 1u);
    ASSERT_NE(sceneRoot(), nullptr);
}

TEST_F(PlayerManagerTest, QtMessagesAreLoggedAtDebugAsTheirPattern) {
    // The manager is made first; the messages below go through its handler, whose place appears in
    // the logged suffix.
    make();
    struct Case {
        QtMsgType type;
        const char* text;
    };
    const Case cases[] = {
        {QtDebugMsg, "Debug:(scene.cpp:12, void f()) first "},
        {QtWarningMsg, "Warning:(scene.cpp:12, void f()) first "},
        {QtCriticalMsg, "Critical:(scene.cpp:12, void f()) first "},
        {QtInfoMsg, "Info:(scene.cpp:12, void f()) first "},
    };
    for (const auto& c : cases) {
        // File, line, function and category of a made-up message; the pattern writes them as
        // "(file:line, function)".
        const QMessageLogContext context("scene.cpp", 12, "void f()", "default");
        {
            // LevelLog gathers lines by level: every Qt message type lands at debug, as "debug ",
            // the pattern, a space and a newline.
            dbtest::LevelLog log;
            qt_message_output(c.type, context, QStringLiteral("first"));
            EXPECT_EQ(log.lines("debug"), std::string("debug ") + c.text + " \n");
        }
        LogCapture log;
        qt_message_output(c.type, context, QStringLiteral("first"));
        // The log capture sees the same text followed by the place of the handler in the manager's
        // source.
        EXPECT_TRUE(log.contains(std::string(c.text) +
                                 " \n //lumoplayermanager.cpp:customMessageHandler()#"))
            << log.text();
    }
    // Without file and function names their places stay empty.
    LogCapture log;
    qt_message_output(QtWarningMsg, QMessageLogContext(), QStringLiteral("bare"));
    ASSERT_FALSE(log.messages().empty());
    EXPECT_EQ(log.messages().back(), "Warning:(:0, ) bare ");
}

TEST_F(PlayerManagerTest, CreateDestroyCreateAndDeleteLeaveOneWindowAndNoStaleRoot) {
    LumoPlayerManager& player = make(true);
    ASSERT_EQ(player.createPlayer(), 0);
    QPointer<QQuickView> first = window();
    // Destroying twice answers 0 both times.
    EXPECT_EQ(player.destroyPlayer(), 0);
    EXPECT_EQ(player.destroyPlayer(), 0);
    ASSERT_EQ(player.createPlayer(), 0);
    // Pumping lets the deletion of the first window run.
    pump();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(playerWindows().size(), 1u);

    // One page change reaches the manager once, however often the player was created.
    PlayInfo::getInstance()->setPageCount(2);
    emit PlayInfo::getInstance()->pageChanged(1);
    // One setPageInfo of "1,2" (current page, then count); if each create had connected the page
    // signal again, there would be two.
    EXPECT_EQ(sceneCalls("setPageInfo"), (std::vector<std::string>{"1,2"}));

    // A start goes to the new root only.
    ASSERT_EQ(player.startPlay(planList("/nowhere/planlist.json"), {}), 0);
    QMetaObject::invokeMethod(sceneRoot(), "viewCaptureFinish");
    EXPECT_TRUE(player.getVisible());
    const auto parseFailures = [this] {
        const auto entries = bridge.entries();
        return std::count(entries.begin(), entries.end(),
                          BridgeJournal::Entry{"playParseFail", ""});
    };
    EXPECT_TRUE(waitFor([&] { return parseFailures() > 0; }));
    manager.reset();
    pump();
    EXPECT_TRUE(playerWindows().empty());
    // Still one report after teardown: the start reached one tree only.
    EXPECT_EQ(parseFailures(), 1);
}

TEST_F(PlayerManagerTest, DeletingTheManagerWhileAStartCreatesItemsEndsTheThreadGracefully) {
    StandInMedia::Installed media;
    LumoPlayerManager& player = make();
    ASSERT_EQ(player.createPlayer(), 0);
    lw::PlayDataInfo data = planList(kTreeFolder + "planlist.json");
    data.mediaPath = {kTreeFolder};
    ASSERT_EQ(player.startPlay(data, {}), 0);
    LogCapture log;
    QMetaObject::invokeMethod(sceneRoot(), "viewCaptureFinish");
    // The scene root is served only up to the tree's first createItem, so the tree is left waiting
    // on the scene when the manager goes.
    ASSERT_TRUE(serveUntilTheFirstCreateItem(sceneRoot(), log)) << log.text();
    manager.reset();
    // The destructor must end the schedule thread while that thread waits on the scene; the log
    // shows no forced stop and the end of destruction.
    EXPECT_FALSE(log.contains("Thread did not stop gracefully"));
    EXPECT_TRUE(log.contains("LumoPlayerManager deconstruct end"));
}

TEST_F(PlayerManagerTest, DeletingTheManagerRightAfterARecreateServesTheTreeOnTheOldScene) {
    StandInMedia::Installed media;
    LumoPlayerManager& player = make();
    ASSERT_EQ(player.createPlayer(), 0);
    lw::PlayDataInfo data = planList(kTreeFolder + "planlist.json");
    data.mediaPath = {kTreeFolder};
    ASSERT_EQ(player.startPlay(data, {}), 0);
    LogCapture log;
    QMetaObject::invokeMethod(sceneRoot(), "viewCaptureFinish");
    ASSERT_TRUE(serveUntilTheFirstCreateItem(sceneRoot(), log)) << log.text();
    // A new scene replaces the one the tree is building on, and the manager goes at once,
    // without an event loop in between: the tree still waits on the old scene.
    EXPECT_EQ(player.destroyPlayer(), 0);
    ASSERT_EQ(player.createPlayer(), 0);
    manager.reset();
    // The tree's scene has been replaced, yet the thread still ends without a forced stop.
    EXPECT_FALSE(log.contains("Thread did not stop gracefully"));
    EXPECT_TRUE(log.contains("LumoPlayerManager deconstruct end"));
}

// ---- Start and stop

TEST_F(PlayerManagerTest, StartsWithin500MsWaitAndOnlyTheNewestWaitingOneRuns) {
    LumoPlayerManager& player = make();
    ASSERT_EQ(player.createPlayer(), 0);
    // The first start is taken. The second, 100 ms later, answers -1 and waits, and the scene has
    // seen one startMapping, with "true".
    EXPECT_EQ(player.startPlay(planList("/a.json"), {}), 0);
    clock.advance(100);
    EXPECT_EQ(player.startPlay(planList("/b.json"), {}), -1);
    EXPECT_EQ(sceneCalls("startMapping"), (std::vector<std::string>{"true"}));

    // A, B, B while the list waits: B is queued once more at most; the tick starts B only.
    EXPECT_EQ(player.startPlay(planList("/a.json"), {}), -1);
    EXPECT_EQ(player.startPlay(planList("/b.json"), {}), -1);
    EXPECT_EQ(player.startPlay(planList("/b.json"), {}), -1);
    // Only 100 ms after the first start: the tick starts nothing.
    invoke("slotTraverseSolution");  // still within 500 ms: nothing starts
    EXPECT_EQ(sceneCalls("startMapping").size(), 1u);
    // Now 600 ms after the first start, past the 500 ms wait.
    clock.advance(500);
    {
        LogCapture log;
        invoke("slotTraverseSolution");
        const auto messages = log.messages();
        EXPECT_NE(std::find(messages.begin(), messages.end(),
                            "LumoPlayerManager::startPlay path is /b.json "),
                  messages.end());
        EXPECT_EQ(std::find(messages.begin(), messages.end(),
                            "LumoPlayerManager::startPlay path is /a.json "),
                  messages.end());
        EXPECT_TRUE(log.contains("Clear the stack"));
    }
    EXPECT_EQ(sceneCalls("startMapping").size(), 2u);
    // Another 600 ms: nothing waits any more, so the tick starts nothing.
    clock.advance(600);
    invoke("slotTraverseSolution");
    EXPECT_EQ(sceneCalls("startMapping").size(), 2u);
}

TEST_F(PlayerManagerTest, RefusedStarts) {
    LumoPlayerManager& player = make();
    ASSERT_EQ(player.createPlayer(), 0);

    // A fixed-point programme plays: refused, nothing queued.
    GlobalPlayerCfg::instance().setFixedPointPlay(true);
    EXPECT_EQ(player.startPlay(planList("/a.json"), {}), -1);
    GlobalPlayerCfg::instance().setFixedPointPlay(false);
    clock.advance(1000);
    invoke("slotTraverseSolution");
    EXPECT_TRUE(sceneCalls("startMapping").empty());

    // No plan list: refused, and it counts as the last start.
    {
        LogCapture log;
        // An empty plan list path is refused with check error 2, yet its time counts as the last
        // start.
        EXPECT_EQ(player.startPlay(planList(""), {}), -1);
        EXPECT_TRUE(log.contains("check play data info error 2"));
    }
    clock.advance(100);
    // So a valid start 100 ms later is held back (-1), and nothing has reached the scene.
    EXPECT_EQ(player.startPlay(planList("/a.json"), {}), -1);
    EXPECT_TRUE(sceneCalls("startMapping").empty());
}

TEST_F(PlayerManagerTest, CaptureColourFollowsTheMachineTypeAndSyncPlay) {
    struct Case {
        const char* machineType;
        bool sync;
        const char* colour;
    };
    // Transparent "#00000000" for rk3328 without sync and for rk312x with sync; black "#000000"
    // otherwise. "RK3328" in capitals does not match rk3328.
    const Case cases[] = {
        {"rk3328", false, "#00000000"}, {"rk312x", true, "#00000000"}, {"rk312x", false, "#000000"},
        {"rk356x", true, "#000000"},    {"RK3328", false, "#000000"},
    };
    LumoPlayerManager& player = make();
    ASSERT_EQ(player.createPlayer(), 0);
    // An opaque scene leaves the window in the boot colour.
    bridge.setAnswers({QStringLiteral("rk3368"), {}, 0, {}});
    QMetaObject::invokeMethod(sceneRoot(), "viewCaptureFinish");
    EXPECT_EQ(lastSceneCall("setColor"), "#000000");
    EXPECT_EQ(window()->color(), QColor(Qt::black));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machineType);
        // The second answer is the product name. Both answers are read again at each capture and
        // land in the global configuration.
        bridge.setAnswers({QString::fromLatin1(c.machineType), QStringLiteral("ZDT6Q"), 0, {}});
        player.setSyncPlay(c.sync);
        QMetaObject::invokeMethod(sceneRoot(), "viewCaptureFinish");
        EXPECT_EQ(lastSceneCall("setColor"), c.colour);
        EXPECT_EQ(GlobalPlayerCfg::instance().getMachineType(), c.machineType);
        EXPECT_EQ(GlobalPlayerCfg::instance().getProductName(), "ZDT6Q");
        // The window turns transparent with the scene, and stays so.
        EXPECT_EQ(window()->color(), QColor(Qt::transparent));
    }
    // Stopping sets the scene colour back to black.
    EXPECT_EQ(player.stopPlay(), 0);
    EXPECT_EQ(lastSceneCall("setColor"), "#000000");
}

TEST_F(PlayerManagerTest, StopResetsTheRegistryAndEndsFixedPointPlay) {
    LumoPlayerManager& player = make(true);
    ASSERT_EQ(player.createPlayer(), 0);
    auto* registry = qobject_cast<AiWatermarkRegistry*>(
        window()->rootContext()->contextProperty("aiWatermarkRegistry").value<QObject*>());
    ASSERT_NE(registry, nullptr);
    // The registry is configured and shows one item, so it asks for a watermark before the stop.
    registry->configure(true, 2);
    registry->showMedia(QStringLiteral("one"));
    ASSERT_TRUE(registry->shouldShowWatermark());
    GlobalPlayerCfg::instance().setFixedPointPlay(true);

    // The stop clears the registry's active items, drops the fixed-point flag and, as its last
    // bridge report, tells state 0.
    EXPECT_EQ(player.stopPlay(), 0);
    EXPECT_EQ(registry->activeCount(), 0);
    EXPECT_FALSE(registry->shouldShowWatermark());
    EXPECT_FALSE(GlobalPlayerCfg::instance().isFixedPointPlay());
    EXPECT_EQ(bridge.entries().back(), (BridgeJournal::Entry{"updateFixedPointState", "0"}));
}

TEST_F(PlayerManagerTest, MemorySizeAndSettingsReachTheGlobalConfiguration) {
    LumoPlayerManager& player = make();
    // The third answer is the memory size; it is stored unchanged.
    bridge.setAnswers({{}, {}, 1073741824, {}});
    player.setMemorySize();
    EXPECT_EQ(GlobalPlayerCfg::instance().getMemorySize(), 1073741824);
    player.setIsPreview(true);
    player.setIsPreview(false);
    EXPECT_FALSE(GlobalPlayerCfg::instance().isPreviewMode());
    // Still in preview: the preview scene's flags.
    ASSERT_EQ(player.createPlayer(), 0);
    // 0x801 is the value the preview case of the creation test expects.
    EXPECT_EQ(static_cast<int>(window()->flags()), 0x801);
}

// ---- Window and stacking

TEST_F(PlayerManagerTest, AWindowSizeTheGraphicsStackCantDrawIsRefusedAndLogged) {
    LumoPlayerManager& player = make();
    ASSERT_EQ(player.createPlayer(), 0);
    QQuickView* view = window();
    ASSERT_NE(view, nullptr);
    // A size that is taken: the window geometry follows it.
    player.setRect({10, 20, 640, 360});
    ASSERT_EQ(view->geometry(), QRect(10, 20, 640, 360));

    struct Case {
        int width;
        int height;
    };
    // Refused: 16385 in either side or more, zero, negative, or one side zero or negative. Each is
    // logged, and the window, the global rectangle and the scene width keep 640x360.
    const Case refused[] = {{40000, 40000}, {32767, 32767}, {16385, 100}, {100, 16385},
                            {0, 0},         {-1, -1},       {640, 0},     {-640, 360}};
    for (const auto& c : refused) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        LogCapture log;
        player.setRect({0, 0, c.width, c.height});
        EXPECT_EQ(view->geometry(), QRect(10, 20, 640, 360));
        const lw::LayoutRect kept = GlobalPlayerCfg::instance().getRect();
        EXPECT_EQ(QRect(kept.x, kept.y, kept.width, kept.height), QRect(10, 20, 640, 360));
        EXPECT_EQ(sceneRoot()->property("width").toInt(), 640);
        EXPECT_TRUE(log.contains("setRect refused: a window of " + std::to_string(c.width) + "x" +
                                 std::to_string(c.height)))
            << log.text();
    }
    // The smallest and a common one are taken.
    player.setRect({0, 0, 1, 1});
    EXPECT_EQ(view->geometry(), QRect(0, 0, 1, 1));
    player.setRect({5, 6, 1920, 1080});
    EXPECT_EQ(view->geometry(), QRect(5, 6, 1920, 1080));
}

TEST_F(PlayerManagerTest, TheScheduleThreadHasAnAlternateSignalStackOfItsOwn) {
    // So that a stack overflow there still leaves a crash report.
    LumoPlayerManager& player = make();
    ASSERT_EQ(player.createPlayer(), 0);
    // -1 until the schedule thread reports, then 1 or 0; it is atomic because the observer writes
    // it on that thread while this one polls.
    std::atomic<int> ownStack{-1};
    // The observer is called for bridge operations; only playParseFail is of interest.
    JniHelper::setObserver([&ownStack](const QString& operation, const QString&) {
        if (operation == QLatin1String("playParseFail")) {
            ownStack = SignalStack::installedOnThisThread() ? 1 : 0;
        }
    });
    // A plan list that is not there: the schedule thread reports it through the bridge.
    ASSERT_EQ(player.startPlay(planList("/nowhere/planlist.json"), {}), 0);
    QMetaObject::invokeMethod(sceneRoot(), "viewCaptureFinish");
    const bool reported = waitFor([&ownStack] { return ownStack >= 0; });
    // The manager goes, and then the observer is cleared, before the result is checked, so a
    // failed wait still tears down and no report touches ownStack afterwards.
    manager.reset();
    pump();
    JniHelper::setObserver({});
    ASSERT_TRUE(reported);
    EXPECT_EQ(ownStack, 1);
}

TEST_F(PlayerManagerTest, StackingFollowsTheTopType) {
    LumoPlayerManager& player = make();
    // Before creation there is no window: setVisible changes nothing and getVisible stays false.
    player.setVisible(true);  // no window yet: nothing
    EXPECT_FALSE(player.getVisible());
    ASSERT_EQ(player.createPlayer(), 0);
    QQuickView* view = window();
    const auto top = [view] { return view->flags().testFlag(Qt::WindowStaysOnTopHint); };
    const auto bottom = [view] { return view->flags().testFlag(Qt::WindowStaysOnBottomHint); };

    player.setTopType("ALWAYS");
    EXPECT_TRUE(top() && !bottom());
    player.setTopType("NEVER");
    EXPECT_TRUE(!top() && bottom());
    player.setTopType("something else");  // taken as "ALWAYS"
    EXPECT_TRUE(top() && !bottom());
    player.setTopType("PLAYING");  // the hints wait for the first tick
    EXPECT_TRUE(top() && !bottom());
    invoke("slotHaveProgramTimerOut");  // nothing to play: down
    EXPECT_TRUE(!top() && bottom());
    player.setTop(true);
    invoke("slotHaveProgramTimerOut");  // no change of the answer: left alone
    EXPECT_TRUE(top() && !bottom());
}

TEST_F(PlayerManagerTest, VisibilityIsKeptForOtherThreads) {
    LumoPlayerManager& player = make();
    ASSERT_EQ(player.createPlayer(), 0);
    player.setVisible(true);
    bool fromAnotherThread = false;
    // Read from a separate std::thread, joined before the check.
    std::thread reader([&] { fromAnotherThread = player.getVisible(); });
    reader.join();
    EXPECT_TRUE(fromAnotherThread);
    player.setVisible(false);
    EXPECT_FALSE(player.getVisible());
    // The title goes to both the window and the scene root's titleString.
    player.setTitle("Lobby");
    EXPECT_EQ(window()->title(), "Lobby");
    EXPECT_EQ(sceneRoot()->property("titleString").toString(), "Lobby");
}

// ---- Boot colour, external fonts and programme-bar captions

// The message of the first log line that starts with `prefix`, or "<none>".
std::string firstMessage(const LogCapture& log, const std::string& prefix) {
    for (const std::string& message : log.messages()) {
        if (message.rfind(prefix, 0) == 0) {
            return message;
        }
    }
    return "<none>";
}

TEST_F(PlayerManagerTest, BootColoursOfThreeOrSixHexDigitsAreKeptAnythingElseIsBlack) {
    struct Case {
        const char* text;
        const char* colour;
    };
    // Kept: "#" followed by three or six hex digits of either case. Black: names, non-hex digits,
    // four or eight digits, no "#", a trailing newline, an empty colour, no colour, a non-string
    // colour, text that is not JSON, or a rect member of the wrong type even when the colour comes
    // first.
    const Case cases[] = {
        {R"({"color": "#FFF"})", "#FFF"},
        {R"({"color": "#a1b2c3"})", "#a1b2c3"},
        {R"({"color": "#A1b2C3", "rect": {"left": 1, "top": 2}})", "#A1b2C3"},
        {R"({"color": "red"})", "#000000"},
        {R"({"color": "#GGG"})", "#000000"},
        {R"({"color": "#12345g"})", "#000000"},
        {R"({"color": "#1234"})", "#000000"},
        {R"({"color": "#12345678"})", "#000000"},
        {R"({"color": "FFFFFF"})", "#000000"},
        {R"({"color": "#FFF\n"})", "#000000"},
        {R"({"color": ""})", "#000000"},
        {R"({"rect": {"left": 1}})", "#000000"},
        {"not json", "#000000"},
        {R"({"color": 255})", "#000000"},
        // The colour is read before the bad rectangle, but an unreadable text gives defaults.
        {R"({"color": "#FFF", "rect": {"top": "1"}})", "#000000"},
    };
    LumoPlayerManager& player = make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A non-black colour is set first, so a refused text shows as black rather than as the
        // colour before it.
        player.setBootBackground(R"({"color": "#0a0b0c"})");
        LogCapture log;
        player.setBootBackground(c.text);
        EXPECT_EQ(firstMessage(log, "setBootBackground"),
                  std::string("setBootBackground : bootData is : ") + c.text);
        // Stopping logs the boot colour held.
        player.stopPlay();
        EXPECT_EQ(firstMessage(log, "m_Impl->m_bootData"),
                  std::string("m_Impl->m_bootData.colort is : ") + c.colour);
    }

    // The window created next is cleared with it.
    player.setBootBackground(R"({"color": "#a1b2c3"})");
    ASSERT_EQ(player.createPlayer(), 0);
    // The next window is cleared with the boot colour.
    EXPECT_EQ(window()->color(), QColor(0xa1, 0xb2, 0xc3));
}

class PlayerFontTest : public PlayerManagerTest {
protected:
    // The font map is process-wide; clearing it around each test keeps registrations from leaking
    // between tests.
    PlayerFontTest() { FontFamilyMap::instance().clear(); }
    ~PlayerFontTest() override { FontFamilyMap::instance().clear(); }

    static std::string fontEntry(const std::string& key, const std::string& path) {
        // fontEntry("Brand", path) gives {"key": "Brand", "font": path}; fontTable joins the
        // entries with ", " inside externalFontMap.
        return R"({"key": ")" + key + R"(", "font": ")" + path + R"("})";
    }
    static std::string fontTable(const std::vector<std::string>& entries) {
        std::string list;
        for (const auto& entry : entries) {
            list += (list.empty() ? "" : ", ") + entry;
        }
        return R"({"externalFontMap": [)" + list + "]}";
    }
};

TEST_F(PlayerFontTest, EachKeyGetsTheFirstFamilyThatLoads) {
    const std::string serif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    const std::string mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    const std::string missing = "/nonexistent/Missing.ttf";
    struct Case {
        const char* name;
        std::string text;
        // Key to family; "" means the key stays unregistered.
        std::vector<std::pair<QString, QString>> families;
        std::vector<std::string> debugLines;  // prefixes, in order
        std::vector<std::string> warnings;
    };
    // A key takes the family of the first of its files that loads. A second file for a key that
    // already has a family is not loaded. A missing file logs a warning with id -1 and leaves the
    // key free for the next file. An empty, absent or unreadable list logs "fontMap is empty" and
    // registers nothing.
    const Case cases[] = {
        {"one file",
         fontTable({fontEntry("Brand", serif)}),
         {{"Brand", "DejaVu Serif"}},
         {"fontfamily fileName:" + serif + "  id:"},
         {}},
        {"two keys",
         fontTable({fontEntry("Brand", serif), fontEntry("Code", mono)}),
         {{"Brand", "DejaVu Serif"}, {"Code", "DejaVu Sans Mono"}},
         {"fontfamily fileName:" + serif + "  id:", "fontfamily fileName:" + mono + "  id:"},
         {}},
        {"duplicate keys",
         fontTable({fontEntry("Brand", serif), fontEntry("Brand", mono)}),
         {{"Brand", "DejaVu Serif"}},
         {"fontfamily fileName:" + serif + "  id:"},
         {}},
        {"missing file",
         fontTable({fontEntry("Brand", missing)}),
         {{"Brand", ""}},
         {},
         {"fontfamily fileName:" + missing + " id:-1 namelistsize =0"}},
        {"missing file then a loadable one under its key",
         fontTable({fontEntry("Brand", missing), fontEntry("Brand", mono)}),
         {{"Brand", "DejaVu Sans Mono"}},
         {"fontfamily fileName:" + mono + "  id:"},
         {"fontfamily fileName:" + missing + " id:-1 namelistsize =0"}},
        {"empty list", R"({"externalFontMap": []})", {}, {"setFontPath fontMap is empty"}, {}},
        {"no list", "{}", {}, {"setFontPath fontMap is empty"}, {}},
        {"unreadable text",
         R"({"externalFontMap": [{"key": "Brand", "font": 7}]})",
         {{"Brand", ""}},
         {"setFontPath fontMap is empty"},
         {}},
    };
    LumoPlayerManager& player = make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FontFamilyMap::instance().clear();
        LogCapture log;
        player.setFontPath(c.text);
        for (const auto& [key, family] : c.families) {
            SCOPED_TRACE(key.toStdString());
            EXPECT_EQ(FontFamilyMap::instance().contains(key), !family.isEmpty());
            if (!family.isEmpty()) {
                EXPECT_EQ(FontFamilyMap::instance().fontFamily(key), family);
            }
        }
        std::vector<std::string> debugLines;
        std::vector<std::string> warnings;
        for (const std::string& message : log.messages()) {
            // A line containing "namelistsize =0" is a failed load. The other fontfamily and
            // setFontPath lines are debug lines, compared by prefix because the font id varies.
            const bool warning = message.find("namelistsize =0") != std::string::npos;
            if (message.rfind("fontfamily", 0) == 0 || message.rfind("setFontPath", 0) == 0) {
                (warning ? warnings : debugLines).push_back(message);
            }
        }
        EXPECT_EQ(warnings, c.warnings);
        ASSERT_EQ(debugLines.size(), c.debugLines.size());
        for (std::size_t i = 0; i < debugLines.size(); ++i) {
            EXPECT_EQ(debugLines[i].rfind(c.debugLines[i], 0), 0u) << debugLines[i];
        }
    }

    // A loaded line names the count and the family; a key that has its family keeps it.
    FontFamilyMap::instance().clear();
    LogCapture log;
    // A loaded line gives the number of families in the file and the family name.
    player.setFontPath(fontTable({fontEntry("Brand", serif)}));
    EXPECT_NE(firstMessage(log, "fontfamily").find("namelist.size:1 fontName:DejaVu Serif"),
              std::string::npos);
    // The new file for "Brand" is not taken, because the key already has a family.
    player.setFontPath(fontTable({fontEntry("Brand", mono)}));
    EXPECT_EQ(FontFamilyMap::instance().fontFamily("Brand"), "DejaVu Serif");
    EXPECT_TRUE(QFontDatabase::families().contains("DejaVu Serif"));
}

TEST_F(PlayerFontTest, AMissingFileIsTriedAgainByALaterCallAndUnknownNamesGetTheDefault) {
    const std::string sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The host's font folder, not yet filled.
    const std::string later = folder.filePath(QStringLiteral("Brand.ttf")).toStdString();
    const std::string text = fontTable({fontEntry("Sans", sans), fontEntry("Brand", later)});
    LumoPlayerManager& player = make();
    {
        LogCapture log;
        player.setFontPath(text);
        // The missing file logs a failed load and leaves its key unregistered, while the loadable
        // file registers "Sans".
        EXPECT_TRUE(log.contains("fontfamily fileName:" + later + " id:-1 namelistsize =0"));
    }
    EXPECT_EQ(FontFamilyMap::instance().fontFamily("Sans"), "DejaVu Sans");
    EXPECT_FALSE(FontFamilyMap::instance().contains("Brand"));

    // The file now exists under the same name.
    ASSERT_TRUE(QFile::copy(QString::fromStdString(sans), QString::fromStdString(later)));
    {
        LogCapture log;
        player.setFontPath(text);
        // "Sans" has its family: only "Brand" is loaded.
        EXPECT_FALSE(log.contains("fontfamily fileName:" + sans));
        EXPECT_TRUE(log.contains("fontfamily fileName:" + later + "  id:"));
    }
    // Brand now has the family of the copied file.
    EXPECT_EQ(FontFamilyMap::instance().fontFamily("Brand"), "DejaVu Sans");

    // The scene asks by name: a name nobody set up has the default family.
    QmlCallQtCommon scene;
    EXPECT_EQ(scene.getFontName(QStringLiteral("Sans")), QStringLiteral("DejaVu Sans"));
    // An unknown name, and an empty one, both give the same default family.
    EXPECT_EQ(scene.getFontName(QStringLiteral("Brand.ttf")),
              QStringLiteral("Alibaba PuHuiTi 2.0"));
    EXPECT_EQ(scene.getFontName(QString()), QStringLiteral("Alibaba PuHuiTi 2.0"));
}

// The thirteen captions of the programme bar, by property name.
std::map<std::string, QString> barCaptions() {
    // Reads ProgramBarInfo's own string properties from propertyOffset on, which leaves out
    // QObject's objectName; thirteen is the count the test asserts.
    std::map<std::string, QString> captions;
    const QMetaObject* meta = ProgramBarInfo::getInstance()->metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.metaType() == QMetaType::fromType<QString>()) {
            captions[property.name()] = property.read(ProgramBarInfo::getInstance()).toString();
        }
    }
    return captions;
}

void restoreBarCaptions(const std::map<std::string, QString>& captions) {
    for (const auto& [name, text] : captions) {
        // Writes each saved caption back, because the instance is process-wide and each row must
        // start from the same captions.
        ProgramBarInfo::getInstance()->setProperty(name.c_str(), text);
    }
}

TEST_F(PlayerManagerTest, ProgrammeBarTextsSetOnlyTheCaptionsTheyName) {
    struct Case {
        const char* name;
        std::string text;
        std::map<std::string, QString> changed;
    };
    // Each JSON member maps to one caption property, for example previousBtn to prviousBtnText and
    // pauseKeyBtn to playControlBtnkeyText. Empty strings and unknown members change nothing, and
    // one member of the wrong type discards the whole text.
    const Case cases[] = {
        {"only nextBtn", R"({"nextBtn": "Weiter"})", {{"nextBtnText", "Weiter"}}},
        {"all thirteen, UTF-8",
         R"({"previousBtn": "1", "previousKeyBtn": "2", "nextBtn": "3", "nextKeyBtn": "4",
             "escBtn": "5", "escKeyBtn": "6", "zoomInBtn": "7", "zoomOutBtn": "8",
             "oneToOneBtn": "9", "extendBtn": "10", "pauseBtn": "11", "playBtn": "12",
             "pauseKeyBtn": "空格 ▶"})",
         {{"prviousBtnText", "1"},
          {"prviousBtnKeyText", "2"},
          {"nextBtnText", "3"},
          {"nextBtnKeyText", "4"},
          {"escBtnText", "5"},
          {"escBtnKeyText", "6"},
          {"zoomInBtnText", "7"},
          {"zoomOutBtnText", "8"},
          {"oneToOneBtnText", "9"},
          {"extendBtnText", "10"},
          {"pauseBtnText", "11"},
          {"playBtnText", "12"},
          {"playControlBtnkeyText", QStringLiteral("空格 ▶")}}},
        {"empty texts", R"({"nextBtn": "", "escBtn": ""})", {}},
        {"unknown members", R"({"next": "x", "volume": 3})", {}},
        // "nextBtn" is read before the bad member, but an unreadable text changes nothing.
        {"unreadable text", R"({"nextBtn": "Weiter", "nextKeyBtn": 5})", {}},
        {"not json", "nextBtn", {}},
    };
    LumoPlayerManager& player = make();
    const auto before = barCaptions();
    ASSERT_EQ(before.size(), 13u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy nextChanges(ProgramBarInfo::getInstance(), &ProgramBarInfo::nextBtnTextChanged);
        player.setProgramBarInfo(c.text);
        auto expected = before;
        for (const auto& [name, text] : c.changed) {
            expected[name] = text;
        }
        EXPECT_EQ(barCaptions(), expected);
        // The signal fires once when the row changes nextBtnText and not at all otherwise.
        EXPECT_EQ(nextChanges.count(), c.changed.count("nextBtnText") ? 1 : 0);
        restoreBarCaptions(before);
    }
}

TEST(PreviewFitTest, ProgrammesFitTheAreaAboveTheProgrammeBar) {
    struct Case {
        int width, height;
        QRect placement;
        bool scaled;
        int percent;
    };
    const QRect area(0, 0, 1920, 1020);
    // The rows agree with scaling by the smaller of the width and height ratios, capped at 1, then
    // centring. For 3840x2160: 1020/2160 = 0.4722 < 0.5, giving 1813x1020 at x = (1920-1813)/2 =
    // 53 and 47%. For 2000x1050: 0.96 gives 1920x1008 at y = 6. 1280x720 stays unscaled, centred
    // at (320,150).
    const Case cases[] = {
        {1280, 720, QRect(320, 150, 1280, 720), false, 100},
        {3840, 2160, QRect(53, 0, 1813, 1020), true, 47},
        {2000, 1050, QRect(0, 6, 1920, 1008), true, 96},
        {1920, 1020, QRect(0, 0, 1920, 1020), false, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const PreviewFit fit = fitProgramme(area, c.width, c.height);
        EXPECT_EQ(fit.placement, c.placement);
        EXPECT_EQ(fit.scaled, c.scaled);
        EXPECT_EQ(fit.zoomPercent, c.percent);
    }
    // 0.4722 is 1020/2160, the height ratio.
    EXPECT_NEAR(fitProgramme(area, 3840, 2160).scaleFactor, 0.4722F, 0.0001F);
}

// ---- Pages, progress, zoom and sound

class PlayerProgressTest : public PlayerManagerTest {
protected:
    void SetUp() override {
        PlayerManagerTest::SetUp();
        // Each progress test starts with a created preview player.
        ASSERT_EQ(make(true).createPlayer(), 0);
    }

    // Page times are in milliseconds, keyed by page index, and repeats are counted per index. The
    // page count is the number of time entries, and the total is in seconds, as the shown totals
    // read.
    void pages(std::map<int, qint64> times, std::map<int, int> repeats, qint64 total) {
        PlayInfo* info = PlayInfo::getInstance();
        info->clearPageMaps();
        for (const auto& [index, ms] : times) {
            info->insertPageTime(index, ms);
        }
        for (const auto& [index, count] : repeats) {
            info->insertPageRepeatCount(index, count);
        }
        info->setPageCount(static_cast<int>(times.size()));
        info->setTotalPlayTime(total);
    }
};

TEST_F(PlayerProgressTest, PageChangesPlaceTheProgress) {
    struct Step {
        int index;
        int ticksBefore;
        const char* progress;
        const char* ratio;
    };
    struct Case {
        const char* name;
        std::map<int, qint64> times;
        std::map<int, int> repeats;
        qint64 total;
        std::vector<Step> steps;
    };
    // Worked rows: with 4000 and 8000 ms and page 1 repeated twice, the changes to page 1 show 4,
    // 8 and 12 s. So each repeat adds its share of the page's time (8000/2), and the last one
    // reaches 12/12 = 1. In the missing-time row, page 2 starts after 4000 + 0 ms.
    const Case cases[] = {
        {"second of three repeats",
         {{0, 6000}, {1, 9000}},
         {{1, 3}},
         15,
         {{1, 0, "00:00:06/00:00:15", "0.4000000059604645"},
          {1, 0, "00:00:09/00:00:15", "0.6000000238418579"}}},
        {"one page starts over",
         {{0, 5000}},
         {},
         5,
         {{0, 0, "00:00:00/00:00:05", "0"}, {0, 3, "00:00:00/00:00:05", "0"}}},
        {"last repeat",
         {{0, 4000}, {1, 8000}},
         {{1, 2}},
         12,
         {{1, 0, "00:00:04/00:00:12", "0.3333333432674408"},
          {1, 0, "00:00:08/00:00:12", "0.6666666865348816"},
          {1, 0, "00:00:12/00:00:12", "1"}}},
        {"missing page time counts 0",
         {{0, 4000}, {2, 3000}},
         {},
         7,
         {{2, 0, "00:00:04/00:00:07", "0.5714285969734192"}}},
        {"nothing to play", {}, {}, 0, {{0, 0, "00:00:00/00:00:00", "0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh manager: the last page and its repeats are the manager's own.
        ASSERT_EQ(make(true).createPlayer(), 0);
        pages(c.times, c.repeats, c.total);
        for (const auto& step : c.steps) {
            for (int i = 0; i < step.ticksBefore; ++i) {
                invoke("slotProgressTimeout");
            }
            invoke("slotPageChanged", step.index);
            EXPECT_EQ(lastSceneCall("setProgramProgress"), step.progress);
            EXPECT_EQ(lastSceneCall("setProgress"), step.ratio);
        }
        // The page info is the last index and the page count, for example "2,2" in the
        // missing-time row.
        EXPECT_EQ(lastSceneCall("setPageInfo"),
                  std::to_string(c.steps.back().index) + "," + std::to_string(c.times.size()));
    }
}

TEST_F(PlayerProgressTest, TicksCountUpToTheTotalOfTheSolutionThatPlays) {
    pages({{0, 2000}}, {}, 2);
    invoke("slotPageChanged", 0);
    // One tick adds a second: 1 of 2 gives 0.5; two more ticks stop at 2 of 2.
    invoke("slotProgressTimeout");
    EXPECT_EQ(lastSceneCall("setProgramProgress"), "00:00:01/00:00:02");
    EXPECT_EQ(lastSceneCall("setProgress"), "0.5");
    invoke("slotProgressTimeout");
    invoke("slotProgressTimeout");
    EXPECT_EQ(lastSceneCall("setProgramProgress"), "00:00:02/00:00:02");
    EXPECT_EQ(lastSceneCall("setProgress"), "1");

    // A second solution shows its own total.
    pages({{0, 30000}, {1, 3570000}}, {}, 3600);
    // Page 1 starts after page 0's 30 s, and one tick makes 31 s; the total of 3600 s shows as
    // 01:00:00.
    invoke("slotPageChanged", 1);
    invoke("slotProgressTimeout");
    EXPECT_EQ(lastSceneCall("setProgramProgress"), "00:00:31/01:00:00");

    // Nothing to play: the tick shows nothing.
    const std::size_t shown = sceneCalls("setProgramProgress").size();
    // With a total of zero, the tick shows nothing.
    PlayInfo::getInstance()->setTotalPlayTime(0);
    invoke("slotProgressTimeout");
    EXPECT_EQ(sceneCalls("setProgramProgress").size(), shown);
}

TEST_F(PlayerProgressTest, NextAndPreviousStopAtTheEnds) {
    pages({{0, 1000}, {1, 1000}, {2, 1000}}, {}, 3);
    struct Case {
        int current;
        const char* slot;
        const char* moved;  // nullptr: no move
    };
    // Next from the last page and previous from the first log no move; from the middle page they
    // move to 2 and to 0.
    const Case cases[] = {
        {2, "slotNextPageButtonClicked", nullptr},
        {1, "slotNextPageButtonClicked", "LumoPlayerManager::slotNextPageButtonClicked move: 2"},
        {0, "slotPreviousPageButtonClicked", nullptr},
        {1, "slotPreviousPageButtonClicked",
         "LumoPlayerManager::slotPreviousPageButtonClicked move: 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot + std::to_string(c.current));
        PlayInfo::getInstance()->setCurrentPage(c.current);
        LogCapture log;
        invoke(c.slot);
        EXPECT_EQ(log.contains(" move: "), c.moved != nullptr);
        if (c.moved != nullptr) {
            EXPECT_TRUE(log.contains(c.moved));
        }
    }
}

TEST_F(PlayerProgressTest, ZoomClampsBetweenTheFittedScaleAndOne) {
    LumoPlayerManager& player = *manager;
    // Zoom bar clear (the programme fits): the wheel does nothing.
    player.setRect({0, 0, 100, 100});
    const std::size_t before = sceneCalls("setScale").size();
    ASSERT_TRUE(QMetaObject::invokeMethod(&player, "slotMouseWheelChanged",
                                          Q_ARG(QString, QStringLiteral("up"))));
    EXPECT_EQ(sceneCalls("setScale").size(), before);

    // Far larger than any screen: scaled down to fit, zoom bar on.
    player.setRect({0, 0, 40000, 40000});
    EXPECT_EQ(lastSceneCall("setZoomBarEnable"), "true");
    const float fitted = std::stof(lastSceneCall("setScale"));
    ASSERT_LT(fitted, 0.1F);
    const std::string fittedPercent = lastSceneCall("setScalePrecent");

    // From 0.95, zooming in stops at 1, shown as 100%.
    sceneRoot()->setProperty("scaleNumber", 0.95);
    invoke("slotZoomInButtonClicked");
    EXPECT_EQ(lastSceneCall("setScale"), "1");
    EXPECT_EQ(lastSceneCall("setScalePrecent"), "100%");

    // At the fitted scale, zooming out stays at that scale.
    sceneRoot()->setProperty("scaleNumber", fitted);
    invoke("slotZoomOutButtonClicked");
    EXPECT_EQ(std::stof(lastSceneCall("setScale")), fitted);
    EXPECT_EQ(lastSceneCall("setScalePrecent"), fittedPercent);

    // One-to-one goes to 100%, and extend goes back to the fitted percent.
    invoke("slotOneToOneButtonClicked");
    EXPECT_EQ(lastSceneCall("setScalePrecent"), "100%");
    invoke("slotExtendButtonClicked");
    EXPECT_EQ(lastSceneCall("setScalePrecent"), fittedPercent);
}

TEST_F(PlayerProgressTest, SoundSetsTheBarVolumeAndTellsThePagesOnce) {
    const float volume = ProgramBarInfo::getInstance()->volume();
    QSignalSpy volumes(PlayInfo::getInstance(), &PlayInfo::volumeChanged);
    // 50 becomes a bar volume of 0.5, and one volumeChanged carrying 0.5 reaches the pages.
    invoke("slotSoundChanged", 50);
    EXPECT_FLOAT_EQ(ProgramBarInfo::getInstance()->volume(), 0.5F);
    ASSERT_EQ(volumes.count(), 1);
    EXPECT_FLOAT_EQ(volumes.at(0).at(0).toFloat(), 0.5F);
    // Restores the process-wide volume for later tests.
    ProgramBarInfo::getInstance()->setVolume(volume);
}

}  // namespace

// ---- The GUI thread steering the tree while it changes pages on the schedule thread

class PlayerManagerThreads : public PlayerManagerTest {};

TEST_F(PlayerManagerThreads, PauseResumeAndNextFromTheGuiThreadWhilePagesChange) {
    // The real preview scene, offscreen, playing three picture pages from 10:00:01.
    setPlayerSceneUrlOverride({});
    clock.set(juneAt(10, 0, 1));
    QTemporaryDir media;
    // Three small grey JPEG files, enough for the picture pages of the three-page fixture.
    for (const char* name : {"red.jpg", "green.jpg", "blue.jpg"}) {
        QImage picture(16, 9, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        ASSERT_TRUE(picture.save(media.filePath(QString::fromLatin1(name)), "JPG"));
    }
    LumoPlayerManager& player = make(true);
    ASSERT_EQ(player.createPlayer(), 0);
    // Page changes counted on this thread, as the manager hears them.
    int pageChanges = 0;
    QObject counter;
    // Queued onto the counter's thread, so pageChanges is only touched here while the tree emits
    // from the schedule thread.
    QObject::connect(
        PlayInfo::getInstance(), &PlayInfo::pageChanged, &counter,
        [&pageChanges](int) { ++pageChanges; }, Qt::QueuedConnection);
    lw::PlayDataInfo data = planList(KINORA_FIXTURES_DIR "/front/threepages/planlist.json");
    data.mediaPath = {media.path().toStdString()};
    ASSERT_EQ(player.startPlay(data, {}), 0);
    // The tree plays on its own; the wait ends at the first page change.
    ASSERT_TRUE(waitFor([&] { return pageChanges > 0; }));

    // Serves this thread for a moment while the tree ticks on its own.
    const auto serve = [] {
        QDeadlineTimer deadline(40);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    };
    // 24 rounds cycle pause, resume and next page, each 5 s later on the test clock, while the
    // getters read play times from this thread.
    for (int round = 0; round < 24; ++round) {
        clock.advance(5000);
        switch (round % 3) {
            case 0:
                EXPECT_EQ(player.pausePlay(), 0);
                break;
            case 1:
                EXPECT_EQ(player.resumePlay(), 0);
                break;
            default:
                invoke("slotNextPageButtonClicked");
                break;
        }
        (void)player.getPagePlayTime();
        (void)player.getVideoPosition();
        serve();
    }
    // Resumed, the tree still changes pages.
    EXPECT_EQ(player.resumePlay(), 0);
    const int before = pageChanges;
    clock.advance(10000);
    // After 10 more seconds, a new page change must arrive.
    EXPECT_TRUE(waitFor([&] { return pageChanges > before; }));

    LogCapture log;
    manager.reset();
    // The schedule thread ends without a forced stop.
    EXPECT_FALSE(log.contains("Thread did not stop gracefully"));
}
