#pragma once

// Binders of the Lora settings that a job carries under "Lora" (lw::Lora, declared in
// cloudtaskrecords.h). The one-flag switches beside it (lw::Gps, lw::AccelarateEnable, …) are
// bound in devicerecords.h.

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/cloud/cloudtaskrecords.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// Reads "enable" (a boolean only), "address" and "channel" (32-bit integers, booleans as 0 or 1),
// "groupId" and "mode" (texts); writes all five.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Lora& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Lora& r);

}  // namespace lw
