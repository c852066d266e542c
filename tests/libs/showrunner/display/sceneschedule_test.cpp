#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

#include "display/scenerun.h"

namespace {

using scenetest::SceneRun;

// The tree's two-thread run again, on the real scene root with the real media nodes: the
// schedule tree plays a plan list on its own thread and the scene shows its pictures.
class SceneScheduleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        const QString media = folder->filePath("media");
        QDir().mkpath(media);
        QImage red(64, 64, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(media + "/a.jpg", "JPG", 95));
        run = new SceneRun(
            scenetest::runScene("schedule.jsonl", {"--null-audio"},
                                {{"OUT", scenetest::grabFolder(folder->path())},
                                 {"MEDIA", media},
                                 {"PLAYLOG", folder->filePath("play_log")},
                                 {"PLAN", KINORA_FIXTURES_DIR "/solutions/tree/planlist.json"}}));
    }
    static void TearDownTestSuite() {
        delete run;
        delete folder;
    }

    // The share of the picture's pixels that are near red.
    static double redShare(const QImage& image) {
        int red = 0;
        for (int y = 0; y < image.height(); y += 8) {
            for (int x = 0; x < image.width(); x += 8) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 60 && c.blue() < 60 ? 1 : 0;
            }
        }
        return static_cast<double>(red) / ((image.width() / 8) * (image.height() / 8));
    }

    static QTemporaryDir* folder;
    static SceneRun* run;
};

QTemporaryDir* SceneScheduleTest::folder = nullptr;
SceneRun* SceneScheduleTest::run = nullptr;

TEST_F(SceneScheduleTest, TheTreePlaysThePlanOnTheSceneAndStops) {
    EXPECT_EQ(run->exitCode, 0) << run->standardError.toStdString();
    EXPECT_TRUE(run->errors().isEmpty()) << run->errors().join("\n").toStdString();
    EXPECT_TRUE(run->warnings().isEmpty()) << run->warnings().join("\n").toStdString();
    EXPECT_EQ(run->result("started").toInt(-1), 0);
    // The root made the two task items; their widget items started through their nodes.
    EXPECT_EQ(run->signalsNamed("childViewCreated", "rootqml").size(), 2u);
    EXPECT_GE(run->signalsNamed("baseMediaStart").size(), 2u);
    const QImage playing(run->result("playing").toString());
    ASSERT_FALSE(playing.isNull());
    EXPECT_GT(redShare(playing), 0.5);
    // Stopped: the tree deleted the items it made.
    const QImage stopped(run->result("stopped").toString());
    ASSERT_FALSE(stopped.isNull());
    EXPECT_LT(redShare(stopped), 0.01);
}

// A task with an insert programme on the real scene: the insert fixture's normal list (red,
// green and blue pages of 4 s) plays when the insert (a yellow and a magenta page of 2 s) opens
// for the first 8 s of every 20 s of the clock. The script starts the tree 8 s before an
// opening and watches the middle of the window through the opening and the close.
class SceneInsertTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        const QString media = folder->filePath("media");
        QDir().mkpath(media);
        for (const auto& [name, colour] : kColours) {
            QImage picture(64, 64, QImage::Format_RGB32);
            picture.fill(QColor(colour));
            ASSERT_TRUE(picture.save(media + "/" + name + ".png"));
        }
        run = new SceneRun(
            scenetest::runScene("insert.jsonl", {"--null-audio", "--size", "480x270"},
                                {{"OUT", scenetest::grabFolder(folder->path())},
                                 {"MEDIA", media},
                                 {"PLAYLOG", folder->filePath("play_log")},
                                 {"PLAN", KINORA_FIXTURES_DIR "/solutions/insert/planlist.json"}}));
    }
    static void TearDownTestSuite() {
        delete run;
        delete folder;
    }

    // A stretch of time over which one page colour showed, in ms from the watch's start.
    struct Shown {
        std::string name;
        qint64 from = 0;
        qint64 to = 0;
        qint64 length() const { return to - from; }
    };

    // The name of the page colour `colour` is close to; "other" for any other colour.
    static std::string nameOf(const QString& colour) {
        const QColor seen(colour);
        for (const auto& [name, known] : kColours) {
            const QColor c(known);
            if (std::abs(seen.red() - c.red()) <= 40 && std::abs(seen.green() - c.green()) <= 40 &&
                std::abs(seen.blue() - c.blue()) <= 40) {
                return name;
            }
        }
        return "other";
    }

    // The watch's colour changes (it lasted `watchMs`) as stretches of one page colour each.
    static std::vector<Shown> shownOf(const QJsonArray& changes, qint64 watchMs) {
        std::vector<Shown> shown;
        for (qsizetype i = 0; i < changes.size(); ++i) {
            const QJsonObject change = changes.at(i).toObject();
            const qint64 from = change.value("at").toInteger();
            const qint64 to = i + 1 < changes.size()
                                  ? changes.at(i + 1).toObject().value("at").toInteger()
                                  : watchMs;
            const std::string name = nameOf(change.value("color").toString());
            if (!shown.empty() && shown.back().name == name) {
                shown.back().to = to;
            } else {
                shown.push_back({name, from, to});
            }
        }
        return shown;
    }

    static std::string describe(const std::vector<Shown>& shown) {
        std::string text;
        for (const Shown& s : shown) {
            text += s.name + " " + std::to_string(s.from) + "-" + std::to_string(s.to) + "; ";
        }
        return text;
    }

    // The pictures' colours by name: the normal pages', then the insert pages'.
    static constexpr std::pair<const char*, const char*> kColours[] = {
        {"red", "#ff0000"},    {"green", "#00ff00"},   {"blue", "#0000ff"},
        {"yellow", "#ffff00"}, {"magenta", "#ff00ff"},
    };
    static constexpr qint64 kWatchMs = 21000;

    static QTemporaryDir* folder;
    static SceneRun* run;
};

