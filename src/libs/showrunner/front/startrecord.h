#pragma once

// Start records as the player front reads and tidies them.

#include <string>

#include "showrunner/base/playdatainfo.h"

// Drops every media folder equal to the one just before it.
void removeRepeatMediaPath(lw::PlayDataInfo& data);
// A start record from JSON text; throws std::runtime_error when the text cannot be read or
// names no plan list.
lw::PlayDataInfo convertString2PlayDataInfo(const std::string& planJson);
