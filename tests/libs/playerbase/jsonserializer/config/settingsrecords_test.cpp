/*
 * Checks the settings-row records, whose stored form is the compact text written by lw::to_string
 * and read back by lw::from_string or lw::from_json. The expected texts list keys alphabetically
 * because nlohmann::json keeps object keys in a sorted std::map. The tests pin exact row texts,
 * round trips, nested records rebuilt from defaults, and list readers that accept objects or JSON
 * texts of objects. They also cover truncating number conversions, the exception ids and messages
 * for wrong types, which members are already assigned when a read fails, and that a failed binding
 * read logs neither password nor token.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "playerbase/jsonserializer/config/settingsrecords.h"
#include "playerbase/jsonserializer/kit/jsontext.h"
#include "playerbase/jsonserializer/message/requestbodies.h"
#include "support/jsontesting.h"
#include "support/logcapture.h"

namespace {

using nlohmann::json;
using testsupport::readFailure;

// The row text a settings row stores: the writer's compact dump.
template <class T>
std::string rowText(const T& record) {
    // The EXPECT_TRUE makes a writer failure show up in the calling test, while the text, possibly
    // empty, is still returned for comparison.
    std::string text;
    EXPECT_TRUE(lw::to_string(record, text));
    return text;
}

// Download positions and sizes exceed 2 GiB; every progress counter is 64-bit.
static_assert(std::is_same_v<decltype(DownloadTableData::startPosition), std::int64_t>);
// These checks run at compile time, so narrowing any of these counters to 32 bits breaks the build
// rather than failing a test at run time.
static_assert(std::is_same_v<decltype(DownloadTableData::totalSize), std::int64_t>);
static_assert(std::is_same_v<decltype(UploadTableData::totalSize), std::int64_t>);
static_assert(std::is_same_v<decltype(SpotsPlaylistInfo::localStartTime), std::int64_t>);

// ---- Stored row texts --------------------------------------------------------------------------

TEST(SettingsRecords, RowTextsMatchTheHandWrittenForms) {
    lw::SQLNetTime netTime;
    netTime.enable = true;
    netTime.ntp.server = "pool.ntp.org";

    lw::SQLUpdateInfo update;
    update.version = "3.3.0";
    // 3000000000 is above 2147483647, so the expected "size":3000000000 shows the value survives
    // as a 64-bit number through the writer.
    update.size = 3000000000;
    update.Scope = 2;

    lw::SQLPlayerBindingInfo binding;
    binding.isBind = true;
    binding.baseUrl = "https://cloud.example.com";
    binding.username = "operator";
    // The password holds both quote kinds. In the expected text only the double quote is escaped;
    // the apostrophe is written as is.
    binding.password = "pa'ss\"word";
    binding.data.token = "tok";
    // The SQL player entry is built in the order name, identifier, isUsed, playerIdentifier,
    // litePlayerRegister, which differs from the order used for lw::PlayerInfo.
    binding.data.playerList.push_back({"大厅", "id-1", true, "p-1", false});

    lw::SQLProgramUpdateData programs;
    // The fields go in the order identifier, name, thumbnailUrl, statusCode, source, solutionPath,
    // matching the expected programmes text.
    programs.programInfos.push_back({"id", "节目", "thumb.png", 1, 2, "/solutions/a"});

    lw::SQLTrafficInfo traffic;
    // 5000000000 is again beyond 32-bit range and must appear unchanged in the traffic text.
    traffic.trafficSize = 5000000000;
    traffic.time = 1714960000000;
    traffic.isNeedClear = true;

    lw::SQLPlanStatus plan;
    plan.status = 3;
    plan.planJsonName = "plan.json";

    // The order is token, playerIdentifier, identifier, name, url; each letter matches one key in
    // the expected heartbeat text.
    lw::SQLCloudHeartbeatRequest heartbeat{"t", "p", "i", "n", "u"};

    lw::taskInfoTableData task;
    task.id = 4;
    task.dbversion = "V3";
    task.update = "{}";
    task.screenTimeJob = "screen";
    // The expected task text holds only "timeJob":"reboot". The reboot job is written under that
    // key, and screenTimeJob is not written at all.
    task.rebootTimeJob = "reboot";

    lw::MediaLegalityData legality;
    legality.falsifyLocation = 1;
    legality.source = 2;
    legality.programName = "节目";
    legality.fileInfos.fileInfos.push_back({"a.mp4", "md5a"});

    lw::ComponentsData components;
    lw::Module module;
    module.path = "plugins/a";
    module.version = "1.0";
    module.size = 10;
    module.md5 = "m";
    module.url = "u";
    // spareText does not appear in the expected plug-ins text, so changing it cannot change the
    // stored row.
    module.spareText = "never written";
    module.isUnZip = true;
    components.modules.push_back(module);

    lw::TrafficInfo trafficList{"2024-05-06", {{"4G", 12}}};
    lw::CorrectTimeData correct{true, {false, "ntp"}};

    struct Case {
        const char* name;
        std::string text;
        const char* expected;
    };
    // The default DisplayAttribute case pins its defaults: layout 0, 0, 400, 400; topType PLAYING;
    // both flags false; an empty background colour.
    const std::vector<Case> cases = {
        {"net time", rowText(netTime),
         R"({"enable":true,"ntp":{"enable":false,"server":"pool.ntp.org"}})"},
        {"update info", rowText(update),
         R"({"Scope":2,"isServer":false,"md5":"","packageType":"","size":3000000000,"source":"",)"
         R"("startupAfterInstalled":false,"updateType":"","version":"3.3.0"})"},
        {"player binding", rowText(binding),
         R"({"baseUrl":"https://cloud.example.com","data":{"playerList":[{"identifier":"id-1",)"
         R"("isUsed":true,"litePlayerRegister":false,"name":"大厅","playerIdentifier":"p-1"}],)"
         R"("token":"tok"},"isBind":true,"password":"pa'ss\"word","username":"operator"})"},
        {"programmes", rowText(programs),
         R"({"programInfos":[{"identifier":"id","name":"节目","solutionPath":"/solutions/a",)"
         R"("source":2,"statusCode":1,"thumbnailUrl":"thumb.png"}]})"},
        {"traffic", rowText(traffic),
         R"({"isNeedClear":true,"resetTempSize":0,"tempSize":0,"time":1714960000000,)"
         R"("trafficSize":5000000000})"},
        {"plan status", rowText(plan), R"({"planJsonName":"plan.json","status":3})"},
        {"heartbeat", rowText(heartbeat),
         R"({"identifier":"i","name":"n","playerIdentifier":"p","token":"t","url":"u"})"},
        {"empty play-list urls", rowText(lw::SQLPlaylistUrl{}),
         R"({"confUrl":"","jobUrl":"","planUrl":""})"},
        {"play-list urls", rowText(lw::PlaylistUrl{"p", "c", "j"}),
         R"({"confUrl":"c","jobUrl":"j","planUrl":"p"})"},
        {"restart", rowText(lw::RestartTask{true, false}), R"({"isReboot":true,"isUpdate":false})"},
        {"display attribute", rowText(lw::DisplayAttribute{}),
         R"({"backgroundColor":"","isFullScreen":false,"isPreview":false,)"
         R"("layout":{"height":"400","width":"400","x":"0","y":"0"},"topType":"PLAYING"})"},
        {"task row", rowText(task),
         R"({"dbversion":"V3","id":4,"timeJob":"reboot","update":"{}"})"},
        {"media legality", rowText(legality),
         R"({"falsifyLocation":1,"fileInfos":{"fileInfos":[{"fileName":"a.mp4","md5":"md5a"}]},)"
         R"("isNormal":false,"programName":"节目","source":2})"},
        {"no illegal files", rowText(lw::MediaLegalityData{}),
         R"({"falsifyLocation":0,"fileInfos":{"fileInfos":[]},"isNormal":false,)"
         R"("programName":"","source":0})"},
        {"plug-ins", rowText(components),
         R"({"modules":[{"isUnZip":true,"is_free":false,"md5":"m","path":"plugins/a","size":10,)"
         R"("url":"u","version":"1.0"}]})"},
        {"no plug-ins", rowText(lw::ComponentsData{}), R"({"modules":[]})"},
        {"traffic list", rowText(trafficList),
         R"({"date":"2024-05-06","traffics":[{"size":12,"type":"4G"}]})"},
        {"time correction", rowText(correct),
         R"({"enable":true,"ntp":{"enable":false,"server":"ntp"}})"},
        {"disk serial", rowText(lw::HdSerialNumber{"S1"}), R"({"hdSerialNumber":"S1"})"},
    };
    // The cases are compared as strings, so key order, spacing and number formatting all have to
    // match exactly.
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, c.expected) << c.name;
    }
}

TEST(SettingsRecords, PlaylistUrlWriterKeepsOtherKeysOfTheTarget) {
    json j = {{"x", 1}};
    // This writer adds its three keys to the existing object and keeps x, unlike the lw writer for
    // player data, which replaces its target.
    lw::to_json(j, lw::PlaylistUrl{"p", "c", "j"});
    EXPECT_EQ(j, json::parse(R"({"x": 1, "confUrl": "c", "jobUrl": "j", "planUrl": "p"})"));
}

TEST(SettingsRecords, RowTextsReadBackIntoEqualRecords) {
    lw::SQLPlayerBindingInfo binding;
    binding.isBind = true;
    binding.password = "secret'1";
    binding.data.token = "tok";
    binding.data.playerList.push_back({"n", "i", true, "p", true});
    lw::SQLPlayerBindingInfo bindingBack;
    // Each round trip compares the re-written texts, so a member the writer omits is not checked
    // by this test.
    ASSERT_TRUE(lw::from_string(rowText(binding), bindingBack));
    EXPECT_EQ(rowText(bindingBack), rowText(binding));

    lw::MediaLegalityData legality;
    legality.isNormal = true;
    legality.fileInfos.fileInfos = {{"a", "1"}, {"b", "2"}};
    lw::MediaLegalityData legalityBack;
    ASSERT_TRUE(lw::from_string(rowText(legality), legalityBack));
    EXPECT_EQ(rowText(legalityBack), rowText(legality));

    lw::SQLUpdateInfo update;
    update.size = 1;
    update.Scope = 7;
    update.startupAfterInstalled = true;
    lw::SQLUpdateInfo updateBack;
    ASSERT_TRUE(lw::from_string(rowText(update), updateBack));
    EXPECT_EQ(rowText(updateBack), rowText(update));
}

// ---- Readers -----------------------------------------------------------------------------------

TEST(SettingsRecords, NestedRecordsAreReadFresh) {
    lw::SQLNetTime netTime;
    netTime.enable = true;
    netTime.ntp.enable = true;
    // The nested ntp record is rebuilt from defaults, so its enable flag drops to false. The
    // top-level enable is absent from the document and keeps true.
    lw::from_json(json::parse(R"({"ntp": {"server": "s"}})"), netTime);
    EXPECT_TRUE(netTime.enable);
    EXPECT_FALSE(netTime.ntp.enable);
    EXPECT_EQ(netTime.ntp.server, "s");

    lw::DisplayAttribute display;
    display.layout = {"1", "2", "3", "4"};
    display.isFullScreen = true;
    display.topType = "ALWAYS";
    // Only layout.x is given. The rest of the layout falls back to its defaults (0, 400, 400)
    // rather than the 2, 3, 4 set above, while the top-level isFullScreen and topType are kept.
    lw::from_json(json::parse(R"({"layout": {"x": "10%"}})"), display);
    EXPECT_EQ(display.layout.x, "10%");
    EXPECT_EQ(display.layout.y, "0");
    EXPECT_EQ(display.layout.width, "400");
    EXPECT_EQ(display.layout.height, "400");
    EXPECT_TRUE(display.isFullScreen);
    EXPECT_EQ(display.topType, "ALWAYS");

    lw::SQLPlayerBindingInfo binding;
    binding.data.token = "tok";
    binding.data.playerList.resize(2);
    // Inside SQLPlayerBindingInfo, data is rebuilt from defaults, so the token empties even though
    // the document does not mention it.
    lw::from_json(json::parse(R"({"data": {"playerList": []}})"), binding);
    EXPECT_TRUE(binding.data.token.empty());
    EXPECT_TRUE(binding.data.playerList.empty());
}

TEST(SettingsRecords, PlayerListTakesObjectsAndTextsOfObjects) {
    lw::SQLPlayerBindingInfo binding;
    // An entry may be an object or a string holding a JSON object; the second entry is parsed from
    // its text before it is read.
    lw::from_json(json::parse(R"({"data": {"playerList": [
                      {"name": "a", "isUsed": true},
                      "{\"name\": \"b\", \"litePlayerRegister\": true}"]}})"),
                  binding);
    ASSERT_EQ(binding.data.playerList.size(), 2u);
    EXPECT_EQ(binding.data.playerList[0].name, "a");
    EXPECT_TRUE(binding.data.playerList[0].isUsed);
    EXPECT_EQ(binding.data.playerList[1].name, "b");
    EXPECT_TRUE(binding.data.playerList[1].litePlayerRegister);

    // Read into the body directly, entries are appended to those it holds.
    lw::SQLPlayerBindingDataBody body;
    body.playerList.resize(1);
    // Read directly into the body, entries are appended after the one already there, and
    // playerList may be an object whose values are the entries.
    lw::from_json(json::parse(R"({"playerList": {"first": {"name": "c"}}})"), body);
    ASSERT_EQ(body.playerList.size(), 2u);
    EXPECT_EQ(body.playerList[1].name, "c");

    // A null entry fails while the entries are gathered, before any is read.
    EXPECT_EQ(readFailure(R"({"playerList": [{"name": "d"}, null]})", body).id, 302);
    EXPECT_EQ(body.playerList.size(), 2u);
    // A text that is not JSON fails in its turn; the entries before it stay.
    EXPECT_EQ(readFailure(R"({"playerList": [{"name": "d"}, "{bad"]})", body).id, 101);
    EXPECT_EQ(body.playerList.size(), 3u);
}

TEST(SettingsRecords, ProgrammeListMustBeAnArrayAndIsReplaced) {
    lw::SQLProgramUpdateData programs;
    programs.programInfos.resize(2);

    // A non-array programInfos raises 302 with nlohmann's "type must be array" message and leaves
    // the existing two entries untouched.
    const auto failure = readFailure(R"({"programInfos": {}})", programs);
    EXPECT_EQ(failure.id, 302);
    EXPECT_NE(failure.what.find("type must be array, but is object"), std::string::npos)
        << failure.what;
    EXPECT_EQ(programs.programInfos.size(), 2u);

    // An array replaces the list. statusCode true becomes 1, source 2.9 truncates to 2, and the
    // number entry 5 becomes a default program entry.
    lw::from_json(json::parse(R"({"programInfos": [{"statusCode": true, "source": 2.9}, 5]})"),
                  programs);
    ASSERT_EQ(programs.programInfos.size(), 2u);
    EXPECT_EQ(programs.programInfos[0].statusCode, 1);
    EXPECT_EQ(programs.programInfos[0].source, 2);
    EXPECT_TRUE(programs.programInfos[1].identifier.empty());

    lw::from_json(json::parse(R"({"programInfos": []})"), programs);
    EXPECT_TRUE(programs.programInfos.empty());
}

TEST(SettingsRecords, NumbersAndFlagsAreConvertedByKind) {
    lw::SQLPlanStatus plan;
    lw::from_json(json::parse(R"({"status": true})"), plan);
    EXPECT_EQ(plan.status, 1);
    lw::from_json(json::parse(R"({"status": 2.9})"), plan);
    EXPECT_EQ(plan.status, 2);

    lw::SQLTrafficInfo traffic;
    // 6000000000.7 is truncated toward zero into the 64-bit member, giving 6000000000.
    lw::from_json(json::parse(R"({"trafficSize": 6000000000.7})"), traffic);
    EXPECT_EQ(traffic.trafficSize, 6000000000);
}

TEST(SettingsRecords, WrongTypesRaiseTypeErrors) {
    struct Case {
        const char* doc;
        std::function<testsupport::Failure(const std::string&)> read;
        const char* message;
    };
    // Each case copies its own record into a mutable lambda, so readFailure can take it by
    // reference and earlier cases never leave values behind.
    const auto into = [](auto record) {
        return [record](const std::string& doc) mutable { return readFailure(doc, record); };
    };
    const std::vector<Case> cases = {
        {R"({"size": true})", into(lw::SQLUpdateInfo{}), "type must be number, but is boolean"},
        {R"({"time": false})", into(lw::SQLTrafficInfo{}), "type must be number, but is boolean"},
        {R"({"isBind": 1})", into(lw::SQLPlayerBindingInfo{}),
         "type must be boolean, but is number"},
        {R"({"topType": 2})", into(lw::DisplayAttribute{}), "type must be string, but is number"},
        {R"({"layout": {"x": 0}})", into(lw::DisplayAttribute{}),
         "type must be string, but is number"},
        {R"({"ntp": {"enable": "on"}})", into(lw::SQLNetTime{}),
         "type must be boolean, but is string"},
        {R"({"planUrl": null})", into(lw::SQLPlaylistUrl{}), "type must be string, but is null"},
        {R"({"jobUrl": []})", into(lw::PlaylistUrl{}), "type must be string, but is array"},
        {R"({"isReboot": "true"})", into(lw::RestartTask{}), "type must be boolean, but is string"},
        {R"({"id": "4"})", into(lw::taskInfoTableData{}), "type must be number, but is string"},
        {R"({"hdSerialNumber": 1})", into(lw::HdSerialNumber{}),
         "type must be string, but is number"},
        {R"({"source": "2"})", into(lw::MediaLegalityData{}), "type must be number, but is string"},
    };
    for (const auto& c : cases) {
        const testsupport::Failure failure = c.read(c.doc);
        // 302 is nlohmann's type_error id; the message check confirms which type was expected and
        // which was found.
        EXPECT_EQ(failure.id, 302) << c.doc;
        EXPECT_NE(failure.what.find(c.message), std::string::npos) << c.doc << ": " << failure.what;
    }
}

TEST(SettingsRecords, MembersBeforeAFailingKeyKeepTheirNewValues) {
    // The plan status reads its name before its status.
    lw::SQLPlanStatus plan;
    // status is a string and fails, yet planJsonName is already "p", so the name is read before
    // the status.
    EXPECT_EQ(readFailure(R"({"status": "x", "planJsonName": "p"})", plan).id, 302);
    EXPECT_EQ(plan.planJsonName, "p");

    // The time correction's server is read before its enable flag.
    lw::NtpData ntp;
    // server is assigned "s" before the integer enable raises 302.
    EXPECT_EQ(readFailure(R"({"enable": 1, "server": "s"})", ntp).id, 302);
    EXPECT_EQ(ntp.server, "s");

    lw::SQLUpdateInfo update;
    EXPECT_EQ(
        readFailure(R"({"isServer": true, "version": "v", "size": "1", "md5": "m"})", update).id,
        302);
    // isServer and version are read before size, whose string value raises 302. md5 comes after
    // size and stays empty.
    EXPECT_TRUE(update.isServer);
    EXPECT_EQ(update.version, "v");
    EXPECT_TRUE(update.md5.empty());
}

TEST(SettingsRecords, StoredTextsThatAreNoObjectsAssignNothing) {
    for (const char* text : {"[1, 2]", "42", R"("text")", "null"}) {
        lw::SQLNetTime netTime;
        netTime.enable = true;
        netTime.ntp.server = "s";
        // Stored texts that are arrays, numbers, strings or null make from_string return true and
        // assign nothing, so the values set above remain.
        EXPECT_TRUE(lw::from_string(text, netTime)) << text;
        EXPECT_TRUE(netTime.enable) << text;
        EXPECT_EQ(netTime.ntp.server, "s") << text;
    }
}

TEST(SettingsRecords, TaskRowWrittenAndReadBackKeepsItsJobs) {
    lw::taskInfoTableData task;
    task.id = 9;
    task.dbversion = "V3";
    task.update = R"({"isUpdate":true})";
    task.screenTimeJob = "s";
    task.rebootTimeJob = "r";

    lw::taskInfoTableData back;
    back.screenTimeJob = "mine";
    back.rebootTimeJob = "mine too";
    // The written task text carries the reboot job only under timeJob. The reader ignores that
    // key, so both job members keep "mine" and "mine too".
    ASSERT_TRUE(lw::from_string(rowText(task), back));
    EXPECT_EQ(back.id, 9);
    EXPECT_EQ(back.dbversion, "V3");
    EXPECT_EQ(back.update, task.update);
    EXPECT_EQ(back.screenTimeJob, "mine");
    EXPECT_EQ(back.rebootTimeJob, "mine too");

    // The reader does take the jobs from the keys screenTimeJob and rebootTimeJob when they are
    // present.
    lw::from_json(json::parse(R"({"screenTimeJob": "a", "rebootTimeJob": "b"})"), back);
    EXPECT_EQ(back.screenTimeJob, "a");
    EXPECT_EQ(back.rebootTimeJob, "b");
}

TEST(SettingsRecords, TrafficListKeysAreRequired) {
    lw::TrafficInfo info;
    // Traffic entries may be objects or JSON texts of objects; size 2.5 truncates to 2.
    lw::from_json(json::parse(R"({"traffics": [{"type": "wifi", "size": 1},
                                  "{\"type\": \"4G\", \"size\": 2.5}"], "date": "2024-05-06"})"),
                  info);
    ASSERT_EQ(info.traffics.size(), 2u);
    EXPECT_EQ(info.traffics[1].type, "4G");
    EXPECT_EQ(info.traffics[1].size, 2);
    EXPECT_EQ(info.date, "2024-05-06");

    struct Case {
        const char* doc;
        int id;
        const char* message;
    };
    // All keys are required: a non-object root or entry gives 305 (string indexing), and an absent
    // date or size gives 403 (key not found).
    const std::vector<Case> cases = {
        {"[]", 305, "cannot use operator[] with a string argument with array"},
        {R"({"traffics": [5], "date": "d"})", 305,
         "cannot use operator[] with a string argument with number"},
        {R"({"traffics": []})", 403, "key 'date' not found"},
        {R"({"traffics": [{"type": "wifi"}], "date": "d"})", 403, "key 'size' not found"},
    };
    for (const auto& c : cases) {
        lw::TrafficInfo record;
        const testsupport::Failure failure = readFailure(c.doc, record);
        EXPECT_EQ(failure.id, c.id) << c.doc;
        EXPECT_NE(failure.what.find(c.message), std::string::npos) << c.doc << ": " << failure.what;
    }

    lw::TrafficData data;
    // A single traffic entry read from a bare string also fails with 305.
    EXPECT_EQ(readFailure(R"("wifi")", data).id, 305);
}

// ---- Media legality ----------------------------------------------------------------------------

TEST(SettingsRecords, MediaLegalityFileListIsNestedTwice) {
    lw::MediaLegalityData data;
    // The file list sits under fileInfos twice. A non-object entry, here 5, becomes an entry with
    // empty name and md5.
    lw::from_json(json::parse(R"({"fileInfos": {"fileInfos": [{"fileName": "a.mp4",
                                  "md5": "m"}, 5]}})"),
                  data);
    ASSERT_EQ(data.fileInfos.fileInfos.size(), 2u);
    EXPECT_EQ(data.fileInfos.fileInfos[0].fileName, "a.mp4");
    EXPECT_EQ(data.fileInfos.fileInfos[0].md5, "m");
    EXPECT_TRUE(data.fileInfos.fileInfos[1].fileName.empty());
    EXPECT_TRUE(data.fileInfos.fileInfos[1].md5.empty());

    // When the outer fileInfos is present, the file list is rebuilt. An array, an empty object or
    // null yields an empty list.
    for (const char* emptying : {R"({"fileInfos": [{"fileName": "a"}]})", R"({"fileInfos": {}})",
                                 R"({"fileInfos": null})"}) {
        lw::MediaLegalityData d = data;
        lw::from_json(json::parse(emptying), d);
        EXPECT_TRUE(d.fileInfos.fileInfos.empty()) << emptying;
    }
    // With fileInfos absent, the existing two entries are kept.
    lw::from_json(json::parse(R"({"programName": "p"})"), data);
    EXPECT_EQ(data.fileInfos.fileInfos.size(), 2u);

    // falsifyLocation is assigned before the inner value, an object where an array is expected,
    // raises 302. The file list keeps its two entries.
    const auto failure = readFailure(
        R"({"falsifyLocation": 1, "fileInfos": {"fileInfos": {"fileName": "b"}}})", data);
    EXPECT_EQ(failure.id, 302);
    EXPECT_NE(failure.what.find("type must be array, but is object"), std::string::npos)
        << failure.what;
    EXPECT_EQ(data.falsifyLocation, 1);
    EXPECT_EQ(data.fileInfos.fileInfos.size(), 2u);
}

// ---- Plug-in modules ---------------------------------------------------------------------------

TEST(SettingsRecords, ModulesAreAppendedFromObjectsAndTexts) {
    const json doc =
        json::parse(R"({"modules": [{"path": "a", "size": 10}, "{\"path\": \"b\"}"]})");
    lw::ComponentsData data;
    lw::from_json(doc, data);
    ASSERT_EQ(data.modules.size(), 2u);
    EXPECT_EQ(data.modules.front().path, "a");
    EXPECT_EQ(data.modules.front().size, 10);
    EXPECT_EQ(data.modules.back().path, "b");
    // Modules are appended rather than replaced, so reading the same document twice gives four
    // entries.
    lw::from_json(doc, data);
    EXPECT_EQ(data.modules.size(), 4u);

    lw::ComponentsData other;
    // A non-object module entry becomes a default module with an empty path.
    lw::from_json(json::parse(R"({"modules": [5]})"), other);
    ASSERT_EQ(other.modules.size(), 1u);
    EXPECT_TRUE(other.modules.front().path.empty());
}

TEST(SettingsRecords, ModuleListFailures) {
    struct Case {
        const char* doc;
        int id;
        std::size_t modulesAfter;
    };
    const std::vector<Case> cases = {
        {R"({"modules": [{"path": "a"}, "{not json"]})", 101, 1},
        {R"({"modules": [{"path": "a"}, null]})", 302, 0},
        {R"({"modules": [{"size": "12"}]})", 302, 0},
        {R"({"modules": [{"is_free": 1}]})", 302, 0},
    };
    for (const auto& c : cases) {
        lw::ComponentsData data;
        EXPECT_EQ(readFailure(c.doc, data).id, c.id) << c.doc;
        EXPECT_EQ(data.modules.size(), c.modulesAfter) << c.doc;
    }

    lw::Module module;
    // size accepts a boolean (true becomes 1), while is_free requires a real boolean, as the
    // is_free 1 case above shows.
    lw::from_json(json::parse(R"({"size": true, "is_free": true})"), module);
    EXPECT_EQ(module.size, 1);
    EXPECT_TRUE(module.is_free);
}

// ---- Secrets -----------------------------------------------------------------------------------

TEST(SettingsRecords, FailedBindingReadLogsNeitherPasswordNorToken) {
    // The capture collects log output during the failing read, so the test can check that the
    // exception is logged without the password or token values.
    testsupport::LogCapture log;
    lw::SQLPlayerBindingInfo binding;
    EXPECT_FALSE(lw::from_string(
        R"({"password": "hunter2-secret", "data": {"token": "tok-9f8e7d"}, "isBind": "yes"})",
        binding));
    EXPECT_TRUE(log.contains("from_string: exception:"));
    EXPECT_FALSE(log.contains("hunter2-secret"));
    EXPECT_FALSE(log.contains("tok-9f8e7d"));
}

}  // namespace