QTemporaryDir* SceneInsertTest::folder = nullptr;
SceneRun* SceneInsertTest::run = nullptr;

TEST_F(SceneInsertTest, InsertPagesShowInOrderOverThePausedListWhichGoesOnWithItsNextPage) {
    EXPECT_EQ(run->exitCode, 0) << run->standardError.toStdString();
    EXPECT_TRUE(run->errors().isEmpty()) << run->errors().join("\n").toStdString();
    EXPECT_TRUE(run->warnings().isEmpty()) << run->warnings().join("\n").toStdString();
    EXPECT_EQ(run->result("started").toInt(-1), 0);
    const std::vector<Shown> shown = shownOf(run->result("timeline").toArray(), kWatchMs);
    const std::string trail = describe(shown);
    const std::vector<std::string> normal{"red", "green", "blue"};
    const auto isNormal = [&normal](const std::string& name) {
        return std::find(normal.begin(), normal.end(), name) != normal.end();
    };
    // The opening: the normal page on screen until then is covered by the insert's first page.
    const auto opening =
        std::find_if(shown.begin(), shown.end(), [](const Shown& s) { return s.name == "yellow"; });
    ASSERT_TRUE(opening != shown.end()) << trail;
    ASSERT_TRUE(opening != shown.begin()) << trail;
    const std::string paused = std::prev(opening)->name;
    ASSERT_TRUE(isNormal(paused)) << trail;
    // The insert's pages in order, each for its 2 s (page switches keep to whole seconds, so
    // up to a second more), for the whole 8 s window; the last one is cut by the close.
    auto after = opening;
    std::vector<Shown> insert;
    while (after != shown.end() && (after->name == "yellow" || after->name == "magenta")) {
        insert.push_back(*after++);
    }
    ASSERT_GE(insert.size(), 3u) << trail;
    for (std::size_t i = 0; i < insert.size(); ++i) {
        EXPECT_EQ(insert[i].name, i % 2 == 0 ? "yellow" : "magenta") << trail;
        if (i + 1 < insert.size()) {
            EXPECT_GE(insert[i].length(), 1700) << trail;
            EXPECT_LE(insert[i].length(), 3600) << trail;
        }
    }
    const qint64 window = insert.back().to - insert.front().from;
    EXPECT_GE(window, 7000) << trail;
    EXPECT_LE(window, 9500) << trail;
    // The close: the paused page, its time run out meanwhile, shows at most a moment until the
    // normal list's next page in order follows.
    ASSERT_TRUE(after != shown.end()) << trail;
    if (after->name == paused) {
        EXPECT_LT(after->length(), 1500) << trail;
        ++after;
    }
    ASSERT_TRUE(after != shown.end()) << trail;
    const auto pausedAt = std::find(normal.begin(), normal.end(), paused);
    const std::string next = normal[(pausedAt - normal.begin() + 1) % normal.size()];
    EXPECT_EQ(after->name, next) << trail;
    EXPECT_GE(after->length(), 2000) << trail;
}

}  // namespace
