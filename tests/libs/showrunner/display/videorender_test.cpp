#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSGTexture>
#include <QSignalSpy>

#include "avplayer/qmlvideo.h"
#include "displaytest.h"
#include "support/httpfileserver.h"
#include "support/logwatch.h"
#include "support/mediaclips.h"

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

// A video item that records, each time the scene takes its node, whether the scene blends the
// node's texture over what lies beneath (1), draws it opaque (0), or has no texture yet (-1).
class BlendRecordingVideo : public QMLVideo {
public:
    std::atomic<int> blended{-1};

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override {
        node = QMLVideo::updatePaintNode(node, data);
        const auto* textureNode = dynamic_cast<QSGSimpleTextureNode*>(node);
        if (textureNode != nullptr && textureNode->texture() != nullptr) {
            blended = textureNode->texture()->hasAlphaChannel() ? 1 : 0;
        }
        return node;
    }
};

// The number a numbered clip's frame carries at the top left of `image`; -1 when none shows.
int frameNumber(const QImage& image) {
    std::vector<unsigned char> row;
    for (int x = 0; x < testsupport::kNumberBox * (testsupport::kNumberBits + 1); ++x) {
        const QRgb pixel = image.pixel(x, testsupport::kNumberBox / 2);
        row.insert(row.end(), {static_cast<unsigned char>(qRed(pixel)),
                               static_cast<unsigned char>(qGreen(pixel)),
                               static_cast<unsigned char>(qBlue(pixel)), 255});
    }
    return testsupport::frameNumberInRow(row.data(), testsupport::kNumberBox,
                                         testsupport::kNumberBits);
}

class VideoRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { displaytest::setUpDisplay(); }

    // A window of `size` holding one video item (`made`, or a new one) that fills it.
    void open(QSize size, QMLVideo* made = nullptr) {
        window = std::make_unique<QQuickWindow>();
        window->resize(size);
        video = made != nullptr ? made : new QMLVideo();
        video->setParentItem(window->contentItem());
        video->setSize(size);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void playAndWaitPrepared(const QString& clip, const QString& fold = "{}") {
        QSignalSpy changed(video, &QMLVideo::mediaStatusChanged);
        video->init(1.0, testsupport::sharedClip(clip), fold);
        video->play();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return video->mediaStatus() == QMLVideo::Prepared; }, 15000));
    }

    void TearDown() override {
        delete video;
        window.reset();
    }

    std::unique_ptr<QQuickWindow> window;
    QMLVideo* video = nullptr;
};

TEST_F(VideoRenderTest, RedOverBlueIsDrawnUpright) {
    open({320, 180});
    playAndWaitPrepared("redblue.mp4");
    const QImage image = displaytest::grabUntil(*window, "upright", [](const QImage& i) {
        return displaytest::near(i.pixel(160, 40), kRed) &&
               displaytest::near(i.pixel(160, 140), kBlue);
    });
    EXPECT_TRUE(displaytest::near(image.pixel(160, 40), kRed)) << std::hex << image.pixel(160, 40);
    EXPECT_TRUE(displaytest::near(image.pixel(10, 10), kRed));
    EXPECT_TRUE(displaytest::near(image.pixel(160, 140), kBlue))
        << std::hex << image.pixel(160, 140);
    EXPECT_TRUE(displaytest::near(image.pixel(310, 170), kBlue));
}

// Drawn twice its size, the frame is still smoothed: across the red-blue edge the two window
// rows drawn from one row of the frame differ (drawn without filtering, each pair would be
// the same colour twice).
TEST_F(VideoRenderTest, AScaledItemIsStillSmoothed) {
    open({640, 360});
    video->setSize(QSizeF(320, 180));
    video->setTransformOrigin(QQuickItem::TopLeft);
    video->setScale(2);
    playAndWaitPrepared("redblue.mp4");
    const QImage image = displaytest::grabUntil(*window, "scaled", [](const QImage& i) {
        return displaytest::near(i.pixel(320, 80), kRed) &&
               displaytest::near(i.pixel(320, 280), kBlue);
    });
    int differingPairs = 0;
    for (int row = 80; row < 100; ++row) {  // frame rows about the edge at 90
        differingPairs += image.pixel(320, 2 * row) != image.pixel(320, 2 * row + 1) ? 1 : 0;
    }
    EXPECT_GE(differingPairs, 2);
}

