#pragma once

// The records of the control pipe's protocol: one command per received message, and the
// monitor request that command 5 carries as text.
//
// A message is one JSON object: "key" is the command number; "value", read by key, carries the
// command's argument: 1 the play-data text, 5 the monitor request text, 7 the visibility, 9 the
// stays-on-top style, 11 the window rectangle (an object with "x", "y", "width", "height"; any
// other value leaves the defaults). Integers convert as 32-bit members do everywhere (a fraction
// is cut, booleans count as 0 and 1, an integer beyond 32 bits keeps its low 32 bits). A value of
// the wrong type is an error; a message that is not an object leaves key 0.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include <showrunner/base/playdatainfo.h>

struct PipeCommand {
    int key = 0;
    int topStyle = 0;
    int visible = 0;
    std::string playText;
    std::string monitorText;
    lw::LayoutRect rect;  // 0, 0, 400, 400
};

struct MonitorRequest {
    int width = 0;
    int height = 0;
    std::string jsonFilePath;
    std::string jsonKey;
};

void from_json(const nlohmann::json& j, PipeCommand& command);
void from_json(const nlohmann::json& j, MonitorRequest& request);

// Reads `text` (up to its first NUL) into `record`. On failure answers false with the JSON
// library's exception text in `error`; the record keeps what was read before the failure.
bool parsePipeText(const std::string& text, PipeCommand& record, std::string& error);
bool parsePipeText(const std::string& text, MonitorRequest& record, std::string& error);
