/*
 * Tests the background music built from an audio list file: which clips it queues and in what
 * order, how it treats missing, outside or unreadable entries and lists, and whether pause and
 * resume reach its player from another thread. Each case reads the queued paths back from the log
 * through queued(), so the assertions depend on the exact log text that kQueued matches. The suite
 * makes eight identical short clips once in the configured media folder, and each test writes its
 * own list files into a temporary folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <mdk/player.h>

#include "media/backgroundmusic.h"
#include "media/lumobackgroundaudio.h"
#include "playerbase/jsonserializer/model/solutionfiles.h"
#include "playerbase/settings/confighelper.h"
#include "support/blockingfile.h"
#include "support/guiapp.h"
#include "support/logwatch.h"
#include "support/mediaclips.h"

namespace {

using testsupport::LogWatch;

// Log prefix written before each path handed to the music player; queued() cuts out the path that
// follows it.
const std::string kQueued = "Page:audiopath is :";

// The paths the music player was handed, in queue order.
std::vector<std::string> queued(const LogWatch& log) {
    std::vector<std::string> paths;
    for (const auto& line : log.lines()) {
        const auto at = line.find(kQueued);
        if (at != std::string::npos) {
            // The path runs from just after the prefix to the next space; with no space, find
            // gives npos, and substr clamps the too-long count to the end of the line.
            const auto start = at + kQueued.size();
            paths.push_back(line.substr(start, line.find(' ', start) - start));
        }
    }
    return paths;
}

// The media folder is shared by the whole suite, while each test gets its own temporary folder of
// list files, named in sequence by m_lists.
class LumoBackgroundAudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testsupport::ensureGuiApplication();
        // The player's audio output is set to null so the clips can play without a sound device.
        mdk::setGlobalOption("ao", "null");
        media() = ConfigHelper::getInstance().getMediaFileSavePath();
        QDir().mkpath(media());
        // Short clips in the test home's media folder: "c1.wav" to "c8.wav".
        const QString first = QDir(media()).filePath("c1.wav");
        ASSERT_TRUE(testsupport::makeSine(first, 440, 0.3));
        for (int i = 2; i <= 8; ++i) {
            const QString copy = QDir(media()).filePath(QString("c%1.wav").arg(i));
            // Any earlier copy is removed first because QFile::copy fails when the destination
            // already exists.
            QFile::remove(copy);
            ASSERT_TRUE(QFile::copy(first, copy));
        }
    }
    static QString& media() {
        // A function-local static lets the static SetUpTestSuite and every test reach the same
        // folder path.
        static QString folder;
        return folder;
    }
    static std::string path(const std::string& name) {
        return QDir(media()).filePath(QString::fromStdString(name)).toStdString();
    }

    // A list file of `names` (and `policy` when given) in a folder of the test.
    std::string listFile(const std::vector<std::string>& names, const std::string& policy) {
        // Names go in unescaped, so each must be a plain JSON string; for example,
        // listFile({"c1.wav"}, "ORDER") writes
        // {"playPolicy":"ORDER","audioList":[{"dataSource":"c1.wav"}]}.
        std::string text = "{";
        // An empty policy leaves playPolicy out of the record, which lets a test check what
        // happens when no policy is given.
        if (!policy.empty()) {
            text += "\"playPolicy\":\"" + policy + "\",";
        }
        text += "\"audioList\":[";
        for (std::size_t i = 0; i < names.size(); ++i) {
            text += (i > 0 ? "," : "") + std::string("{\"dataSource\":\"") + names[i] + "\"}";
        }
        return writeList(text + "]}");
    }
    std::string writeList(const std::string& text) {
        // Each call writes a new file, list1.json, list2.json and so on, so no list file is
        // overwritten within a test.
        const QString file = lists.filePath(QString("list%1.json").arg(++m_lists));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.data(), static_cast<qint64>(text.size()));
        return file.toStdString();
    }

    QTemporaryDir lists;

private:
    int m_lists = 0;
};

TEST_F(LumoBackgroundAudioTest, PlaysTheFilesUpToTheFirstMissingOneInALoop) {
    LogWatch log;
    auto music = BackgroundMusic::create(listFile({"c1.wav", "gone.wav", "c2.wav"}, "ORDER"));
    ASSERT_NE(dynamic_cast<LumoBackgroundAudio*>(music.get()), nullptr);
    // gone.wav ends the list, so only c1.wav is queued and c2.wav after it is never reached.
    EXPECT_EQ(queued(log), (std::vector<std::string>{path("c1.wav")}));
    // Three starts of the one 0.3 s clip: it loops.
    EXPECT_TRUE(log.waitFor("LumoAVPlayer::currentMediaChanged", 3));
    // Ending the music must log the destruction of both the music object and its player.
    music.reset();
    EXPECT_TRUE(log.contains("LumoBackgroundAudio destruct"));
    EXPECT_TRUE(log.contains("LumoAVPlayer:~LumoAVPlayer"));
}

TEST_F(LumoBackgroundAudioTest, OnlyOrderKeepsTheOrder) {
    const std::vector<std::string> names = {"c1.wav", "c2.wav", "c3.wav", "c4.wav",
                                            "c5.wav", "c6.wav", "c7.wav", "c8.wav"};
    std::vector<std::string> inOrder;
    for (const auto& name : names) {
        inOrder.push_back(path(name));
    }
    struct Case {
        const char* policy;
        bool shuffled;
    };
    // Only the exact upper-case ORDER keeps the list order; lower-case "order" and an empty policy
    // are expected to shuffle as RANDOM does.
    for (const Case& c :
         {Case{"ORDER", false}, Case{"RANDOM", true}, Case{"order", true}, Case{"", true}}) {
        SCOPED_TRACE(c.policy);
        // A shuffle of eight keeps their order by chance once in 40320 times; five tries.
        bool anyReordered = false;
        for (int round = 0; round < 5; ++round) {
            LogWatch log;
            LumoBackgroundAudio music(listFile(names, c.policy));
            std::vector<std::string> paths = queued(log);
            std::vector<std::string> sorted = paths;
            std::sort(sorted.begin(), sorted.end());
            // Whatever the policy, every clip is queued exactly once: sorted, the queue equals the
            // list.
            EXPECT_EQ(sorted, inOrder);
            anyReordered = anyReordered || paths != inOrder;
        }
        EXPECT_EQ(anyReordered, c.shuffled);
    }
}

TEST_F(LumoBackgroundAudioTest, NamesOutsideTheMediaFolderCountAsMissing) {
    // A copy of a clip one level above the media folder, reached through "../".
    const QString outside = QDir(media()).filePath("../outside.wav");
    QFile::remove(outside);
    ASSERT_TRUE(QFile::copy(QDir(media()).filePath("c1.wav"), outside));
    // Both a relative name that climbs out of the folder and an absolute path must queue nothing;
    // as the first entry each one ends the list, so c2.wav is not queued either.
    for (const std::string& name : {std::string("../outside.wav"), path("c1.wav")}) {
        SCOPED_TRACE(name);
        LogWatch log;
        LumoBackgroundAudio music(listFile({name, "c2.wav"}, "ORDER"));
        EXPECT_TRUE(queued(log).empty());
    }
    QFile::remove(outside);
}

TEST_F(LumoBackgroundAudioTest, EmptyMissingOrInvalidListsPlayNothing) {
    struct Case {
        const char* name;
        std::string text;  // "-" for a missing file
        bool inert;
    };
    // A missing or empty file makes the object inert and logs the empty-list line; broken JSON or
    // a record without audioList is not inert yet queues nothing, so it still has a player that
    // pause can reach.
    const Case cases[] = {
        {"missing file", "-", true},
        {"empty file", "", true},
        {"not JSON", "{\"audioList\":[{\"dataSource\":\"c1.wav\"}", false},
        {"no audio list", "{\"playPolicy\":\"ORDER\"}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogWatch log;
        const std::string file =
            c.text == "-" ? lists.filePath("none.json").toStdString() : writeList(c.text);
        LumoBackgroundAudio music(file);
        EXPECT_EQ(music.isInert(), c.inert);
        EXPECT_EQ(log.contains("The audiolist " + file + " is empty"), c.inert);
        EXPECT_TRUE(queued(log).empty());
        music.pause();
        music.resume();
        // Delivers any events that pause and resume posted, before the log is checked.
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(log.contains("LumoBackgroundAudio pause"));
        EXPECT_TRUE(log.contains("LumoBackgroundAudio resume"));
        // Only an inert object has no player to reach.
        EXPECT_EQ(log.contains("LumoAVPlayer::pause"), !c.inert);
        EXPECT_FALSE(log.contains("LumoAVPlayer::currentMediaChanged"));
    }
}

// The list is a solution file like the others: a FIFO in its place (which would block the
// schedule thread) or a list over the size limit is refused unread, and no music plays.
TEST_F(LumoBackgroundAudioTest, AListThatIsNoRegularFileOrTooLargeIsRefusedUnread) {
    const QString fifo = lists.filePath(QStringLiteral("fifo.json"));
    ASSERT_TRUE(testsupport::makeFifo(fifo));
    std::string large = "{\"audioList\":[{\"dataSource\":\"c1.wav\"}]}";
    // Padding with spaces keeps the JSON valid, so the size is the only reason left for a refusal.
    large.resize(static_cast<std::size_t>(lw::kMaxSolutionFileBytes) + 1, ' ');
    struct Case {
        const char* name;
        std::string file;
        const char* refusal;
    };
    const Case cases[] = {
        {"a FIFO", fifo.toStdString(), "solution file refused, it is not a regular file"},
        {"a list over the limit", writeList(large),
         "solution file refused, it is larger than 8388608 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogWatch log;
        // The text starts out non-empty, so an empty result shows that getAudiolistFromJson
        // returned nothing.
        std::string text = "not read";
        EXPECT_TRUE(testsupport::endsWithoutAWriter(
            fifo, [&] { text = LumoBackgroundAudio::getAudiolistFromJson(c.file); }));
        EXPECT_TRUE(text.empty()) << text.size() << " bytes read";
        EXPECT_TRUE(log.contains(std::string(c.refusal) + ": " + c.file));
    }
}

// The music made, paused, resumed and ended on a thread of its own, as the schedule thread
// does.
TEST_F(LumoBackgroundAudioTest, PauseAndResumeFromTheScheduleThreadReachThePlayer) {
    QThread thread;
    thread.start();
    auto* context = new QObject;
    // Once moved, the context belongs to the new thread, so a functor invoked on it with
    // BlockingQueuedConnection runs there while the test thread waits for it to finish.
    context->moveToThread(&thread);
    const auto onThread = [context](const std::function<void()>& work) {
        QMetaObject::invokeMethod(context, work, Qt::BlockingQueuedConnection);
    };
    LogWatch log;
    std::shared_ptr<BackgroundMusic> music;
    onThread([&] { music = BackgroundMusic::create(listFile({"c1.wav", "c2.wav"}, "ORDER")); });
    // Both clips exist, so the whole list is queued in list order.
    EXPECT_EQ(queued(log), (std::vector<std::string>{path("c1.wav"), path("c2.wav")}));
    EXPECT_TRUE(log.waitFor("LumoAVPlayer::currentMediaChanged"));
    onThread([&] { music->pause(); });
    EXPECT_TRUE(log.waitFor("LumoAVPlayer::pause state is"));
    onThread([&] { music->resume(); });
    EXPECT_TRUE(log.waitFor("LumoAVPlayer::resume state is"));
    // The music and the context are destroyed on the thread itself, before it quits; the context
    // is deleted there because that thread now owns it.
    onThread([&] {
        music.reset();
        delete context;
    });
    thread.quit();
    thread.wait();
    EXPECT_TRUE(log.contains("LumoAVPlayer:~LumoAVPlayer"));
}

}  // namespace
