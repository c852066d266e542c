#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <vector>

#include "display/scenerun.h"

// Text widgets on screen: the rich text displays' reports and pictures, sharp marquees frame by
// frame, and colourful text.
namespace {

using scenetest::lightPixels;
using scenetest::near;
using scenetest::SceneRun;

QStringList finishedArguments(const SceneRun& run, const QString& from) {
    QStringList arguments;
    for (const QJsonObject& entry : run.signalsNamed("baseMediaFinished", from)) {
        arguments.append(entry.value("args").toArray().at(0).toString());
    }
    return arguments;
}

void expectCleanRun(const SceneRun& run) {
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(run.errors().isEmpty()) << run.errors().join("\n").toStdString();
    EXPECT_TRUE(run.warnings().isEmpty()) << run.warnings().join("\n").toStdString();
}

// A suite whose tests all read one run of its scene script, at a window size, with fixed
// animation steps and its grabs in a temporary folder. The suites run one after another, so
// they share the two slots.
class TextSceneSuite : public ::testing::Test {
protected:
    static void runScript(const char* script, const char* size) {
        folder = new QTemporaryDir;
        run = new SceneRun(scenetest::runScene(script, {"--size", size},
                                               {{"OUT", scenetest::grabFolder(folder->path())}},
                                               {{"QSG_FIXED_ANIMATION_STEP", "1"}}));
    }
    static void TearDownTestSuite() {
        delete run;
        run = nullptr;
        delete folder;
        folder = nullptr;
    }
    static QImage grab(const char* tag) { return QImage(run->result(tag).toString()); }