TEST_F(VideoRenderTest, KeepingTheAspectRatioLeavesBlackBars) {
    open({320, 320});
    video->setKeepAspectRatio();
    playAndWaitPrepared("redblue.mp4");
    // The 16:9 frame is 320x180 in the middle: bars of 70 pixels above and below.
    const QImage image = displaytest::grabUntil(*window, "keepaspect", [](const QImage& i) {
        return displaytest::near(i.pixel(160, 110), kRed) &&
               displaytest::near(i.pixel(160, 210), kBlue);
    });
    EXPECT_TRUE(displaytest::near(image.pixel(160, 30), kBlack))
        << std::hex << image.pixel(160, 30);
    EXPECT_TRUE(displaytest::near(image.pixel(160, 110), kRed));
    EXPECT_TRUE(displaytest::near(image.pixel(160, 210), kBlue));
    EXPECT_TRUE(displaytest::near(image.pixel(160, 290), kBlack));
}

TEST_F(VideoRenderTest, HorizontalFoldPutsEachHalfAtItsLayoutItem) {
    // The 320x90 source (red left, blue right) cut into two 160x90 strips stacked in a
    // 160x180 item: the left half on top, the right half below.
    open({160, 180});
    playAndWaitPrepared("leftright.mp4", R"({"enable":true,"count":2,"orientation":0,
        "layoutItems":[{"x":0,"y":0,"width":160,"height":90},
                       {"x":0,"y":90,"width":160,"height":90}]})");
    const QImage image = displaytest::grabUntil(*window, "fold", [](const QImage& i) {
        return displaytest::near(i.pixel(80, 45), kRed) &&
               displaytest::near(i.pixel(80, 135), kBlue);
    });
    for (int x : {10, 80, 150}) {
        EXPECT_TRUE(displaytest::near(image.pixel(x, 45), kRed)) << std::hex << image.pixel(x, 45);
        EXPECT_TRUE(displaytest::near(image.pixel(x, 135), kBlue))
            << std::hex << image.pixel(x, 135);
    }
}

TEST_F(VideoRenderTest, ItemShownAfterItsMediaPreparedDraws) {
    window = std::make_unique<QQuickWindow>();
    window->resize(320, 180);
    video = new QMLVideo();  // not in any window yet: no drawing context
    video->setSize(QSizeF(320, 180));
    playAndWaitPrepared("redblue.mp4");
    video->setParentItem(window->contentItem());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QImage image = displaytest::grabUntil(*window, "shownlater", [](const QImage& i) {
        return displaytest::near(i.pixel(160, 40), kRed) &&
               displaytest::near(i.pixel(160, 140), kBlue);
    });
    EXPECT_TRUE(displaytest::near(image.pixel(160, 40), kRed)) << std::hex << image.pixel(160, 40);
    EXPECT_TRUE(displaytest::near(image.pixel(160, 140), kBlue));
}

TEST_F(VideoRenderTest, ItemShownWhilePlayingPlaysToItsEnd) {
    // Until its item is drawn a media plays on the kit's null output; the kit then moves it to
    // the drawing output, also when the whole media has been read already.
    testsupport::HttpFileServer server(testsupport::sharedClip("stream.mp4").toStdString());
    const QString sources[] = {testsupport::sharedClip("two.mp4"),
                               QString::fromStdString(server.url("stream.mp4"))};
    for (const QString& source : sources) {
        SCOPED_TRACE(source.toStdString());
        window = std::make_unique<QQuickWindow>();
        window->resize(320, 180);
        video = new QMLVideo();
        video->setSize(QSizeF(320, 180));
        video->init(1.0, source, "{}");
        video->play();
        ASSERT_TRUE(QTest::qWaitFor([&] { return video->status() == QMLVideo::Running; }, 15000));
        QTest::qWait(300);  // the whole media read ahead
        video->setParentItem(window->contentItem());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return video->mediaStatus() == QMLVideo::End; }, 15000));
        delete video;
        video = nullptr;
        window.reset();
    }
}

