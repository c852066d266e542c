#include "playerbase/utilities/guarded.h"

#include <latch>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

// A copy (and an assignment) taken while another thread writes the source holds one whole
// written value and then goes its own way.
TEST(Guarded, ACopyTakenWhileAnotherThreadWritesIsWholeAndIndependent) {
    const std::string values[] = {std::string(64, 'a'), std::string(64, 'b')};
    Guarded<std::string> source(values[0]);
    constexpr int kRounds = 2000;
    std::latch start(2);
    std::thread writer([&] {
        start.arrive_and_wait();
        for (int i = 0; i < kRounds; ++i) {
            source.set(values[i % 2]);
        }
    });
    start.arrive_and_wait();
    int torn = 0;
    Guarded<std::string> assigned;
    for (int i = 0; i < kRounds; ++i) {
        const Guarded<std::string> copy(source);
        assigned = source;
        for (const std::string& taken : {copy.get(), assigned.get()}) {
            torn += taken == values[0] || taken == values[1] ? 0 : 1;
        }
    }
    writer.join();
    EXPECT_EQ(torn, 0);

    Guarded<std::string> copy(source);
    copy.set("changed");
    copy.with([](std::string& text) { text += " again"; });
    EXPECT_EQ(copy.get(), "changed again");
    EXPECT_EQ(source.get(), values[(kRounds - 1) % 2]);
}

}  // namespace