    inline static QTemporaryDir* folder = nullptr;
    inline static SceneRun* run = nullptr;
};

class SceneRichTextTest : public TextSceneSuite {
protected:
    static void SetUpTestSuite() { runScript("richtext.jsonl", "800x400"); }
};

TEST_F(SceneRichTextTest, TheScriptRunsWithoutAFailedCommandOrWarning) {
    expectCleanRun(*run);
}

TEST_F(SceneRichTextTest, TheDisplaysReportAsTheirRecordAsks) {
    // Static and folded displays never report, even when asked; page switching reports on every
    // tick once its time is spent; a marquee once a pass; nothing unless asked.
    EXPECT_TRUE(finishedArguments(*run, "2101").isEmpty());
    const QStringList pages = finishedArguments(*run, "2102");
    EXPECT_GE(pages.size(), 2);
    EXPECT_EQ(pages.count("pageSwitch"), pages.size());
    EXPECT_EQ(finishedArguments(*run, "2103"), QStringList({""}));
    EXPECT_TRUE(finishedArguments(*run, "2104").isEmpty());
    EXPECT_TRUE(finishedArguments(*run, "2105").isEmpty());
    EXPECT_EQ(run->result("movable2101"), false);
    EXPECT_EQ(run->result("movable2102"), true);
    EXPECT_EQ(run->result("movable2103"), true);
    EXPECT_EQ(run->result("movable2105"), false);
}

TEST_F(SceneRichTextTest, AStaticPageShowsItsTextOnItsBackground) {
    const QImage image = grab("start");
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(near(image.pixelColor(390, 20), QColor("#0000FF"), 8));
    EXPECT_GT(lightPixels(image, QRect(0, 0, 120, 40)), 30);
    EXPECT_EQ(lightPixels(image, QRect(200, 0, 190, 40)), 0);
}

TEST_F(SceneRichTextTest, PagesChangeAndTheMarqueeMoves) {
    const QImage start = grab("start");
    const QImage end = grab("end");
    ASSERT_FALSE(end.isNull());
    // "one" at first, "three" at the end: the last page is wider.
    EXPECT_GT(lightPixels(end, QRect(40, 50, 40, 40)), lightPixels(start, QRect(40, 50, 40, 40)));
    // The marquee entered from the right edge.
    EXPECT_GT(lightPixels(start, QRect(360, 100, 40, 40)), 0);
    EXPECT_EQ(lightPixels(start, QRect(0, 100, 300, 40)), 0);
    EXPECT_GT(lightPixels(end, QRect(0, 100, 400, 40)), 0);
}

TEST_F(SceneRichTextTest, AFoldedTextRunsThroughItsSegments) {
    const QImage image = grab("start");
    // Three segments of 200 x 30, 40 apart, show the strip's thirds; the text crosses into the
    // second.
    for (int segment = 0; segment < 3; ++segment) {
        EXPECT_TRUE(near(image.pixelColor(420 + 199, segment * 40 + 29), QColor("#404040"), 8))
            << segment;
    }
    EXPECT_GT(lightPixels(image, QRect(420, 0, 200, 30)), 30);
    EXPECT_GT(lightPixels(image, QRect(420, 40, 200, 30)), 30);
    // Between the segments and beside them: nothing.
    EXPECT_TRUE(near(image.pixelColor(500, 35), Qt::black, 8));
    EXPECT_EQ(lightPixels(image, QRect(630, 0, 160, 200)), 0);
}

class SceneMarqueeTest : public TextSceneSuite {
protected:
    static void SetUpTestSuite() { runScript("marquee.jsonl", "800x200"); }
};

TEST_F(SceneMarqueeTest, TheScriptRunsWithoutAFailedCommandOrWarning) {
    expectCleanRun(*run);
}

// In every frame put on screen the row stands on a whole pixel, floor(S / 60) further left for
// each frame tick. The animated value behind it shows how many ticks a frame took: one, except
// where the harness's display let the animation advance twice before a swap; such frames are
// few, and the row then moved exactly two steps.
TEST_F(SceneMarqueeTest, TheRowStepsWholePixelsEveryFrame) {
    for (const auto& [tag, step] : {std::pair<const char*, int>{"at60", 1}, {"at120", 2}}) {
        const QJsonArray frames = run->result(tag).toArray();
        ASSERT_GE(frames.size(), 90) << tag;
        std::vector<double> advances;
        for (int i = 1; i < frames.size(); ++i) {
            advances.push_back(frames[i - 1].toArray().at(1).toDouble() -
                               frames[i].toArray().at(1).toDouble());
        }
        std::vector<double> sorted = advances;
        std::sort(sorted.begin(), sorted.end());
        const double oneTick = sorted[sorted.size() / 2];
        ASSERT_GT(oneTick, 0) << tag;
        int singleTicks = 0;
        for (int i = 1; i < frames.size(); ++i) {
            const double x = frames[i].toArray().at(0).toDouble();
            const double previous = frames[i - 1].toArray().at(0).toDouble();
            EXPECT_EQ(x, std::floor(x)) << tag << " frame " << i;
            const int ticks = int(std::lround(advances[i - 1] / oneTick));
            EXPECT_GE(ticks, 1) << tag << " frame " << i;
            EXPECT_EQ(previous - x, step * ticks) << tag << " frame " << i;
            singleTicks += ticks == 1 ? 1 : 0;
        }
        EXPECT_GE(singleTicks, (frames.size() - 1) * 8 / 10) << tag;
    }
}

class SceneColorTextTest : public TextSceneSuite {
protected:
    static void SetUpTestSuite() { runScript("colortext.jsonl", "800x300"); }
};

TEST_F(SceneColorTextTest, TheScriptRunsWithoutAFailedCommandOrWarning) {
    expectCleanRun(*run);
}

TEST_F(SceneColorTextTest, ALeftScrollReportsOnceWhenItsTextHasLeft) {
    EXPECT_EQ(finishedArguments(*run, "4101"), QStringList({"ColorText scroll finished"}));
    // It scrolled on for more than a pass after the report: the row came round again from the
    // right edge without another report.
    const QJsonArray after = run->result("afterReport").toArray();
    ASSERT_GE(after.size(), 600);
    bool cameRound = false;
    for (int i = 1; i < after.size(); ++i) {
        cameRound = cameRound || after[i].toDouble() > after[i - 1].toDouble();
    }
    EXPECT_TRUE(cameRound);
    EXPECT_EQ(run->result("movable4101"), true);
    EXPECT_EQ(run->result("movable4102"), false);
}

TEST_F(SceneColorTextTest, TheGradientFillsOnlyTheText) {
    const QImage image(run->result("grab").toString());
    ASSERT_FALSE(image.isNull());
    // Full blocks at 60 px from x 0: red at the left, turning blue to the right; black where
    // the text ends although the gradient spans the whole area.
    const QColor left = image.pixelColor(5, 130);
    const QColor right = image.pixelColor(330, 130);
    EXPECT_GT(left.red(), 200);
    EXPECT_LT(left.blue(), 40);
    EXPECT_GT(right.blue(), left.blue() + 80);
    EXPECT_LT(right.red(), left.red() - 80);
    EXPECT_TRUE(near(image.pixelColor(550, 130), Qt::black, 8));
    // The scrolling text, held where it entered, takes the gradient's colour there: blue.
    int bluish = 0;
    for (int x = 250; x < 300; ++x) {
        for (int y = 15; y < 45; ++y) {
            const QColor c = image.pixelColor(x, y);
            bluish += c.blue() > 150 && c.red() < 80 ? 1 : 0;
        }
    }
    EXPECT_GT(bluish, 10);
}

}  // namespace
