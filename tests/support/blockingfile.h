#pragma once

// Files that block or never end when read as their name promises, for tests of readers that
// must refuse them: a FIFO blocks its reader's open until a writer comes.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>

#include <QString>

namespace testsupport {

// Makes a FIFO at `path`; true when made.
inline bool makeFifo(const QString& path) {
    return ::mkfifo(path.toUtf8().constData(), 0600) == 0;
}

// Runs `read` on a thread of its own and answers whether it ended within `seconds`. When it
// did not, the FIFO at `fifo` is opened for writing and closed, which ends a reader blocked in
// it, so that a reader that blocks fails its test instead of hanging it.
inline bool endsWithoutAWriter(const QString& fifo, const std::function<void()>& read,
                               int seconds = 10) {
    std::future<void> done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(seconds)) == std::future_status::ready) {
        done.get();
        return true;
    }
    const int writer = ::open(fifo.toUtf8().constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) {
        ::close(writer);
    }
    done.wait();
    return false;
}

}  // namespace testsupport
