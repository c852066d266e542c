/*
 * Runs bounded fuzz-style tests. Each test loads the seed documents of one fuzz target, mutates
 * them with a seeded Mutator, feeds the results to that target's entry function and counts how
 * many were accepted and how many refused. mutateAndFeed ties these steps together under a
 * QuietLogger, so the many refusals do not flood the log, and the logger is restored afterwards.
 * Seeds are sorted and the generators get fixed seeds, so every run feeds the same inputs. The
 * device task test builds its own pool from the cloud task fixtures and hands the mutations
 * round-robin to fourteen reader types.
 */
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <common/spdlogger.h>

#include "fuzz/cloudfuzzing.h"
#include "fuzz/cloudrequestfuzzing.h"
#include "fuzz/cloudtaskfuzzing.h"
#include "fuzz/controlfuzzing.h"
#include "playerbase/jsonserializer/cloudtask/cloudmanualtasks.h"
#include "playerbase/jsonserializer/cloudtask/cloudreboottasks.h"
#include "playerbase/jsonserializer/cloudtask/cloudscreentasks.h"
#include "playerbase/jsonserializer/cloudtask/cloudselfcheck.h"
#include "playerbase/jsonserializer/cloudtask/cloudsyncplaytasks.h"
#include "playerbase/jsonserializer/cloudtask/cloudtimetasks.h"
#include "playerbase/jsonserializer/cloudtask/cloudupdatetasks.h"
#include "playerbase/jsonserializer/kit/jsontext.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The seeds of one fuzz target (tests/fuzz/seeds/<target>).
std::vector<Bytes> seeds(const std::string& target) {
    std::vector<Bytes> all;
    // Seeds live beside the fixtures folder, in one directory per target.
    const auto folder =
        std::filesystem::path(KINORA_FIXTURES_DIR) / ".." / "fuzz" / "seeds" / target;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        all.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Directory iteration order is unspecified. Sorting makes the pool, and with it every
    // mutation, the same on each run.
    std::sort(all.begin(), all.end());
    // With almost no seeds, the accepted and refused thresholds would say little.
    EXPECT_GT(all.size(), 5u) << folder;
    return all;
}

// Small edits in the manner of a fuzzer: bit flips, byte changes, insertions and removals,
// JSON punctuation and large numbers, repeated or cut-off stretches, splices of two seeds.
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : m_random(seed) {}

    // Starts from a copy of a randomly chosen seed and applies one to four edits, all drawn from
    // the same generator.
    Bytes mutate(const std::vector<Bytes>& pool) {
        Bytes bytes = pool[pick(pool.size())];
        const int edits = 1 + static_cast<int>(pick(4));
        for (int i = 0; i < edits; ++i) {
            edit(bytes, pool);
        }
        return bytes;
    }

private:
    // Returns 0 for an empty range instead of taking a modulo by zero, so callers may pick from
    // empty inputs; otherwise the result lies in [0, n).
    std::size_t pick(std::size_t n) { return n == 0 ? 0 : m_random() % n; }

    void edit(Bytes& b, const std::vector<Bytes>& pool) {
        static const char* const tokens[] = {
            "{",          "}",     "[",           "]",    "\"",
            ":",          ",",     "null",        "true", "-1",
            "4294967297", "1e400", "\"\\u0000\"", "2.9",  "{\"widget\":{}}",
            "\xff"};
        // An insertion point from 0 to size inclusive, drawn for every edit; it is 0 on an empty
        // buffer.
        const std::size_t at = pick(b.size() + 1);
        switch (pick(8)) {
            case 0:
                if (!b.empty()) {
                    // Flips one random bit of one random byte.
                    b[pick(b.size())] ^= static_cast<std::uint8_t>(1u << pick(8));
                }
                break;
            case 1:
                if (!b.empty()) {
                    b[pick(b.size())] = static_cast<std::uint8_t>(m_random());
                }
                break;
            case 2:
                // Inserts one random byte at `at`; the generator's value is cut to its low byte.
                b.insert(b.begin() + static_cast<long>(at), static_cast<std::uint8_t>(m_random()));
                break;
            case 3:
                if (!b.empty()) {
                    const std::size_t from = pick(b.size());
                    // Removes 1 to 8 bytes starting at from, stopping at the end of the buffer.
                    b.erase(b.begin() + static_cast<long>(from),
                            b.begin() + static_cast<long>(std::min(b.size(), from + 1 + pick(8))));
                }
                break;
            case 4: {
                const std::string token = tokens[pick(std::size(tokens))];
                b.insert(b.begin() + static_cast<long>(at), token.begin(), token.end());
                break;
            }
            case 5:
                // Truncates to a random length from 0 to the current size, so the whole buffer may
                // go.
                b.resize(pick(b.size() + 1));
                break;
            case 6:
                if (!b.empty()) {
                    const std::size_t from = pick(b.size());
                    // Copies a stretch of 1 to 32 bytes, shorter when the end comes first, and
                    // inserts it again at a random place.
                    const std::size_t length = std::min(b.size() - from, 1 + pick(32));
                    const Bytes stretch(b.begin() + static_cast<long>(from),
                                        b.begin() + static_cast<long>(from + length));
                    b.insert(b.begin() + static_cast<long>(pick(b.size() + 1)), stretch.begin(),
                             stretch.end());
                }
                break;
            default: {
                const Bytes& other = pool[pick(pool.size())];
                const std::size_t from = pick(other.size() + 1);
                // Splice: keeps b up to `at`, then appends another seed from a random offset; that
                // seed may be the one being edited.
                b.resize(std::min(b.size(), at));
                b.insert(b.end(), other.begin() + static_cast<long>(from), other.end());
                break;
            }
        }
    }

    std::mt19937 m_random;
};

