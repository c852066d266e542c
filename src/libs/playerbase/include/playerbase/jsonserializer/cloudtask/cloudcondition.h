#pragma once

// The timed action condition of the cloud tasks: cron texts at which an action applies, the
// action and whether the condition is in force. It is the element of the "conditions" lists of
// the common, job, reboot-policy and screen-policy tasks. (Update packages carry
// lw::UpdateCondition, whose cron list is spelt "corn".)

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "playerbase/playerbase_global.h"

namespace lw {

struct Condition {
    std::vector<std::string> cron;
    std::string action;
    bool enable = false;
};

// "action" (text), "cron" (an array of texts that replaces the list only once every element is
// read), "enable" (a JSON boolean). The writer writes all three, an empty list as [].
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Condition& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Condition& r);

}  // namespace lw
