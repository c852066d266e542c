// Linked into every test executable: while the tests run, the system clock's setter refuses, so
// no test can set the machine's clock by mistake (CI runs as root, which may). A test that sets
// the clock installs a recording setter of its own and puts this one back afterwards.

#include <cstdint>

#include <common/systemclock.h>
#include <gtest/gtest.h>

namespace {

class RefusingClockSetter : public ::testing::Environment {
public:
    void SetUp() override {
        m_previous = SystemClock::replaceSetter([](std::int64_t) { return false; });
    }
    void TearDown() override { SystemClock::replaceSetter(m_previous); }

private:
    SystemClock::Setter m_previous;
};

// Registered before main runs; gtest owns the environment.
[[maybe_unused]] ::testing::Environment* const g_refusingClockSetter =
    ::testing::AddGlobalTestEnvironment(new RefusingClockSetter);

}  // namespace
