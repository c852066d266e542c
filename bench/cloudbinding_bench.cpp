// Reading the server's player list and lenient player lists.
//
// A 1,000-player "detail" text is read with the logger at info level, where neither of the
// reader's two lines is built, and at trace level, where the text and the value read are masked
// and written (to a sink that drops them). Lenient player lists (each element written back to
// text and parsed again) of 10, 1,000 and 10,000 players are read against the JSON library's
// direct list conversion of the same array.
#include <common/spdlogger.h>

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "nulllogger.h"
#include "playerbase/jsonserializer/cloud/playerregistration.h"
#include "playerbase/jsonserializer/cloud/serverplayerlist.h"

namespace {

using benchlog::installNullLogger;
using nlohmann::json;

json players(int count) {
    json list = json::array();
    for (int i = 0; i < count; ++i) {
        list.push_back({{"name", "一号店-" + std::to_string(i)},
                        {"isUsed", i % 2 == 0},
                        {"identifier", "ID-" + std::to_string(i)},
                        {"playerIdentifier", "P-" + std::to_string(i)},
                        {"litePlayerRegister", false}});
    }
    return list;
}

void readDetail(benchmark::State& state, spdlog::level::level_enum level) {
    installNullLogger(level);
    const json doc = {
        {"detail", json{{"token", "t0ps3cret"}, {"playerList", players(1000)}}.dump()}};
    for (auto _ : state) {
        lw::ServerPlayerList list;
        lw::from_json(doc, list);
        benchmark::DoNotOptimize(list.playerList.data());
    }
    SpdLogger::getInstance().setSpdLog(nullptr);
}

void BM_ServerPlayerListDetailAtInfo(benchmark::State& state) {
    readDetail(state, spdlog::level::info);
}
BENCHMARK(BM_ServerPlayerListDetailAtInfo)->Unit(benchmark::kMillisecond);

void BM_ServerPlayerListDetailAtTrace(benchmark::State& state) {
    readDetail(state, spdlog::level::trace);
}
BENCHMARK(BM_ServerPlayerListDetailAtTrace)->Unit(benchmark::kMillisecond);

void BM_LenientPlayerList(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const json doc = {{"playerList", players(count)}};
    for (auto _ : state) {
        lw::PlayerListData data;
        lw::from_json(doc, data);
        benchmark::DoNotOptimize(data.playerList.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LenientPlayerList)->Arg(10)->Arg(1000)->Arg(10000);

// Baseline: the same array through the library's list conversion, element by element.
void BM_DirectPlayerList(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const json doc = {{"playerList", players(count)}};
    for (auto _ : state) {
        auto list = doc.at("playerList").get<std::vector<lw::PlayerInfo>>();
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DirectPlayerList)->Arg(10)->Arg(1000)->Arg(10000);

}  // namespace
