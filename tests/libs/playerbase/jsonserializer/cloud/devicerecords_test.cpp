/*
 * Tests the JSON readers and writers of the device capability descriptor, update package, update
 * and system records. Writers are compared against hand-written fixtures and default outputs.
 * Readers are probed key by key: enumerations read only by name, package lists append and accept
 * elements given as JSON text, numbers are truncated, and type errors with id 302 leave keys read
 * earlier in place. countFlags walks nested objects to count boolean leaves.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "playerbase/jsonserializer/cloud/devicerecords.h"
#include "support/jsontesting.h"

namespace {

using nlohmann::json;
using testsupport::readFailure;
using testsupport::written;

// Counts the boolean leaves of `j` and checks that every leaf is a boolean equal to `value`.
int countFlags(const json& j, bool value) {
    // Recurses into nested objects and counts every other member as one leaf, so an array or
    // number leaf is still counted while failing the boolean check.
    int count = 0;
    for (const auto& [key, member] : j.items()) {
        if (member.is_object()) {
            count += countFlags(member, value);
        } else {
            EXPECT_TRUE(member.is_boolean()) << key;
            EXPECT_EQ(member, value) << key;
            ++count;
        }
    }
    return count;
}

// ---- Device capabilities -----------------------------------------------------------------------

TEST(DeviceRecords, PlayerFunctionsMatchTheHandWrittenDescriptor) {
    // Sets one flag in many groups, so the fixture comparison pins each group's key names and
    // nesting, not only the default false values.
    lw::PlayerFunctions functions;
    functions.version = "3.2.1";
    lw::config_info& c = functions.configInfo;
    c.reboot = true;
    c.spots = true;
    c.screenshotV2 = true;
    c.playLog = true;
    c.customResolution = true;
    c.updateProgram = true;
    c.brightness.floatValue = true;
    c.netWork.isSupport = true;
    c.netWork.wired = true;
    c.netWork.log4G = true;
    c.videoSource.isSupport = true;
    c.videoSource.input.hdmi = true;
    c.videoSource.output.isSupport = true;
    c.radioFrequencyManage.isSupportLoraInfo = true;
    c.upgrade.isSupportCheckValid = true;
    c.sourceOutMode.isSupportChangeSourceOutMode = true;
    c.receiveCard.temperature = true;
    c.screenConfig.screenJoint = true;
    c.monitoring.isSupport = true;
    c.monitoring.cpu = true;
    c.timeControl.ntp = true;
    c.resolution.isSupport = true;  // its CustomResolution stays false, unlike the top-level one
    c.sensorBoard.sensorInfo = true;
    c.rotation.isSupportProduct = true;
    c.playManager.programListManager = true;

    EXPECT_EQ(written(functions), testsupport::loadFixture("config/player_functions.json"));
}

TEST(DeviceRecords, AllFalseDescriptorWritesEveryKeyAsFalse) {
    const json j = written(lw::config_info{});

    // The 42 top-level keys hold 81 booleans because grouped keys such as netWork and videoSource
    // carry nested flags.
    EXPECT_EQ(j.size(), 42u);
    EXPECT_EQ(countFlags(j, false), 81);
    // The input and output groups are written as objects even when every flag in them is false.
    ASSERT_TRUE(j.at("videoSource").at("input").is_object());
    ASSERT_TRUE(j.at("videoSource").at("output").is_object());
    // Sorted keys: the upper-case and capitalised keys come before the group keys.
    EXPECT_EQ(j.begin().key(), "Brightness");
    EXPECT_EQ((--j.end()).key(), "zipRunningLog");
}

TEST(DeviceRecords, EmptyVersionIsStillWritten) {
    const json j = written(lw::PlayerFunctions{});

    // An empty version is still written, so a default record writes exactly version and
    // config_info.
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j.at("version"), "");
    EXPECT_EQ(j.at("config_info"), written(lw::config_info{}));
}

// ---- Update packages ---------------------------------------------------------------------------

TEST(DeviceRecords, PackageDescriptionMatchesTheHandWrittenPacket) {
    lw::PackageDescription packet;
    packet.version = "3.3.0";
    // 5368709120 is 5 × 2^30 and the package size 4294967296 is 2^32, so the fixture check shows
    // both sizes written beyond 32 bits.
    packet.totalSize = 5368709120;
    packet.description = "播放器升级包";
    packet.excutionType = 1;
    packet.packetType = 0;
    packet.createdDate = "2024-05-06 10:00:00";
    lw::Packages package;
    package.type = "app";
    package.supportedProducts = {"Kinora", "7"};
    package.version = "3.3.0";
    package.order = 2;
    package.name = "player";
    package.identifier = "pkg-1";
    package.size = 4294967296;
    package.startupAfterInstalled = true;
    packet.packages.push_back(package);

    EXPECT_EQ(written(packet), testsupport::loadFixture("config/package_description.json"));
}

TEST(DeviceRecords, PacketEnumerationsAreReadByNameOnly) {
    lw::PackageDescription packet;
    // Names are matched by case: REPLACE and SINGLE read as 1, while the lower-case spellings read
    // as 0.
    lw::from_json(json::parse(R"({"excutionType": "REPLACE", "packetType": "SINGLE"})"), packet);
    EXPECT_EQ(packet.excutionType, 1);
    EXPECT_EQ(packet.packetType, 1);

    lw::from_json(json::parse(R"({"excutionType": "replace", "packetType": "single"})"), packet);
    EXPECT_EQ(packet.excutionType, 0);
    EXPECT_EQ(packet.packetType, 0);

    // What the writer produces (numbers) is refused by the reader.
    const auto failure = readFailure(R"({"excutionType": 1})", packet);
    EXPECT_EQ(failure.id, 302);
    EXPECT_NE(failure.what.find("type must be string, but is number"), std::string::npos)
        << failure.what;
}

TEST(DeviceRecords, PacketPackagesAreAppendedInOrderAndKeptWhenAbsent) {
    lw::PackageDescription packet;
    packet.packages.resize(1);
    packet.packages[0].name = "old";

    // Read packages are appended after the existing "old" entry in document order, and an element
    // given as JSON text is parsed like an object.
    lw::from_json(json::parse(R"({"packages": [{"name": "a", "order": 3},
                                               "{\"name\": \"b\", \"size\": 7}"]})"),
                  packet);
    ASSERT_EQ(packet.packages.size(), 3u);
    EXPECT_EQ(packet.packages[0].name, "old");
    EXPECT_EQ(packet.packages[1].name, "a");
    EXPECT_EQ(packet.packages[1].order, 3);
    EXPECT_EQ(packet.packages[2].name, "b");
    EXPECT_EQ(packet.packages[2].size, 7);

    // A document without packages leaves the list as it was.
    lw::from_json(json::parse(R"({"version": "v"})"), packet);
    EXPECT_EQ(packet.packages.size(), 3u);

    // An element that is not JSON text raises the parse error after the earlier ones went in.
    EXPECT_EQ(readFailure(R"({"packages": [{"name": "c"}, "{oops"]})", packet).id, 101);
    // The count rises to 4 because c was appended before the text element failed to parse.
    EXPECT_EQ(packet.packages.size(), 4u);
}

TEST(DeviceRecords, PackageListsAndFlags) {
    lw::Packages package;
    lw::from_json(json::parse(R"({"supportedProducts": ["Kinora", 7, {"a": 1}],
                                  "supportedPlatforms": "linux",
                                  "isUpgradeAppAfterOS": "yes", "size": 1024})"),
                  package);
    // Non-text product entries are kept as their compact JSON text, 7 as "7" and the object
    // without spaces. A single text for supportedPlatforms becomes a one-element list.
    EXPECT_EQ(package.supportedProducts, (std::vector<std::string>{"Kinora", "7", R"({"a":1})"}));
    EXPECT_EQ(package.supportedPlatforms, std::vector<std::string>{"linux"});
    EXPECT_FALSE(package.isUpgradeAppAfterOS);  // a text there is passed over without error
    EXPECT_EQ(package.size, 1024);

    lw::from_json(json::parse(R"({"isUpgradeAppAfterOS": true})"), package);
    EXPECT_TRUE(package.isUpgradeAppAfterOS);

    // Unlike isUpgradeAppAfterOS, startupAfterInstalled and order refuse wrong types with error
    // 302.
    EXPECT_EQ(readFailure(R"({"startupAfterInstalled": "yes"})", package).id, 302);
    EXPECT_EQ(readFailure(R"({"order": true})", package).id, 302);
}

TEST(DeviceRecords, UpdateRecordsReadTheirKeys) {
    lw::AutoUpdateInfo offer;
    lw::from_json(json::parse(R"({"productVersion": "3.3", "md5": "m", "downloadAddress": "d",
                                  "size": "1024"})"),
                  offer);
    EXPECT_EQ(offer.productVersion, "3.3");
    EXPECT_EQ(offer.downloadAddress, "d");
    // The offer's size is a text field, so "1024" reads as is and the number 1024 is refused.
    EXPECT_EQ(offer.size, "1024");
    EXPECT_EQ(readFailure(R"({"size": 1024})", offer).id, 302);

    lw::Description description;
    lw::from_json(json::parse(R"({"packages": [{"identifier": "x"}, "{\"identifier\": \"y\"}"]})"),
                  description);
    // Description's packages also accept an element given as JSON text, here yielding two entries
    // from an empty list.
    ASSERT_EQ(description.packages.size(), 2u);
    EXPECT_EQ(description.packages[1].identifier, "y");

    lw::AppInfo app;
    lw::from_json(json::parse(R"({"pid": 4.7, "path": "/opt/kinora", "name": "KinoraCore"})"), app);
    // pid 4.7 is truncated to 4 and written back as the integer 4.
    EXPECT_EQ(app.pid, 4);
    EXPECT_EQ(written(app), json::parse(R"({"pid": 4, "path": "/opt/kinora",
                                            "name": "KinoraCore"})"));
}

TEST(DeviceRecords, UpdateInfoRoundTrips) {
    lw::UpdateInfo info;
    info.upgradeFilePath = "/tmp/升级/setup.run";
    info.workingDirectory = "/tmp";
    info.version = "3.3.0";
    info.isUpdate = true;

    // The writer emits the four keys with the non-ASCII path unchanged, and reading that output
    // back reproduces it. isUpdate accepts only a boolean.
    const json j = written(info);
    EXPECT_EQ(j, json::parse(R"({"upgradeFilePath": "/tmp/升级/setup.run",
                                 "workingDirectory": "/tmp", "version": "3.3.0",
                                 "isUpdate": true})"));
    lw::UpdateInfo back;
    lw::from_json(j, back);
    EXPECT_EQ(written(back), j);
    EXPECT_EQ(readFailure(R"({"isUpdate": 1})", back).id, 302);
}

// ---- System information ------------------------------------------------------------------------

TEST(DeviceRecords, SystemInfoMatchesTheHandWrittenRecordAndReadsItBack) {
    const json fixture = testsupport::loadFixture("config/system_info.json");
    lw::SystemInfo info;
    // Reads the fixture and expects writing to reproduce it, so every fixture key round-trips. A
    // default SystemInfo writes 21 keys and a default VirtualMemory two.
    lw::from_json(fixture, info);

    EXPECT_EQ(info.driverName, "mesa");
    EXPECT_EQ(info.driverDate, "2023-02-01");
    EXPECT_EQ(info.systemDiskDrive, "/");
    EXPECT_EQ(info.width, 1920);
    EXPECT_TRUE(info.isAutoManageVirtualMemory);
    EXPECT_EQ(written(info), fixture);
    EXPECT_EQ(written(lw::SystemInfo{}).size(), 21u);
    EXPECT_EQ(written(lw::VirtualMemory{}).size(), 2u);
}

TEST(DeviceRecords, SystemInfoReaderConversions) {
    lw::SystemInfo info;
    // coresNumber reads true as 1 and threadNumber truncates 3.9 to 3.
    lw::from_json(json::parse(R"({"coresNumber": true, "threadNumber": 3.9})"), info);
    EXPECT_EQ(info.coresNumber, 1);
    EXPECT_EQ(info.threadNumber, 3);

    lw::SystemInfo untouched;
    untouched.pcName = "kept";
    // An empty object and an array both leave pcName as it was, without error.
    lw::from_json(json::parse("{}"), untouched);
    lw::from_json(json::parse("[1, 2]"), untouched);
    EXPECT_EQ(untouched.pcName, "kept");
}

TEST(DeviceRecords, SystemRecordsRefuseWrongTypes) {
    struct Case {
        const char* doc;
        std::function<testsupport::Failure(const std::string&)> read;
        const char* message;
    };
    // Each row reads into a fresh record, so rows do not affect one another. virtualMemory and
    // Memory must be text, isAutoStartUp a boolean and width a number. In VirtualMemory, size must
    // be text and autoManagement a boolean, with null refused as well.
    const auto intoSystem = [](const std::string& doc) {
        lw::SystemInfo r;
        return readFailure(doc, r);
    };
    const auto intoMemory = [](const std::string& doc) {
        lw::VirtualMemory r;
        return readFailure(doc, r);
    };
    const std::vector<Case> cases = {
        {R"({"virtualMemory": 4096})", intoSystem, "type must be string, but is number"},
        {R"({"Memory": 32})", intoSystem, "type must be string, but is number"},
        {R"({"isAutoStartUp": 1})", intoSystem, "type must be boolean, but is number"},
        {R"({"width": "1920"})", intoSystem, "type must be number, but is string"},
        {R"({"size": 4096})", intoMemory, "type must be string, but is number"},
        {R"({"autoManagement": null})", intoMemory, "type must be boolean, but is null"},
    };
    for (const auto& c : cases) {
        const testsupport::Failure failure = c.read(c.doc);
        EXPECT_EQ(failure.id, 302) << c.doc;
        EXPECT_NE(failure.what.find(c.message), std::string::npos) << c.doc << ": " << failure.what;
    }
}

TEST(DeviceRecords, SystemInfoKeepsWhatWasReadBeforeAFailingKey) {
    lw::SystemInfo info;
    info.virtualMemory = "old";
    // "CPUInfo" is read after the thread count and before the virtual memory.
    EXPECT_EQ(readFailure(R"({"PCname": "p", "threadNumber": 4, "CPUInfo": 1,
                             "virtualMemory": "new"})",
                          info)
                  .id,
              302);
    // pcName and threadNumber are stored before the failing CPUInfo, while virtualMemory keeps
    // "old" because the read stops at CPUInfo.
    EXPECT_EQ(info.pcName, "p");
    EXPECT_EQ(info.threadNumber, 4);
    EXPECT_EQ(info.virtualMemory, "old");
}

}  // namespace

namespace {

TEST(DeviceRecords, OneFlagSwitchesWriteTheirFlagUnderEnable) {
    // Each of the five one-flag records writes exactly one key, enable, holding the flag for both
    // false and true.
    const auto check = [](const json& j, bool flag) {
        EXPECT_EQ(j, json::parse(flag ? R"({"enable":true})" : R"({"enable":false})"));
    };
    for (bool flag : {false, true}) {
        check(written(lw::AccelarateEnable{flag}), flag);
        check(written(lw::Gps{flag}), flag);
        check(written(lw::ReportSyncPlayStatusBodyDataInfo{flag}), flag);
        check(written(lw::SyncPlayData{flag}), flag);
        check(written(lw::SyncPlayStatusTaskData{flag}), flag);
    }
}

}  // namespace
