/*
 * Tests the QML video item through its private object. It covers how kit statuses become
 * announcements, the delayed prepared signal, the fold geometry that init builds from a layout
 * text, and the settings volume. It also covers play, pause and restart on a real file, holding
 * play while the item is hidden, and destroying the item while it plays. QMLVideoTestAccess hands
 * out the item's QMLVideoPrivate, so tests can call transStatus directly and read its timers,
 * geometry and player. A GUI application is ensured once per suite, before any item is built.
 */
#include <gtest/gtest.h>

#include <vector>

#include <QElapsedTimer>
#include <QSignalSpy>

#include "avplayer/qmlvideo.h"
#include "avplayer/qmlvideoprivate.h"
#include "avplayer/videorendererinternal.h"
#include "avtestmedia.h"
#include "playerbase/settings/playersettings.h"
#include "support/guiapp.h"
#include "support/logwatch.h"

class QMLVideoTestAccess {
public:
    // Returns the item's d pointer, through which tests feed statuses and read timers, geometry
    // and the player.
    static QMLVideoPrivate* d(QMLVideo& video) { return video.d; }
};

namespace {

using Status = QMLVideo::MediaStatus;

class QMLVideoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testsupport::ensureGuiApplication();
        avtest::makeSharedMedia();
    }
};

// Every media status the item announces, read when announced.
std::vector<int> recordAnnouncements(QMLVideo& video, QObject* context,
                                     std::shared_ptr<std::vector<int>> seen) {
    // The status is read inside the slot, so each entry is the value at the moment of that
    // announcement. The connection ends with `context`, and the lambda holds its own reference to
    // `seen`.
    QObject::connect(&video, &QMLVideo::mediaStatusChanged, context,
                     [&video, seen] { seen->push_back(video.mediaStatus()); });
    return {};
}

TEST_F(QMLVideoTest, KitStatusesBecomeAnnouncementsInOrder) {
    struct Case {
        std::vector<std::uint32_t> kit;
        std::vector<int> announced;  // before the prepared timer fires
        int preparedSignals;
    };
    // The kit status is a 32-bit value, so flags can be combined, as in `invalid | 256` below.
    const std::uint32_t invalid = mdk::Invalid;
    // Two `invalid` in a row give one Invalid announcement, while two zeros give two. No
    // announcement is Prepared, because only one pass of events runs, well short of the 200 ms
    // timer.
    const Case cases[] = {
        {{256, 256, 64, 64, invalid, invalid, 0},
         {Status::End, Status::End, Status::Invalid, Status::Invalid},
         1},
        {{invalid, invalid}, {Status::Invalid}, 0},
        {{0, 0}, {Status::Invalid, Status::Invalid}, 0},
        {{64, invalid | 256}, {Status::End}, 1},
        {{256, 64, 256}, {Status::End}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.kit));
        QMLVideo video;
        QObject context;
        auto seen = std::make_shared<std::vector<int>>();
        recordAnnouncements(video, &context, seen);
        QSignalSpy prepared(&video, &QMLVideo::signalPrepared);
        for (std::uint32_t status : c.kit) {
            // Fed in order straight into the private translation step, with no media source.
            QMLVideoTestAccess::d(video)->transStatus(static_cast<mdk::MediaStatus>(status));
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(*seen, c.announced);
        EXPECT_EQ(prepared.count(), c.preparedSignals);
    }
}

