/*
 * Tests the settings facade that keeps player settings in memory and stores them as rows in a
 * settings database. The shared fixture supplies a facade, helpers that put or read a row
 * directly, a raw query helper, and restart(), which builds a second facade over the same
 * database. Until InitConfigInfo runs, the facade answers its construction defaults and the
 * signal-routed setters store nothing; after it runs, rows are loaded and those setters write. The
 * tests then check how each setter stores its value, which rows a restart reads back, when
 * legality and home-folder changes notify, how the current programme names folders, and how the
 * facade behaves across threads.
 */
#include "playerbase/settings/confighelper.h"

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "playerbase/settings/playerconfiginfo.h"
#include "settingsfixture.h"
#include "support/logcapture.h"

namespace {

using settingstest::SettingsTest;

// Adds nothing to the shared fixture; each test uses its facade, its row helpers and restart().
class ConfigHelperTest : public SettingsTest {};

// Counts overlapping occurrences, because each search resumes one character after the last match:
// countOf("aaa", "aa") finds matches at 0 and 1 and returns 2.
int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Only the layout is set, so every other field keeps its default, such as topType "PLAYING" and
// isFullScreen false.
lw::DisplayAttribute displayAttribute(const std::string& x, const std::string& y,
                                      const std::string& width, const std::string& height) {
    lw::DisplayAttribute attribute;
    attribute.layout = {x, y, width, height};
    return attribute;
}

// The name is derived from the identifier so each record differs; in these tests statusCode 1
// marks the current programme and 0 marks one that is not.
lw::SQLProgramInfo program(const std::string& identifier, int statusCode, int source) {
    lw::SQLProgramInfo info;
    info.identifier = identifier;
    info.name = "name of " + identifier;
    info.statusCode = statusCode;
    info.source = source;
    return info;
}

TEST_F(ConfigHelperTest, AnswersItsConstructionDefaultsWithoutTheStartUpLoad) {
    putSetting("displayConfiguration", R"({"layout":{"x":"5","y":"6","width":"7","height":"8"}})");
    putSetting("sn", "stored");

    // No start-up load has run, so the stored layout 5, 6, 7, 8 is not seen and the 0, 0, 400, 400
    // default answers.
    const lw::DisplayAttribute attribute = facade->getScreenDisplayAttr();
    EXPECT_EQ(attribute.layout.x, "0");
    EXPECT_EQ(attribute.layout.y, "0");
    EXPECT_EQ(attribute.layout.width, "400");
    EXPECT_EQ(attribute.layout.height, "400");
    EXPECT_FALSE(attribute.isFullScreen);
    EXPECT_EQ(attribute.topType, "PLAYING");
    EXPECT_FALSE(attribute.isPreview);
    EXPECT_EQ(attribute.backgroundColor, "");
    EXPECT_EQ(facade->getXPosition(), 0);
    EXPECT_EQ(facade->getYPosition(), 0);
    EXPECT_EQ(facade->getWidth(), 400);
    EXPECT_EQ(facade->getHeight(), 400);

    // The stored "stored" serial is ignored for the same reason.
    EXPECT_EQ(facade->getSn(), "");
    EXPECT_EQ(facade->getVersion(), QString());
    EXPECT_EQ(facade->getPlayerWinID(), -1);
    // Before the load this flag answers true; the next test shows that the load clears it.
    EXPECT_TRUE(facade->getIsLogined());
    EXPECT_FLOAT_EQ(facade->getPreViewRatio(), 1.0f);
    EXPECT_TRUE(facade->getPlayerFirstStart());
    EXPECT_TRUE(facade->getHeartbeat());
    EXPECT_TRUE(facade->getIsLocal());
    EXPECT_EQ(facade->getProgramLegality(), PLAY_LEGAL);
    EXPECT_EQ(facade->getSpotsProgramLegality(), PLAY_LEGAL);
    EXPECT_EQ(facade->getSCREEN_OPEN_MODE(), SCREEN_OPEN);
    EXPECT_EQ(facade->getSpotsPlayStatus(), SPOTS_PLAY_STATUS_3);
    EXPECT_EQ(facade->getDownloadFinishType(), 3);
    EXPECT_EQ(facade->getUserName(), "");
    EXPECT_TRUE(facade->getPlanOriginalUrl().isEmpty());
    EXPECT_TRUE(facade->getJobOriginalUrl().isEmpty());
}

TEST_F(ConfigHelperTest, TheStartUpLoadReadsTheRowsAndClearsTheLoggedInFlag) {
    putSetting("displayConfiguration",
               R"({"layout":{"x":"5","y":"6","width":"wide","height":"8"},"topType":"NEVER"})");
    putSetting("sn", "stored");
    putSetting("cloudPluginStatus", "not json");

    facade->InitConfigInfo();

    // Layout texts are turned into numbers on load: "5" becomes 5, while "wide" in the width
    // becomes 0.
    EXPECT_EQ(facade->getXPosition(), 5);
    EXPECT_EQ(facade->getYPosition(), 6);
    EXPECT_EQ(facade->getWidth(), 0);  // not a number
    EXPECT_EQ(facade->getHeight(), 8);
    EXPECT_EQ(facade->getScreenDisplayAttr().topType, "NEVER");
    EXPECT_EQ(facade->getSn(), "stored");
    // planJsonName is checked because a row that is not JSON leaves the whole status at its
    // default rather than failing the load.
    EXPECT_EQ(facade->getPluginStatus().planJsonName, "");  // unreadable row: default kept
    EXPECT_FALSE(facade->getIsLogined());
}

// The layout texts are read as C's atoi reads them, with no undefined behaviour on overflow.
TEST_F(ConfigHelperTest, LayoutTextsAreReadLikeAtoi) {
    // One layout text and the number each of the four getters must answer for it.
    struct Case {
        const char* text;
        int number;
    };
    // Traces: " 12px" skips the leading space and stops at 'p', giving 12; "50%" stops at '%',
    // giving 50; 4294967297 is 2^32 + 1, so its low 32 bits are 1.
    const Case cases[] = {
        {"1920", 1920},
        {" 12px", 12},
        {"-7", -7},
        {"+5", 5},
        {"wide", 0},
        {"50%", 50},
        {"", 0},
        // Beyond the range of int: the long value's low 32 bits, as the C library gives them.
        {"4294967297", 1},
    };
    // The same text goes into all four fields, so all four getters must agree; the getters answer
    // from the attribute just set, without any start-up load.
    for (const Case& c : cases) {
        facade->setDisplayAttribute(displayAttribute(c.text, c.text, c.text, c.text));
        EXPECT_EQ(facade->getXPosition(), c.number) << c.text;
        EXPECT_EQ(facade->getYPosition(), c.number) << c.text;
        EXPECT_EQ(facade->getWidth(), c.number) << c.text;
        EXPECT_EQ(facade->getHeight(), c.number) << c.text;
    }
}

// Every setting that the facade writes: how it is stored and whether a facade started again
// over the same database reads it back (rows that the start-up load skips come back as their
// construction defaults).
TEST_F(ConfigHelperTest, EverySettingIsStoredAndTheLoadedOnesReadBackAfterARestart) {
    // One setting: its row identifier, the setter call, the expected stored text, and a check run
    // on the restarted facade.
    struct Case {
        const char* identifier;
        std::function<void(ConfigHelper&)> write;
        const char* stored;  // the whole value, or for JSON rows a part of it
        // Expects the written value where the load reads the row, and the construction default
        // where it does not.
        std::function<void(const ConfigHelper&)> readBack;
    };
    // The values below differ from their defaults so that each can be found in the stored JSON
    // text.
    lw::SQLPlayerBindingInfo binding;
    binding.isBind = true;
    binding.baseUrl = "https://cloud.test";
    binding.data.token = "tok";
    lw::SQLCloudHeartbeatRequest heartbeatRequest;
    heartbeatRequest.identifier = "hb-1";
    lw::SQLTrafficInfo traffic;
    // 123456789012 is larger than a 32-bit int can hold (2147483647), so finding all twelve digits
    // in the row shows the size is stored whole.
    traffic.trafficSize = 123456789012;
    lw::SQLNetTime netTime;
    netTime.enable = true;
    netTime.ntp.server = "ntp.test";
    lw::SQLUpdateInfo update;
    update.version = "9.9";
    lw::ComponentsData plugin;
    // The module is default-constructed and only its path is set; that path is what the stored
    // text and the read-back look for.
    plugin.modules.push_back({});
    plugin.modules.back().path = "modules/a.zip";
    lw::MediaLegalityData legality;
    legality.programName = "Prog";
    legality.falsifyLocation = 2;
    lw::DisplayAttribute attribute = displayAttribute("10", "20", "1920", "1080");
    attribute.topType = "ALWAYS";
    attribute.backgroundColor = "#112233";

    // The entries whose read-back expects "", 0 or false (heartbeat request, traffic, net time,
    // plan-list path, sources, temporary MD5s) are rows the start-up load skips.
    const Case cases[] = {
        {"productName", [](ConfigHelper& c) { c.setProductName("Kinora Pro"); }, "Kinora Pro",
         [](const ConfigHelper& c) { EXPECT_EQ(c.getProductName(), "Kinora Pro"); }},
        {"terminalMainVersionName", [](ConfigHelper& c) { c.setVersion("3.2.1"); }, "3.2.1",
         [](const ConfigHelper& c) {
             // Not loaded: the application configuration's version instead.
             EXPECT_NE(c.getVersion(), "3.2.1");
             // The version is not taken from its row; the restarted facade answers with the
             // application configuration's version.
             EXPECT_EQ(c.getVersion(), PlayerConfigInfo::getInstance().getVersion());
         }},
        {"sn", [](ConfigHelper& c) { c.setSn("SN-0001"); }, "SN-0001",
         [](const ConfigHelper& c) { EXPECT_EQ(c.getSn(), "SN-0001"); }},
        {"KinoraFirstStart", [](ConfigHelper& c) { c.setPlayerFirstStart(false); }, "false",
         [](const ConfigHelper& c) { EXPECT_FALSE(c.getPlayerFirstStart()); }},
        {"homeDir", [](ConfigHelper& c) { c.setHomeDir("/media/disk"); }, "/media/disk",
         [](const ConfigHelper& c) { EXPECT_EQ(c.getHomeDir(), "/media/disk"); }},
        {"aliasName", [](ConfigHelper& c) { c.setAliasName("大堂 'screen'"); }, "大堂 'screen'",
         [](const ConfigHelper& c) { EXPECT_EQ(c.getAliasName(), "大堂 'screen'"); }},
        {"displayConfiguration", [&](ConfigHelper& c) { c.setDisplayAttribute(attribute); },
         R"("width":"1920")",
         [](const ConfigHelper& c) {
             // After the restart the layout texts "10", "20", "1920", "1080" come back as numbers,
             // alongside the plain text fields.
             const lw::DisplayAttribute a = c.getScreenDisplayAttr();
             EXPECT_EQ(c.getXPosition(), 10);
             EXPECT_EQ(c.getYPosition(), 20);
             EXPECT_EQ(c.getWidth(), 1920);
             EXPECT_EQ(c.getHeight(), 1080);
             EXPECT_EQ(a.topType, "ALWAYS");
             EXPECT_EQ(a.backgroundColor, "#112233");
         }},
        {"cloudPlayerBindingInfo", [&](ConfigHelper& c) { c.setPlayerBindingInfo(binding); },
         R"("baseUrl":"https://cloud.test")",
         [](const ConfigHelper& c) {
             // Both a flag and a nested field are checked, so the whole binding record was read,
             // not only its top level.
             EXPECT_TRUE(c.getPlayerBindingInfo().isBind);
             EXPECT_EQ(c.getPlayerBindingInfo().data.token, "tok");
         }},
        {"cloudHeartbeatRequest", [&](ConfigHelper& c) { c.setHeartbeatRequest(heartbeatRequest); },
         R"("hb-1")",
         [](const ConfigHelper& c) { EXPECT_EQ(c.getHeartbeatRequest().identifier, ""); }},
        {"cloudHeartbeat", [](ConfigHelper& c) { c.setHeartbeat(false); }, "false",
         [](const ConfigHelper& c) { EXPECT_FALSE(c.getHeartbeat()); }},
        {"trafficInfo", [&](ConfigHelper& c) { c.setTrafficInfo(traffic); }, "123456789012",
         [](const ConfigHelper& c) { EXPECT_EQ(c.getTrafficInfo().trafficSize, 0); }},
        {"NET_TIME", [&](ConfigHelper& c) { c.setNetTime(netTime); }, R"("ntp.test")",
         [](const ConfigHelper& c) { EXPECT_FALSE(c.getNetTime().enable); }},
        {"syncPlay", [](ConfigHelper& c) { c.setSyncPlay(true); }, "true",
         [](const ConfigHelper& c) { EXPECT_TRUE(c.getSyncPlay()); }},
        {"windowId", [](ConfigHelper& c) { c.setWindowID(7); }, "7",
         [](const ConfigHelper& c) { EXPECT_EQ(c.getWindowID(), 7); }},
        {"cloudEmergencyUpdateState", [](ConfigHelper& c) { c.setCloudEmergencyUpdateState(2); },
         "2", [](const ConfigHelper& c) { EXPECT_EQ(c.getCloudEmergencyUpdateState(), 2); }},
        {"cloudUpdateInfo", [&](ConfigHelper& c) { c.setUpdateInfo(update); }, R"("version":"9.9")",
         [](const ConfigHelper& c) { EXPECT_EQ(c.getUpdateInfo().version, "9.9"); }},
        {"isLocal", [](ConfigHelper& c) { c.setIsLocal(false); }, "false",
         [](const ConfigHelper& c) { EXPECT_FALSE(c.getIsLocal()); }},
        {"SCREEN_POWER_MODE", [](ConfigHelper& c) { c.setSCREEN_OPEN_MODE(SCREEN_CLOSE); }, "CLOSE",
         [](const ConfigHelper& c) { EXPECT_EQ(c.getSCREEN_OPEN_MODE(), SCREEN_CLOSE); }},
        {"planlistPath", [](ConfigHelper& c) { c.setPlanlistPath("/data/planlist.json"); },
         "/data/planlist.json", [](const ConfigHelper& c) { EXPECT_EQ(c.getPlanlistPath(), ""); }},
        {"cloudPluginStatus",
         [](ConfigHelper& c) {
             // The brace list fills status before planJsonName, yet the expected text names
             // planJsonName first; only the key order of the stored JSON is fixed.
             c.setPluginStatus({1, "plugin.json"});
         },
         R"({"planJsonName":"plugin.json","status":1})",
         [](const ConfigHelper& c) { EXPECT_EQ(c.getPluginStatus().planJsonName, "plugin.json"); }},
        {"programData",
         [](ConfigHelper& c) {
             // P6 has statusCode 0 and P7 has 1, so P7 is both the marked current programme and
             // the one the load picks from the list.
             const lw::SQLProgramInfo current = program("P7", 1, 1);
             c.setProgramData({{program("P6", 0, 1), current}}, current);
         },
         R"("identifier":"P7")",
         [](const ConfigHelper& c) {
             // ASSERT ends this check early when the list size is wrong, before any element is
             // used.
             ASSERT_EQ(c.getProgramData().programInfos.size(), 2u);
             EXPECT_EQ(c.getCurProgramInfo().identifier, "P7");
         }},
        {"plugin", [&](ConfigHelper& c) { c.setPlugin(plugin); }, "modules/a.zip",
         [](const ConfigHelper& c) {
             // The size is asserted first so that front() is never called on an empty list.
             ASSERT_EQ(c.getPlugin().modules.size(), 1u);
             EXPECT_EQ(c.getPlugin().modules.front().path, "modules/a.zip");
         }},
        {"cloudPlanStatus",
         [](ConfigHelper& c) {
             // The same two-field status form as the plugin status, stored as a JSON object.
             c.setPlanStatus({2, "plan.json"});
         },
         R"({"planJsonName":"plan.json","status":2})",
         [](const ConfigHelper& c) { EXPECT_EQ(c.getPlanStatus().status, 2); }},
        {"cloudJobStatus",
         [](ConfigHelper& c) {
             // The job status uses the same form, with its file name again under planJsonName.
             c.setJobStatus({3, "job.json"});
         },
         R"({"planJsonName":"job.json","status":3})",
         [](const ConfigHelper& c) { EXPECT_EQ(c.getJobStatus().planJsonName, "job.json"); }},
        {"programLegality",
         [](ConfigHelper& c) { c.setProgramLegality(PLAY_ILLEGAL, false, false, false); }, "0",
         [](const ConfigHelper& c) { EXPECT_EQ(c.getProgramLegality(), PLAY_ILLEGAL); }},
        {"spotsProgramLegality",
         [](ConfigHelper& c) { c.setSpotsProgramLegality(PLAY_ILLEGAL, false, false, false); }, "0",
         [](const ConfigHelper& c) { EXPECT_EQ(c.getSpotsProgramLegality(), PLAY_ILLEGAL); }},
        {"mediaLegalityData", [&](ConfigHelper& c) { c.setMediaLegalityData(legality); },
         R"("programName":"Prog")",
         [](const ConfigHelper& c) { EXPECT_EQ(c.getMediaLegalityData().falsifyLocation, 2); }},
        {"normalSource", [](ConfigHelper& c) { c.setNormalSource(2); }, "2",
         [](const ConfigHelper& c) { EXPECT_EQ(c.getNormalSource(), 0); }},
        {"spotsSource", [](ConfigHelper& c) { c.setSpotsSource(5); }, "5",
         [](const ConfigHelper& c) { EXPECT_EQ(c.getSpotsSource(), 0); }},
        {"supportNormalProgramMd5Checkout",
         [](ConfigHelper& c) { c.setSupportNormalProgramMd5Checkout(true); }, "true",
         [](const ConfigHelper& c) { EXPECT_TRUE(c.getSupportNormalProgramMd5Checkout()); }},
        {"supportSpotsProgramMd5Checkout",
         [](ConfigHelper& c) { c.setSupportSpotsProgramMd5Checkout(true); }, "true",
         [](const ConfigHelper& c) { EXPECT_TRUE(c.getSupportSpotsProgramMd5Checkout()); }},
        {"normalProgramPlanMD5", [](ConfigHelper& c) { c.setNormalProgramPlanMD5("aa11"); }, "aa11",
         [](const ConfigHelper& c) { EXPECT_EQ(c.getNormalProgramPlanMD5(), "aa11"); }},
        {"spotsProgramPlanMD5", [](ConfigHelper& c) { c.setSpotsProgramPlanMD5("bb22"); }, "bb22",
         [](const ConfigHelper& c) { EXPECT_EQ(c.getSpotsProgramPlanMD5(), "bb22"); }},
        {"normalTempProgramPlanMD5", [](ConfigHelper& c) { c.setNormalTempProgramPlanMD5("cc33"); },
         "cc33", [](const ConfigHelper& c) { EXPECT_EQ(c.getNormalTempProgramPlanMD5(), ""); }},
        {"spotsTempProgramPlanMD5", [](ConfigHelper& c) { c.setSpotsTempProgramPlanMD5("dd44"); },
         "dd44", [](const ConfigHelper& c) { EXPECT_EQ(c.getSpotsTempProgramPlanMD5(), ""); }},
    };

    // Loads first, because the signal-routed setters such as plugin and programLegality store
    // nothing before the load.
    facade->InitConfigInfo();
    // All writes happen before any check, so a setter that overwrote another setting's row would
    // make that row's check fail.
    for (const Case& c : cases) {
        c.write(*facade);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        const std::string value = settingValue(c.identifier);
        // Rows holding a JSON object are matched by a part of their text; every other row must
        // equal the expected text exactly.
        if (value.starts_with('{')) {
            EXPECT_NE(value.find(c.stored), std::string::npos) << value;
        } else {
            EXPECT_EQ(value, c.stored);
        }
    }

    // The first facade is dropped before restart(), so the new one can only know what reached the
    // database.
    facade.reset();
    const auto restarted = restart();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        c.readBack(*restarted);
    }
}