// Restores the process logger after the run has silenced it.
class QuietLogger {
public:
    // Saves the current logger before silencing it, so the destructor can put it back.
    QuietLogger() : m_previous(SpdLogger::getInstance().getSpdLog()) {
        controlfuzzing::quietLogger();
    }
    ~QuietLogger() { SpdLogger::getInstance().setSpdLog(m_previous); }
    // A copy would restore the same logger a second time.
    QuietLogger(const QuietLogger&) = delete;
    QuietLogger& operator=(const QuietLogger&) = delete;

private:
    std::shared_ptr<spdlog::logger> m_previous;
};

// The bounded stand-in for the fuzz targets: some 30,000 mutations per target of its valid
// packets and records from fixed seeds, one test per target. Passing means nothing
// crashed, hung or read out of bounds (the sanitizers watch), and that the mutations reached both
// the accepting and the refusing paths.
struct Outcomes {
    int accepted = 0;
    int refused = 0;
};

Outcomes mutateAndFeed(const std::string& target, std::uint32_t seed, int count,
                       const std::function<bool(const Bytes&)>& feed) {
    // Declared first, so it is destroyed last and logging stays silent for the whole loop.
    QuietLogger quiet;
    const auto pool = seeds(target);
    Mutator mutator(seed);
    Outcomes outcomes;
    // The feed's verdict decides which counter goes up.
    for (int i = 0; i < count; ++i) {
        (feed(mutator.mutate(pool)) ? outcomes.accepted : outcomes.refused) += 1;
    }
    return outcomes;
}

TEST(RandomInput, MutatedPackets) {
    // Any positive return from controlPacket counts as accepted.
    const Outcomes o = mutateAndFeed("controlpacket", 20240501, 34'000, [](const Bytes& b) {
        return controlfuzzing::controlPacket(b.data(), b.size()) > 0;
    });
    // Together the two thresholds show that the mutations reached both paths.
    EXPECT_GT(o.accepted, 1000);  // reached a signal or callback
    EXPECT_GT(o.refused, 1000);
}

TEST(RandomInput, MutatedPlayerControlRecords) {
    const Outcomes o = mutateAndFeed("controlrecords", 20240502, 33'000, [](const Bytes& b) {
        return controlfuzzing::controlRecord(b.data(), b.size());
    });
    EXPECT_GT(o.accepted, 1000);
    EXPECT_GT(o.refused, 1000);
}

TEST(RandomInput, MutatedBindingExchangeRecords) {
    const Outcomes o = mutateAndFeed("bindingrecords", 20240503, 33'000, [](const Bytes& b) {
        return controlfuzzing::bindingRecord(b.data(), b.size());
    });
    EXPECT_GT(o.accepted, 1000);
    EXPECT_GT(o.refused, 1000);
}

