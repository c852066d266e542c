/*
 * Checks how NWText paints its text in RichText, PlainText and OriginalPlainText. Each case paints
 * into an image filled with the sentinel colour and then looks for ink. The helpers find the first
 * row or column holding a colour, or any pixel of it within a band of rows. laidOutHeight predicts
 * where aligned rich text will land. setUp gives each item its size and background before the text
 * is set. The last test uses a software-rendered window to check that only setNwText causes a
 * repaint.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QQuickWindow>
#include <QSet>
#include <QStaticText>
#include <QTextOption>

#include <functional>

#include "nwquickitem/nwtext.h"
#include "painttesting.h"
#include "support/guiapp.h"

namespace {

using painttest::kSentinel;

// What `text` paints into a fresh image of the item's area, filled beforehand with a colour
// that no painting uses.
QImage painted(NWText& text, int width = 200, int height = 60) {
    // Untouched pixels keep the sentinel, so anything else was painted by the item.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(kSentinel);
    QPainter painter(&image);
    text.paint(&painter);
    painter.end();
    return image;
}

// The background defaults to opaque black, which several tests read as the colour of every pixel
// that is not text.
void setUp(NWText& text, int width, int height, const QString& background = "#FF000000") {
    text.setNwWidth(width);
    text.setNwHeight(height);
    text.setNwBackgroundColor(background);
}

// The first row holding a pixel of `colour`, -1 when none does.
int firstRowWith(const QImage& image, const QColor& colour) {
    // Scanning row by row makes the first hit the topmost row.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour) {
                return y;
            }
        }
    }
    return -1;
}

int firstColumnWith(const QImage& image, const QColor& colour) {
    // Scanning column by column makes the first hit the leftmost column.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) == colour) {
                return x;
            }
        }
    }
    return -1;
}

bool anyIn(const QImage& image, const QColor& colour, int fromRow, int toRow) {
    // Covers rows from fromRow up to, but not including, toRow, and stops at the bottom of the
    // image.
    for (int y = fromRow; y < toRow && y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

// The height the rich painter lays `html` out at, in the font it paints with.
double laidOutHeight(const QString& html, double width) {
    QFont font;
    font.setStyleStrategy(QFont::NoAntialias);
    QStaticText staticText;
    staticText.setTextWidth(width);
    staticText.setTextFormat(Qt::RichText);
    staticText.setText(html);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    staticText.setTextOption(option);
    staticText.prepare(QTransform(), font);
    return staticText.size().height();
}

// White "Hg" has ink both above and below the baseline.
const QString kWhiteText = QStringLiteral("<span style=\"color:#ffffff\">Hg</span>");

class NWTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::ensureGuiApplication(); }
};

TEST_F(NWTextTest, AnEmptyTextPaintsNothingWhateverTheBackground) {
    // With empty text, not even the background is filled, in each of formats 0, 1 and 2.
    for (const int format : {0, 1, 2}) {
        NWText text;
        setUp(text, 200, 60, "#FF102030");
        text.setNwTextFormat(static_cast<NWText::TextFormat>(format));
        const QImage image = painted(text);
        EXPECT_EQ(image.pixelColor(10, 10), kSentinel) << format;
    }
}

TEST_F(NWTextTest, TheTransparentNameMeansNoFillExceptForOriginalPlainText) {
    struct Case {
        int format;
        QString background;
        QColor corner;
    };
    // "#00000000" is matched as a name. Rich and plain text then skip the fill, so the far corner
    // (199,59), where "x" leaves no ink, keeps the sentinel. An opaque colour fills the whole
    // item.
    const Case cases[] = {
        {NWText::RichText, "#00000000", kSentinel},
        {NWText::PlainText, "#00000000", kSentinel},
        // Filled with the transparent colour, which leaves what lies below.
        {NWText::OriginalPlainText, "#00000000", kSentinel},
        {NWText::RichText, "#FF102030", QColor(0x10, 0x20, 0x30)},
        {NWText::PlainText, "#FF102030", QColor(0x10, 0x20, 0x30)},
        {NWText::OriginalPlainText, "#FF102030", QColor(0x10, 0x20, 0x30)},
    };
    for (const Case& c : cases) {
        NWText text;
        setUp(text, 200, 60, c.background);
        text.setNwTextFormat(static_cast<NWText::TextFormat>(c.format));
        text.setNwText("x");
        EXPECT_EQ(painted(text).pixelColor(199, 59), c.corner)
            << c.format << " " << c.background.toStdString();
    }
    // Any other text, an empty one included, is filled as a colour name.
    NWText text;
    setUp(text, 200, 60, "");
    text.setNwText("x");
    EXPECT_NE(painted(text).pixelColor(199, 59), kSentinel);
}

TEST_F(NWTextTest, VerticalAlignmentMovesTheTextByWholePixels) {
    // The cast drops the fraction of the laid-out height. Making the item 11 pixels taller leaves
    // 11 spare pixels: centring moves the text by 11/2 = 5 whole pixels, and bottom alignment
    // moves it by 11.
    const int h = static_cast<int>(laidOutHeight(kWhiteText, 200));
    ASSERT_GT(h, 0);
    auto topRow = [&](NWText::VerticalAlignment alignment, double height) {
        NWText text;
        setUp(text, 200, static_cast<int>(height));
        text.setNwVerticalAlignment(alignment);
        text.setNwText(kWhiteText);
        // Images are 100 high so every item fits. The top row of white ink shows where the text
        // was placed.
        return firstRowWith(painted(text, 200, 100), Qt::white);
    };
    const int top = topRow(NWText::VerticalTop, h + 11);
    ASSERT_GE(top, 0);
    EXPECT_EQ(topRow(NWText::VerticalCentern, h + 11), top + 5);
    EXPECT_EQ(topRow(NWText::VerticalButtom, h + 11), top + 11);
    // A laid-out height equal to the item's puts the text at the top whatever the alignment.
    const double exact = laidOutHeight(kWhiteText, 200);
    EXPECT_EQ(topRow(NWText::VerticalButtom, exact), top);
    EXPECT_EQ(topRow(NWText::VerticalCentern, exact), top);
}

TEST_F(NWTextTest, UnknownFormatsPaintAsPlainTextWhichStillReadsHtml) {
    auto image = [](int format) {
        NWText text;
        setUp(text, 200, 60);
        text.setNwTextFormat(static_cast<NWText::TextFormat>(format));
        text.setNwText("<span style=\"color:#ff0000\">Red</span>");
        return painted(text);
    };
    const QImage plain = image(NWText::PlainText);
    EXPECT_GE(firstRowWith(plain, Qt::red), 0);
    // Formats 3 and -1 paint pixel for pixel like PlainText, and plain text still shows the red
    // span, so it reads the HTML.
    EXPECT_EQ(image(3), plain);
    EXPECT_EQ(image(-1), plain);
}

TEST_F(NWTextTest, RichTextWrapsAnywhereUnlessToldNotToAndPlainTextNeverWraps) {
    // Sixty W's are far wider than the 200-pixel item.
    const QString longText = "<span style=\"color:#ffffff\">" + QString(60, QChar('W')) + "</span>";
    auto secondLineInk = [&](int format, int wrapMode) {
        NWText text;
        setUp(text, 200, 100);
        text.setNwTextFormat(static_cast<NWText::TextFormat>(format));
        text.setNwWrapMode(wrapMode);
        text.setNwText(longText);
        const QImage image = painted(text, 200, 100);
        const int top = firstRowWith(image, Qt::white);
        // Looks for ink starting one line spacing of the default font plus 2 pixels below the top
        // of the first line, so the first line's own ink is not counted.
        return anyIn(image, Qt::white, top + QFontMetrics(QFont()).lineSpacing() + 2, 100);
    };
    // Rich text with wrap mode 0 wraps onto a second line. Mode 1 keeps it on one line, and plain
    // text with mode 0 never wraps.
    EXPECT_TRUE(secondLineInk(NWText::RichText, 0));
    EXPECT_FALSE(secondLineInk(NWText::RichText, 1));
    EXPECT_FALSE(secondLineInk(NWText::PlainText, 0));
}

TEST_F(NWTextTest, OriginalPlainTextDrawsEachPartAtItsLineIncludingEmptyOnes) {
    NWText text;
    setUp(text, 200, 120);
    text.setNwTextFormat(NWText::OriginalPlainText);
    text.setNwColor(Qt::white);
    text.setNwPixelSize(20);
    text.setNwLineHeight(40);
    // The text splits on \r\n into "Word", "" and "Word". With a line height of 40, each part owns
    // its band of rows (0–40, 40–80, 80–120), and the empty middle part leaves its band blank.
    text.setNwText("Word\r\n\r\nWord");
    const QImage image = painted(text, 200, 120);
    EXPECT_TRUE(anyIn(image, Qt::white, 0, 40));
    EXPECT_FALSE(anyIn(image, Qt::white, 40, 80));
    EXPECT_TRUE(anyIn(image, Qt::white, 80, 120));
}

TEST_F(NWTextTest, OnlyCarriageReturnLineFeedSeparatesPartsDrawnAtTheLeftEdgeGiven) {
    // Gives the leftmost column holding white ink.
    auto leftInk = [](const QString& value) {
        NWText text;
        setUp(text, 200, 120);
        text.setNwTextFormat(NWText::OriginalPlainText);
        text.setNwColor(Qt::white);
        text.setNwPixelSize(20);
        text.setNwLineHeight(40);
        text.setNwX(50);
        text.setNwText(value);
        return firstColumnWith(painted(text, 200, 120), Qt::white);
    };
    EXPECT_LT(leftInk("Ab\nCd"), 50);    // one part, drawn from the item's left edge
    EXPECT_GE(leftInk("Ab\r\nCd"), 50);  // parts start at nwX
}

TEST_F(NWTextTest, SharpTextHoldsExactlyTwoColours) {
    NWText text;
    setUp(text, 300, 60);
    // Latin and CJK text at 24px, including the descender of g. Any grey edge pixel would add a
    // third colour, and any pixel left unpainted would add the sentinel.
    text.setNwText("<span style=\"color:#ffffff;font-size:24px\">Sharp 文字 Wg</span>");
    const QImage image = painted(text, 300, 60);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    EXPECT_EQ(colours, (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
}

// Text drawn in opaque mode fills its box with the painter's background: that is the item's
// colour, so white text on black stays visible.
TEST_F(NWTextTest, OriginalPlainTextOnAColourShowsTheTextOnThatColour) {
    NWText text;
    // A black fill with white ink: any other colour, such as the sentinel or a grey edge, fails
    // the set comparison.
    setUp(text, 200, 60, "#FF000000");
    text.setNwTextFormat(NWText::OriginalPlainText);
    text.setNwColor(Qt::white);
    text.setNwPixelSize(30);
    text.setNwText("WWW");
    const QImage image = painted(text);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    EXPECT_EQ(colours, (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
}

TEST_F(NWTextTest, OnlyWritingTheTextRepaints) {
    // The software scene graph lets grabWindow read back the painted item. The graphics API must
    // be chosen before the window is constructed.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickWindow window;
    window.resize(120, 40);
    NWText text(window.contentItem());
    text.setSize(QSizeF(120, 40));
    setUp(text, 120, 40);
    text.setNwTextFormat(NWText::OriginalPlainText);
    text.setNwPixelSize(30);
    text.setNwColor(Qt::white);
    text.setNwText("WWW");
    window.show();
    const QImage white = window.grabWindow();
    ASSERT_GE(firstRowWith(white, Qt::white), 0);

    // Changing only the colour does not repaint: the next grab still shows white and no red.
    text.setNwColor(Qt::red);
    const QImage stillWhite = window.grabWindow();
    EXPECT_GE(firstRowWith(stillWhite, Qt::white), 0);
    EXPECT_EQ(firstRowWith(stillWhite, Qt::red), -1);

    // Setting even the same text again repaints the item, which now shows in the new red.
    text.setNwText("WWW");
    const QImage red = window.grabWindow();
    EXPECT_GE(firstRowWith(red, Qt::red), 0);
    EXPECT_EQ(firstRowWith(red, Qt::white), -1);
}

}  // namespace
