#pragma once

// Runs the python3 controlling program (pipeclient.py) with a plan and answers its outcome; see
// the script for the plan's form.

#include <nlohmann/json.hpp>

namespace apptest {

// The outcome, or an object with "failed" when the client did not run to its end.
nlohmann::json runPipeClient(const nlohmann::json& plan);

// A session step that sends `text` and, when `reply`, reads one reply line.
nlohmann::json sendStep(const std::string& text, bool reply = true);

}  // namespace apptest
