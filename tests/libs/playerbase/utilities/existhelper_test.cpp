/*
 * Treats ExistHelper as a one-shot signal. Before notify, a zero or negative wait_for times out at
 * once. After notify, isExit is true and every wait, whether started earlier on other threads or
 * later, returns no_timeout. LogCapture checks the messages that notify and wait_for log.
 */
#include "playerbase/utilities/existhelper.h"

#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/logcapture.h"

namespace {

using namespace std::chrono_literals;

TEST(ExistHelper, BeforeNotifyAZeroTimeOutOnlyChecks) {
    ExistHelper signal;
    EXPECT_FALSE(signal.isExit());
    EXPECT_EQ(signal.wait_for(0ms), std::cv_status::timeout);
    // A negative timeout is expected to behave like zero and time out immediately.
    EXPECT_EQ(signal.wait_for(-5ms), std::cv_status::timeout);
}

TEST(ExistHelper, AfterNotifyEveryWaitReturnsAtOnce) {
    testsupport::LogCapture log;
    ExistHelper signal;
    signal.notify();
    EXPECT_TRUE(signal.isExit());
    EXPECT_TRUE(log.contains("ExistHelper::notify m_bExist = true!"));
    // An hour-long wait returns at once once the signal is up.
    EXPECT_EQ(signal.wait_for(std::chrono::hours(1)), std::cv_status::no_timeout);
    EXPECT_EQ(signal.wait_for(0ms), std::cv_status::no_timeout);
    EXPECT_TRUE(log.contains("ExistHelper::wait_for:m_bExist:true"));
}

TEST(ExistHelper, NotifyWakesEveryWaiter) {
    ExistHelper signal;
    // Each result starts as timeout, so a waiter that never returns no_timeout leaves a failing
    // value behind.
    std::vector<std::cv_status> results(4, std::cv_status::timeout);
    std::vector<std::thread> waiters;
    for (auto& result : results) {
        waiters.emplace_back(
            [&signal, &result] { result = signal.wait_for(std::chrono::hours(1)); });
    }
    // notify may run before some threads begin waiting. The test holds either way, since a wait
    // after notify returns at once.
    signal.notify();
    for (auto& waiter : waiters) {
        waiter.join();
    }
    for (const auto result : results) {
        EXPECT_EQ(result, std::cv_status::no_timeout);
    }
}

}  // namespace
