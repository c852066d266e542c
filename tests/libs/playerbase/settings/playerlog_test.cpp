/*
 * Checks PlayerLog through OwnPlayerLog, a subclass each test builds fresh, so no test sees
 * entries that another test added to the process-wide holder. The tests expect these starting
 * values: the upload host placeholder, an empty session id, empty log text and no entries. Entries
 * are kept in the order they were added, and an entry whose start is empty is dropped. One test
 * has four writer threads and the main thread run together, to check that the entry list and the
 * session text stay whole under concurrent use.
 */
#include "playerbase/settings/playerlog.h"

#include <cstddef>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A log holder of the test's own (the process-wide one keeps its entries between tests).
class OwnPlayerLog : public PlayerLog {};

// Builds a play-log entry with only the start time (`in`) and the media name set; every other
// field keeps its default.
lw::MediaPlayLogInfo entry(const std::string& in, const std::string& mediaName) {
    lw::MediaPlayLogInfo info;
    info.in = in;
    info.mediaName = mediaName;
    return info;
}

TEST(PlayerLogTest, StartsWithTheUploadHostPlaceholderAndNothingElse) {
    const OwnPlayerLog log;
    // The host starts as this fixed placeholder text, not as a reachable address.
    EXPECT_EQ(log.getUploadLogHost(), "PlayerLoghosturl");
    EXPECT_EQ(log.getSessionId(), "");
    EXPECT_TRUE(log.getPlayerLogContent().isEmpty());
    EXPECT_TRUE(log.getMediaPlayLogContent().empty());
}

TEST(PlayerLogTest, KeepsEntriesWithAStartInOrderUntilRemoved) {
    OwnPlayerLog log;
    auto first = entry("2024-05-01 10:00:00", "a.mp4");
    // Its empty `in` is what causes this entry to be dropped, so only two of the three additions
    // remain.
    auto withoutStart = entry("", "b.mp4");
    auto second = entry("2024-05-01 10:00:10", "c.png");
    log.setMediaPlayLogContent(first);
    log.setMediaPlayLogContent(withoutStart);
    log.setMediaPlayLogContent(second);

    const auto entries = log.getMediaPlayLogContent();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].mediaName, "a.mp4");
    EXPECT_EQ(entries[1].mediaName, "c.png");

    // Removal empties the whole list, not just the oldest entry.
    log.removeMediaPlayLogContent();
    EXPECT_TRUE(log.getMediaPlayLogContent().empty());
}

// Threads add entries and change the texts at once: every entry is kept and every text read
// is one of those written.
TEST(PlayerLogTest, EntriesAddedFromSeveralThreadsAreAllKept) {
    OwnPlayerLog log;
    constexpr int kThreads = 4;
    constexpr int kEntries = 300;
    // The two session texts have the same length and no characters in common, so a torn read that
    // mixes them, or stops part-way, equals neither.
    const std::string sessions[] = {std::string(40, 'a'), std::string(40, 'b')};
    // Four workers plus the main thread: all five are released at once, so the main thread's reads
    // overlap the writes.
    std::latch start(kThreads + 1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int i = 0; i < kEntries; ++i) {
                auto played = entry("2024-05-01 10:00:00", "m" + std::to_string(t));
                log.setMediaPlayLogContent(played);
                log.setSessionId(sessions[i % 2]);
            }
        });
    }
    start.arrive_and_wait();
    int torn = 0;
    for (int i = 0; i < kEntries; ++i) {
        const std::string session = log.getSessionId();
        // An empty session is allowed because the reader may run before any writer has set one;
        // anything other than empty or one of the two written texts counts as torn.
        torn += session.empty() || session == sessions[0] || session == sessions[1] ? 0 : 1;
        // While the writers run, the count may lag but may never exceed the number that could have
        // been added.
        ASSERT_LE(log.getMediaPlayLogContent().size(), std::size_t{kThreads * kEntries});
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    EXPECT_EQ(torn, 0);
    // After the joins, all 4 × 300 = 1200 entries must be there; each has a non-empty start, so
    // none is dropped.
    EXPECT_EQ(log.getMediaPlayLogContent().size(), std::size_t{kThreads * kEntries});
}

}  // namespace
