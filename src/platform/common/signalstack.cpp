#include "common/signalstack.h"

#include <csignal>
#include <memory>

namespace {

// The calling thread's stack from here, taken down as the thread ends.
class ThreadStack {
public:
    ~ThreadStack() {
        if (m_memory == nullptr) {
            return;
        }
        // Only while it is still ours: something later may have put its own in place.
        if (isCurrent()) {
            ::sigaltstack(&m_previous, nullptr);
        }
    }

    bool install() {
        if (isCurrent()) {
            return true;
        }
        const bool first = m_memory == nullptr;
        if (first) {
            m_memory = std::make_unique<char[]>(SignalStack::kSize);
        }
        stack_t stack{};
        stack.ss_sp = m_memory.get();
        stack.ss_size = SignalStack::kSize;
        stack_t previous{};
        if (::sigaltstack(&stack, &previous) != 0) {
            return false;
        }
        // The stack the thread had before the first one from here comes back at its end.
        if (first) {
            m_previous = previous;
        }
        return true;
    }

    bool isCurrent() const {
        stack_t current{};
        return m_memory != nullptr && ::sigaltstack(nullptr, &current) == 0 &&
               (current.ss_flags & SS_DISABLE) == 0 && current.ss_sp == m_memory.get();
    }

private:
    std::unique_ptr<char[]> m_memory;
    stack_t m_previous{nullptr, SS_DISABLE, 0};
};

thread_local ThreadStack t_stack;

}  // namespace

bool SignalStack::ensureForThisThread() {
    return t_stack.install();
}

bool SignalStack::installedOnThisThread() {
    return t_stack.isCurrent();
}