TEST_F(QMLVideoTest, PreparedIsAnnouncedOnce200MillisecondsAfterTheKit) {
    QMLVideo video;
    QMLVideoPrivate* d = QMLVideoTestAccess::d(video);
    QSignalSpy changed(&video, &QMLVideo::mediaStatusChanged);
    QElapsedTimer clock;
    clock.start();
    // Prepared is not announced at once: it starts the 200 ms timer, and the status stays None.
    d->transStatus(mdk::Prepared);
    QCoreApplication::processEvents();
    EXPECT_TRUE(d->m_timer.isActive());
    EXPECT_EQ(d->m_timer.interval(), 200);
    EXPECT_EQ(video.mediaStatus(), Status::None);
    // A second prepared media does not start the timer again.
    d->transStatus(mdk::End);
    d->transStatus(mdk::Prepared);
    QCoreApplication::processEvents();
    ASSERT_EQ(changed.count(), 1);  // the End
    // The timer from the first Prepared fires within this wait. The clock started before that
    // Prepared, so at least 200 ms must have passed.
    ASSERT_TRUE(changed.wait(2000));
    EXPECT_GE(clock.elapsed(), 200);
    EXPECT_EQ(video.mediaStatus(), Status::Prepared);
    // Nothing more is announced within 400 ms, so the second Prepared did not schedule a second
    // announcement.
    EXPECT_FALSE(changed.wait(400));
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(QMLVideoTest, FoldGeometryExactValues) {
    struct Case {
        std::string name;
        std::string fold;
        double width;
        double height;
        FoldGeometry expected;
    };
    // Two 100 by 50 items in a 100 by 100 output make a 200 by 50 source, their widths added. The
    // vertex array holds 40 floats, 20 for each of the 2 quads.
    FoldGeometry horizontal;
    horizontal.fold = true;
    horizontal.quadCount = 2;
    horizontal.sourceWidth = 200;
    horizontal.sourceHeight = 50;
    horizontal.outputWidth = 100;
    horizontal.outputHeight = 100;
    horizontal.vertexFloatCount = 40;
    horizontal.vertices = {-1, 1,  0, 0,  1, 1, 1,  0,  0.5f, 1,    1,    0, 0, 0.5f,
                           0,  -1, 0, 0,  0, 0, -1, 0,  0,    0.5f, 1,    1, 0, 0,
                           1,  1,  1, -1, 0, 1, 0,  -1, -1,   0,    0.5f, 0};
    // Two 50 by 100 items make a 50 by 200 source, their heights added.
    FoldGeometry vertical;
    vertical.fold = true;
    vertical.quadCount = 2;
    vertical.sourceWidth = 50;
    vertical.sourceHeight = 200;
    vertical.outputWidth = 100;
    vertical.outputHeight = 100;
    vertical.vertexFloatCount = 40;
    vertical.vertices = {-1, 1, 0, 0, 1,    0, 1, 0, 1, 1,    0, -1, 0, 1, 0.5f, -1, -1, 0, 0, 0.5f,
                         0,  1, 0, 0, 0.5f, 1, 1, 0, 1, 0.5f, 1, -1, 0, 1, 0,    0,  -1, 0, 0, 0};
    // Three 6000 by 10 items give an 18000-wide source, above the 16384 that cappedWidth allows.
    // Only counts and sizes are compared here, with 60 floats for 3 quads.
    FoldGeometry wide;  // a source wider than a texture may be
    wide.fold = true;
    wide.quadCount = 3;
    wide.sourceWidth = 18000;
    wide.sourceHeight = 10;
    wide.outputWidth = 6000;
    wide.outputHeight = 30;
    wide.vertexFloatCount = 60;
    // A count of 3 with only two layout items must give the same geometry as a count of 2. The
    // orientation is accepted by name or by number.
    const Case cases[] = {
        {"horizontal, count 2",
         R"({"enable":true,"count":2,"orientation":0,"layoutItems":[
             {"x":0,"y":0,"width":100,"height":50},{"x":0,"y":50,"width":100,"height":50}]})",
         100, 100, horizontal},
        {"horizontal, a count of 3 with 2 items",
         R"({"enable":true,"count":3,"orientation":"HORIZONTAL","layoutItems":[
             {"x":0,"y":0,"width":100,"height":50},{"x":0,"y":50,"width":100,"height":50}]})",
         100, 100, horizontal},
        {"vertical", R"({"enable":true,"count":2,"orientation":1,"layoutItems":[
             {"x":0,"y":0,"width":50,"height":100},{"x":50,"y":0,"width":50,"height":100}]})",
         100, 100, vertical},
        {"wider than the cap",
         R"({"enable":true,"count":3,"orientation":0,"layoutItems":[
             {"x":0,"y":0,"width":6000,"height":10},{"x":0,"y":10,"width":6000,"height":10},
             {"x":0,"y":20,"width":6000,"height":10}]})",
         6000, 30, wide},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMLVideo video;
        // The size is set before init because the expected output size equals the item's size.
        video.setSize(QSizeF(c.width, c.height));
        ASSERT_TRUE(video.init(1.0, "", QString::fromStdString(c.fold)));
        const FoldGeometry& g = QMLVideoTestAccess::d(video)->m_geometry;
        EXPECT_TRUE(g.fold);
        EXPECT_EQ(g.quadCount, c.expected.quadCount);
        EXPECT_EQ(g.sourceWidth, c.expected.sourceWidth);
        EXPECT_EQ(g.sourceHeight, c.expected.sourceHeight);
        EXPECT_EQ(g.outputWidth, c.expected.outputWidth);
        EXPECT_EQ(g.outputHeight, c.expected.outputHeight);
        EXPECT_EQ(g.vertexFloatCount, c.expected.vertexFloatCount);
        ASSERT_EQ(g.vertices.size(), static_cast<std::size_t>(g.vertexFloatCount));
        if (c.name != "wider than the cap") {
            EXPECT_EQ(g.vertices, c.expected.vertices);
        }
        // A successful init announces nothing, so the status stays None.
        EXPECT_EQ(video.mediaStatus(), Status::None);
    }
    // cappedWidth lowers only widths above 16384 and returns the others unchanged.
    EXPECT_EQ(VideoRendererInternal::cappedWidth(18000), 16384);
    EXPECT_EQ(VideoRendererInternal::cappedWidth(16384), 16384);
    EXPECT_EQ(VideoRendererInternal::cappedWidth(640), 640);
}

