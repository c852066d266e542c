// Plays the bundled sample solution with the built KinoraCore under Xvfb, through the same script
// as scripts/run.sh, and checks the grabbed screen at known places of the sample's page:
// pictures top left, video top right, the static text bottom left, bottom right the scrolling
// text above the digital clock. Both texts are white on blue; each is looked for in its own
// region only. A second grab, a second or more after the first, shows the text moved.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>

namespace {

struct Region {
    int x, y, w, h;
};
constexpr Region kPictures{0, 0, 640, 360};
constexpr Region kVideo{640, 0, 640, 360};
constexpr Region kText{0, 360, 640, 360};
constexpr Region kScrollingText{640, 360, 640, 180};
// The scrolling text's region without its edges: the text display leaves a one-pixel white line
// along the region's top and left, which must not count as letters.
constexpr Region kScrollingTextInside{644, 364, 632, 172};
constexpr Region kClock{640, 540, 640, 180};

bool near(QColor c, int r, int g, int b) {
    return std::abs(c.red() - r) < 40 && std::abs(c.green() - g) < 40 &&
           std::abs(c.blue() - b) < 40;
}

// Counts the pixels of `region` in `shot`, every second one in both directions, that are near
// the colour.
int countNear(const QImage& shot, Region region, int r, int g, int b) {
    int count = 0;
    for (int y = region.y; y < region.y + region.h; y += 2) {
        for (int x = region.x; x < region.x + region.w; x += 2) {
            count += near(shot.pixelColor(x, y), r, g, b) ? 1 : 0;
        }
    }
    return count;
}

struct Grabs {
    QImage first;
    QImage later;  // a second or more after the first
};

Grabs playSampleAndGrab() {
    const QString png = QStringLiteral(KINORA_SAMPLE_OUT "/sample-test.png");
    const QString later = QStringLiteral(KINORA_SAMPLE_OUT "/sample-test-later.png");
    QFile::remove(png);
    QFile::remove(later);
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(QStringLiteral("bash"),
                 {QStringLiteral(KINORA_SOURCE_DIR "/scripts/play-sample.sh"),
                  QStringLiteral(KINORA_BUILD_DIR), QStringLiteral("--grab"), png,
                  QStringLiteral("10"), later});
    EXPECT_TRUE(script.waitForFinished(180000));
    EXPECT_EQ(script.exitCode(), 0);
    return {QImage(png), QImage(later)};
}

}  // namespace

TEST(SamplePlay, ScreenShowsAllFiveRegionsAndTheTextScrolls) {
    const auto [shot, later] = playSampleAndGrab();
    ASSERT_FALSE(shot.isNull()) << "no screenshot";
    ASSERT_EQ(shot.size(), QSize(1280, 720));
    ASSERT_FALSE(later.isNull()) << "no second screenshot";
    ASSERT_EQ(later.size(), QSize(1280, 720));

    // The picture region shows one of the two split pictures: red|green or blue|yellow, at a
    // quarter and three quarters of its width.
    const QColor left =
        shot.pixelColor(kPictures.x + kPictures.w / 4, kPictures.y + kPictures.h / 2);
    const QColor right =
        shot.pixelColor(kPictures.x + kPictures.w * 3 / 4, kPictures.y + kPictures.h / 2);
    const bool redGreen = near(left, 255, 0, 0) && near(right, 0, 255, 0);
    const bool blueYellow = near(left, 0, 0, 255) && near(right, 255, 255, 0);
    EXPECT_TRUE(redGreen || blueYellow)
        << "left " << left.name().toStdString() << " right " << right.name().toStdString();

    // The video region: many colours, not black.
    QSet<QRgb> colours;
    int bright = 0;
    for (int y = kVideo.y + 10; y < kVideo.y + kVideo.h; y += 20) {
        for (int x = kVideo.x + 10; x < kVideo.x + kVideo.w; x += 20) {
            const QColor c = shot.pixelColor(x, y);
            colours.insert(c.rgb() & 0xF0F0F0);
            bright += c.lightness() > 40 ? 1 : 0;
        }
    }
    EXPECT_GT(colours.size(), 8) << "the video region is uniform";
    EXPECT_GT(bright, 100) << "the video region is black";

    // The text region: blue background with white letters.
    EXPECT_GT(countNear(shot, kText, 0, 0, 255), 20000) << "no blue text background";
    EXPECT_GT(countNear(shot, kText, 255, 255, 255), 50) << "no white letters";

    // The scrolling text: white letters on blue, at other places in the second grab (which
    // may come after the page started again, with the text coming in anew).
    EXPECT_GT(countNear(shot, kScrollingText, 0, 0, 255), 10000) << "no blue background";
    EXPECT_GT(countNear(shot, kScrollingTextInside, 255, 255, 255), 200) << "no white letters";
    int moved = 0;
    for (int y = kScrollingText.y; y < kScrollingText.y + kScrollingText.h; ++y) {
        for (int x = kScrollingText.x; x < kScrollingText.x + kScrollingText.w; ++x) {
            moved += shot.pixel(x, y) != later.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(moved, 1000) << "the text did not move";

    // The clock: cyan digits on dark grey.
    EXPECT_GT(countNear(shot, kClock, 0x20, 0x20, 0x20), 10000) << "no clock background";
    EXPECT_GT(countNear(shot, kClock, 0, 255, 255), 300) << "no cyan digits";
}
