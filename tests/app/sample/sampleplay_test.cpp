// Plays the bundled sample solution with the built KinoraCore under Xvfb, through the same script
// as scripts/run.sh, and checks the grabbed screen at known places of the sample's page:
// pictures top left, video top right, the static text bottom left.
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

bool near(QColor c, int r, int g, int b) {
    return std::abs(c.red() - r) < 40 && std::abs(c.green() - g) < 40 &&
           std::abs(c.blue() - b) < 40;
}

QImage playSampleAndGrab() {
    const QString png = QStringLiteral(KINORA_SAMPLE_OUT "/sample-test.png");
    QFile::remove(png);
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(
        QStringLiteral("bash"),
        {QStringLiteral(KINORA_SOURCE_DIR "/scripts/play-sample.sh"),
         QStringLiteral(KINORA_BUILD_DIR), QStringLiteral("--grab"), png, QStringLiteral("10")});
    EXPECT_TRUE(script.waitForFinished(180000));
    EXPECT_EQ(script.exitCode(), 0);
    return QImage(png);
}

}  // namespace

TEST(SamplePlay, ScreenShowsThePicturesTheVideoAndTheText) {
    const QImage shot = playSampleAndGrab();
    ASSERT_FALSE(shot.isNull()) << "no screenshot";
    ASSERT_EQ(shot.size(), QSize(1280, 720));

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
    int blue = 0;
    int white = 0;
    for (int y = kText.y; y < kText.y + kText.h; y += 2) {
        for (int x = kText.x; x < kText.x + kText.w; x += 2) {
            const QColor c = shot.pixelColor(x, y);
            blue += near(c, 0, 0, 255) ? 1 : 0;
            white += near(c, 255, 255, 255) ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 20000) << "no blue text background";
    EXPECT_GT(white, 50) << "no white letters";
}
