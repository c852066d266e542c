#pragma once

// The stand-in of the player-core front that the app's tests link in place of lumoplayer: the
// same operations, each one journalled with its arguments and its thread, and no player.
//
// In process, tests read the journal below. A program linked with it (KinoraCore over the
// stand-in) is steered by its environment:
//   KINORA_STANDIN_STDOUT=1   each call is also written to standard output as one line
//                             "lumoplayer <main|thread> <operation> <arguments as JSON array>"
//   KINORA_STANDIN_QUIT=1     creating the player also asks the event loop to quit once it runs
//   KINORA_STANDIN_PLAYLOG    the text getLocalPlayLog answers (else empty)

#include <QString>

#include <string>
#include <vector>

#include <lumoplayer/lumoplayer.h>

namespace standin {

struct Call {
    std::string operation;
    // The arguments as a compact JSON array; the handle shows as "handle", or null.
    std::string arguments;
    // The thread: the process's main thread, or another one (its kernel thread id).
    bool onMainThread = false;
    long threadId = 0;
};

LUMOPLAYER_EXPORT std::vector<Call> calls();
// Empties the journal and makes the window invisible again.
LUMOPLAYER_EXPORT void clearCalls();
// The text getLocalPlayLog answers.
LUMOPLAYER_EXPORT void setLocalPlayLog(const QString& path);

}  // namespace standin
