/*
 * Drives the QML video widget from qrc:/qml/video/mdkvideo.qml inside a shown window and checks
 * the order and text of the media signals it emits, which SignalRecorder collects. Each test
 * builds the widget from a JSON record through create(), which also finds its QMLVideo child and
 * attaches the recorder; play() then starts it by a meta-call. QMLVideoTestAccess opens the
 * private side of QMLVideo so tests can read its source and volume and inject a status. LogWatch
 * covers paths that emit no signal, such as restarts and refused stream sources. TearDown deletes
 * the widget and puts the programme bar volume back to 1.0, so no test inherits another's scaling.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include "avplayer/qmlvideo.h"
#include "avplayer/qmlvideoprivate.h"
#include "displaytest.h"
#include "nwquickitem/programbarinfo.h"
#include "support/httpfileserver.h"
#include "support/logwatch.h"
#include "support/mediaclips.h"

class QMLVideoTestAccess {
public:
    // Hands out the private object behind a QMLVideo, so tests can read m_source and m_volume and
    // call transStatus directly.
    static QMLVideoPrivate* d(QMLVideo& video) { return video.d; }
};

// Records the media-item signals of a widget, in order.
class SignalRecorder : public QObject {
    Q_OBJECT

public:
    // Pairs of a short signal name and the signal's text, in arrival order; tests index into it,
    // so the order is part of what they check.
    std::vector<std::pair<std::string, std::string>> seen;

    // String-based SIGNAL/SLOT connections are checked only at run time: a misspelt signal leaves
    // that kind unrecorded instead of failing to compile.
    void attach(QObject* item) {
        connect(item, SIGNAL(baseMediaPrePared(QString)), this, SLOT(prepared(QString)));
        connect(item, SIGNAL(baseMediaStart(QString)), this, SLOT(started(QString)));
        connect(item, SIGNAL(baseMediaError(QString)), this, SLOT(error(QString)));
        connect(item, SIGNAL(baseMediaFinished(QString)), this, SLOT(finished(QString)));
    }
    // Counts entries of one kind with a linear scan; an unknown name gives 0.
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& entry : seen) {
            n += entry.first == name ? 1 : 0;
        }
        return n;
    }

public slots:
    void prepared(const QString& text) { seen.emplace_back("prepared", text.toStdString()); }
    void started(const QString& text) { seen.emplace_back("start", text.toStdString()); }
    void error(const QString& text) { seen.emplace_back("error", text.toStdString()); }
    void finished(const QString& text) { seen.emplace_back("finished", text.toStdString()); }
};

namespace {

class MdkVideoQmlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { displaytest::setUpDisplay(); }

    // The window matches the widget's 320 x 180 and must be exposed first, so the scene renders
    // frames for hasFrame and the grabs.
    void SetUp() override {
        window = std::make_unique<QQuickWindow>();
        window->resize(320, 180);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override {
        // The widget goes before the window, since only its visual parent is set, not its QObject
        // parent; tests that delete it themselves leave nullptr here, so this is then a no-op.
        delete item;
        window.reset();
        ProgramBarInfo::getInstance()->setProperty("volume", 1.0f);
    }

    // Makes the widget from its record, in the window, with its signals recorded.
    void create(const std::string& widget) {
        QQmlComponent component(&engine, QUrl("qrc:/qml/video/mdkvideo.qml"));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        // The record, width and height are set before the component completes, so the widget
        // already sees its record while it is being built.
        QObject* object = component.createWithInitialProperties(
            {{"widgetStr", QString::fromStdString(widget)}, {"width", 320}, {"height", 180}});
        ASSERT_NE(object, nullptr) << component.errorString().toStdString();
        item = qobject_cast<QQuickItem*>(object);
        item->setParentItem(window->contentItem());
        recorder.attach(item);
        // Takes the first QMLVideo found among the widget's descendants.
        video = item->findChild<QMLVideo*>();
        ASSERT_NE(video, nullptr);
    }

    void play() { QMetaObject::invokeMethod(item, "play"); }

    // Makes widget `id` on the 6 s clip and plays it until it has started.
    void startLongClip(int id) {
        // For id 10 this builds
        // {"id":10,"type":"VIDEO","dataSource":"long.mp4","mediaPath":["<folder>"]}.
        create(R"({"id":)" + std::to_string(id) + R"(,"type":"VIDEO","dataSource":"long.mp4",)" +
               R"("mediaPath":[")" + folder() + R"("]})");
        testsupport::sharedClip("long.mp4");
        play();
        // Exactly one start is required: a second start within the wait would fail the helper.
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.count("start") == 1; }, 20000));
    }

    // The media folder is wherever the shared two.mp4 lives, so every record built here points at
    // it.
    static std::string folder() {
        return QFileInfo(testsupport::sharedClip("two.mp4")).absolutePath().toStdString();
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* item = nullptr;
    QMLVideo* video = nullptr;
    SignalRecorder recorder;
};

TEST_F(MdkVideoQmlTest, ClipPreparesStartsAndFinishes) {
    // The dataSource carries a foreign path, yet the expected source is folder() plus "/two.mp4":
    // only the file name is kept and joined to the mediaPath entry.
    create(R"({"id":7,"type":"VIDEO","dataSource":"D:\\programme\\media\\two.mp4",
               "mediaPath":[")" +
           folder() + R"("],"metadata":"{\"volume\":80}"})");
    EXPECT_EQ(item->objectName(), "7");
    EXPECT_EQ(QMLVideoTestAccess::d(*video)->m_source.toStdString(), folder() + "/two.mp4");
    play();
    // Up to 20 s for the clip to play to its end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.count("finished") > 0; }, 20000));
    ASSERT_GE(recorder.seen.size(), 3u);
    using Entry = std::pair<std::string, std::string>;
    EXPECT_EQ(recorder.seen[0], Entry("prepared", "baseMediaPrePared id:7"));
    EXPECT_EQ(recorder.seen[1], Entry("start", "baseMediaStart id:7"));
    EXPECT_EQ(recorder.seen[2], Entry("finished", "baseMediaStart id:7"));
    EXPECT_EQ(recorder.count("error"), 0);
}

// Two plays in a row, each checked to emit exactly one finished signal.
TEST_F(MdkVideoQmlTest, EachPlayFinishesOnceThoughItsEndIsAnnouncedTwice) {
    create(R"({"id":14,"type":"VIDEO","dataSource":"two.mp4","mediaPath":[")" + folder() +
           R"("]})");
    testsupport::LogWatch log;
    play();
    for (int plays = 1; plays <= 2; ++plays) {
        SCOPED_TRACE(plays);
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.count("finished") >= plays; }, 20000));
        // The media kit's end and the stop that follows it both announce the end.
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.count("QMLVideo:: End") >= 2 * plays; }, 5000))
            << log.text();
        // Leaves time for a late duplicate finished signal to arrive before the count is checked
        // against the number of plays.
        QTest::qWait(300);
        EXPECT_EQ(recorder.count("finished"), plays);
        // Starts the next play; on the last pass this is left unchecked.
        QMetaObject::invokeMethod(item, "restart");
    }
}

TEST_F(MdkVideoQmlTest, ARestartRightAfterTheEndPlaysTheClipToItsEndAgain) {
    // A region plays a video again as soon as it hears of its end; a clip without sound is
    // kept open at its end at once, where the next play could be left paused.
    QTemporaryDir dir;
    testsupport::VideoClip clip;
    // Without a sine track the generated clip has no sound.
    clip.sine = false;
    ASSERT_TRUE(testsupport::makeVideoClip(dir.filePath("silent.mp4"), clip));
    create(R"({"id":15,"type":"VIDEO","dataSource":"silent.mp4","mediaPath":[")" +
           dir.path().toStdString() + R"("]})");
    // Queued, so restart runs after the finished signal has been fully handled, as a region's
    // handler would.
    QObject::connect(item, SIGNAL(baseMediaFinished(QString)), item, SLOT(restart()),
                     Qt::QueuedConnection);
    play();
    // Six consecutive ends prove no restart was left paused.
    for (int plays = 1; plays <= 6; ++plays) {
        SCOPED_TRACE(plays);
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.count("finished") >= plays; }, 10000));
    }
}

TEST_F(MdkVideoQmlTest, StreamRestartsAtItsEndAndNeverFinishes) {
    testsupport::HttpFileServer server(testsupport::sharedClip("stream.mp4").toStdString());
    testsupport::LogWatch log;
    create(R"({"id":8,"type":"STREAM_MEDIA","metadata":"{\"modelData\":{\"src\":\")" +
           server.url("stream.mp4") + R"(\",\"volume\":50}}"})");
    play();
    // Prepared is checked straight after play without waiting, so it must be emitted
    // synchronously.
    EXPECT_EQ(recorder.seen.front(),
              std::make_pair(std::string("prepared"), std::string("baseMediaPrePared id:8")));
    // Each end of the one-second stream restarts it; three restarts: it looped.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return log.count("QMLVideo::restart,needStop:true") >= 3; }, 20000))
        << log.text();
    // Flushes queued signals so a pending finished or second start would be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.count("finished"), 0);
    EXPECT_EQ(recorder.count("start"), 1);
    EXPECT_EQ(recorder.count("prepared"), 1);
}

TEST_F(MdkVideoQmlTest, EmptyStreamUrlIsAnError) {
    create(
        R"({"id":9,"type":"STREAM_MEDIA","metadata":"{\"modelData\":{\"src\":\"\",\"volume\":50}}"})");
    play();
    // The empty-source error arrives synchronously during play, and it is the only signal.
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0], std::make_pair(std::string("error"), std::string("url is null!")));
}

// A stream plays only an address of a network streaming scheme: a filter graph, a protocol
// wrapper, a file address or a local path takes the error path, logged, and never plays.
TEST_F(MdkVideoQmlTest, StreamSourcesOutsideTheStreamingSchemesTakeTheErrorPath) {
    testsupport::HttpFileServer server(testsupport::sharedClip("stream.mp4").toStdString());
    const std::string clip = testsupport::sharedClip("long.mp4").toStdString();
    const std::string sources[] = {
        "av://lavfi:color=c=0x00ff00:s=320x180",
        "lavf://" + server.url("lavf.mp4"),
        "file://" + clip,
        clip,
        "rtspx://127.0.0.1:9/live",
    };
    for (const std::string& source : sources) {
        SCOPED_TRACE(source);
        testsupport::LogWatch log;
        // Each source starts with an empty record and a fresh log, so counts and the last entry
        // belong to it alone.
        recorder.seen.clear();
        create(R"({"id":13,"type":"STREAM_MEDIA","metadata":"{\"modelData\":{\"src\":\")" + source +
               R"(\",\"volume\":50}}"})");
        play();
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.count("error") > 0; }, 20000));
        EXPECT_EQ(recorder.seen.back(),
                  std::make_pair(std::string("error"), std::string("onError")));
        EXPECT_EQ(recorder.count("start"), 0);
        EXPECT_TRUE(log.contains("QMLVideo::play refuses the source")) << log.text();
        // Deleted each pass so the next create does not leave two widgets in the scene.
        delete item;
        item = nullptr;
    }
    // No source, not even the lavf wrapper around the server's address, ever reached the server.
    EXPECT_TRUE(server.requestedPaths().empty());
}

TEST_F(MdkVideoQmlTest, InvalidAfterStartIsIgnored) {
    ASSERT_NO_FATAL_FAILURE(startLongClip(10));
    // Injects an Invalid status directly into the private player after playback has started.
    QMLVideoTestAccess::d(*video)->transStatus(mdk::Invalid);
    // The status does change; only the error signal is held back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return video->mediaStatus() == QMLVideo::Invalid; }, 5000));
    EXPECT_EQ(recorder.count("error"), 0);
}

TEST_F(MdkVideoQmlTest, RestartAfterATimeOutStartsTheVideoOver) {
    // The node asks for this after it ended a play whose video ran past its window.
    ASSERT_NO_FATAL_FAILURE(startLongClip(13));
    testsupport::LogWatch log;
    // Unlike the restart after an end, this path logs needStop:false and then seeks.
    ASSERT_TRUE(QMetaObject::invokeMethod(item, "restartTimeout"));
    EXPECT_TRUE(log.contains("QMLVideo::restart,needStop:false")) << log.text();
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains("LumoAVPlayer::seek ret"); }, 5000))
        << log.text();
    EXPECT_EQ(recorder.count("error"), 0);
}

TEST_F(MdkVideoQmlTest, VolumeFromMetadataScaledByTheProgrammeBar) {
    struct Case {
        std::string metadata;  // "" leaves the key out
        double volume;
    };
    const Case cases[] = {
        {"", 1.0},  // no metadata: full volume, not scaled
        {R"(,"metadata":"{\"volume\":80}")", 0.4},
        {R"(,"metadata":"")", 1.0},
    };
    // The bar's volume scales metadata volumes; TearDown puts it back to 1.0.
    ProgramBarInfo::getInstance()->setProperty("volume", 0.5f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.metadata);
        create(R"({"id":11,"type":"VIDEO","dataSource":"two.mp4","mediaPath":[")" + folder() +
               R"("])" + c.metadata + "}");
        EXPECT_DOUBLE_EQ(QMLVideoTestAccess::d(*video)->m_volume, c.volume);
        delete item;
        item = nullptr;
    }
}

// A page beneath the widget leaves its colour out once the widget's video shows a frame, and
// only while the widget is wholly opaque; the screen shows the video all the same.
TEST_F(MdkVideoQmlTest, APageBeneathLeavesItsColourOutOnceTheVideoShowsAFrame) {
    struct Case {
        double opacity;
        bool covers;
    };
    // An opaque widget covers the page; at half opacity the page still shows through, so it keeps
    // its colour.
    for (const Case c : {Case{1.0, true}, Case{0.5, false}}) {
        SCOPED_TRACE(c.opacity);
        QQmlComponent boxComponent(&engine, QUrl("qrc:/qml/CoverRectangle.qml"));
        std::unique_ptr<QQuickItem> page(
            qobject_cast<QQuickItem*>(boxComponent.createWithInitialProperties(
                {{"width", 320}, {"height", 180}, {"backgroundColor", QColor(0, 255, 0)}})));
        ASSERT_NE(page, nullptr) << boxComponent.errorString().toStdString();
        page->setParentItem(window->contentItem());
        testsupport::sharedClip("redblue.mp4");
        create(R"({"id":13,"type":"VIDEO","dataSource":"redblue.mp4","mediaPath":[")" + folder() +
               R"("]})");
        // The widget goes under the page so the page is the item beneath it.
        item->setParentItem(page.get());
        item->setOpacity(c.opacity);
        // Before any frame the page keeps its colour whatever the opacity.
        EXPECT_FALSE(item->property("opaqueCover").toBool());
        EXPECT_EQ(page->property("color").value<QColor>(), QColor(0, 255, 0));

        play();
        ASSERT_TRUE(QTest::qWaitFor([&] { return video->hasFrame(); }, 15000));
        QTest::qWait(50);  // the announcement reaches the scene
        EXPECT_EQ(item->property("opaqueCover").toBool(), c.covers);
        // A covering widget drops the page colour's alpha to 0; otherwise it stays at 255.
        EXPECT_EQ(page->property("color").value<QColor>().alpha(), c.covers ? 0 : 255);
        if (c.covers) {
            // The grab retries until both sample points match, since rendering lags the property
            // change.
            const QImage image =
                displaytest::grabUntil(*window, "pagebeneath", [](const QImage& i) {
                    return displaytest::near(i.pixel(160, 40), QColor(255, 0, 0)) &&
                           displaytest::near(i.pixel(160, 140), QColor(0, 0, 255));
                });
            EXPECT_TRUE(displaytest::near(image.pixel(160, 40), QColor(255, 0, 0)))
                << std::hex << image.pixel(160, 40);
            EXPECT_TRUE(displaytest::near(image.pixel(160, 140), QColor(0, 0, 255)));
        }
        // The item goes before the page, whose unique_ptr is destroyed at the end of the pass.
        delete item;
        item = nullptr;
    }
}

TEST_F(MdkVideoQmlTest, OriginalSizeKeepsTheAspectRatio) {
    struct Case {
        std::string ratio;
        bool keeps;
    };
    // Only ORIGINAL_SIZE should reach setKeepAspectRatio; FULL stretches to the widget.
    const Case cases[] = {{"ORIGINAL_SIZE", true}, {"FULL", false}};
    for (const auto& c : cases) {
        testsupport::LogWatch log;
        create(R"({"id":12,"type":"VIDEO","dataSource":"two.mp4","displayRatio":")" + c.ratio +
               R"(","mediaPath":[")" + folder() + R"("]})");
        EXPECT_EQ(log.contains("QMLVideo::setKeepAspectRatio"), c.keeps) << c.ratio;
        delete item;
        // Reset so TearDown's delete does nothing after the loop.
        item = nullptr;
    }
}

}  // namespace

#include "mdkvideoqml_test.moc"
