#pragma once

// Texts the playback library compares configuration values with, and publishes in part to the
// scene. Every including unit holds its own copies (internal linkage); nothing depends on which
// copy it reads.

#include <string>
#include <vector>

namespace {

// Machine types (SoC families), compared with the configured machine type.
const std::string ANDROID_MACHINE_TYPE_T312X = "rk312x";
const std::string ANDROID_MACHINE_TYPE_T3328 = "rk3328";
const std::string ANDROID_MACHINE_TYPE_T3368 = "rk3368";
const std::string ANDROID_MACHINE_TYPE_T356X = "rk356x";

// Device models, compared with the product name.
const std::string PRODUCT_QRV715H = "QRV715H";
const std::string PRODUCT_ZDT6Q = "ZDT6Q";

// Object name of the urgent-spot task's scene item (the task's id is this number).
const std::string URGENT_SPOT_TASK_ID = "88888888";

// Spot types of the player configuration.
const std::string SPOT_TYPE_NORMAL = "NORMAL";
const std::string SPOT_TYPE_PAUSE = "PAUSE";
const std::string SPOT_TYPE_STOP = "STOP";

// Stays-on-top type names, in the order of their positions (0, 1, 2).
const std::vector<std::string> TopTypeNames{"ALWAYS", "NEVER", "PLAYING"};

}  // namespace
