/*
 * Paints SvgImage items into transparent images and checks single pixels. The drawing keeps its
 * aspect ratio and is centred in the item. A path that is no SVG, or the same text set again,
 * changes nothing. A qrc: URL is stored without its scheme, and an item without a document draws
 * nothing.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "nwquickitem/svgimage.h"
#include "support/guiapp.h"

namespace {

// A 40 by 20 SVG, red on the left half and blue on the right.
const char kTwoHalves[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
    R"(<rect x="0" y="0" width="20" height="20" fill="#ff0000"/>)"
    R"(<rect x="20" y="0" width="20" height="20" fill="#0000ff"/></svg>)";

class SvgImageTest : public ::testing::Test {
protected:
    // Done once for the whole suite, before any item is built, since QPainter and the items need a
    // GUI application.
    static void SetUpTestSuite() { testsupport::ensureGuiApplication(); }

    // Each test gets a fresh temporary folder holding the SVG; the QFile closes when SetUp
    // returns, so the item reads the whole text.
    void SetUp() override {
        path = folder.filePath("halves.svg");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kTwoHalves);
    }

    // Sizes the item to the image, then paints into an image cleared to transparent, so any pixel
    // the item leaves untouched keeps alpha 0.
    static QImage paint(SvgImage& svg, int width, int height) {
        svg.setSize(QSizeF(width, height));
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        svg.paint(&painter);
        return image;
    }

    QTemporaryDir folder;
    QString path;
};

TEST_F(SvgImageTest, TheDrawingIsCentredAndFittedWithItsAspectRatio) {
    SvgImage svg;
    svg.setSource(path);
    // A wide item: the drawing is 80 high, 160 wide, centred across 200.
    const QImage wide = paint(svg, 200, 80);
    // The scale is min(200/40, 80/20) = 4, so the drawing is 160 by 80 and starts at x = (200 -
    // 160) / 2 = 20; x 10 and 190 fall outside it, x 25 is in the red half and x 175 in the blue.
    EXPECT_EQ(wide.pixelColor(10, 40).alpha(), 0);
    EXPECT_EQ(wide.pixelColor(25, 40), QColor(Qt::red));
    EXPECT_EQ(wide.pixelColor(175, 40), QColor(Qt::blue));
    EXPECT_EQ(wide.pixelColor(190, 40).alpha(), 0);
    // A tall item: 100 wide, 50 high, centred down 150.
    const QImage tall = paint(svg, 100, 150);
    // The scale is min(100/40, 150/20) = 2.5, giving 100 by 50 with its top at (150 - 50) / 2 =
    // 50; y 20 and 130 fall outside, and y 75 is inside, red at x 10 and blue at x 90.
    EXPECT_EQ(tall.pixelColor(50, 20).alpha(), 0);
    EXPECT_EQ(tall.pixelColor(10, 75), QColor(Qt::red));
    EXPECT_EQ(tall.pixelColor(90, 75), QColor(Qt::blue));
    EXPECT_EQ(tall.pixelColor(50, 130).alpha(), 0);
}

TEST_F(SvgImageTest, ASourceThatIsNoSvgOrTheSameTextIsIgnored) {
    SvgImage svg;
    QSignalSpy changes(&svg, &SvgImage::sourceChanged);
    // A .png path is refused: the source stays empty and no signal fires.
    svg.setSource(folder.filePath("picture.png"));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(svg.source().isEmpty());

    svg.setSource(path);
    // The same text a second time is no change, so only the first call counts.
    svg.setSource(path);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(SvgImageTest, AResourceUrlLosesItsSchemeSoSettingItAgainReloads) {
    SvgImage svg;
    QSignalSpy changes(&svg, &SvgImage::sourceChanged);
    // The stored source drops the qrc scheme, so setting the URL again differs from the stored
    // text and counts as a second change.
    svg.setSource("qrc:/picture/svg/hdmi_in.svg");
    EXPECT_EQ(svg.source(), ":/picture/svg/hdmi_in.svg");
    svg.setSource("qrc:/picture/svg/hdmi_in.svg");
    EXPECT_EQ(changes.count(), 2);
    const QImage image = paint(svg, 120, 80);
    EXPECT_EQ(image.pixelColor(60, 12), QColor("#3689FD"));
}

TEST_F(SvgImageTest, NothingIsDrawnWithoutADocument) {
    SvgImage svg;
    // No source was ever set, so paint leaves the image fully transparent.
    const QImage image = paint(svg, 50, 50);
    EXPECT_EQ(image.pixelColor(25, 25).alpha(), 0);
}

}  // namespace
