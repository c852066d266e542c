#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QJsonArray>

#include <vector>

#include "display/scenesuite.h"

// A bordered region far wider than high (1920 x 200 at 200 px/s): the rows pass in 9.6 s, the
// columns in 1 s, and after that first second every strip keeps moving.
namespace {

class SceneBorderTest : public scenetest::SceneSuite<SceneBorderTest> {
protected:
    static void SetUpTestSuite() { runOnce("border.jsonl", {"--size", "1920x400"}); }
};

struct Edge {
    const char* name;
    QPoint from;
    QPoint step;
    int length;
};

// The middle line of each strip, clear of the corners, in window coordinates (the region lies
// at y 100).
const Edge kEdges[] = {{"top", {20, 105}, {1, 0}, 1880},
                       {"bottom", {20, 295}, {1, 0}, 1880},
                       {"left", {5, 115}, {0, 1}, 170},
                       {"right", {1915, 115}, {0, 1}, 170}};

std::vector<QRgb> pixelsAlong(const QImage& image, const Edge& edge) {
    std::vector<QRgb> pixels;
    for (int i = 0; i < edge.length; ++i) {
        pixels.push_back(image.pixel(edge.from + edge.step * i));
    }
    return pixels;
}

TEST_F(SceneBorderTest, TheScriptRunsWithoutAFailedCommandOrWarning) {
    expectCleanRun();
}

TEST_F(SceneBorderTest, EveryStripMovesFrameAfterFrameLongAfterTheColumnsFirstPass) {
    for (const char* strip : {"top", "bottom", "left", "right"}) {
        const QJsonArray positions = run->result(strip).toArray();
        ASSERT_EQ(positions.size(), 40) << strip;
        int moves = 0;
        for (int i = 1; i < positions.size(); ++i) {
            moves += positions.at(i).toDouble() != positions.at(i - 1).toDouble() ? 1 : 0;
        }
        EXPECT_GE(moves, 20) << strip << " moved on " << moves << " of 39 frames";
    }
}

TEST_F(SceneBorderTest, EveryEdgeShowsItsSquaresAndTheyMoveBetweenGrabs) {
    const QImage grabs[] = {grab("first"), grab("second"), grab("third")};
    for (const QImage& image : grabs) {
        ASSERT_FALSE(image.isNull());
    }
    for (const Edge& edge : kEdges) {
        // Squares of 10 px with gaps of 4 px: red and blue in about that share.
        const std::vector<QRgb> pixels = pixelsAlong(grabs[0], edge);
        int red = 0;
        int blue = 0;
        for (const QRgb pixel : pixels) {
            red += QColor(pixel) == QColor(Qt::red) ? 1 : 0;
            blue += QColor(pixel) == QColor(Qt::blue) ? 1 : 0;
        }
        EXPECT_GE(red, edge.length * 6 / 10) << edge.name;
        EXPECT_GE(blue, edge.length * 2 / 10) << edge.name;
        // The pattern repeats every 14 px: it has moved when any two grabs differ.
        const bool moved = pixelsAlong(grabs[1], edge) != pixels ||
                           pixelsAlong(grabs[2], edge) != pixelsAlong(grabs[1], edge);
        EXPECT_TRUE(moved) << edge.name;
    }
}

}  // namespace
