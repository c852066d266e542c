/*
 * Tests reading and writing cloud job messages: a TaskRequest whose content holds a source and one
 * Job, and the Job's type, enable, data, ntp, Lora and gps parts. It also covers job description
 * files and job task infos. A Job's "enable" is read but never written, so a written job reads
 * back with enable false. filledJob puts non-default values in each part so read cases can show
 * what a document keeps, resets or replaces. Golden tests load fixtures with taskGolden and check
 * that a read followed by a write reproduces them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "libs/playerbase/jsonserializer/cloud/cloudtesting.h"
#include "playerbase/jsonserializer/cloudtask/cloudjob.h"

namespace {

using cloudtest::keysOf;
using cloudtest::ReadCase;
using cloudtest::runReadCases;
using nlohmann::json;
using testsupport::written;

using cloudtest::taskGolden;

// Every part differs from its default, including a type other than the default NETTIME.
lw::Job filledJob() {
    lw::Job job;
    job.type = "LORA";
    job.enable = true;
    job.data.version = "5.1.0";
    job.ntp = {true, "ntp.example.org"};
    job.Lora = {12, 3, true, "G-7", "MASTER"};
    job.gps.enable = true;
    return job;
}

TEST(CloudJob, JobReaderTable) {
    const auto filled = [](lw::Job& j) { j = filledJob(); };
    // Keys match exactly, so "lora" leaves the held Lora untouched. gps and ntp objects are read
    // fresh, so fields they omit fall back to defaults instead of keeping filled values.
    const std::vector<ReadCase<lw::Job>> cases = {
        {"no type keeps NETTIME", R"({"data": {"size": 1}})", 0, "",
         [](const lw::Job& j) {
             EXPECT_EQ(j.type, "NETTIME");
             EXPECT_EQ(j.data.size, 1);
         }},
        {"lora in lower case is not read", R"({"lora": {"address": 99}})", 0, "",
         [](const lw::Job& j) { EXPECT_EQ(written(j.Lora), written(filledJob().Lora)); }, filled},
        {"gps without enable turns it off", R"({"gps": {}})", 0, "",
         [](const lw::Job& j) { EXPECT_FALSE(j.gps.enable); }, filled},
        {"ntp is read fresh", R"({"ntp": {"enable": true}})", 0, "",
         [](const lw::Job& j) {
             // The filled server name is lost because the document's ntp object lacks it.
             EXPECT_TRUE(j.ntp.enable);
             EXPECT_EQ(j.ntp.server, "");
         },
         filled},
        {"a failing Lora leaves it and what came before stays",
         R"({"type": "T", "gps": {"enable": false}, "Lora": {"channel": 1, "mode": 2}})", 302,
         "type must be string, but is number",
         [](const lw::Job& j) {
             // type and gps are read before Lora. The bad mode leaves the held Lora whole, channel
             // 3 rather than the document's 1, so Lora is assigned only after it reads fully.
             EXPECT_EQ(j.type, "T");
             EXPECT_FALSE(j.gps.enable);
             EXPECT_EQ(j.Lora.channel, 3);
         },
         filled},
        {"enable 1 is refused", R"({"enable": 1})", 302, "type must be boolean, but is number"},
    };
    runReadCases(cases);

    const std::vector<ReadCase<lw::TaskJobData>> data = {
        {"size true reads 1", R"({"size": true})", 0, "",
         [](const lw::TaskJobData& d) { EXPECT_EQ(d.size, 1); }},
        {"size as digits is refused after the texts before it",
         R"({"md5": "m", "sessionID": "s", "size": "12", "source": "cloud"})", 302,
         "type must be number, but is string",
         [](const lw::TaskJobData& d) {
             // md5 and sessionID are read before size. source comes after the failure and stays
             // empty, while size true would read as 1.
             EXPECT_EQ(d.md5, "m");
             EXPECT_EQ(d.sessionID, "s");
             EXPECT_EQ(d.source, "");
         }},
    };
    runReadCases(data);
    cloudtest::expectNonObjectsChangeNothing(filledJob());
}

TEST(CloudJob, EnableIsReadButNeverWritten) {
    lw::Job job;
    from_json(json::parse(R"({"enable": true})"), job);
    EXPECT_TRUE(job.enable);
    const json out = written(job);
    // Only five keys are written for a job, with enable never among them.
    EXPECT_FALSE(out.contains("enable"));
    EXPECT_EQ(keysOf(out), (std::set<std::string>{"Lora", "data", "gps", "ntp", "type"}));
    lw::Job back;
    from_json(out, back);
    // The value read earlier does not survive a write and read back.
    EXPECT_FALSE(back.enable);
}

TEST(CloudJob, MessageReaderTable) {
    const auto heldJob = [](lw::TaskRequest& r) { r.content.jobs = filledJob(); };
    const std::vector<ReadCase<lw::TaskRequest>> cases = {
        {"requestId 2^32 + 1 reads 1", R"({"requestId": 4294967297})", 0, "",
         [](const lw::TaskRequest& r) {
             // requestId and command keep 32 bits. 4294967297 is 2^32 + 1 and keeps only the low
             // 1, and command 4294967298 likewise gives 2.
             EXPECT_EQ(r.requestId, 1);
             EXPECT_EQ(written(r)["requestId"], json(1));
         }},
        {"requestId 2^31 reads -2^31", R"({"requestId": 2147483648})", 0, "",
         [](const lw::TaskRequest& r) {
             // 2147483648 is 2^31, which wraps to the most negative 32-bit value and is written as
             // -2147483648.
             EXPECT_EQ(r.requestId, INT32_MIN);
             EXPECT_EQ(written(r)["requestId"], json(INT64_C(-2147483648)));
         }},
        {"requestId true reads 1", R"({"requestId": true})", 0, "",
         [](const lw::TaskRequest& r) { EXPECT_EQ(r.requestId, 1); }},
        {"command true is refused after app", R"({"app": "a", "command": true})", 302,
         "type must be number, but is boolean",
         [](const lw::TaskRequest& r) { EXPECT_EQ(r.app, "a"); }},
        {"command 2^32 + 2 reads 2", R"({"command": 4294967298})", 0, "",
         [](const lw::TaskRequest& r) { EXPECT_EQ(r.command, 2); }},
        {"content without jobs gives a default job", R"({"content": {"source": {"type": 1}}})", 0,
         "",
         [](const lw::TaskRequest& r) {
             // The content is read fresh: without "jobs" the held filled job becomes a default
             // one.
             EXPECT_EQ(written(r.content.jobs), written(lw::Job{}));
             EXPECT_EQ(r.content.jobs.type, "NETTIME");
             EXPECT_FALSE(r.content.jobs.enable);
         },
         heldJob},
        {"jobs as an array gives a default job",
         R"({"content": {"jobs": [{"type": "LORA", "enable": true}]}})", 0, "",
         [](const lw::TaskRequest& r) {
             // An array where an object is expected is not read, and the job is left at default
             // rather than taking the first element.
             EXPECT_EQ(r.content.jobs.type, "NETTIME");
             EXPECT_FALSE(r.content.jobs.enable);
             EXPECT_FALSE(r.content.jobs.gps.enable);
         },
         heldJob},
        {"content is read before the rest",
         R"({"content": {"jobs": {"type": "GPS"}}, "requestId": 5, "contentType": true})", 302,
         "type must be number, but is boolean",
         [](const lw::TaskRequest& r) {
             // content and requestId are read before contentType, whose boolean is then refused.
             EXPECT_EQ(r.content.jobs.type, "GPS");
             EXPECT_EQ(r.requestId, 5);
         }},
    };
    runReadCases(cases);

    // A default content still writes its source, with zero platform and type, and no keys beyond
    // jobs and source.
    EXPECT_EQ(written(lw::TaskContent{})["source"], json::parse(R"({"platform": 0, "type": 0})"));
    EXPECT_EQ(keysOf(written(lw::TaskContent{})), (std::set<std::string>{"jobs", "source"}));
}

TEST(CloudJob, DescriptionTable) {
    const std::vector<ReadCase<lw::JobDescriptionFileInfo>> cases = {
        {"tasks given as an array reads an empty list",
         R"({"name": "n", "tasks": [{"taskName": "a"}]})", 0, "",
         [](const lw::JobDescriptionFileInfo& d) {
             // "tasks" must be an object holding its own "tasks" array. Given an array directly,
             // it reads as an empty list and drops the two held entries.
             EXPECT_EQ(d.name, "n");
             EXPECT_TRUE(d.tasks.tasks.empty());
         },
         [](lw::JobDescriptionFileInfo& d) { d.tasks.tasks.resize(2); }},
        {"an entry without jobId reads 0", R"({"tasks": {"tasks": [{"taskName": "a"}]}})", 0, "",
         [](const lw::JobDescriptionFileInfo& d) {
             ASSERT_EQ(d.tasks.tasks.size(), 1u);
             // A missing jobId reads as 0, and true reads as 1.
             EXPECT_EQ(d.tasks.tasks[0].jobId, 0);
             EXPECT_EQ(d.tasks.tasks[0].taskName, "a");
         }},
        {"jobId true reads 1", R"({"tasks": {"tasks": [{"jobId": true}]}})", 0, "",
         [](const lw::JobDescriptionFileInfo& d) { EXPECT_EQ(d.tasks.tasks.at(0).jobId, 1); }},
    };
    runReadCases(cases);

    // Read directly, the list appends.
    lw::JobDescriptionFileTasks list;
    list.tasks.resize(1);
    // Read directly the list appends. One held and two read give three, the second read element
    // given as JSON text.
    from_json(json::parse(R"({"tasks": [{"jobId": 4}, "{\"jobId\": 5}"]})"), list);
    ASSERT_EQ(list.tasks.size(), 3u);
    EXPECT_EQ(list.tasks[2].jobId, 5);

    // Two entries are written as an object whose only "tasks" holds the array.
    lw::JobDescriptionFileInfo two;
    two.name = "n";
    two.tasks.tasks.resize(2);
    // The two-level "tasks" shape is written back, and each entry writes all five keys even at
    // default.
    const json out = written(two);
    EXPECT_EQ(keysOf(out), (std::set<std::string>{"name", "tasks"}));
    EXPECT_EQ(keysOf(out["tasks"]), (std::set<std::string>{"tasks"}));
    ASSERT_TRUE(out["tasks"]["tasks"].is_array());
    EXPECT_EQ(out["tasks"]["tasks"].size(), 2u);
    EXPECT_EQ(keysOf(out["tasks"]["tasks"][0]),
              (std::set<std::string>{"jobId", "md5", "taskName", "type", "url"}));
}

TEST(CloudJob, TaskInfoTable) {
    const std::vector<ReadCase<lw::JobTaskInfo>> cases = {
        {"orderId as digits is refused after the others",
         R"({"type": "T", "reason": "r", "enable": true, "action": 2, "orderId": "42",
             "conditions": [{}]})",
         302, "type must be number, but is string",
         [](const lw::JobTaskInfo& t) {
             EXPECT_EQ(t.type, "T");
             EXPECT_EQ(t.reason, "r");
             EXPECT_TRUE(t.enable);
             EXPECT_EQ(t.action, 2);
             // Unlike a common task, this order id refuses text. type, reason, enable and action
             // are read before it, and conditions after it stays empty.
             EXPECT_EQ(t.orderId, 0);
             EXPECT_TRUE(t.conditions.empty());
         }},
        {"conditions are appended", R"({"conditions": [{"action": "A"}]})", 0, "",
         [](const lw::JobTaskInfo& t) {
             // One held condition plus one read give two, the new one last.
             ASSERT_EQ(t.conditions.size(), 2u);
             EXPECT_EQ(t.conditions[1].action, "A");
         },
         [](lw::JobTaskInfo& t) { t.conditions.resize(1); }},
    };
    runReadCases(cases);
    // Source texts convert as the source reader does, with its own errors.
    EXPECT_EQ(testsupport::read<lw::JobTaskInfo>(R"({"source": {"type": "7"}})").source.type, 7);
    EXPECT_THROW(testsupport::read<lw::JobTaskInfo>(R"({"source": {"type": "x"}})"),
                 std::invalid_argument);
}

// A read followed by a write must equal the fixture exactly. A second read and write from that
// output must still equal it, so the format is stable over two passes.
template <class T>
void expectRoundTrip(const std::string& name) {
    SCOPED_TRACE(name);
    const json document = taskGolden(name);
    T read{};
    from_json(document, read);
    EXPECT_EQ(written(read), document);
    T back{};
    from_json(written(read), back);
    EXPECT_EQ(written(back), document);
}

TEST(CloudJob, GoldenDescriptionAndTaskInfoRoundTrip) {
    expectRoundTrip<lw::JobDescriptionFileInfo>("jobdescription.json");
    expectRoundTrip<lw::JobTaskInfo>("jobtaskinfo.json");

    lw::JobDescriptionFileInfo description;
    from_json(taskGolden("jobdescription.json"), description);
    // The non-ASCII name passes through unchanged.
    EXPECT_EQ(description.name, "夜间任务");
    ASSERT_EQ(description.tasks.tasks.size(), 2u);
    EXPECT_EQ(description.tasks.tasks[0].url, "https://cdn.example/a.zip");
    EXPECT_EQ(description.tasks.tasks[0].jobId, 7);

    lw::JobTaskInfo info;
    from_json(taskGolden("jobtaskinfo.json"), info);
    // 1099511627776 is 2^40, so this order id holds 64 bits.
    EXPECT_EQ(info.orderId, INT64_C(1099511627776));
    EXPECT_EQ(info.source.type, 3);
    ASSERT_EQ(info.conditions.size(), 1u);
    EXPECT_EQ(info.conditions[0].cron, std::vector<std::string>{"0 0 3 * * ?"});
}

// The pushed job message reads whole and is written back without the job's "enable".
TEST(CloudJob, GoldenMessageIsWrittenWithoutEnable) {
    const json document = taskGolden("jobmessage.json");
    lw::TaskRequest read;
    from_json(document, read);
    EXPECT_EQ(read.app, "nimbex");
    EXPECT_EQ(read.command, 160);
    EXPECT_EQ(read.requestId, 42);
    EXPECT_EQ(read.content.source.platform, 2);
    const lw::Job& job = read.content.jobs;
    EXPECT_TRUE(job.enable);
    EXPECT_EQ(job.type, "NETTIME");
    EXPECT_EQ(job.data.size, 204800);
    EXPECT_EQ(job.data.source, "cloud");
    EXPECT_EQ(job.data.scope, "ALL");
    EXPECT_EQ(job.ntp.server, "ntp.example.org");
    EXPECT_EQ(job.Lora.address, 12);
    EXPECT_EQ(job.Lora.mode, "MASTER");
    EXPECT_TRUE(job.gps.enable);

    json reduced = document;
    // The fixture carries the job's enable, which writing never emits, so it is removed before
    // comparing.
    reduced["content"]["jobs"].erase("enable");
    EXPECT_EQ(written(read), reduced);

    lw::TaskRequest back;
    from_json(written(read), back);
    // After the write and read back, enable is false even though the fixture set it true.
    EXPECT_FALSE(back.content.jobs.enable);
    EXPECT_EQ(written(back), reduced);
}

}  // namespace
