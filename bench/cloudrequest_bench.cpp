// What the cloud reports cost to bind. A play-log report (lw::LogContent) of 1,000, 10,000 and
// 100,000 entries written and dumped: time per entry and output size (10x the entries should
// take at most 12x the time). A media status body of 10,000 ids in each list read and written,
// against a bare parse and dump of the same text: the binders' share is the ratio of the two.
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "playerbase/jsonserializer/cloud/cloudstatus.h"
#include "playerbase/jsonserializer/cloud/cloudupload.h"
#include "playerbase/jsonserializer/kit/jsontext.h"

namespace {

using nlohmann::json;

lw::LogContent logContent(std::int64_t entries) {
    lw::LogContent content;
    content.log_start_date = "2026-12-01";
    content.log_end_date = "2026-12-12";
    content.identifier = "id-0001";
    content.playerIdentifier = "KP-0001";
    content.schema.reserve(static_cast<std::size_t>(entries));
    for (std::int64_t i = 0; i < entries; ++i) {
        const auto n = static_cast<std::int32_t>(i);
        content.schema.push_back({"2026-12-01 08:00:00", "2026-12-01 08:00:15", 15, n % 4, n % 50,
                                  n % 300, "media/clip-" + std::to_string(n % 1000) + ".mp4", n});
    }
    return content;
}

void BM_LogContentWriteAndDump(benchmark::State& state) {
    const lw::LogContent content = logContent(state.range(0));
    std::size_t size = 0;
    for (auto _ : state) {
        std::string text;
        lw::to_string(content, text);
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes"] = static_cast<double>(size);
    state.counters["ns_per_entry"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LogContentWriteAndDump)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

std::string mediaStatusText() {
    lw::MediaStatusBody body;
    body.type = 1;
    for (std::int32_t i = 0; i < 10000; ++i) {
        body.downloading.push_back(i);
        body.completed.push_back(100000 + i);
        body.failed.push_back(200000 + i);
        body.process.push_back({i, 1048576, i * 7});
    }
    std::string text;
    lw::to_string(body, text);
    return text;
}

void BM_MediaStatusReadAndWrite(benchmark::State& state) {
    const std::string text = mediaStatusText();
    for (auto _ : state) {
        lw::MediaStatusBody body;
        lw::from_string(text, body);
        std::string out;
        lw::to_string(body, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_MediaStatusReadAndWrite)->Unit(benchmark::kMillisecond);

// Baseline: the same text parsed and dumped, no record in between.
void BM_MediaStatusBareParseAndDump(benchmark::State& state) {
    const std::string text = mediaStatusText();
    for (auto _ : state) {
        const json j = lw::parseJson(text);
        std::string out = j.dump();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_MediaStatusBareParseAndDump)->Unit(benchmark::kMillisecond);

}  // namespace
