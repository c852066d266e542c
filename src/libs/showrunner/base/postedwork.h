#pragma once

// Work handed to another thread's event loop as a posted call. Qt's event queue publishes what
// the call carries with a lock of its own; a ThreadSanitizer build of this program cannot see
// that lock (Qt is not built with it), so the parcel that carries the work marks the hand-over
// itself: the last step of moving the parcel into Qt's queue releases, and running it on the
// receiving thread acquires. In other builds the marks are empty.

#include <functional>

class QObject;

// Runs `work` later on the thread of `context` (a queued call, in posting order); false when
// `context` is null or the call could not be posted.
bool postWork(QObject* context, std::function<void()> work);
