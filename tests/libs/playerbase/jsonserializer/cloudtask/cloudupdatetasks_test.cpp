/*
 * Checks the update task records: the cloud update request with its items, UpdateData packages and
 * conditions; the CSUpdate order with its UpdateTask packages; the 0x99 form; and UpdateList.
 * Golden documents are read, spot-checked, written back and compared. The reader tables show which
 * lists a read replaces, which it appends to, which keys it skips and where a type error stops it.
 * The helpers condition() and packageWithTwoConditions() build shared fixtures, both as setups
 * before a read and as inputs for round trips.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloudtask/cloudupdatetasks.h"

namespace {

using cloudtest::keysOf;
using cloudtest::ReadCase;
using cloudtest::runReadCases;
using nlohmann::json;
using testsupport::written;
using Texts = std::vector<std::string>;

using cloudtest::taskGolden;

// Condition members are listed as start, corn and end. The end is fixed at "05:00" with one corn
// text, as the writer check at the end of the file shows.
lw::UpdateCondition condition(const std::string& start) {
    return {start, {"0 0 2 * * ?"}, "05:00"};
}

// The template serves both UpdateData and UpdateTask, since each has version and conditions
// members. It yields version "1.0" with conditions starting at "01:00" and "02:00".
template <class Package>
Package packageWithTwoConditions() {
    Package p;
    p.version = "1.0";
    p.conditions = {condition("01:00"), condition("02:00")};
    return p;
}

TEST(CloudUpdateTasks, GoldenTaskRequestReadsAndWritesBackInFull) {
    const json document = taskGolden("updatetask.json");
    lw::UpdateTaskRequest r;
    from_json(document, r);
    EXPECT_EQ(r.app, "nimbex");
    // The command 4294967296 is 2^32, so it needs a 64-bit member.
    EXPECT_EQ(r.command, 4294967296);
    EXPECT_EQ(r.contentType, 3);
    EXPECT_EQ(r.requestId, 1099511627776);
    EXPECT_EQ(r.content.source.platform, 2);
    ASSERT_EQ(r.content.taskArray.size(), 1u);
    const lw::UpdateTaskData& item = r.content.taskArray.front();
    EXPECT_EQ(item.type, "UPDATE");
    EXPECT_EQ(item.orderId, 1099511627776);
    ASSERT_EQ(item.data.tasks.size(), 2u);
    const lw::UpdateData& player = item.data.tasks[0];
    EXPECT_EQ(player.executionType, "SILENT");
    EXPECT_EQ(player.size, 52428800);
    EXPECT_TRUE(player.startupAfterInstalled);
    EXPECT_TRUE(player.checkFeasibility);
    ASSERT_EQ(player.conditions.size(), 2u);
    EXPECT_EQ(player.conditions[0].corn, (Texts{"0 0 2 * * ?", "0 30 3 * * ?"}));
    EXPECT_EQ(player.conditions[0].end, "2026-12-12 05:00:00");
    // The non-ASCII package type and the size of -1 both have to survive the full write-back
    // compared below.
    EXPECT_EQ(item.data.tasks[1].packageType, "插件");
    EXPECT_EQ(item.data.tasks[1].size, -1);

    EXPECT_EQ(written(r), document);
    lw::UpdateTaskRequest back;
    from_json(written(r), back);
    EXPECT_EQ(written(back), document);
}

TEST(CloudUpdateTasks, GoldenUpdateOrderLosesIsLocalAndAppends) {
    const json document = taskGolden("csupdate.json");
    lw::CSUpdate r;
    from_json(document, r);
    EXPECT_TRUE(r.isLocal);
    EXPECT_EQ(r.source.type, 3);
    ASSERT_EQ(r.tasks.size(), 1u);
    const lw::UpdateTask& package = r.tasks.front();
    // Both are empty because the order reader skips packageType and executionType, as the reader
    // table shows for a preset value.
    EXPECT_EQ(package.packageType, "");
    EXPECT_EQ(package.executionType, "");
    ASSERT_EQ(package.conditions.size(), 2u);
    EXPECT_EQ(package.conditions[1].start, "06:00");  // given as the object's text
    EXPECT_EQ(package.size, 2048);

    const json out = written(r);
    // isLocal is read but not written, so the output holds only source, tasks and type.
    EXPECT_EQ(keysOf(out), (std::set<std::string>{"source", "tasks", "type"}));
    EXPECT_EQ(out["source"], json::parse(R"({"type":3,"platform":4})"));
    // Both skipped keys are written, empty.
    EXPECT_EQ(out["tasks"][0]["packageType"], "");
    EXPECT_EQ(out["tasks"][0]["executionType"], "");
    EXPECT_EQ(out["tasks"][0]["conditions"][1],
              json::parse(R"({"start":"06:00","end":"07:00","corn":[]})"));

    lw::CSUpdate back;
    back.isLocal = true;
    from_json(out, back);
    EXPECT_TRUE(back.isLocal);  // the absent key keeps its member
    // A fresh record keeps its default false for isLocal, which makes its output identical to out.
    lw::CSUpdate fresh;
    from_json(out, fresh);
    EXPECT_FALSE(fresh.isLocal);
    EXPECT_EQ(written(fresh), out);

    from_json(document, r);  // a second read into the same record doubles the packages
    EXPECT_EQ(r.tasks.size(), 2u);
}

// The 0x99 form is checked as a single exact round trip of its golden document.
TEST(CloudUpdateTasks, GoldenUpdateOrderOf0x99FormRoundTrips) {
    const json document = taskGolden("update0x99.json");
    lw::UpdateInfo0x99 r;
    from_json(document, r);
    EXPECT_EQ(r.updateInfo.workingDirectory, "/data/update");
    EXPECT_TRUE(r.updateInfo.isUpdate);
    EXPECT_EQ(r.orderId, 1099511627776);
    EXPECT_EQ(r.id, "upd-0x99-1");
    EXPECT_EQ(written(r), document);
}

// Negative command, platform, action and orderId (-2^40), plus an empty package and an empty item,
// must all read back to the same JSON.
TEST(CloudUpdateTasks, PackagesAndConditionsRoundTrip) {
    lw::UpdateTaskRequest r;
    r.app = "nimbex";
    r.command = -5;
    r.content.source = {7, -8};
    lw::UpdateTaskData item;
    item.type = "UPDATE";
    item.action = -1;
    item.orderId = -1099511627776;
    item.data.tasks.push_back(packageWithTwoConditions<lw::UpdateData>());
    item.data.tasks.back().checkFeasibility = true;
    item.data.tasks.push_back({});
    r.content.taskArray = {item, {}};
    const json out = written(r);
    lw::UpdateTaskRequest back;
    from_json(out, back);
    EXPECT_EQ(written(back), out);
    ASSERT_EQ(back.content.taskArray[0].data.tasks[0].conditions.size(), 2u);
    EXPECT_EQ(back.content.taskArray[0].data.tasks[0].conditions[1].start, "02:00");

    // The order's packages too: conditions are written, so they read back.
    lw::CSUpdate order;
    order.type = "UPDATE";
    order.tasks.push_back(packageWithTwoConditions<lw::UpdateTask>());
    lw::CSUpdate orderBack;
    from_json(written(order), orderBack);
    EXPECT_EQ(written(orderBack), written(order));
}

TEST(CloudUpdateTasks, ReaderTable) {
    // The setup gives five packages. Two tasks replace them; an absent key, or a type error on an
    // object, leaves all five.
    const auto five = [](lw::UpdateTasks& r) { r.tasks.resize(5); };
    const std::vector<ReadCase<lw::UpdateTasks>> tasks = {
        {"two replace five", R"({"tasks":[{"version":"a"},{"version":"b"}]})", 0, "",
         [](const lw::UpdateTasks& r) {
             ASSERT_EQ(r.tasks.size(), 2u);
             EXPECT_EQ(r.tasks[1].version, "b");
         },
         five},
        {"no tasks keeps five", R"({})", 0, "",
         [](const lw::UpdateTasks& r) { EXPECT_EQ(r.tasks.size(), 5u); }, five},
        {"tasks as object", R"({"tasks":{}})", 302, "type must be array, but is object",
         [](const lw::UpdateTasks& r) { EXPECT_EQ(r.tasks.size(), 5u); }, five},
    };
    runReadCases(tasks);

    // An empty data object leaves no packages, whereas a bare UpdateTasks read of {} keeps its
    // five.
    const std::vector<ReadCase<lw::UpdateTaskData>> items = {
        {"data without tasks leaves no packages", R"({"data":{}})", 0, "",
         [](const lw::UpdateTaskData& r) { EXPECT_TRUE(r.data.tasks.empty()); },
         [](lw::UpdateTaskData& r) { r.data.tasks.resize(3); }},
        {"orderId true", R"({"data":{"tasks":[{}]},"action":true,"type":"U","orderId":true})", 302,
         "type must be number, but is boolean",
         [](const lw::UpdateTaskData& r) {
             EXPECT_EQ(r.data.tasks.size(), 1u);
             EXPECT_EQ(r.action, 1);
             EXPECT_EQ(r.type, "U");
             EXPECT_EQ(r.orderId, 0);
         }},
    };
    runReadCases(items);

    const auto twoConditions = [](lw::UpdateData& r) {
        r = packageWithTwoConditions<lw::UpdateData>();
    };
    // For this package, conditions replace the list. null is a type error reached after
    // checkFeasibility is read, and the two preset conditions are left in place.
    const std::vector<ReadCase<lw::UpdateData>> data = {
        {"empty conditions empty the list", R"({"conditions":[]})", 0, "",
         [](const lw::UpdateData& r) { EXPECT_TRUE(r.conditions.empty()); }, twoConditions},
        {"null conditions", R"({"checkFeasibility":true,"conditions":null})", 302,
         "type must be array, but is null",
         [](const lw::UpdateData& r) {
             EXPECT_TRUE(r.checkFeasibility);
             EXPECT_EQ(r.conditions.size(), 2u);
         },
         twoConditions},
        {"size true", R"({"size":true})", 0, "",
         [](const lw::UpdateData& r) { EXPECT_EQ(r.size, 1); }},
        {"size 2.9", R"({"size":2.9})", 0, "",
         [](const lw::UpdateData& r) { EXPECT_EQ(r.size, 2); }},
        {"startupAfterBoot 1", R"({"startupAfterBoot":1})", 302,
         "type must be boolean, but is number"},
        {"a condition with cron instead of corn keeps its texts",
         R"({"conditions":[{"cron":["x"],"start":"s"}]})", 0, "",
         [](const lw::UpdateData& r) {
             ASSERT_EQ(r.conditions.size(), 1u);
             EXPECT_TRUE(r.conditions[0].corn.empty());
             EXPECT_EQ(r.conditions[0].start, "s");
         }},
        {"corn as text", R"({"conditions":[{"corn":"0 0 2 * * ?"}]})", 302,
         "type must be array, but is string"},
    };
    runReadCases(data);

    const auto twoTaskConditions = [](lw::UpdateTask& r) {
        r = packageWithTwoConditions<lw::UpdateTask>();
    };
    // For the order's package, conditions append: an empty or null value adds none, and one
    // element becomes the third. Each element is JSON text that the reader parses, so text that is
    // not valid JSON fails with 101.
    const std::vector<ReadCase<lw::UpdateTask>> orderPackages = {
        {"empty conditions append none", R"({"conditions":[]})", 0, "",
         [](const lw::UpdateTask& r) { EXPECT_EQ(r.conditions.size(), 2u); }, twoTaskConditions},
        {"null conditions append none", R"({"conditions":null})", 0, "",
         [](const lw::UpdateTask& r) { EXPECT_EQ(r.conditions.size(), 2u); }, twoTaskConditions},
        {"conditions appended", R"({"conditions":[{"start":"03:00"}]})", 0, "",
         [](const lw::UpdateTask& r) {
             ASSERT_EQ(r.conditions.size(), 3u);
             EXPECT_EQ(r.conditions[2].start, "03:00");
         },
         twoTaskConditions},
        {"packageType and executionType not read",
         R"({"packageType":"P","executionType":"E","version":"2.0"})", 0, "",
         [](const lw::UpdateTask& r) {
             EXPECT_EQ(r.packageType, "kept");
             EXPECT_EQ(r.executionType, "");
             EXPECT_EQ(r.version, "2.0");
         },
         [](lw::UpdateTask& r) { r.packageType = "kept"; }},
        {"a condition element that is no JSON text", R"({"conditions":["{x"]})", 101, ""},
    };
    runReadCases(orderPackages);

    // A source without platform resets platform to 0 instead of keeping the preset 9.
    const std::vector<ReadCase<lw::UpdateTaskContent>> contents = {
        {"source without platform", R"({"source":{"type":5}})", 0, "",
         [](const lw::UpdateTaskContent& r) {
             EXPECT_EQ(r.source.type, 5);
             EXPECT_EQ(r.source.platform, 0);
         },
         [](lw::UpdateTaskContent& r) {
             r.source = {1, 9};
         }},
    };
    runReadCases(contents);

    // app and command are taken before contentType fails, and contentType keeps its 0. A command
    // of 2^32 reads and writes unchanged.
    const std::vector<ReadCase<lw::UpdateTaskRequest>> requests = {
        {"contentType false", R"({"app":"a","requestId":1,"command":2,"contentType":false})", 302,
         "type must be number, but is boolean",
         [](const lw::UpdateTaskRequest& r) {
             EXPECT_EQ(r.app, "a");
             EXPECT_EQ(r.command, 2);
             EXPECT_EQ(r.contentType, 0);
         }},
        {"command beyond 32 bits", R"({"command":4294967296})", 0, "",
         [](const lw::UpdateTaskRequest& r) {
             EXPECT_EQ(r.command, 4294967296);
             EXPECT_EQ(written(r)["command"], 4294967296);
         }},
    };
    runReadCases(requests);
}

// A default package writes every key, including an empty conditions array. The flags are JSON
// booleans, not numbers.
TEST(CloudUpdateTasks, PackageWriterWritesEveryKeyAndFlagsAsBooleans) {
    const json j = written(lw::UpdateData{});
    EXPECT_EQ(j, json::parse(R"({"packageType":"","version":"","executionType":"","source":"",
        "conditions":[],"size":0,"md5":"","updateType":"","startupAfterInstalled":false,
        "startupAfterBoot":false,"checkFeasibility":false})"));
    EXPECT_TRUE(j["startupAfterBoot"].is_boolean());
    EXPECT_EQ(written(condition("01:00")),
              json::parse(R"({"start":"01:00","corn":["0 0 2 * * ?"],"end":"05:00"})"));
}

TEST(CloudUpdateTasks, UpdateListWritesPlatformAsANumber) {
    // The aggregate is filled in the order platform, id, status, time, reason, softwareVersion.
    // The platform of -2 must be written as an integer.
    const json j = written(lw::UpdateList{-2, "u", 1, "t", 3, "v"});
    EXPECT_EQ(
        j,
        json::parse(
            R"({"platform":-2,"id":"u","status":1,"time":"t","reason":3,"softwareVersion":"v"})"));
    EXPECT_TRUE(j["platform"].is_number_integer());
}

}  // namespace
