// What reading a pushed task list costs in its two list forms. One document of N tasks, each
// with two conditions and a plan in its data, read through lw::CommonTaskContent (the appending
// form: every task and every condition is turned back into text and parsed again) and through
// lw::ProgramTaskContent (the replacing form: the array is read where it lies), for N = 100,
// 1,000 and 10,000: nanoseconds per task, which should stay flat as N grows. The ratio of the
// two at 1,000 tasks is the price of the appending form; a bare parse of the same text is the
// baseline of both.
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "playerbase/jsonserializer/cloudtask/cloudcommontask.h"
#include "playerbase/jsonserializer/cloudtask/cloudprogram.h"
#include "playerbase/jsonserializer/kit/jsontext.h"

namespace {

using nlohmann::json;

std::string taskListText(std::int64_t tasks) {
    json list = json::array();
    for (std::int64_t i = 0; i < tasks; ++i) {
        json task = {{"type", "SCREEN_POWER_POLICY"}, {"action", 1}, {"orderId", 1000000 + i}};
        task["data"]["conditions"] = json::array(
            {{{"action", "OPEN"}, {"cron", {"0 0 8 * * ?"}}, {"enable", true}},
             {{"action", "CLOSE"}, {"cron", {"0 0 22 * * ?", "0 30 23 * * ?"}}, {"enable", true}}});
        task["data"]["enable"] = true;
        task["data"]["state"] = "OPEN";
        task["data"]["plan"] = {{"fileName", "plan-" + std::to_string(i) + ".json"},
                                {"url", "https://cdn.example/plans/" + std::to_string(i)},
                                {"md5", "d41d8cd98f00b204e9800998ecf8427e"},
                                {"programName", "programme"},
                                {"isSupportMd5Checkout", true}};
        list.push_back(std::move(task));
    }
    return json{{"source", {{"type", 1}, {"platform", 2}}}, {"taskArray", std::move(list)}}.dump();
}

void perTask(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["ns_per_task"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <class Content>
void BM_ReadTaskList(benchmark::State& state) {
    const std::string text = taskListText(state.range(0));
    const json document = lw::parseJson(text);
    for (auto _ : state) {
        Content content;
        from_json(document, content);
        benchmark::DoNotOptimize(content.taskArray.data());
    }
    perTask(state);
}

// The appending form, lw::CommonTaskContent.
void BM_ReadAppendingCommonTasks(benchmark::State& state) {
    BM_ReadTaskList<lw::CommonTaskContent>(state);
}
BENCHMARK(BM_ReadAppendingCommonTasks)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

// The replacing form, lw::ProgramTaskContent.
void BM_ReadReplacingProgramTasks(benchmark::State& state) {
    BM_ReadTaskList<lw::ProgramTaskContent>(state);
}
BENCHMARK(BM_ReadReplacingProgramTasks)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Unit(benchmark::kMicrosecond);

// Baseline: the same text parsed, no record read.
void BM_ParseTaskListText(benchmark::State& state) {
    const std::string text = taskListText(state.range(0));
    for (auto _ : state) {
        const json document = lw::parseJson(text);
        benchmark::DoNotOptimize(document.size());
    }
    perTask(state);
}
BENCHMARK(BM_ParseTaskListText)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
