// The schedule root on a schedule thread of its own with the real media nodes (no stand-in),
// over a headless scene on the test's thread whose widget items report prepared and started as
// the scene's items do. CTest label "threads".

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <common/lumotime.h>
#include <common/testclock.h>

#include "base/globalplayercfg.h"
#include "base/playinfo.h"
#include "media/vbasemedia.h"
#include "playlog/playlog.h"
#include "support/privateplaylog.h"
#include "support/schedulehost.h"
#include "support/timezone.h"
#include "support/treetesting.h"
#include "tree/vpagelist.h"
#include "tree/vtask.h"

namespace {

using namespace testsupport;

const std::string kTreeFolder = std::string(KINORA_FIXTURES_DIR) + "/solutions/tree/";

// The media nodes of the tree below `node`, depth first.
void collectMedia(VObject* node, std::vector<VBaseMedia*>& found) {
    if (auto* media = dynamic_cast<VBaseMedia*>(node)) {
        found.push_back(media);
    }
    for (VObject* child : node->childNodes()) {
        collectMedia(child, found);
    }
}

class MediaNodesThreads : public ::testing::Test {
protected:
    MediaNodesThreads() : m_zone("UTC"), clock(juneAt(10)) {
        application();
        GlobalPlayerCfg::instance().reset();
        lw::PlayerCfgInfo cfg = GlobalPlayerCfg::instance().getCfgInfo();
        cfg.playLogPath = logFolder.path().toStdString();
        GlobalPlayerCfg::instance().setCfgInfo(cfg);
        PlayInfo::getInstance()->clearPageMaps();
        SceneJournal::Knobs knobs;
        knobs.prepareOnPlay = true;
        journal.setKnobs(knobs);
        host = std::make_unique<ScheduleHost>(&journal);
    }
    ~MediaNodesThreads() override {
        host.reset();
        GlobalPlayerCfg::instance().reset();
        usePrivatePlayLog();
    }

    ScopedTimeZone m_zone;
    TestClock clock;
    QTemporaryDir logFolder;
    SceneJournal journal;
    std::unique_ptr<ScheduleHost> host;
};

TEST_F(MediaNodesThreads, PagesPlayThroughTheRealNodesWhileTheFrontCallsIn) {
    lw::PlayDataInfo data;
    data.planlistPath = kTreeFolder + "planlist.json";
    data.mediaPath = {kTreeFolder};
    host->root()->setPlayDataInfo(data);
    int started = -2;
    host->run([this, &started] { started = host->root()->start(); });
    host->settle(12);
    ASSERT_EQ(started, 0);
    VSchedule* root = host->root();
    for (int i = 0; i < 120; ++i) {
        clock.advance(2500);
        QMetaObject::invokeMethod(root, "slotTimerOut", Qt::QueuedConnection);
        if (i % 6 == 0) {
            root->pause();
        } else if (i % 6 == 1) {
            root->resume();
        }
        root->getPagePlayTime();
        root->getVideoPosition();
        host->settle(1);
    }
    root->resume();
    host->settle();
    // Pages went on switching in both tasks: the nodes ended their plays by time.
    EXPECT_GT(journal.calls("createItem", "rootqml/1").size(), 20u);
    EXPECT_GT(journal.calls("createItem", "rootqml/2").size(), 20u);
    // Every widget item was asked to play by its node, and each completed play was logged.
    EXPECT_GT(journal.calls("play").size(), 40u);
    QDir logs(logFolder.path());
    EXPECT_FALSE(logs.entryList({"*.json"}, QDir::Files).isEmpty());
}

TEST_F(MediaNodesThreads, AVideoNodeAsksItsItemFromTheScheduleThread) {
    lw::PlayDataInfo data;
    data.planlistPath = kTreeFolder + "planlist.json";
    data.mediaPath = {kTreeFolder};
    data.startPage = 2;
    host->root()->setPlayDataInfo(data);
    host->run([this] { host->root()->start(); });
    host->settle(12);
    auto* video = host->rootItem()->findChild<FakeSceneItem*>("20");
    ASSERT_NE(video, nullptr);
    video->setVideoPosition(4321);
    std::vector<int> positions;
    host->run([this, &positions] {
        std::vector<VBaseMedia*> media;
        for (const auto& task : host->root()->tasks()) {
            collectMedia(task.get(), media);
        }
        for (VBaseMedia* node : media) {
            if (node->widget() != nullptr && node->widget()->type == kVideo) {
                positions.push_back(node->getVideoPosition());
            }
        }
    });
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.front(), 4321);
}

}  // namespace
