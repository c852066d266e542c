#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "playerbase/database/configdatacommon.h"
#include "playerbase/jsonserializer/cloud/cloudcomponents.h"
#include "playerbase/jsonserializer/cloud/cloudstatus.h"
#include "playerbase/jsonserializer/kit/jsontext.h"
#include "settingsfixture.h"
#include "support/jsontesting.h"

// The plug-in modules and the media legality outcome are kept as settings rows holding the
// compact text their cloud writers produce, and read back equal after a restart.

namespace {

using settingstest::SettingsTest;
using testsupport::written;

class CloudSettingsRowsTest : public SettingsTest {};

TEST_F(CloudSettingsRowsTest, ComponentsAndMediaLegalityAreStoredAsTheWritersText) {
    lw::ComponentsData plugin;
    plugin.modules.push_back(
        {"plugins/weather.zip", "1.4.2", 204800, true, "9e10", "https://cdn/w.zip", "spare", true});
    plugin.modules.push_back({"插件/字幕.zip", "", -1, false, "", "", "", false});
    lw::MediaLegalityData legality;
    legality.falsifyLocation = 2;
    legality.source = 1;
    legality.isNormal = false;
    legality.programName = "早间节目 'quoted'";
    legality.fileInfos.fileInfos = {{"media/a.mp4", "aa11"}, {"media/b.jpg", "bb22"}};

    facade->InitConfigInfo();
    facade->setPlugin(plugin);
    facade->setMediaLegalityData(legality);

    std::string pluginText;
    std::string legalityText;
    ASSERT_TRUE(lw::to_string(plugin, pluginText));
    ASSERT_TRUE(lw::to_string(legality, legalityText));
    EXPECT_EQ(settingValue("plugin"), pluginText);
    EXPECT_EQ(settingValue("mediaLegalityData"), legalityText);
    // The same texts a components body's "data" and a legality content's "body" carry.
    lw::ComponentsBody body;
    body.data = plugin;
    EXPECT_EQ(pluginText, written(body)["data"].dump());
    lw::MediaLegalityContent content;
    content.body = legality;
    EXPECT_EQ(legalityText, written(content)["body"].dump());

    facade.reset();
    const auto restarted = restart();
    EXPECT_EQ(written(restarted->getPlugin()), written(plugin));
    EXPECT_EQ(written(restarted->getMediaLegalityData()), written(legality));
    // The spare text stays in memory only.
    EXPECT_EQ(restarted->getPlugin().modules.front().spareText, "");
}

// A stored media legality text that is JSON but no object holds none of the record's keys: the
// read takes nothing from it and still answers true, leaving the caller's record as it was.
TEST_F(CloudSettingsRowsTest, MediaLegalityTextsThatAreNoObjectsReadAsNothing) {
    lw::MediaLegalityData held;
    held.falsifyLocation = 4;
    held.isNormal = true;
    held.programName = "kept";
    held.fileInfos.fileInfos = {{"media/c.mp4", "cc33"}};
    const auto before = written(held);
    for (const char* stored :
         {R"([{"falsifyLocation": 1, "programName": "array"}])", "[]", "7", "-2.5"}) {
        SCOPED_TRACE(stored);
        putSetting("mediaLegalityData", stored);
        lw::MediaLegalityData record = held;
        EXPECT_TRUE(ConfigDataCommon::getInstance().getValue(TABLE_SYSTEMSET,
                                                             CONTENT_MEDIA_LEGALITY_DATA, record));
        EXPECT_EQ(written(record), before);
    }
    // An object with none of the keys answers true as well; an empty text answers false.
    putSetting("mediaLegalityData", "{}");
    lw::MediaLegalityData record = held;
    EXPECT_TRUE(ConfigDataCommon::getInstance().getValue(TABLE_SYSTEMSET,
                                                         CONTENT_MEDIA_LEGALITY_DATA, record));
    putSetting("mediaLegalityData", "");
    EXPECT_FALSE(ConfigDataCommon::getInstance().getValue(TABLE_SYSTEMSET,
                                                          CONTENT_MEDIA_LEGALITY_DATA, record));
    EXPECT_EQ(written(record), before);
}

}  // namespace