// On-change setters skip the write when the value equals the one held, while always setters write
// on each call.
TEST_F(ConfigHelperTest, OnChangeSettersWriteOnlyANewValueAndAlwaysSettersWriteEveryTime) {
    struct Case {
        const char* identifier;
        std::function<void(ConfigHelper&)> write;  // writes the value the facade holds
        bool always;
    };
    // Each write passes the value the facade already holds; for normalSource that is 0, the
    // construction default.
    const Case cases[] = {
        {"normalSource", [](ConfigHelper& c) { c.setNormalSource(0); }, false},
        {"windowId", [](ConfigHelper& c) { c.setWindowID(c.getWindowID()); }, false},
        {"sn", [](ConfigHelper& c) { c.setSn(c.getSn()); }, false},
        {"syncPlay", [](ConfigHelper& c) { c.setSyncPlay(c.getSyncPlay()); }, false},
        {"SCREEN_POWER_MODE",
         [](ConfigHelper& c) { c.setSCREEN_OPEN_MODE(c.getSCREEN_OPEN_MODE()); }, false},
        {"normalProgramPlanMD5",
         [](ConfigHelper& c) { c.setNormalProgramPlanMD5(c.getNormalProgramPlanMD5()); }, false},
        {"cloudEmergencyUpdateState",
         [](ConfigHelper& c) { c.setCloudEmergencyUpdateState(c.getCloudEmergencyUpdateState()); },
         false},
        {"displayConfiguration",
         [](ConfigHelper& c) { c.setDisplayAttribute(c.getScreenDisplayAttr()); }, true},
        {"trafficInfo", [](ConfigHelper& c) { c.setTrafficInfo(c.getTrafficInfo()); }, true},
        {"cloudEmergencyDownloadState",
         [](ConfigHelper& c) {
             c.setCloudEmergencyDownloadState(c.getCloudEmergencyDownloadState());
         },
         true},
        {"programLegality",
         [](ConfigHelper& c) { c.setProgramLegality(c.getProgramLegality(), false, false, false); },
         true},
        {"plugin", [](ConfigHelper& c) { c.setPlugin(c.getPlugin()); }, true},
    };
    // The load comes first so that the signal-routed setters in the list (programLegality, plugin)
    // actually write.
    facade->InitConfigInfo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        // The row is changed directly while the facade's held value stays the same, so a skipped
        // write leaves this text in place.
        putSetting(c.identifier, "changed behind the facade");
        c.write(*facade);
        // Always setters must have replaced the planted text; on-change setters must have left it.
        if (c.always) {
            EXPECT_NE(settingValue(c.identifier), "changed behind the facade");
        } else {
            EXPECT_EQ(settingValue(c.identifier), "changed behind the facade");
        }
    }
}