// The cloud binding's records; a record that reads back differently from what it wrote aborts.
TEST(RandomInput, MutatedCloudRecords) {
    const Outcomes o = mutateAndFeed("cloudrecords", 20240504, 30'000, [](const Bytes& b) {
        return cloudfuzzing::cloudRecord(b.data(), b.size());
    });
    EXPECT_GT(o.accepted, 1000);
    EXPECT_GT(o.refused, 1000);
}

// The cloud requests and reports: besides surviving, every record read and written reads back
// to the same text.
TEST(RandomInput, MutatedCloudRequestRecords) {
    int unstable = 0;
    const Outcomes o =
        mutateAndFeed("cloudrequests", 20261212, 33'000, [&unstable](const Bytes& b) {
            const cloudfuzzing::Outcome outcome =
                cloudfuzzing::cloudRequestRecord(b.data(), b.size());
            // Instability is counted separately; only outcome.read decides between accepted and
            // refused.
            unstable += outcome.stable ? 0 : 1;
            return outcome.read;
        });
    EXPECT_EQ(unstable, 0);
    EXPECT_GT(o.accepted, 1000);
    EXPECT_GT(o.refused, 1000);
}

// The pushed cloud tasks, job messages and spot messages, with the same read-back check.
TEST(RandomInput, MutatedCloudTaskRecords) {
    int unstable = 0;
    const Outcomes o = mutateAndFeed("cloudtasks", 20261213, 30'000, [&unstable](const Bytes& b) {
        const cloudfuzzing::Outcome outcome = cloudfuzzing::cloudTaskRecord(b.data(), b.size());
        unstable += outcome.stable ? 0 : 1;
        return outcome.read;
    });
    EXPECT_EQ(unstable, 0);
    EXPECT_GT(o.accepted, 1000);
    EXPECT_GT(o.refused, 1000);
}

// The pushed device tasks (update, self-check, reboot, manual, time, sync-play and screen
// tasks): their golden documents mutated and fed to each task request's reader in turn, and
// written again when read.
template <class Record>
bool readAndWriteTask(const Bytes& b) {
    // Value-initialized, so fields the reader skips keep their defaults.
    Record record{};
    // A failed read counts as refused; a successful read is accepted only if the record also
    // writes back.
    if (!lw::from_string(std::string(b.begin(), b.end()), record)) {
        return false;
    }
    std::string text;
    return lw::to_string(record, text);
}

TEST(RandomInput, MutatedDeviceTaskRecords) {
    using Feed = bool (*)(const Bytes&);
    // Function pointers, so the loop can choose a reader by index.
    const Feed readers[] = {
        readAndWriteTask<lw::UpdateTaskRequest>,
        readAndWriteTask<lw::CSUpdate>,
        readAndWriteTask<lw::UpdateInfo0x99>,
        readAndWriteTask<lw::OneKeySelfCheckInfo>,
        readAndWriteTask<lw::RebootTaskRequest>,
        readAndWriteTask<lw::RebootManualTaskRequest>,
        readAndWriteTask<lw::ManualBrightnessTaskRequest>,
        readAndWriteTask<lw::ManualVolumeTaskRequest>,
        readAndWriteTask<lw::ManualScreenTaskRequest>,
        readAndWriteTask<lw::TimeAndZoneTaskRequest>,
        readAndWriteTask<lw::TimeConfigTaskRequest>,
        readAndWriteTask<lw::SyncPlayTaskRequest>,
        readAndWriteTask<lw::ScreenTaskRequest>,
        readAndWriteTask<lw::ScreenShotTaskRequest>,
    };
    std::vector<Bytes> pool;
    const auto folder = std::filesystem::path(KINORA_FIXTURES_DIR) / "cloud" / "tasks";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        pool.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::sort(pool.begin(), pool.end());
    ASSERT_GT(pool.size(), 10u);

    // Silenced only after the pool has been read, for the mutation loop alone.
    QuietLogger quiet;
    Mutator mutator(20261213);
    Outcomes o;
    for (int i = 0; i < 21'000; ++i) {
        // i modulo 14 cycles through the readers, so each of the 21,000 mutations goes to one
        // reader and each reader gets 1,500.
        const Feed feed = readers[static_cast<std::size_t>(i) % std::size(readers)];
        (feed(mutator.mutate(pool)) ? o.accepted : o.refused) += 1;
    }
    EXPECT_GT(o.accepted, 1000);
    EXPECT_GT(o.refused, 1000);
}

}  // namespace
