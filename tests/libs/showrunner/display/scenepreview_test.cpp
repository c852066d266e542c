/*
 * Runs the preview script once in preview mode with a watermark, then checks the preview controls
 * from the results and root signals it leaves. The controls checked are the page buttons, play
 * state, progress line, sound slider, tooltip, watermark, context menu and scale. Grabs are image
 * files named by result tags; rectangles come back as JSON objects read with rectOf.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QRect>
#include <QTemporaryDir>

#include "display/scenerun.h"

namespace {

using scenetest::near;
using scenetest::rectOf;
using scenetest::SceneRun;

// All tests share the run and output folder made once for the suite.
class ScenePreviewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        out = new QTemporaryDir;
        run = new SceneRun(scenetest::runScene("preview.jsonl", {"--preview", "--watermark"},
                                               {{"OUT", scenetest::grabFolder(out->path())}}));
    }
    static void TearDownTestSuite() {
        delete run;
        delete out;
    }
    static QImage grab(const char* tag) { return QImage(run->result(tag).toString()); }

    // The integer arguments of the root's signal `name`, in order.
    static QList<int> valuesOf(const char* name) {
        QList<int> values;
        for (const QJsonObject& entry : run->signalsNamed(name, "rootqml")) {
            // An argument-less signal adds 0, since at(0) of an empty JSON array is undefined and
            // converts to 0.
            values.append(entry.value("args").toArray().at(0).toInt());
        }
        return values;
    }

    static QTemporaryDir* out;
    static SceneRun* run;
};

QTemporaryDir* ScenePreviewTest::out = nullptr;
SceneRun* ScenePreviewTest::run = nullptr;

TEST_F(ScenePreviewTest, TheScriptRunsWithoutAFailedCommand) {
    EXPECT_EQ(run->exitCode, 0) << run->standardError.toStdString();
    EXPECT_TRUE(run->errors().isEmpty()) << run->errors().join("\n").toStdString();
    EXPECT_TRUE(run->warnings().isEmpty()) << run->warnings().join("\n").toStdString();
}

TEST_F(ScenePreviewTest, PageInfoSetsTheTextAndWhichPageButtonsWork) {
    // With one page both page buttons are disabled; on page 3 of 3 only previous is enabled.
    EXPECT_EQ(run->result("pages01").toString(), "1/1");
    EXPECT_FALSE(run->result("previous01").toBool());
    EXPECT_FALSE(run->result("next01").toBool());
    EXPECT_EQ(run->result("pages23").toString(), "3/3");
    EXPECT_TRUE(run->result("previous23").toBool());
    EXPECT_FALSE(run->result("next23").toBool());
}

TEST_F(ScenePreviewTest, ButtonsAndKeysBecomeRootSignalsAndADisabledButtonStaysSilent) {
    // The click on the disabled next button emits nothing; Right does.
    EXPECT_EQ(run->signalsNamed("previousButtonClicked", "rootqml").size(), 2u);
    EXPECT_EQ(run->signalsNamed("nextPageButtonClicked", "rootqml").size(), 1u);
    // Escape, then the escape picture.
    EXPECT_EQ(run->signalsNamed("viewClose", "rootqml").size(), 2u);
    EXPECT_EQ(run->signalsNamed("viewCaptureFinish", "rootqml").size(), 1u);
}

TEST_F(ScenePreviewTest, PausingDisablesThePageButtonsAndPlayingRestoresThem) {
    // setPlayState arguments in the order sent: 0 when paused, then 1 when playing again.
    EXPECT_EQ(valuesOf("setPlayState"), QList<int>({0, 1}));
    EXPECT_FALSE(run->result("previousPaused").toBool());
    EXPECT_TRUE(run->result("previousPlaying").toBool());
    EXPECT_FALSE(run->result("nextPlaying").toBool());
    EXPECT_EQ(run->result("progressText").toString(), "00:01:05/00:10:00");
}

TEST_F(ScenePreviewTest, TheProgressLineFillsByTheClampedValue) {
    const QRectF line = rectOf(run->result("progressLine"));
    // The geometry is asserted first because the pixel checks below read row 661, inside the 4 px
    // line starting at y 660.
    ASSERT_EQ(line, QRectF(0, 660, 1280, 4));
    const QImage full = grab("full");
    const QImage empty = grab("empty");
    ASSERT_FALSE(full.isNull());
    ASSERT_FALSE(empty.isNull());
    // Left edge, middle and right edge of the 1280 px line: the fill covers all of it in "full"
    // and none of it in "empty".
    for (const int x : {1, 640, 1278}) {
        EXPECT_EQ(full.pixelColor(x, 661), QColor("#3689FD")) << x;
        EXPECT_EQ(empty.pixelColor(x, 661), QColor("#62676C")) << x;
    }
    EXPECT_EQ(full.pixelColor(640, 700), QColor(Qt::black));  // the bar itself
}

TEST_F(ScenePreviewTest, TheSoundSliderReportsQuarterMuteUnmuteAndTheEnd) {
    // A quarter, mute to 0, unmute back to 25, then 50 and the end at 100, in emitted order.
    EXPECT_EQ(valuesOf("soundChanged"), QList<int>({25, 0, 25, 50, 100}));
}

TEST_F(ScenePreviewTest, ACaptionSetAfterLoadingShowsInItsTooltip) {
    EXPECT_EQ(run->result("tipText").toString(), "Previous page");
    EXPECT_EQ(run->result("tipKey").toString(), "Left");
    EXPECT_TRUE(run->result("tipOpened").toBool());
    EXPECT_FALSE(run->result("disabledTipOpened").toBool());
    const QRectF button = rectOf(run->result("previousButton"));
    const QImage image = grab("tip");
    ASSERT_FALSE(image.isNull());
    // The tooltip sits above the button: its background just under its top edge.
    const QPoint inTip(int(button.center().x()) - 45, int(button.top()) - 55);
    EXPECT_EQ(image.pixelColor(inTip), QColor("#262729"));
    // The same point shows the tooltip background in the "tip" grab and the plain bar colour in
    // "full", so the colour comes from the tooltip.
    EXPECT_EQ(grab("full").pixelColor(inTip), QColor("#384147"));
}

TEST_F(ScenePreviewTest, TheWatermarkSitsInTheBottomRightCornerOfTheDisplay) {
    const QRectF display = rectOf(run->result("displayArea"));
    const QRectF mark = rectOf(run->result("watermark"));
    EXPECT_EQ(display, QRectF(440, 130, 400, 400));
    // The mark is 3% of the display's 400 px height, 12 px; its width follows the 88:60 ratio,
    // 17.6 px; its margin is half its height, so its right edge sits at 840 - 6 = 834 and its
    // bottom at 530 - 6 = 524.
    const double height = 0.03 * 400;
    EXPECT_DOUBLE_EQ(mark.height(), height);
    EXPECT_DOUBLE_EQ(mark.width(), height * 88 / 60);
    EXPECT_DOUBLE_EQ(mark.right(), display.right() - height / 2);
    EXPECT_DOUBLE_EQ(mark.bottom(), display.bottom() - height / 2);
    const QImage image = grab("full");
    // 2 px inside the mark's left edge the colour must be within 24 per channel, while 3 px
    // outside it is exactly the bar colour.
    EXPECT_TRUE(near(image.pixelColor(int(mark.left()) + 2, int(mark.center().y())),
                     QColor("#7B2FF7"), 24));
    EXPECT_EQ(image.pixelColor(int(mark.left()) - 3, int(mark.center().y())), QColor("#384147"));
}

TEST_F(ScenePreviewTest, TheRightClickMenuOffersHideAndHidesTheView) {
    EXPECT_EQ(run->result("contextStr").toString(), "Hide");
    EXPECT_EQ(run->result("menuText").toString(), "Hide");
    const QRectF item = rectOf(run->result("menuItem"));
    EXPECT_EQ(item.size(), QSizeF(120, 24));
    EXPECT_EQ(item.topLeft(), QPointF(640, 300));
    const QImage image = grab("menuGrab");
    ASSERT_FALSE(image.isNull());
    // 4 px in from the item's right edge lies inside the drawn menu item.
    EXPECT_EQ(image.pixelColor(int(item.right()) - 4, int(item.center().y())), QColor("#454545"));
    EXPECT_EQ(run->signalsNamed("setQuickViewVisible", "rootqml").size(), 1u);
}

TEST_F(ScenePreviewTest, TheScaleIsAReadableRootProperty) {
    // "scale" is the value as read, "scaled" the value read after the script changes it.
    EXPECT_DOUBLE_EQ(run->result("scale").toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(run->result("scaled").toDouble(), 1.5);
}

}  // namespace
