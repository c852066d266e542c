// What the update status reply costs to write: a reply of 1,000 task items, each holding one
// update line, written through its writers and dumped, against a bare JSON build of the same
// document (the same values put straight into JSON objects) and dumped. The writers' share is
// the ratio of the two.
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "playerbase/jsonserializer/cloudtask/cloudtaskreplies.h"

namespace {

using nlohmann::json;

// Sets both how many tasks the reply holds and the items counted per iteration, so both benchmarks
// report tasks written per second.
constexpr int kItems = 1000;

std::string itemId(int i) {
    return "upd-" + std::to_string(i);
}

// Builds the one record both benchmarks write: kItems tasks, each with exactly one update line, so
// each iteration emits the same amount of text.
lw::UpdateStatusTaskRequest reply() {
    lw::UpdateStatusTaskRequest r;
    r.app = "nimbex";
    r.command = 81;
    r.contentType = 1;
    r.requestId = 4711;
    r.content.url = "/Rest/taskStatus";
    r.content.method = "POST";
    r.content.header = {"tk", "KP-0001", "id-0001"};
    r.content.body.terminalIdentifier = "term-01";
    r.content.body.data.currentTime = "2026-12-12 08:00:00";
    r.content.body.data.source = {1, 2};
    auto& tasks = r.content.body.data.taskArray;
    tasks.reserve(kItems);
    for (int i = 0; i < kItems; ++i) {
        lw::UpdateStatusTask task;
        // 1099511627776 is 2^40, so every orderId lies beyond the 32-bit range and is written as a
        // wide integer.
        task.orderId = 1099511627776 + i;
        task.type = "UPDATE";
        // Status cycles through 0 to 2 and errorCode through 0 to -4; for i = 7, status is 1 and
        // errorCode is -2.
        task.status = i % 3;
        task.errorCode = -(i % 5);
        task.action = 1;
        // For i = 7 the line holds platform 3, id "upd-7", status 1, reason 0 and version "5.1.7".
        task.data.updateList.push_back(
            {i % 4, itemId(i), i % 3, "2026-12-12 08:00:00", i % 7, "5.1." + std::to_string(i)});
        tasks.push_back(std::move(task));
    }
    return r;
}

void BM_UpdateStatusReplyWrite(benchmark::State& state) {
    // The record is built once, outside the timed loop, so only the writing and the dump are
    // measured.
    const lw::UpdateStatusTaskRequest r = reply();
    std::size_t size = 0;
    for (auto _ : state) {
        json j;
        to_json(j, r);
        const std::string text = j.dump();
        // Every iteration writes the same text, so the size kept from the last one is the reported
        // bytes.
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_UpdateStatusReplyWrite)->Unit(benchmark::kMicrosecond);

// Baseline: the same document built as bare JSON from the record's values.
void BM_UpdateStatusReplyBareJson(benchmark::State& state) {
    const lw::UpdateStatusTaskRequest r = reply();
    std::size_t size = 0;
    for (auto _ : state) {
        // The baseline builds the whole document inside the loop as well, so its time covers every
        // object it makes, like the writers' time does.
        json tasks = json::array();
        for (const auto& task : r.content.body.data.taskArray) {
            json lines = json::array();
            for (const auto& line : task.data.updateList) {
                lines.push_back({{"platform", line.platform},
                                 {"id", line.id},
                                 {"status", line.status},
                                 {"time", line.time},
                                 {"reason", line.reason},
                                 {"softwareVersion", line.softwareVersion}});
            }
            // The update lines are moved into the task object rather than copied, keeping the
            // baseline's own cost low.
            tasks.push_back({{"orderId", task.orderId},
                             {"type", task.type},
                             {"status", task.status},
                             {"errorCode", task.errorCode},
                             {"action", task.action},
                             {"data", {{"updateList", std::move(lines)}}}});
        }
        const auto& body = r.content.body;
        json j = {{"app", r.app},
                  {"command", r.command},
                  {"contentType", r.contentType},
                  {"requestId", r.requestId},
                  {"content",
                   {{"url", r.content.url},
                    {"method", r.content.method},
                    {"header",
                     {{"token", r.content.header.token},
                      {"playerIdentifier", r.content.header.playerIdentifier},
                      {"identifier", r.content.header.identifier}}},
                    {"body",
                     {{"terminalIdentifier", body.terminalIdentifier},
                      {"status", body.status},
                      {"data",
                       {{"currentTime", body.data.currentTime},
                        {"taskArray", std::move(tasks)},
                        {"source",
                         {{"type", body.data.source.type},
                          {"platform", body.data.source.platform}}}}}}}}}};
        // Dumped as in the writer benchmark, so the ratio of the two times leaves out the cost of
        // the dump.
        const std::string text = j.dump();
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    // Counted in the same unit as the writer benchmark, so the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * kItems);
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_UpdateStatusReplyBareJson)->Unit(benchmark::kMicrosecond);

}  // namespace
