#pragma once

// Alternate signal stacks for the threads the program starts. A signal handler installed with
// SA_ONSTACK (the crash handler's) runs on the alternate stack of the thread the signal hits; a
// thread without one runs the handler on its own stack, which after a stack overflow has no room
// left, and the process ends without a report. A new thread has none: each thread the program
// starts calls ensureForThisThread() first.

#include <cstddef>

#include <common/common_global.h>

class COMMON_EXPORT SignalStack {
public:
    static constexpr std::size_t kSize = 64 * 1024;

    // Gives the calling thread an alternate signal stack of kSize bytes of its own, unless it
    // has one from here already. When the thread ends, the stack it had before comes back and
    // this one is freed. True when the thread has it afterwards.
    static bool ensureForThisThread();
    // Whether the calling thread's alternate signal stack is the one ensureForThisThread() gave
    // it.
    static bool installedOnThisThread();

    SignalStack() = delete;
};
