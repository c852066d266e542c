/*
 * Checks one run of the skeleton scene script: the harness runs once in SetUpTestSuite with ${OUT}
 * naming the grab folder, and every test reads that run's results, signals, log lines and
 * pictures. The two static slots hold the run and its temporary folder from setup until
 * TearDownTestSuite deletes them. The tests cover layout rectangles, a fold inside a fold, the
 * order in which items are announced, kinds that fail, the capture signal, pixel colours and the
 * context menu.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QTemporaryDir>

#include "display/scenerun.h"

namespace {

using scenetest::rectOf;
using scenetest::SceneRun;

class SceneSkeletonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        out = new QTemporaryDir;
        // The folder is made first because grabFolder needs its path; when KINORA_SCENE_GRABS is
        // set, the pictures go there instead and this folder stays empty.
        run = new SceneRun(scenetest::runScene("skeleton.jsonl", {},
                                               {{"OUT", scenetest::grabFolder(out->path())}}));
    }
    static void TearDownTestSuite() {
        delete run;
        // Deleting the QTemporaryDir removes the folder and any grabs in it, so pictures can only
        // be read before teardown.
        delete out;
    }
    // A result holds a file path; a missing tag gives an empty string and so a null image, which
    // the tests check with isNull.
    static QImage grab(const char* tag) { return QImage(run->result(tag).toString()); }

    static QTemporaryDir* out;
    static SceneRun* run;
};

QTemporaryDir* SceneSkeletonTest::out = nullptr;
SceneRun* SceneSkeletonTest::run = nullptr;

TEST_F(SceneSkeletonTest, TheScriptRunsWithoutAFailedCommand) {
    EXPECT_EQ(run->exitCode, 0) << run->standardError.toStdString();
    EXPECT_TRUE(run->errors().isEmpty()) << run->errors().join("\n").toStdString();
    EXPECT_TRUE(run->warnings().isEmpty()) << run->warnings().join("\n").toStdString();
}

TEST_F(SceneSkeletonTest, LayoutTextsArePercentagesWithAPercentSignElsePixels) {
    // rectOf gives a QRectF, compared here with whole-pixel QRects, so any fractional coordinate
    // fails.
    EXPECT_EQ(rectOf(run->result("task1")), QRect(0, 0, 1920, 1080));
    EXPECT_EQ(rectOf(run->result("task2")), QRect(960, 0, 400, 300));
    EXPECT_EQ(run->result("task2z").toInt(), 5);
    EXPECT_EQ(rectOf(run->result("region100")), QRect(0, 0, 960, 1080));
    EXPECT_EQ(rectOf(run->result("region101")), QRect(960, 0, 960, 1080));
    EXPECT_EQ(rectOf(run->result("region102")), QRect(1200, 600, 100, 100));
    // Inside the 10-pixel border; a border of at least half the region leaves the widget whole.
    EXPECT_EQ(rectOf(run->result("widget1000")), QRect(10, 10, 940, 1060));
    EXPECT_EQ(rectOf(run->result("widget1002")), QRect(1200, 600, 100, 100));
}

TEST_F(SceneSkeletonTest, AFoldInsideOneFoldPlacesItsRegionAndIsTurnedOff) {
    EXPECT_EQ(rectOf(run->result("region103")), QRect(100, 105, 300, 64));
    const QJsonObject widget =
        QJsonDocument::fromJson(run->result("widget1005").toString().toUtf8()).object();
    // The default of true means a missing "enable" key also fails; only a present false passes.
    EXPECT_FALSE(widget.value("fold").toObject().value("enable").toBool(true));
}

TEST_F(SceneSkeletonTest, EveryItemIsAnnouncedByItsParentInOrder) {
    QStringList created;
    // Each entry becomes "sender>first argument", e.g. region 10 announcing 100 gives "10>100".
    for (const QJsonObject& entry : run->signalsNamed("childViewCreated")) {
        created.append(entry.value("from").toString() + ">" +
                       entry.value("args").toArray().at(0).toString());
    }
    // The whole list is compared, so a changed order or an extra item fails as well as a missing
    // one.
    EXPECT_EQ(created, QStringList({"rootqml>1", "rootqml>2", "1>10", "10>100", "10>101", "10>102",
                                    "10>103", "100>1000", "102>1002", "103>1005", "101>1001",
                                    "101>1003", "101>1004"}));
    EXPECT_TRUE(run->logged(" create ErrorNote error:"));
    EXPECT_TRUE(run->result("pageVisible").toBool());
}

TEST_F(SceneSkeletonTest, KindsWithoutASceneFileEndThroughAnError) {
    for (const char* id : {"1001", "1003", "1004"}) {
        // Exactly one error each: a repeated report fails as much as a missing one.
        EXPECT_EQ(run->signalsNamed("baseMediaError", id).size(), 1u) << id;
    }
    EXPECT_TRUE(run->logged("create widget:error"));
    EXPECT_EQ(run->signalsNamed("baseMediaStart", "1000").size(), 1u);
}

TEST_F(SceneSkeletonTest, OnlyAStartMappingOfTrueSignalsTheCapture) {
    EXPECT_EQ(run->signalsNamed("viewCaptureFinish", "rootqml").size(), 1u);
    EXPECT_TRUE(run->logged("function startMapping: capture frame finish"));
}

TEST_F(SceneSkeletonTest, PageRegionsBordersAndWidgetsShowWhereTheyBelong) {
    const QImage image = grab("grab");
    ASSERT_FALSE(image.isNull());
    // Exact colours, with no tolerance, so any blending at these points fails.
    EXPECT_EQ(image.pixelColor(1500, 900), QColor(0, 255, 0));  // the page, through region 101
    EXPECT_EQ(image.pixelColor(480, 200), QColor("#EBF3FF"));   // the HDMI widget
    // The top border of region 100 alternates red squares and blue gaps.
    int red = 0;
    int blue = 0;
    // Row 5 lies inside the 10-pixel border; the 100 columns sampled need at least 50 red and 20
    // blue.
    for (int x = 20; x < 120; ++x) {
        const QColor c = image.pixelColor(x, 5);
        red += c == QColor(255, 0, 0) ? 1 : 0;
        blue += c == QColor(0, 0, 255) ? 1 : 0;
    }
    EXPECT_GE(red, 50);
    EXPECT_GE(blue, 20);
}

TEST_F(SceneSkeletonTest, TheRightClickMenuOffersHideAndHidesTheView) {
    EXPECT_EQ(run->result("contextStr").toString(), "Hide");
    EXPECT_EQ(run->result("menuText").toString(), "Hide");
    const QRect item = rectOf(run->result("menuItem")).toRect();
    EXPECT_EQ(item.size(), QSize(120, 24));
    const QImage image = grab("menuGrab");
    ASSERT_FALSE(image.isNull());
    // Sampled 4 px inside the item's right edge, at its vertical centre.
    EXPECT_EQ(image.pixelColor(item.right() - 4, item.center().y()), QColor("#454545"));
    EXPECT_EQ(run->signalsNamed("setQuickViewVisible", "rootqml").size(), 1u);
}

}  // namespace