TEST_F(QMLVideoTest, FoldThatCannotBeDrawnMakesTheMediaInvalid) {
    struct Case {
        std::string fold;
        bool logsCheckError;
    };
    // A negative width, a negative x, and a zero count with no items each fail the check. A
    // disabled fold is never checked, so its bad item is ignored.
    const Case cases[] = {
        {R"({"enable":true,"count":2,"orientation":0,"layoutItems":[
             {"x":0,"y":0,"width":100,"height":50},{"x":0,"y":50,"width":-1,"height":50}]})",
         true},
        {R"({"enable":true,"count":1,"orientation":0,"layoutItems":[
             {"x":-5,"y":0,"width":100,"height":50}]})",
         true},
        {R"({"enable":true,"count":0,"orientation":0,"layoutItems":[]})", true},
        {R"({"enable":false,"layoutItems":[{"x":-5,"y":0,"width":100,"height":50}]})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fold);
        testsupport::LogWatch log;
        QMLVideo video;
        QSignalSpy changed(&video, &QMLVideo::mediaStatusChanged);
        video.init(1.0, "", QString::fromStdString(c.fold));
        const FoldGeometry& g = QMLVideoTestAccess::d(video)->m_geometry;
        EXPECT_EQ(log.contains("VideoPlayer, iPlay: checkPram  error"), c.logsCheckError);
        // A failed check makes the media Invalid, with exactly one announcement, before any play.
        EXPECT_EQ(video.mediaStatus(), c.logsCheckError ? Status::Invalid : Status::None);
        EXPECT_EQ(changed.count(), c.logsCheckError ? 1 : 0);
        // In every case the geometry stays the default single unfolded quad.
        EXPECT_FALSE(g.fold);
        EXPECT_EQ(g.quadCount, 1);
        EXPECT_EQ(g.vertices, FoldGeometry{}.vertices);
    }
}

TEST_F(QMLVideoTest, SettingsVolumeZeroPlaysSilent) {
    struct Case {
        int settingsVolume;
        std::string logged;
    };
    // The trailing space stops "setVolume:0 " from matching "setVolume:0.8". A settings volume of
    // 0 overrides the 0.8 passed to init, while 100 lets 0.8 through.
    const Case cases[] = {{0, "LumoAVPlayer::setVolume:0 "}, {100, "LumoAVPlayer::setVolume:0.8"}};
    for (const auto& c : cases) {
        PlayerSettings::getInstance().setVolume(c.settingsVolume);
        testsupport::LogWatch log;
        QMLVideo video;
        video.init(0.8, avtest::media("h264.mp4"), "{}");
        video.play();
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
    }
    // The settings object is shared by every test in the process, so its volume is put back to
    // 100.
    PlayerSettings::getInstance().setVolume(100);
}

