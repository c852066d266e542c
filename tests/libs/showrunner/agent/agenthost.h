#pragma once

// Shared by the agent host program's main and its tests: which application object the process
// runs under.

namespace agenthost {

// True when the program was started with --plain-application: its application object is a
// plain QApplication instead of a GlobalApplication.
bool plainApplication();

}  // namespace agenthost
