/*
 * Pins the default values of several serializer records without any JSON, so the readers that
 * build fresh records, and the tests that compare against defaults, rest on known starting points.
 * It covers the default text look, the 0, 0, 400, 400 rectangle shared by display, page, region
 * and task records, a job's starting type and empty texts, and the member order of UploadOssInfo.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playerbase/jsonserializer/cloud/cloudtaskrecords.h"
#include "playerbase/jsonserializer/lan/controlrecords.h"
#include "playerbase/jsonserializer/model/borderrecords.h"
#include "playerbase/jsonserializer/model/textstyle.h"

namespace {

using Texts = std::vector<std::string>;

// The rectangle's four fields are strings; gathering them into one list makes a mismatch show all
// four values at once.
void expectRect(const lw::DisplayRect& rect, const Texts& expected) {
    EXPECT_EQ((Texts{rect.x, rect.y, rect.width, rect.height}), expected);
}

TEST(RecordDefaults, TextPropertyStartsWithTheDocumentedLook) {
    const lw::TextProperty text;

    EXPECT_EQ(text.backgroundColor, "#00000000");
    EXPECT_EQ(text.textColor, "#ffffff");
    EXPECT_EQ(text.font.family, Texts{"Arial"});
    EXPECT_EQ(text.font.size, 16);
    EXPECT_FALSE(text.font.isUnderline);
    EXPECT_TRUE(text.colorfulEnable);
    EXPECT_FALSE(text.shadowEnable);
    EXPECT_EQ(text.shadowRadius, 0);
    EXPECT_EQ(text.shadowDx, 2);
    EXPECT_EQ(text.shadowDy, 2);
    EXPECT_TRUE(text.shadowColor.empty());
    EXPECT_FALSE(text.strokeEnable);
    EXPECT_EQ(text.strokeWidth, 2);
    EXPECT_TRUE(text.strokeColor.empty());
    EXPECT_EQ(text.letterSpacing, 1);
    EXPECT_TRUE(text.effects.type.empty());
    EXPECT_TRUE(text.effects.colors.empty());
    EXPECT_TRUE(text.effects.texture.empty());
    EXPECT_TRUE(text.effects.TempTexturePath.empty());
}

TEST(RecordDefaults, DisplayAttributeAndPageShareTheRectangleButNotTheTopType) {
    const lw::DisplayAttribute attribute;
    const lw::Page page;

    // DisplayAttribute and Page share the rectangle, but only DisplayAttribute starts with topType
    // "PLAYING"; a Page's topType is empty.
    expectRect(attribute.layout, {"0", "0", "400", "400"});
    EXPECT_EQ(attribute.topType, "PLAYING");
    EXPECT_FALSE(attribute.isFullScreen);
    EXPECT_FALSE(attribute.isPreview);
    EXPECT_TRUE(attribute.backgroundColor.empty());

    expectRect(page.displayRect, {"0", "0", "400", "400"});
    EXPECT_TRUE(page.topType.empty());
    EXPECT_TRUE(page.backgroundColor.empty());
    EXPECT_EQ((std::vector<int>{page.playerId, page.taskId, page.layerId, page.pageId}),
              (std::vector<int>{0, 0, 0, 0}));

    // A player carries a default display attribute, not an empty one.
    EXPECT_EQ(lw::Player{}.displayConfiguration.topType, "PLAYING");
}

TEST(RecordDefaults, ControlRegionAndTaskStartWithTheDefaultRectangle) {
    const lw::WidgetContainer region;
    expectRect(region.displayRect, {"0", "0", "400", "400"});
    EXPECT_EQ((std::vector<int>{region.playerId, region.taskId, region.layerId, region.pageId,
                                region.containerId, region.zOrder}),
              std::vector<int>(6, 0));
    EXPECT_FALSE(region.isSync);
    EXPECT_TRUE(region.backgroundColor.empty());
    EXPECT_TRUE(region.audio.audioList.empty());

    const lw::Task task;
    expectRect(task.displayRect, {"0", "0", "400", "400"});
    EXPECT_EQ(task.zOrder, 0);
}

TEST(RecordDefaults, JobStartsAsNetTimeWithEmptyTexts) {
    const lw::Job job;

    EXPECT_EQ(job.type, "NETTIME");
    const lw::TaskJobData& data = job.data;
    EXPECT_EQ((Texts{data.packageType, data.version, data.updateType, data.md5, data.source,
                     data.sessionID, data.uploadHost, data.scope}),
              Texts(8));
    EXPECT_TRUE(job.ntp.server.empty());
    EXPECT_TRUE(job.Lora.groupId.empty());
    EXPECT_TRUE(job.Lora.mode.empty());
    EXPECT_FALSE(job.enable);
    EXPECT_FALSE(job.ntp.enable);
    EXPECT_FALSE(job.gps.enable);
}

TEST(RecordDefaults, UploadOssInfoHoldsSevenEmptyTextsInFormOrder) {
    lw::UploadOssInfo info;
    // A structured binding must name every member in declaration order, so this fails to compile
    // unless UploadOssInfo has exactly these seven members in this order. The assignments below
    // then show through the bound names, proving that they refer to the same fields.
    auto& [accessid, host, policy, signature, expire, callback, dir] = info;
    EXPECT_EQ((Texts{accessid, host, policy, signature, expire, callback, dir}), Texts(7));

    info.accessid = "a";
    info.host = "h";
    info.policy = "p";
    info.signature = "s";
    info.expire = "e";
    info.callback = "c";
    info.dir = "d";
    EXPECT_EQ((Texts{accessid, host, policy, signature, expire, callback, dir}),
              (Texts{"a", "h", "p", "s", "e", "c", "d"}));
}

}  // namespace
