/*
 * Checks the program task and plan-refresh messages. Reading a ProgramTaskContent replaces its
 * task list, but only once every item has read, so a failing item or a non-array list leaves the
 * old list. Through the request, the whole content is read fresh. Numbers accept booleans and
 * truncate fractions but keep 64 bits, while text or booleans given where a number is needed are
 * refused with error 302; keys read before the failure stay set and later ones are untouched.
 * Program requests survive a read and write of a golden document, and plan-refresh records read
 * but write nothing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloudtask/cloudprogram.h"

namespace {

using cloudtest::keysOf;
using cloudtest::ReadCase;
using cloudtest::runReadCases;
using nlohmann::json;
using testsupport::written;

using cloudtest::taskGolden;

// A task with only type and orderId set and the rest at defaults.
lw::ProgramTask programTask(const std::string& type, std::int64_t orderId) {
    lw::ProgramTask t;
    t.type = type;
    t.orderId = orderId;
    return t;
}

// Setup that fills the list with five old tasks, so each case can tell whether a read replaced,
// emptied or kept it.
void fiveTasks(lw::ProgramTaskContent& c) {
    c.taskArray.assign(5, programTask("OLD", 1));
}

TEST(CloudProgram, ContentListIsReplaced) {
    const std::vector<ReadCase<lw::ProgramTaskContent>> cases = {
        {"two items replace five", R"({"taskArray": [{"type": "A"}, {"type": "B"}]})", 0, "",
         [](const lw::ProgramTaskContent& c) {
             ASSERT_EQ(c.taskArray.size(), 2u);
             EXPECT_EQ(c.taskArray[0].type, "A");
             EXPECT_EQ(c.taskArray[1].type, "B");
             // The second item had no orderId, and it is 0 rather than the old task's 1, so items
             // are built fresh.
             EXPECT_EQ(c.taskArray[1].orderId, 0);
         },
         fiveTasks},
        {"an empty array empties", R"({"taskArray": []})", 0, "",
         [](const lw::ProgramTaskContent& c) { EXPECT_TRUE(c.taskArray.empty()); }, fiveTasks},
        {"a missing list keeps the five", R"({"source": {"type": 3}})", 0, "",
         [](const lw::ProgramTaskContent& c) {
             EXPECT_EQ(c.taskArray.size(), 5u);
             EXPECT_EQ(c.source.type, 3);
         },
         fiveTasks},
        {"an object list fails after the source",
         R"({"source": {"type": 4, "platform": 1}, "taskArray": {"type": "A"}})", 302,
         "type must be array, but is object",
         [](const lw::ProgramTaskContent& c) {
             // source is read before taskArray fails, so it takes the new values while the list
             // stays at five.
             EXPECT_EQ(c.source.type, 4);
             EXPECT_EQ(c.source.platform, 1);
             EXPECT_EQ(c.taskArray.size(), 5u);
         },
         fiveTasks},
        {"a failing item leaves the list", R"({"taskArray": [{"type": "A"}, {"orderId": "7"}]})",
         302, "type must be number, but is string",
         [](const lw::ProgramTaskContent& c) { EXPECT_EQ(c.taskArray.size(), 5u); }, fiveTasks},
    };
    runReadCases(cases);

    // Through the request the content is read fresh: its two items are all it holds.
    lw::ProgramDataTaskRequest request;
    // The request's content begins with five tasks, yet after the read it holds only the
    // document's two.
    fiveTasks(request.content);
    from_json(json::parse(R"({"content": {"taskArray": [{}, {}]}})"), request);
    EXPECT_EQ(request.content.taskArray.size(), 2u);
}

TEST(CloudProgram, NumberKinds) {
    const std::vector<ReadCase<lw::ProgramTask>> tasks = {
        {"action true reads 1", R"({"action": true})", 0, "",
         [](const lw::ProgramTask& t) { EXPECT_EQ(t.action, 1); }},
        {"orderId true is refused after action and data",
         R"({"action": 2, "data": {"plan": {"url": "u"}}, "orderId": true, "type": "T"})", 302,
         "type must be number, but is boolean",
         [](const lw::ProgramTask& t) {
             // action and data are taken before orderId fails; type, read after orderId, stays
             // empty.
             EXPECT_EQ(t.action, 2);
             EXPECT_EQ(t.data.plan.url, "u");
             EXPECT_EQ(t.type, "");
         }},
        {"orderId 2^32 is kept", R"({"orderId": 4294967296})", 0, "",
         [](const lw::ProgramTask& t) {
             EXPECT_EQ(t.orderId, INT64_C(4294967296));
             // The writer keeps the full 64-bit value too.
             EXPECT_EQ(written(t)["orderId"], json(INT64_C(4294967296)));
         }},
    };
    runReadCases(tasks);

    // command 12.9 truncates to 12, and a contentType or requestId given as a boolean is refused.
    // contentType fails before content is read, so the source type stays 0.
    const std::vector<ReadCase<lw::ProgramDataTaskRequest>> requests = {
        {"command 12.9 reads 12", R"({"command": 12.9})", 0, "",
         [](const lw::ProgramDataTaskRequest& r) { EXPECT_EQ(r.command, 12); }},
        {"command keeps 64 bits", R"({"command": 1099511627776})", 0, "",
         [](const lw::ProgramDataTaskRequest& r) { EXPECT_EQ(r.command, INT64_C(1099511627776)); }},
        {"contentType false is refused before the content",
         R"({"app": "a", "contentType": false, "content": {"source": {"type": 1}}})", 302,
         "type must be number, but is boolean",
         [](const lw::ProgramDataTaskRequest& r) {
             EXPECT_EQ(r.app, "a");
             EXPECT_EQ(r.content.source.type, 0);
         }},
        {"requestId true is refused", R"({"requestId": true})", 302,
         "type must be number, but is boolean"},
    };
    runReadCases(requests);

    // For PlanRefreshData, requestId is read before contentType and command after it, which the
    // failing case shows by 3 and 0.
    const std::vector<ReadCase<lw::PlanRefreshData>> refreshes = {
        {"command true reads 1", R"({"command": true})", 0, "",
         [](const lw::PlanRefreshData& r) { EXPECT_EQ(r.command, 1); }},
        {"requestId keeps 64 bits", R"({"requestId": 4294967297})", 0, "",
         [](const lw::PlanRefreshData& r) { EXPECT_EQ(r.requestId, INT64_C(4294967297)); }},
        {"contentType true is refused before the command",
         R"({"app": "a", "requestId": 3, "contentType": true, "command": 4})", 302,
         "type must be number, but is boolean",
         [](const lw::PlanRefreshData& r) {
             EXPECT_EQ(r.requestId, 3);
             EXPECT_EQ(r.command, 0);
         }},
    };
    runReadCases(refreshes);
}

TEST(CloudProgram, PlansReadFresh) {
    // isSupportMd5Checkout takes only a boolean; fileName, read before it, is set, and md5, read
    // after it, stays empty.
    const std::vector<ReadCase<lw::ProgramTaskDataPlan>> plans = {
        {"a number flag is refused after fileName",
         R"({"fileName": "f", "isSupportMd5Checkout": 1, "md5": "m"})", 302,
         "type must be boolean, but is number",
         [](const lw::ProgramTaskDataPlan& p) {
             EXPECT_EQ(p.fileName, "f");
             EXPECT_EQ(p.md5, "");
         }},
    };
    runReadCases(plans);

    // A content that already holds a full plan, so cases can tell a fresh read from a merge.
    const auto holdsPlan = [](lw::PlanRefreshContent& c) {
        c.plan = {"f.json", "m-old", "u-old", "p-old", true};
    };
    const std::vector<ReadCase<lw::PlanRefreshContent>> contents = {
        {"a plan without md5 ends with none", R"({"plan": {"fileName": "n.json", "url": "u"}})", 0,
         "",
         [](const lw::PlanRefreshContent& c) {
             // A present plan is read fresh: keys it lacks end at defaults, not at the old values.
             EXPECT_EQ(c.plan.md5, "");
             EXPECT_EQ(c.plan.fileName, "n.json");
             EXPECT_EQ(c.plan.programName, "");
             EXPECT_FALSE(c.plan.isSupportMd5Checkout);
         },
         holdsPlan},
        {"no plan keeps the plan", R"({"source": {"platform": 5}})", 0, "",
         [](const lw::PlanRefreshContent& c) {
             // Without a plan key the old plan stays whole, while source still reads.
             EXPECT_EQ(c.plan.md5, "m-old");
             EXPECT_TRUE(c.plan.isSupportMd5Checkout);
             EXPECT_EQ(c.source.platform, 5);
         },
         holdsPlan},
    };
    runReadCases(contents);

    lw::ProgramTaskDataPlan plan{"f", "u", "m", "p", true};
    // Non-object documents must leave every plan field as set.
    cloudtest::expectNonObjectsChangeNothing(plan);
}

TEST(CloudProgram, Writers) {
    // An empty plan still gives data -> plan with its five keys.
    const json item = written(lw::ProgramTask{});
    // The task writes type, orderId and action besides data, unlike the manual tasks, which write
    // data alone.
    EXPECT_EQ(keysOf(item), (std::set<std::string>{"action", "data", "orderId", "type"}));
    EXPECT_EQ(item["data"]["plan"],
              json::parse(R"({"fileName": "", "isSupportMd5Checkout": false, "md5": "",
                              "programName": "", "url": ""})"));
    // The flag is written as a boolean, which its reader requires.
    EXPECT_TRUE(item["data"]["plan"]["isSupportMd5Checkout"].is_boolean());

    // lw::Plan writes four keys, without the md5 check flag.
    EXPECT_EQ(keysOf(written(lw::Plan{"f", "u", "m", "p"})),
              (std::set<std::string>{"fileName", "md5", "programName", "url"}));
    EXPECT_EQ(written(lw::ProgramTaskContent{}),
              json::parse(R"({"source": {"platform": 0, "type": 0}, "taskArray": []})"));

    // The plan-refresh records are read only: their writers leave the value as it was.
    lw::PlanRefreshData refresh;
    refresh.app = "nimbex";
    refresh.content.plan.md5 = "m";
    // A null result shows that to_json set nothing at all on the fresh value.
    EXPECT_TRUE(written(refresh).is_null());
    json kept = {{"other", 1}};
    // Writing content and plan into an object that already has a key leaves it unchanged.
    to_json(kept, refresh.content);
    to_json(kept, refresh.content.plan);
    EXPECT_EQ(kept, json::parse(R"({"other": 1})"));
}

// The record the golden programtask.json should read into, built field by field.
lw::ProgramDataTaskRequest expectedProgramme() {
    lw::ProgramDataTaskRequest r;
    r.app = "nimbex";
    r.command = 170;
    r.contentType = 1;
    r.requestId = INT64_C(1099511627776);
    r.content.source = {1, 2};
    lw::ProgramTask first = programTask("PROGRAM", INT64_C(1099511627776));
    first.action = 1;
    first.data.plan = {"planlist.json", "https://cdn.example/plans/planlist.json",
                       "d41d8cd98f00b204e9800998ecf8427e", "早间节目", true};
    // A second task with an empty type and a negative orderId.
    r.content.taskArray = {first, programTask("", -5)};
    return r;
}

TEST(CloudProgram, GoldenProgrammeTaskRoundTrips) {
    const json document = taskGolden("programtask.json");
    const lw::ProgramDataTaskRequest expected = expectedProgramme();
    lw::ProgramDataTaskRequest read;
    from_json(document, read);
    // The read record and the hand-built one must write the same JSON, and that JSON must equal
    // the golden document, so the reader drops nothing the writer emits.
    EXPECT_EQ(written(read), written(expected));
    EXPECT_EQ(written(read), document);
    EXPECT_EQ(read.content.taskArray[0].data.plan.programName, "早间节目");

    lw::ProgramDataTaskRequest back;
    // Writing the expected record and reading it back gives the same JSON again.
    from_json(written(expected), back);
    EXPECT_EQ(written(back), written(expected));
}

// Read only: the message reads into its records and writes back as nothing.
TEST(CloudProgram, GoldenPlanRefreshIsReadOnly) {
    lw::PlanRefreshData read;
    from_json(taskGolden("planrefresh.json"), read);
    // Each field of the golden plan refresh, down to the plan's flag, is checked directly, since
    // writing shows nothing.
    EXPECT_EQ(read.app, "nimbex");
    EXPECT_EQ(read.command, 171);
    EXPECT_EQ(read.contentType, 1);
    EXPECT_EQ(read.requestId, INT64_C(4294967296));
    EXPECT_EQ(read.content.source.type, 1);
    EXPECT_EQ(read.content.source.platform, 2);
    const lw::PlanContent& plan = read.content.plan;
    EXPECT_EQ(plan.fileName, "noon.json");
    EXPECT_EQ(plan.md5, "0cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(plan.url, "https://cdn.example/plans/noon.json");
    EXPECT_EQ(plan.programName, "午间节目");
    EXPECT_TRUE(plan.isSupportMd5Checkout);
    EXPECT_TRUE(written(read).is_null());
}

}  // namespace