TEST_F(QMLVideoTest, LocalFilePlaysAfterPreparedAndRestartWhilePausedStaysPaused) {
    QMLVideo video;
    QSignalSpy changed(&video, &QMLVideo::mediaStatusChanged);
    video.init(1.0, avtest::media("long.mp4"), "{}");
    video.play();
    // The first announcement is Prepared, which comes only after the prepared timer.
    ASSERT_TRUE(changed.wait(10000));
    EXPECT_EQ(video.mediaStatus(), Status::Prepared);
    ASSERT_TRUE(
        QMLVideoTestAccess::d(video)->m_player->kitPlayer()->waitFor(mdk::State::Playing, 10000));
    EXPECT_EQ(video.status(), QMLVideo::Running);
    video.pause();
    EXPECT_EQ(video.status(), QMLVideo::Paused);
    // Restarting while paused keeps the item paused.
    video.restart(false);
    EXPECT_EQ(video.status(), QMLVideo::Paused);
    video.resume();
    EXPECT_EQ(video.status(), QMLVideo::Running);
}

// A hidden item's prepared file waits for the item to show; paused or stopped meanwhile, it
// does not start when the item shows.
TEST_F(QMLVideoTest, APlayHeldForAHiddenItemStartsWhenShownUnlessPausedOrStoppedMeanwhile) {
    struct Case {
        const char* name;
        // The member to call while the item is hidden, or null to call nothing.
        void (QMLVideo::*meanwhile)();
        QMLVideo::PlayStates shown;
    };
    const Case cases[] = {
        {"shown", nullptr, QMLVideo::Running},
        {"paused", &QMLVideo::pause, QMLVideo::Paused},
        {"stopped", &QMLVideo::stop, QMLVideo::Stopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMLVideo video;
        QMLVideoPrivate* d = QMLVideoTestAccess::d(video);
        // Hidden before init, so the prepared media is held instead of played.
        video.setVisible(false);
        QSignalSpy changed(&video, &QMLVideo::mediaStatusChanged);
        video.init(1.0, avtest::media("long.mp4"), "{}");
        video.play();
        ASSERT_TRUE(changed.wait(10000));
        ASSERT_EQ(video.mediaStatus(), Status::Prepared);
        // While play is held, the hidden timer runs and the item reports Paused.
        EXPECT_TRUE(d->m_hiddenTimer.isActive());
        EXPECT_EQ(video.status(), QMLVideo::Paused);
        if (c.meanwhile != nullptr) {
            (video.*c.meanwhile)();
            // Pausing or stopping must cancel the held play.
            EXPECT_FALSE(d->m_hiddenTimer.isActive());
        }
        video.setVisible(true);
        // In the stopped case, the test waits for the kit to stop before reading the item's
        // status.
        if (c.shown == QMLVideo::Stopped) {
            ASSERT_TRUE(d->m_player->kitPlayer()->waitFor(mdk::State::Stopped, 10000));
        }
        EXPECT_EQ(video.status(), c.shown);
        // Showing the item leaves no hidden timer running in any case.
        EXPECT_FALSE(d->m_hiddenTimer.isActive());
    }
}

TEST_F(QMLVideoTest, DestroyedWhilePlayingWithoutAWindow) {
    testsupport::LogWatch log;
    {
        // Built with no window and destroyed, still playing, at the end of this block.
        QMLVideo video;
        QSignalSpy changed(&video, &QMLVideo::mediaStatusChanged);
        video.init(1.0, avtest::media("long.mp4"), "{}");
        video.play();
        ASSERT_TRUE(changed.wait(10000));
    }
    // The private destructor must reach its end, and no stop may log that it had to wait.
    EXPECT_TRUE(log.contains("~QMLVideoPrivate end"));
    EXPECT_FALSE(log.contains("LumoAVPlayer::stop needwait"));
}

}  // namespace
