#include <gtest/gtest.h>

#include "base/globalplayercfg.h"
#include "base/playinfo.h"
#include "support/bridgejournal.h"

namespace {

class GlobalPlayerCfgTest : public ::testing::Test {
protected:
    void SetUp() override { GlobalPlayerCfg::instance().reset(); }
    void TearDown() override { GlobalPlayerCfg::instance().reset(); }
};

TEST_F(GlobalPlayerCfgTest, StartsAtTheRecordDefaults) {
    const auto& cfg = GlobalPlayerCfg::instance();
    const auto info = cfg.getCfgInfo();
    EXPECT_EQ(info.machineType, "rk312x");
    EXPECT_EQ(info.spotType, "NORMAL");
    EXPECT_EQ(info.groupId, -1);
    EXPECT_EQ(info.reserved, 8);
    EXPECT_EQ(info.layoutRect.width, 400);
    EXPECT_FALSE(info.isSync || info.isPreview || info.isOverLength || info.isFixedPointPlay);
    EXPECT_EQ(cfg.getMemorySize(), 0);
    EXPECT_FALSE(cfg.isPreviewMode());
}

TEST_F(GlobalPlayerCfgTest, SetCfgInfoKeepsTheFourFrontValues) {
    auto& cfg = GlobalPlayerCfg::instance();
    cfg.setPreviewMode(true);
    cfg.setProductName("ZDT6Q");
    cfg.setMemorySize(1073741824);
    cfg.setFirstPageToPlay(true);

    lw::PlayerCfgInfo info;
    info.machineType = "rk3328";
    info.isSync = true;
    cfg.setCfgInfo(info);

    EXPECT_EQ(cfg.getMachineType(), "rk3328");
    EXPECT_TRUE(cfg.isSyncPlay());
    EXPECT_TRUE(cfg.isPreviewMode());
    EXPECT_EQ(cfg.getProductName(), "ZDT6Q");
    EXPECT_EQ(cfg.getMemorySize(), 1073741824);
    EXPECT_TRUE(cfg.isFirstPageToPlay());
}

TEST_F(GlobalPlayerCfgTest, OnlyAChangeOfTheFirstPageFlagReachesTheBridge) {
    testsupport::BridgeJournal bridge;
    auto& cfg = GlobalPlayerCfg::instance();
    cfg.setFirstPageToPlay(false);
    EXPECT_TRUE(bridge.entries().empty());
    cfg.setFirstPageToPlay(true);
    cfg.setFirstPageToPlay(true);
    cfg.setFirstPageToPlay(false);
    EXPECT_EQ(bridge.entries(),
              (std::vector<testsupport::BridgeJournal::Entry>{{"setFirstPageToPlay", "true"},
                                                              {"setFirstPageToPlay", "false"}}));
}

TEST(PlayInfoTest, MapsKeepTheirFirstEntryAndRepeatCountDefaultsToOne) {
    auto* info = PlayInfo::getInstance();
    info->clearPageMaps();
    info->insertPageTime(2, 5000);
    info->insertPageTime(2, 9000);
    EXPECT_EQ(info->getPageTimeMap().at(2), 5000);
    EXPECT_EQ(info->getPageRepeatCount(7), 1);
    info->insertPageRepeatCount(7, 3);
    EXPECT_EQ(info->getPageRepeatCount(7), 3);
    info->clearPageMaps();
    EXPECT_TRUE(info->getPageTimeMap().empty());
    EXPECT_EQ(info->getPageRepeatCount(7), 1);
}

TEST(PlayInfoTest, FormatPlayTime) {
    struct Case {
        qint64 start, end;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "00:00:00"},    {10, 70, "00:01:00"},     {0, 86399, "23:59:59"},
        {0, 3725, "01:02:05"}, {0, 360000, "100:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayInfo::formatPlayTime(c.start, c.end).toStdString(), c.text);
    }
}

}  // namespace
