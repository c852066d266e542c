// The media nodes' check-out on the schedule tick: 500 running nodes (half of them paused, so
// that their play window slides) checked once per tick, on the real clock. Reports the time
// per node and the heap allocations made during the ticks, which should be none: the check
// that does not end a play only does the pause arithmetic and two comparisons.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/null_sink.h>

#include <common/spdlogger.h>

#include "media/vbasemedia.h"
#include "playerbase/jsonserializer/model/scenetree.h"
#include "support/recordingparent.h"
#include "support/testapplication.h"

namespace {

std::atomic<long long> g_allocations{0};

}  // namespace

// Every allocation of the process is counted (aligned ones go elsewhere and are not used
// here).
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kNodes = 500;

void BM_MediaCheckOutTick(benchmark::State& state) {
    testsupport::application();
    const auto previous = SpdLogger::getInstance().getSpdLog();
    SpdLogger::getInstance().setSpdLog(
        std::make_shared<spdlog::logger>("bench", std::make_shared<spdlog::sinks::null_sink_mt>()));
    {
        testsupport::RecordingParent region;
        std::vector<lw::Widget> widgets(kNodes);
        std::vector<VBaseMedia*> nodes;
        for (int i = 0; i < kNodes; ++i) {
            widgets[i].id = i;
            widgets[i].duration = 3600 * 1000;
            auto* node = new VBaseMedia(nullptr, &widgets[i], &region);
            node->slotBaseMediaPrepared(QString());
            node->slotBaseMediaStart(QString());
            if (i % 2 == 1) {
                node->pause();
            }
            nodes.push_back(node);
        }
        long long ticks = 0;
        const long long before = g_allocations.load();
        for (auto _ : state) {
            for (VBaseMedia* node : nodes) {
                node->checkOutTime();
            }
            ++ticks;
        }
        const long long allocations = g_allocations.load() - before;
        state.SetItemsProcessed(state.iterations() * kNodes);
        state.counters["ns_per_node"] =
            benchmark::Counter(static_cast<double>(state.iterations() * kNodes),
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["allocations_in_ticks"] = static_cast<double>(allocations);
        state.counters["ticks"] = static_cast<double>(ticks);
        for (VBaseMedia* node : nodes) {
            if (node->stateType() == DispatchOp::kStateCompleted) {
                state.SkipWithError("a node ended during the ticks");
            }
        }
    }
    SpdLogger::getInstance().setSpdLog(previous);
}
BENCHMARK(BM_MediaCheckOutTick)->Unit(benchmark::kMicrosecond);

}  // namespace