TEST_F(ConfigHelperTest, SignalRoutedSettersWriteOnlyOnceTheStartUpLoadConnectedThem) {
    lw::ComponentsData plugin;
    plugin.modules.push_back({});
    plugin.modules.back().path = "before.zip";
    // Before the load these two setters change only memory: no row is created, and the row helper
    // answers "" for a missing row.
    facade->setPlugin(plugin);
    facade->setProgramLegality(PLAY_ILLEGAL, false, false, false);
    EXPECT_EQ(settingValue("plugin"), "");
    EXPECT_EQ(settingValue("programLegality"), "");  // no row yet
    EXPECT_EQ(facade->getProgramLegality(), PLAY_ILLEGAL);

    facade->InitConfigInfo();
    // After the load the same value is written again and this time reaches the database, with
    // PLAY_ILLEGAL stored as "0".
    facade->setProgramLegality(PLAY_ILLEGAL, false, false, false);
    EXPECT_EQ(settingValue("programLegality"), "0");
}

// A new database has no row for the emergency download state; the first write creates it, so
// the state is still there after a restart.
TEST_F(ConfigHelperTest, EmergencyDownloadStateSurvivesARestart) {
    // The load runs first; the write that follows must create the missing row, not only update
    // memory.
    facade->InitConfigInfo();
    facade->setCloudEmergencyDownloadState(3);
    EXPECT_EQ(facade->getCloudEmergencyDownloadState(), 3);
    EXPECT_EQ(settingValue("cloudEmergencyDownloadState"), "3");
    facade.reset();
    // The restarted facade reads 3 back, so the load reads this row once it exists.
    EXPECT_EQ(restart()->getCloudEmergencyDownloadState(), 3);
}