// A video whose item is hidden when its play is due (its page shows a little later) waits at its
// first frame and starts when shown, so that the first frame is the first one seen; one shown
// much later (a page of sync play, shown about 3 s after its start) shows where the clock says.
TEST_F(VideoRenderTest, AHiddenVideoStartsWhenShownOrWhereTheClockSaysWhenShownLate) {
    struct Case {
        const char* name;  // also the grab's
        int hiddenMs;
        int lowest;  // of the first frame number seen; 5 frames a second
        int highest;
    };
    const Case cases[] = {
        {"shownsoon", 250, 0, 0},
        {"shownlate", 1500, 7, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window = std::make_unique<QQuickWindow>();
        window->resize(320, 180);
        auto* page = new QQuickItem(window->contentItem());
        page->setSize(QSizeF(320, 180));
        page->setVisible(false);
        video = new QMLVideo();
        video->setParentItem(page);
        video->setSize(QSizeF(320, 180));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        playAndWaitPrepared("numbered5.mp4");
        QTest::qWait(c.hiddenMs);
        page->setVisible(true);
        int first = -1;
        displaytest::grabUntil(*window, c.name, [&](const QImage& image) {
            first = frameNumber(image);
            return first >= 0;
        });
        EXPECT_GE(first, c.lowest);
        EXPECT_LE(first, c.highest);
        delete video;
        video = nullptr;
        window.reset();
    }
}

// Until the kit has drawn into the item's framebuffer the scene blends it over what lies beneath;
// from the first frame on every pixel of it is opaque and it is drawn without blending, also
// after a resize makes a new framebuffer.
TEST_F(VideoRenderTest, TheFrameIsDrawnOpaqueOnceTheKitHandedOneOver) {
    auto* recording = new BlendRecordingVideo();
    open({320, 180}, recording);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recording->blended != -1; }, 15000));
    EXPECT_FALSE(video->hasFrame());
    EXPECT_EQ(recording->blended, 1);
    QSignalSpy announced(video, &QMLVideo::hasFrameChanged);
    playAndWaitPrepared("redblue.mp4");
    displaytest::grabUntil(*window, "opaque", [](const QImage& i) {
        return displaytest::near(i.pixel(160, 40), kRed) &&
               displaytest::near(i.pixel(160, 140), kBlue);
    });
    EXPECT_TRUE(video->hasFrame());
    EXPECT_EQ(announced.count(), 1);
    EXPECT_EQ(recording->blended, 0);

    window->resize(240, 120);
    video->setSize(QSizeF(240, 120));
    const QImage image = displaytest::grabUntil(*window, "opaqueresized", [](const QImage& i) {
        return i.width() == 240 && displaytest::near(i.pixel(120, 20), kRed) &&
               displaytest::near(i.pixel(120, 100), kBlue);
    });
    EXPECT_TRUE(displaytest::near(image.pixel(120, 20), kRed)) << std::hex << image.pixel(120, 20);
    EXPECT_TRUE(displaytest::near(image.pixel(120, 100), kBlue));
    EXPECT_EQ(recording->blended, 0);
    EXPECT_EQ(announced.count(), 1);
}

TEST_F(VideoRenderTest, TenResizesLogNoOpenGLError) {
    testsupport::LogWatch log;
    open({320, 180});
    playAndWaitPrepared("redblue.mp4");
    for (int i = 1; i <= 10; ++i) {
        const QSize size(200 + 20 * i, 120 + 10 * i);
        window->resize(size);
        video->setSize(size);
        const QImage image = displaytest::grabUntil(*window, "resize", [&](const QImage& img) {
            return img.size() == size * window->devicePixelRatio() &&
                   displaytest::near(img.pixel(size.width() / 2, size.height() / 5), kRed) &&
                   displaytest::near(img.pixel(size.width() / 2, size.height() * 4 / 5), kBlue);
        });
        EXPECT_TRUE(displaytest::near(image.pixel(size.width() / 2, size.height() * 4 / 5), kBlue))
            << "size " << size.width() << "x" << size.height();
    }
    EXPECT_FALSE(log.contains("OpenGL Error")) << log.text();
    EXPECT_FALSE(log.contains("NOT COMPLETE"));
    EXPECT_FALSE(log.contains("ERROR::SHADER"));
    EXPECT_FALSE(log.contains("GL_DRAW_FRAMEBUFFER_COMPLETE ERROR"));
}

}  // namespace
