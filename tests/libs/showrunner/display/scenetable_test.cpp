#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "display/scenerun.h"

// Tables on screen: a scroll of 5,000 rows from its pool of cells, and pages entering through a
// transition.
namespace {

using scenetest::SceneRun;

// The metadata of a scrolling table of `rows` rows of 1 px and two columns of 150 px, its
// cells without text in red and blue by turns, without border, scrolling up at 500 px/s.
QByteArray scrollingTable(int rows) {
    QJsonArray heights;
    QJsonArray cells;
    for (int row = 0; row < rows; ++row) {
        heights.append(QJsonObject{{"height", 1}});
        for (int column = 0; column < 2; ++column) {
            cells.append(QJsonObject{{"rowIndex", row},
                                     {"colIndex", column},
                                     {"content", ""},
                                     {"textAttributeIndex", (row + column) % 2}});
        }
    }
    QJsonArray formats;
    for (const char* colour : {"#ff0000", "#0000ff"}) {
        formats.append(QJsonObject{{"backgroundColor", colour},
                                   {"textColor", "#ffffff"},
                                   {"font", QJsonObject{{"size", 10},
                                                        {"family", QJsonArray{"DejaVu Sans"}},
                                                        {"isBold", false},
                                                        {"isItalic", false},
                                                        {"isUnderLine", false}}},
                                   {"horizontalAlignment", "LEFT"},
                                   {"vertialAlignment", "TOP"}});
    }
    const QJsonObject content{
        {"rows", heights},
        {"columns", QJsonArray{QJsonObject{{"width", 150}}, QJsonObject{{"width", 150}}}},
        {"cells", cells},
        {"multiCells", QJsonArray{}},
        {"textAttributes", formats},
        {"border", QJsonObject{{"style", "None"}, {"color", "#000000"}}},
        {"displayStyle",
         QJsonObject{
             {"type", "SCROLL"},
             {"scrollAttributes",
              QJsonObject{{"effects", QJsonObject{{"speed", 500}, {"speedByPixelEnable", true}}}}},
             {"pageSwitchAttributes",
              QJsonObject{{"remainDuration", 5},
                          {"inAnimation", QJsonObject{{"type", 0}, {"duration", 0}}}}}}}};
    return QJsonDocument(QJsonObject{{"content", content}}).toJson(QJsonDocument::Compact);
}

class SceneTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        // The fixture with the large table's metadata put in, as a JSON string.
        QFile fixture(QStringLiteral(KINORA_FIXTURES_DIR "/scene/table.jsonl"));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        QByteArray script = fixture.readAll();
        const QByteArray metadata =
            QJsonDocument(QJsonArray{QString::fromUtf8(scrollingTable(5000))})
                .toJson(QJsonDocument::Compact);
        script.replace("\"@TABLE_5000@\"", metadata.mid(1, metadata.size() - 2));
        const QString path = folder->filePath("table.jsonl");
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.write(script);
        written.close();
        run = new SceneRun(scenetest::runScene(path, {"--size", "800x300"},
                                               {{"OUT", scenetest::grabFolder(folder->path())}},
                                               {{"QSG_FIXED_ANIMATION_STEP", "1"}}));
    }
    static void TearDownTestSuite() {
        delete run;
        delete folder;
    }

    static QTemporaryDir* folder;
    static SceneRun* run;
};

QTemporaryDir* SceneTableTest::folder = nullptr;
SceneRun* SceneTableTest::run = nullptr;

TEST_F(SceneTableTest, TheScriptRunsWithoutAFailedCommandOrWarning) {
    EXPECT_EQ(run->exitCode, 0) << run->standardError.toStdString();
    EXPECT_TRUE(run->errors().isEmpty()) << run->errors().join("\n").toStdString();
    EXPECT_TRUE(run->warnings().isEmpty()) << run->warnings().join("\n").toStdString();
}

TEST_F(SceneTableTest, AScrollOfFiveThousandRowsKeepsToItsPoolAndReportsEveryPass) {
    // A 50 px area of 1 px rows: 50 visible rows, ceil((50 + 16) * 1.5) = 99 pool rows of two
    // columns.
    EXPECT_EQ(run->result("poolSize"), 198);
    EXPECT_EQ(run->result("cellsAtStart"), 198);
    EXPECT_EQ(run->result("cellsAtEnd"), 198);
    EXPECT_LE(run->result("shownAtEnd").toInt(), 198);
    const auto reports = run->signalsNamed("baseMediaFinished", "5001");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].value("args").toArray().at(0).toString(), "");
}

TEST_F(SceneTableTest, TheScrollEntersFromBelow) {
    const QImage image(run->result("grab").toString());
    ASSERT_FALSE(image.isNull());
    // Rows of alternating red and blue cells have come up from the area's bottom edge.
    const QColor bottom = image.pixelColor(75, 48);
    EXPECT_GT(bottom.red() + bottom.blue(), 200);
    EXPECT_LT(bottom.green(), 40);
    // Nothing outside the region.
    EXPECT_EQ(image.pixelColor(75, 60), QColor(Qt::black));
}

TEST_F(SceneTableTest, PagedTablesReportWhenTheirTimeIsSpent) {
    EXPECT_GE(run->signalsNamed("baseMediaFinished", "5002").size(), 1u);
    const QImage image(run->result("page").toString());
    ASSERT_FALSE(image.isNull());
    // The first page once entered: the merged first cell spans two rows (no border line between
    // them), with the yellow border.
    EXPECT_EQ(image.pixelColor(401, 60), QColor("#ffff00"));
    const QColor merged = image.pixelColor(480, 41);
    EXPECT_GT(merged.red(), 150);
    EXPECT_LT(merged.green(), 60);
}

}  // namespace
