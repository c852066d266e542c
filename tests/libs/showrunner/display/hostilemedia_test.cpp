#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

#include "display/scenerun.h"
#include "support/feedserver.h"
#include "support/mediaclips.h"

namespace {

using scenetest::SceneRun;

// A copy of the fixture solution `name` in `target`, with every "{NAME}" of `values` replaced.
bool copySolution(const QString& name, const QString& target,
                  const QMap<QString, QString>& values) {
    const QDir source(QStringLiteral(KINORA_FIXTURES_DIR "/solutions/") + name);
    QDir().mkpath(target);
    for (const QString& file : source.entryList(QDir::Files)) {
        QFile in(source.filePath(file));
        QFile out(QDir(target).filePath(file));
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
            return false;
        }
        QString text = QString::fromUtf8(in.readAll());
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            text.replace("{" + it.key() + "}", it.value());
        }
        out.write(text.toUtf8());
    }
    return true;
}

// A hostile solution played by the schedule tree on the real scene: what a solution names as
// a stream or as page music is opened only as a file of the media folders or as an address of
// a network streaming scheme.
class HostileMediaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        const QString media = folder->filePath("media");
        const QString outside = folder->filePath("outside");
        const QString served = folder->filePath("served");
        for (const QString& path : {media, outside, served}) {
            QDir().mkpath(path);
        }
        QFile secret(outside + "/secret.txt");
        ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
        secret.write("TOP SECRET");
        secret.close();
        ASSERT_TRUE(testsupport::makeSine(outside + "/elsewhere.wav", 440, 8));
        for (const char* name : {"allowed.wav", "wrapped.wav"}) {
            ASSERT_TRUE(QFile::copy(outside + "/elsewhere.wav", served + "/" + name));
        }
        ASSERT_TRUE(QFile::copy(testsupport::sharedClip("long.mp4"), served + "/wrapped.mp4"));
        server = new testsupport::FeedServer(served.toStdString());
        ASSERT_GT(server->port(), 0);
        const QString solution = folder->filePath("solution");
        ASSERT_TRUE(
            copySolution("hostile", solution,
                         {{"PORT", QString::number(server->port())}, {"OUTSIDE", outside}}));
        run = new SceneRun(scenetest::runScene("hostile.jsonl", {"--native-log", "--null-audio"},
                                               {{"OUT", scenetest::grabFolder(folder->path())},
                                                {"MEDIA", media},
                                                {"PLAYLOG", folder->filePath("play_log")},
                                                {"PLAN", solution + "/planlist.json"}}));
    }
    static void TearDownTestSuite() {
        delete run;
        delete server;
        delete folder;
    }

    static QStringList nativeLines() {
        QStringList lines;
        for (const auto& entry : run->entries) {
            if (entry.value("event").toString() == "log") {
                lines << entry.value("text").toString();
            }
        }
        return lines;
    }

    static QTemporaryDir* folder;
    static testsupport::FeedServer* server;
    static SceneRun* run;
};

QTemporaryDir* HostileMediaTest::folder = nullptr;
testsupport::FeedServer* HostileMediaTest::server = nullptr;
SceneRun* HostileMediaTest::run = nullptr;

TEST_F(HostileMediaTest, TheStreamsTakeTheErrorPathAndTheFileTextIsNeverOnScreen) {
    EXPECT_EQ(run->exitCode, 0) << run->standardError.toStdString();
    EXPECT_TRUE(run->errors().isEmpty()) << run->errors().join("\n").toStdString();
    EXPECT_EQ(run->result("started").toInt(-1), 0);
    for (const char* widget : {"10", "11"}) {
        SCOPED_TRACE(widget);
        const auto errors = run->signalsNamed("baseMediaError", widget);
        EXPECT_EQ(errors.size(), 1u);
        for (const auto& error : errors) {
            EXPECT_EQ(error.value("args").toArray().at(0).toString(), "onError");
        }
        EXPECT_TRUE(run->signalsNamed("baseMediaStart", widget).empty());
    }
    // The left half is the filter graph's region: nothing of its green, nor of its white text.
    const QImage shown(run->result("shown").toString());
    ASSERT_FALSE(shown.isNull());
    int drawn = 0;
    for (int y = 0; y < shown.height(); y += 4) {
        for (int x = 0; x < shown.width() / 2; x += 4) {
            const QColor c = shown.pixelColor(x, y);
            drawn += c.green() > 120 ? 1 : 0;
        }
    }
    EXPECT_EQ(drawn, 0);
    const QStringList lines = nativeLines();
    for (const char* source : {"QMLVideo::play refuses the source av://lavfi:",
                               "QMLVideo::play refuses the source lavf://http://127.0.0.1:"}) {
        EXPECT_EQ(lines.filter(source).size(), 1) << source;
    }
}

TEST_F(HostileMediaTest, PageMusicPlaysOnlyWhatTheRulesAllowAndNothingElseIsFetched) {
    const QStringList lines = nativeLines();
    EXPECT_EQ(lines.filter("QMLAudio drops the track ffmpeg://http://127.0.0.1:").size(), 1);
    EXPECT_EQ(lines
                  .filter("page music: " + folder->filePath("outside") +
                          "/elsewhere.wav is in none of the media folders")
                  .size(),
              1);
    const QStringList queued = lines.filter("Page:audiopath is :");
    EXPECT_EQ(queued.size(), 1) << queued.join("\n").toStdString();
    EXPECT_TRUE(queued.value(0).contains("/file/allowed.wav"));
    const std::vector<std::string> requests = server->requests();
    EXPECT_NE(std::find(requests.begin(), requests.end(), "/file/allowed.wav"), requests.end());
    for (const std::string& path : requests) {
        EXPECT_EQ(path, "/file/allowed.wav");
    }
}

}  // namespace
