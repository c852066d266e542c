/*
 * These tests turn one border record (style, width and two colours) together with a region size
 * and a gap into four tile pictures. Each test calls setModel and then loads the PNG files whose
 * paths the top, bottom, left and right getters hand out. Pixel probes check where the shape lands
 * in each tile. Other tests check that the files sit in the image cache with fresh names, that
 * destroying the provider removes only the latest set, and how unreadable input behaves.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

#include <nlohmann/json.hpp>

#include "playerbase/utilities/playerpath.h"
#include "scene/borderprovider.h"
#include "support/blockingfile.h"
#include "support/guiapp.h"
#include "support/logwatch.h"

namespace {

// This is the same colour as the foregroundColor that borderJson writes, so a pixel equal to it
// lies inside the drawn shape.
const QColor kForeground(255, 0, 0);
const QColor kBackground(0, 0, 255);

// Only the style and the width vary between tests; both colours stay fixed.
QString borderJson(int style, int width) {
    const nlohmann::json j = {{"style", style},
                              {"width", width},
                              {"foregroundColor", "#FFFF0000"},
                              {"backgroundColor", "#FF0000FF"}};
    return QString::fromStdString(j.dump());
}

// The comparison is exact, so probes pick pixels well inside or well outside a shape rather than
// on an edge.
bool isForeground(const QImage& image, int x, int y) {
    return image.pixelColor(x, y) == kForeground;
}

class BorderProviderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::ensureGuiApplication(); }
    // gtest builds a new fixture for every test, so each test starts with a provider that has no
    // paths yet.
    std::unique_ptr<BorderProvider> provider = std::make_unique<BorderProvider>();
};

TEST_F(BorderProviderTest, StyleZeroWritesNothingAndKeepsThePreviousPaths) {
    provider->setModel(borderJson(0, 10), 200, 100, 2);
    EXPECT_TRUE(provider->getImagePathTop().isEmpty());
    EXPECT_TRUE(provider->getImagePathRight().isEmpty());

    // A drawing style is set first so that the next style-0 call has earlier paths that it must
    // leave unchanged.
    provider->setModel(borderJson(4, 10), 200, 100, 2);
    const QString top = provider->getImagePathTop();
    provider->setModel(borderJson(0, 10), 200, 100, 2);
    EXPECT_EQ(provider->getImagePathTop(), top);
}

// Width 10 with a gap of 2 gives a top tile of 10 + 2·2 = 14 by 10. The square then fills x 2 to
// 11, and the gap columns 0–1 and 12–13 stay background. The right tile is the same shape
// transposed, at 10 by 14.
TEST_F(BorderProviderTest, SquaresSitAfterTheGapOnBothTiles) {
    provider->setModel(borderJson(4, 10), 200, 100, 2);
    const QImage top(provider->getImagePathTop());
    const QImage right(provider->getImagePathRight());
    ASSERT_EQ(top.size(), QSize(14, 10));
    ASSERT_EQ(right.size(), QSize(10, 14));
    EXPECT_FALSE(isForeground(top, 1, 5));
    EXPECT_TRUE(isForeground(top, 2, 0));
    EXPECT_TRUE(isForeground(top, 11, 9));
    EXPECT_FALSE(isForeground(top, 12, 5));
    EXPECT_FALSE(isForeground(right, 5, 1));
    EXPECT_TRUE(isForeground(right, 0, 2));
    EXPECT_TRUE(isForeground(right, 9, 11));
    EXPECT_FALSE(isForeground(right, 5, 12));
}

// With gap 0, the top tile spans the full 200-pixel region width and the right tile the full
// 100-pixel height. The bar covers only the first half of each: x 0 to 99 and y 0 to 49.
TEST_F(BorderProviderTest, TheHalfBarCoversHalfTheRegionSide) {
    provider->setModel(borderJson(5, 8), 200, 100, 0);
    const QImage top(provider->getImagePathTop());
    const QImage right(provider->getImagePathRight());
    ASSERT_EQ(top.size(), QSize(200, 8));
    ASSERT_EQ(right.size(), QSize(8, 100));
    EXPECT_TRUE(isForeground(top, 0, 4));
    EXPECT_TRUE(isForeground(top, 99, 4));
    EXPECT_FALSE(isForeground(top, 100, 4));
    EXPECT_TRUE(isForeground(right, 4, 49));
    EXPECT_FALSE(isForeground(right, 4, 50));
}

// For size 25, a tenth is 25/10 = 2 in integer arithmetic. The tile still grows to 25 + 2·gap
// wide, but the circle starts at x 2 whichever of the three gaps is used.
TEST_F(BorderProviderTest, TheCircleIsOffsetByATenthOfItsSizeWhateverTheGap) {
    for (const int gap : {0, 2, 7}) {
        provider->setModel(borderJson(2, 25), 200, 100, gap);
        const QImage top(provider->getImagePathTop());
        ASSERT_EQ(top.size(), QSize(25 + 2 * gap, 25));
        // The circle spans x 2 to 27 at mid-height: its left edge after the 2-pixel offset.
        EXPECT_FALSE(isForeground(top, 1, 12)) << gap;
        EXPECT_TRUE(isForeground(top, 4, 12)) << gap;
        EXPECT_TRUE(isForeground(top, 14, 12)) << gap;
        const QImage right(provider->getImagePathRight());
        EXPECT_FALSE(isForeground(right, 12, 1)) << gap;
        EXPECT_TRUE(isForeground(right, 12, 4)) << gap;
    }
}

// Turning halfway maps a pixel (x, y) to (w−1−x, h−1−y). So the foreground pixel at top (4, 0)
// must reappear at the bottom tile's last row, and its first row there must be empty.
TEST_F(BorderProviderTest, TheOtherEdgesAreTheTopAndRightTurnedHalfway) {
    provider->setModel(borderJson(3, 12), 200, 100, 3);
    const QImage top(provider->getImagePathTop());
    const QImage bottom(provider->getImagePathBottom());
    const QImage right(provider->getImagePathRight());
    const QImage left(provider->getImagePathLeft());
    ASSERT_EQ(bottom.size(), top.size());
    ASSERT_EQ(left.size(), right.size());
    // The triangle points down on the top tile: wide at its top row, up on the bottom one.
    EXPECT_TRUE(isForeground(top, 4, 0));
    EXPECT_TRUE(isForeground(bottom, top.width() - 1 - 4, top.height() - 1));
    EXPECT_FALSE(isForeground(bottom, top.width() - 1 - 4, 0));
    EXPECT_EQ(left.pixelColor(0, 5), right.pixelColor(right.width() - 1, right.height() - 1 - 5));
}

// Each name is 32 letters or digits followed by "1.png". The set size of 4 shows that no two edges
// share a file.
TEST_F(BorderProviderTest, TilesAreFreshPngFilesInTheImageCache) {
    provider->setModel(borderJson(1, 9), 200, 100, 2);
    const QString folder = PlayerPath::getInstance().getImageCachePath();
    const QRegularExpression name("^[0-9a-zA-Z]{32}1\\.png$");
    const QStringList paths = {provider->getImagePathTop(), provider->getImagePathBottom(),
                               provider->getImagePathLeft(), provider->getImagePathRight()};
    for (const QString& path : paths) {
        const QFileInfo file(path);
        EXPECT_TRUE(file.exists()) << path.toStdString();
        EXPECT_EQ(file.absolutePath(), QDir(folder).absolutePath());
        EXPECT_TRUE(name.match(file.fileName()).hasMatch()) << file.fileName().toStdString();
    }
    EXPECT_EQ(QSet<QString>(paths.begin(), paths.end()).size(), 4);
}

// Calling setModel twice with the same record still gives new paths. Only the second set belongs
// to the provider when it is destroyed.
TEST_F(BorderProviderTest, OnlyTheLatestTilesAreRemovedWhenTheProviderGoes) {
    provider->setModel(borderJson(4, 10), 200, 100, 2);
    const QString first = provider->getImagePathTop();
    provider->setModel(borderJson(4, 10), 200, 100, 2);
    const QStringList latest = {provider->getImagePathTop(), provider->getImagePathBottom(),
                                provider->getImagePathLeft(), provider->getImagePathRight()};
    EXPECT_NE(latest.front(), first);

    // Resetting the unique_ptr runs the provider's destructor.
    provider.reset();
    EXPECT_TRUE(QFileInfo::exists(first));
    for (const QString& path : latest) {
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    }
    // The earlier tile is left on disk by the provider, so the test deletes it itself.
    QFile::remove(first);
}

TEST_F(BorderProviderTest, AnUnreadablePictureOrRecordDrawsNothingButStillHandsOutPaths) {
    // A record that does not parse gives no path at all.
    provider->setModel(QStringLiteral("{not json"), 200, 100, 2);
    EXPECT_TRUE(provider->getImagePathTop().isEmpty());

    const nlohmann::json picture = {
        {"style", 102}, {"width", 10}, {"borderSource", "/no/such.png"}};
    // A picture style still hands out a path even when the picture cannot be read, but no file is
    // written there.
    provider->setModel(QString::fromStdString(picture.dump()), 200, 100, 2);
    EXPECT_FALSE(provider->getImagePathTop().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(provider->getImagePathTop()));
}

// A self-styled border's picture is named by the solution: a FIFO in its place (which would
// hold the drawing up for good) is refused unread, and the border draws nothing.
TEST_F(BorderProviderTest, APictureThatIsNoRegularFileIsRefusedUnread) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("border.png"));
    // A FIFO stands where the picture should be, under a name that looks like a PNG file.
    ASSERT_TRUE(testsupport::makeFifo(fifo));
    const nlohmann::json picture = {
        {"style", 102}, {"width", 10}, {"borderSource", fifo.toStdString()}};
    // The watch starts before setModel so that it catches the refusal line logged during the call.
    testsupport::LogWatch log;
    EXPECT_TRUE(testsupport::endsWithoutAWriter(
        fifo, [&] { provider->setModel(QString::fromStdString(picture.dump()), 200, 100, 2); }));
    EXPECT_TRUE(
        log.contains("border picture refused, it is not a regular file: " + fifo.toStdString()));
    EXPECT_FALSE(QFileInfo::exists(provider->getImagePathTop()));
}

}  // namespace
