#pragma once

// The play log of a test process writes into a private folder of the process, removed at its
// end: never into the working directory (where an empty folder setting puts it) nor into the
// file system's root (where a play log that was never started writes). Linking
// privateplaylog.cpp into a test executable starts the play log there before the first test.

#include <functional>
#include <string>

namespace testsupport {

// The process's private play-log folder (made on first use).
std::string privatePlayLogFolder();

// Runs the work on a thread of its own, which then ends (what a play log started there leaves
// behind goes with it).
void onThreadThatEnds(const std::function<void()>& work);

// Points the play log back at that folder, after a test pointed it at a folder of its own.
void usePrivatePlayLog();

}  // namespace testsupport
