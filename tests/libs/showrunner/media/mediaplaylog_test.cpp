/*
 * Checks that playing a VBaseMedia writes one JSON line per completed play into the play log's day
 * file, stamped with the program identity for the task. The fixture starts the shared PlayLog on a
 * temporary folder and registers both identities. TearDown clears the identities and goes back to
 * the private play log, so each test leaves the log as it found it. Each case wipes the folder,
 * plays a 5000 ms widget through a MediaChain, and reads the file back with dayLines.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <common/lumotime.h>

#include "media/vbasemedia.h"
#include "mediachain.h"
#include "playlog/playlog.h"
#include "support/privateplaylog.h"

namespace {

using namespace testsupport;

// The lines of the day file of `now` in `folder`, parsed.
std::vector<nlohmann::json> dayLines(const QString& folder, std::int64_t now) {
    // The file is named by the date of `now`, so callers pass the clock after the play to read the
    // day the play ended in.
    QFile file(folder + "/" + QString::fromStdString(LumoTime::formatDate(now)) + ".json");
    std::vector<nlohmann::json> lines;
    // A missing file gives an empty list; the preview case relies on this to show that nothing was
    // written.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return lines;
    }
    while (!file.atEnd()) {
        // Blank lines are skipped and each remaining line is parsed as one JSON value. A malformed
        // line makes nlohmann::json::parse throw, which fails the test.
        const QByteArray line = file.readLine().trimmed();
        if (!line.isEmpty()) {
            lines.push_back(nlohmann::json::parse(line.toStdString()));
        }
    }
    return lines;
}

class MediaPlayLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // Started on a thread that ends, like the private play log: no timer stays behind on the
        // test's thread for the play log's own tests to find.
        onThreadThatEnds([this] { PlayLog::getInstance().init(folder.path().toStdString()); });
        // The cases expect task 1 to be logged under the false identity and task 88888888 under
        // the true one.
        PlayLog::setProgramIdentity(false, {"normal-md5", "normal solution"});
        PlayLog::setProgramIdentity(true, {"spot-md5", "spot solution"});
    }
    void TearDown() override {
        // Empty identities are set back so that later tests do not inherit these names.
        PlayLog::setProgramIdentity(false, {});
        PlayLog::setProgramIdentity(true, {});
        usePrivatePlayLog();
    }

    QTemporaryDir folder;
};

TEST_F(MediaPlayLogTest, OneLinePerCompletedPlayWithTheRunningSolution) {
    struct Case {
        const char* name;
        int taskId;
        bool preview;
        std::int64_t pauseMs;
        const char* md5;  // null: no line
        const char* solution;
    };
    const Case cases[] = {
        {"normal task", 1, false, 0, "normal-md5", "normal solution"},
        {"urgent spot", 88888888, false, 0, "spot-md5", "spot solution"},
        {"preview task", 1, true, 0, nullptr, nullptr},
        {"paused 10 s", 1, false, 10000, "normal-md5", "normal solution"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder per case means the size checks of 1 and 2 count only this case's lines.
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        MediaChain chain(c.taskId, c.preview);
        const std::int64_t origin = chain.env.clock().now();
        lw::Widget w = widgetOf(10, 5000);
        w.mid = 77;
        auto* node = chain.make<VBaseMedia>(w);
        // Prepared and start are reported before time runs, so the play has begun when the first
        // tick passes 1000 ms.
        chain.item->reportPrepared();
        chain.item->reportStart();
        chain.tick(node, 1000);
        if (c.pauseMs > 0) {
            node->pause();
            chain.tick(node, c.pauseMs);
            node->resume();
        }
        chain.tick(node, 4000);
        ASSERT_EQ(node->stateType(), DispatchOp::kStateCompleted);
        const auto lines = dayLines(folder.path(), chain.env.clock().now());
        if (c.md5 == nullptr) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        const nlohmann::json& line = lines.front();
        // The pause shifts both stamps by its length: in the 10 s case, "in" is origin + 10000 and
        // "out" is origin + 15000, so the logged span stays 5000 ms.
        EXPECT_EQ(line.at("in"), LumoTime::formatDateTime(origin + c.pauseMs));
        EXPECT_EQ(line.at("out"), LumoTime::formatDateTime(origin + c.pauseMs + 5000));
        EXPECT_EQ(line.at("md5"), c.md5);
        EXPECT_EQ(line.at("name"), c.solution);
        EXPECT_EQ(line.at("mid"), 77);
        EXPECT_EQ(line.at("mediaName"), "w10");
        EXPECT_EQ(line.at("duration"), 5000);

        // A second play of the same node is a second line.
        node->restart();
        // Only the start is reported again; a full 5000 ms tick then completes the second play.
        chain.item->reportStart();
        chain.tick(node, 5000);
        EXPECT_EQ(dayLines(folder.path(), chain.env.clock().now()).size(), 2u);
    }
}

}  // namespace
