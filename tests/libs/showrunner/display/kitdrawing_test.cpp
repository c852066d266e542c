#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

#include <mdk/player.h>

#include "displaytest.h"
#include "support/mediaclips.h"

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

// The media kit drawing a paused red-over-blue frame into a framebuffer of our own, read back
// as OpenGL stores it: bottom row first, so the red half is in the rows of higher number.
class KitDrawingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { displaytest::setUpDisplay(); }

    void SetUp() override {
        surface.create();
        ASSERT_TRUE(context.create());
        ASSERT_TRUE(context.makeCurrent(&surface));
        f = context.extraFunctions();
    }

    void TearDown() override { context.doneCurrent(); }

    QOffscreenSurface surface;
    QOpenGLContext context;
    QOpenGLExtraFunctions* f = nullptr;
};

struct Case {
    const char* name;
    bool textureColour;  // else a render buffer
    int height;
    bool keepAspect;
};

TEST_F(KitDrawingTest, FramesComeOutUprightAndOpaqueInEveryKindOfFramebuffer) {
    constexpr int kWidth = 320;
    const Case cases[] = {
        {"texture", true, 180, false},
        {"render buffer", false, 180, false},
        {"texture, bars", true, 320, true},
        {"render buffer, bars", false, 320, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLuint framebuffer = 0;
        GLuint colour = 0;
        f->glGenFramebuffers(1, &framebuffer);
        f->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        if (c.textureColour) {
            f->glGenTextures(1, &colour);
            f->glBindTexture(GL_TEXTURE_2D, colour);
            f->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, c.height, 0, GL_RGBA,
                            GL_UNSIGNED_BYTE, nullptr);
            f->glBindTexture(GL_TEXTURE_2D, 0);
            f->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour,
                                      0);
        } else {
            f->glGenRenderbuffers(1, &colour);
            f->glBindRenderbuffer(GL_RENDERBUFFER, colour);
            f->glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, c.height);
            f->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                         colour);
        }
        ASSERT_EQ(f->glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        // Transparent white: whatever the kit leaves undrawn or see-through shows.
        f->glClearColor(1, 1, 1, 0);
        f->glClear(GL_COLOR_BUFFER_BIT);

        auto player = std::make_unique<mdk::Player>();
        player->setAspectRatio(c.keepAspect ? 1.0f : 0.0f);
        player->setMedia(testsupport::sharedClip("redblue.mp4").toUtf8().constData());
        player->setVideoSurfaceSize(kWidth, c.height);
        player->prepare(0, mdk::SeekFlag::FromStart);
        ASSERT_TRUE(player->waitFor(mdk::State::Paused, 15000));

        // Rows from the bottom: the blue half's middle, the red half's middle, and the bars.
        const int middle = c.height / 2;
        const int blueRow = middle - 45;
        const int redRow = middle + 45;
        std::array<QRgb, 4> read{};  // blue, red, bottom bar, top bar
        auto pixelAt = [&](int row) {
            std::array<unsigned char, 4> rgba{};
            f->glReadPixels(160, row, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            return qRgba(rgba[0], rgba[1], rgba[2], rgba[3]);
        };
        const bool drawn = QTest::qWaitFor(
            [&] {
                f->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
                f->glViewport(0, 0, kWidth, c.height);
                player->renderVideo();
                f->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
                read = {pixelAt(blueRow), pixelAt(redRow), pixelAt(5), pixelAt(c.height - 5)};
                return displaytest::near(read[0], kBlue) && displaytest::near(read[1], kRed);
            },
            15000);
        EXPECT_TRUE(drawn) << std::hex << read[0] << " " << read[1];
        for (QRgb pixel : read) {
            EXPECT_EQ(qAlpha(pixel), 255) << std::hex << pixel;
        }
        if (c.keepAspect) {
            EXPECT_TRUE(displaytest::near(read[2], kBlack)) << std::hex << read[2];
            EXPECT_TRUE(displaytest::near(read[3], kBlack)) << std::hex << read[3];
        }

        player->setVideoSurfaceSize(-1, -1);
        player->renderVideo();  // frees the kit's drawing resources with this context current
        player.reset();
        f->glBindFramebuffer(GL_FRAMEBUFFER, 0);
        f->glDeleteFramebuffers(1, &framebuffer);
        if (c.textureColour) {
            f->glDeleteTextures(1, &colour);
        } else {
            f->glDeleteRenderbuffers(1, &colour);
        }
    }
}

// The kit hands a frame over when it is due, and the renderer draws what it is handed at once:
// a frame handed over early replaces the one before early. On a start from pause the first
// frame, drawn while paused (when its page was not yet shown), was replaced at once.
TEST_F(KitDrawingTest, AStartFromPauseKeepsTheFirstFrameUntilTheNextIsDue) {
    using Clock = std::chrono::steady_clock;
    constexpr int kWidth = 320;
    constexpr int kHeight = 180;
    constexpr auto kFramePeriod = std::chrono::microseconds(1000000 / 30);
    GLuint framebuffer = 0;
    GLuint colour = 0;
    f->glGenFramebuffers(1, &framebuffer);
    f->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    f->glGenRenderbuffers(1, &colour);
    f->glBindRenderbuffer(GL_RENDERBUFFER, colour);
    f->glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    f->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    ASSERT_EQ(f->glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));

    auto player = std::make_unique<mdk::Player>();
    std::atomic<bool> handedOver{false};
    player->setRenderCallback([&] { handedOver = true; });
    player->setMedia(testsupport::sharedClip("numbered30.mp4").toUtf8().constData());
    player->setVideoSurfaceSize(kWidth, kHeight);
    player->prepare(0, mdk::SeekFlag::FromStart);
    ASSERT_TRUE(player->waitFor(mdk::State::Paused, 15000));

    // Draws each frame as it is handed over, as the renderer does; answers the number drawn.
    // The frame's top row is the framebuffer's last.
    int drawn = -1;
    auto drawUntil = [&](int number, std::chrono::milliseconds timeout) {
        const Clock::time_point end = Clock::now() + timeout;
        while (drawn != number && Clock::now() < end) {
            if (!handedOver.exchange(false)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            f->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            f->glViewport(0, 0, kWidth, kHeight);
            player->renderVideo();
            f->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            std::vector<unsigned char> row(4 * kWidth);
            f->glReadPixels(0, kHeight - 1 - testsupport::kNumberBox / 2, kWidth, 1, GL_RGBA,
                            GL_UNSIGNED_BYTE, row.data());
            drawn = testsupport::frameNumberInRow(row.data(), testsupport::kNumberBox,
                                                  testsupport::kNumberBits);
        }
        return drawn == number;
    };
    ASSERT_TRUE(drawUntil(0, std::chrono::milliseconds(15000)));
    const Clock::time_point start = Clock::now();
    player->setState(mdk::State::Playing);
    ASSERT_TRUE(drawUntil(1, std::chrono::milliseconds(15000))) << "drawn " << drawn;
    // Drawing late is the machine's business; drawing early is the kit's.
    EXPECT_GE(Clock::now() - start, kFramePeriod * 2 / 3);

    player->setVideoSurfaceSize(-1, -1);
    player->renderVideo();
    player.reset();
    f->glBindFramebuffer(GL_FRAMEBUFFER, 0);
    f->glDeleteFramebuffers(1, &framebuffer);
    f->glDeleteRenderbuffers(1, &colour);
}

}  // namespace