// The last setter argument decides whether the change is signalled; the second and third are
// passed on as the signal's two flags.
TEST_F(ConfigHelperTest, LegalitySlotsForwardTheNotificationOnlyWhenAsked) {
    facade->InitConfigInfo();
    std::vector<std::pair<bool, bool>> notified;
    QObject::connect(
        facade.get(), &ConfigHelper::signalMediaMd5IlegalityChange,
        [&](bool spotsPlay, bool stopPlay) { notified.emplace_back(spotsPlay, stopPlay); });

    // The first two calls ask for a notice and give (true, false) and (false, true); the third
    // passes false and adds nothing.
    facade->setProgramLegality(PLAY_ILLEGAL, true, false, true);
    facade->setSpotsProgramLegality(PLAY_ILLEGAL, false, true, true);
    facade->setProgramLegality(PLAY_LEGAL, true, true, false);

    EXPECT_EQ(notified, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
    // Only the notice is skipped: the third call still stores legal as "1", while the spots row
    // keeps "0".
    EXPECT_EQ(settingValue("programLegality"), "1");
    EXPECT_EQ(settingValue("spotsProgramLegality"), "0");
}

// No start-up load is needed here; the home-folder setter writes and signals on its own.
TEST_F(ConfigHelperTest, HomeFolderChangeSignalsOnlyForANewFolder) {
    int emitted = 0;
    QObject::connect(facade.get(), &ConfigHelper::signalSetHomeDir, [&] { ++emitted; });
    facade->setHomeDir("/media/one");
    EXPECT_EQ(emitted, 1);
    EXPECT_EQ(settingValue("homeDir"), "/media/one");

    // Setting the same folder again neither signals nor writes, so the planted text stays.
    putSetting("homeDir", "changed behind the facade");
    facade->setHomeDir("/media/one");
    EXPECT_EQ(emitted, 1);
    EXPECT_EQ(settingValue("homeDir"), "changed behind the facade");
}

// A and C both have statusCode 1; B does not.
TEST_F(ConfigHelperTest, TheLastCurrentProgrammeOfTheStoredListWins) {
    putSetting("programData", R"({"programInfos":[{"identifier":"A","statusCode":1,"source":1},)"
                              R"({"identifier":"B","statusCode":0,"source":1},)"
                              R"({"identifier":"C","statusCode":1,"source":2}]})");
    facade->InitConfigInfo();

    // The list is walked in order and each current programme replaces the one before, so C, the
    // last, wins.
    EXPECT_EQ(facade->getCurProgramInfo().identifier, "C");
    // The folder for this platform is built from the data home and C's identifier.
    EXPECT_EQ(facade->getSolutionPath(SOURCE_PLATFORM_VANTRO),
              dataHome() + "/sdcard/lumo/orvane_terminal/cloud/vantro/program/C/");
    // The earlier current programme set the cloud service's folders.
    EXPECT_EQ(facade->getNewPlanPath(static_cast<EnumSourcePlatform>(1)),
              dataHome() + "/sdcard/lumo/orvane_terminal/cloud/nimbex/program/A/plan.json");
}

// The only programme is not current, so no programme is chosen and neither platform gets a folder.
TEST_F(ConfigHelperTest, WithoutACurrentProgrammeNoFolderIsNamed) {
    putSetting("programData", R"({"programInfos":[{"identifier":"A","statusCode":0}]})");
    facade->InitConfigInfo();
    EXPECT_EQ(facade->getCurProgramInfo().identifier, "");
    EXPECT_TRUE(facade->getSolutionPath(static_cast<EnumSourcePlatform>(1)).isEmpty());
    EXPECT_TRUE(facade->getNewPlanPath(SOURCE_PLATFORM_VANTRO).isEmpty());
}

// The signal-routed setters write before they return, whatever thread calls them: a facade
// made on a thread without an event loop stores what is written just before that thread ends.
TEST_F(ConfigHelperTest, SettingsWrittenJustBeforeTheFacadesThreadEndsAreStored) {
    // The fixture's facade is dropped so that only the facade made on the other thread uses the
    // database.
    facade.reset();
    std::unique_ptr<ConfigHelper> owned;
    std::promise<void> made;
    std::promise<void> written;
    // The owner thread builds and loads its facade, then blocks on a future without running an
    // event loop until the main thread has written, and then ends.
    std::thread owner([&] {
        owned = std::make_unique<FreshConfigHelper>();
        owned->InitConfigInfo();
        made.set_value();
        written.get_future().wait();
    });
    made.get_future().wait();

    lw::ComponentsData plugin;
    plugin.modules.push_back({});
    plugin.modules.back().path = "late.zip";
    // These calls come from the main thread, not from the thread that owns the facade.
    owned->setCloudEmergencyUpdateState(4);
    owned->setProgramLegality(PLAY_ILLEGAL, false, false, false);
    owned->setPlugin(plugin);
    owned->setSpotsPlayStartTime(99);
    written.set_value();
    // After the join the owning thread has ended, so anything still waiting for that thread would
    // never have run.
    owner.join();

    EXPECT_EQ(settingValue("cloudEmergencyUpdateState"), "4");
    EXPECT_EQ(settingValue("programLegality"), "0");
    EXPECT_NE(settingValue("plugin").find("late.zip"), std::string::npos);
    // The spots start time goes to localStartTime in spotsplaylist_info; the query helper ends
    // each row with a newline.
    EXPECT_EQ(query("select localStartTime from spotsplaylist_info"), "99\n");
    // The facade is destroyed only after its thread has ended.
    owned.reset();
}

// A second start-up load connects nothing twice: one write and one notice per change.
TEST_F(ConfigHelperTest, ASecondStartUpLoadWritesAndNotifiesOnce) {
    // The two loads must not double the connections behind the signal-routed setters.
    facade->InitConfigInfo();
    facade->InitConfigInfo();
    int notices = 0;
    QObject::connect(facade.get(), &ConfigHelper::signalMediaMd5IlegalityChange,
                     [&notices](bool, bool) { ++notices; });

    // The capture collects the logged SQL, so the number of update statements for the legality row
    // can be counted.
    testsupport::LogCapture log;
    facade->setProgramLegality(PLAY_ILLEGAL, true, false, true);

    EXPECT_EQ(notices, 1);
    // Exactly one update statement means the second load left a single connection.
    EXPECT_EQ(countOf(log.text(), "set value=? where identifier='programLegality'"), 1)
        << log.text();
    EXPECT_EQ(settingValue("programLegality"), "0");
}

// Writers on several threads while readers look: a reader only ever sees whole values, and
// the database ends with the value the facade holds.
TEST_F(ConfigHelperTest, ConcurrentReadersNeverSeeATornValue) {
    // Three writers make 25 writes each while two readers read the same settings.
    facade->InitConfigInfo();
    constexpr int kWriters = 3;
    constexpr int kWrites = 25;
    std::atomic<int> writersLeft{kWriters};
    std::atomic<int> tornReads{0};
    std::atomic<long> reads{0};

    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w) {
        // Writer w writes the layout as w*1000+i in all four fields; for w = 2 and i = 5 that is
        // "2005". The serial is 64+i copies of one letter, for w = 1 and i = 0 sixty-four 'b's,
        // and the home folder has 8+i letters.
        threads.emplace_back([&, w] {
            for (int i = 0; i < kWrites; ++i) {
                const std::string n = std::to_string(w * 1000 + i);
                facade->setDisplayAttribute(displayAttribute(n, n, n, n));
                facade->setSn(std::string(64 + i, static_cast<char>('a' + w)));
                facade->setHomeDir("/media/" + std::string(8 + i, static_cast<char>('a' + w)));
            }
            // Each writer counts itself out only after its last write, so the readers stop once
            // all writing is done.
            --writersLeft;
        });
    }
    // The do-while means each reader makes at least one read, so the reads counter is above zero
    // even if the writers finish first.
    for (int r = 0; r < 2; ++r) {
        threads.emplace_back([&] {
            do {  // at least one read, even when the writers are done first
                const lw::DisplayAttribute a = facade->getScreenDisplayAttr();
                const std::string sn = facade->getSn();
                const QString cache = facade->getCacheSavePath();
                // Before the first write the readers may still see the untouched default.
                const lw::DisplayRect untouched;
                // A whole layout is four equal fields from a single write, or the untouched
                // default.
                const bool wholeLayout =
                    (a.layout.x == a.layout.y && a.layout.x == a.layout.width &&
                     a.layout.x == a.layout.height) ||
                    (a.layout.x == untouched.x && a.layout.y == untouched.y &&
                     a.layout.width == untouched.width && a.layout.height == untouched.height);
                // An empty serial counts as whole because find_first_not_of on an empty string
                // returns npos; the cache path must still end with the fixed suffix.
                const bool whole =
                    wholeLayout &&
                    sn.find_first_not_of(sn.empty() ? 'a' : sn.front()) == std::string::npos &&
                    cache.endsWith(QStringLiteral("/sdcard/lumo/orvane_terminal/cache/"));
                if (!whole) {
                    ++tornReads;
                }
                ++reads;
            } while (writersLeft > 0);
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    EXPECT_EQ(tornReads, 0);
    EXPECT_GT(reads, 0);
    // After all threads are joined, the rows must hold the same value the facade holds in memory.
    EXPECT_EQ(settingValue("sn"), facade->getSn());
    EXPECT_EQ(settingValue("homeDir"), facade->getHomeDir());
    // The first facade is still alive here; the restarted one must read back the layout that was
    // stored last.
    const auto restarted = restart();
    EXPECT_EQ(restarted->getXPosition(), facade->getXPosition());
}

}  // namespace
