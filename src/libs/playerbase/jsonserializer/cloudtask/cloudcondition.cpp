/*
 * Maps a Condition, which is an action, a cron text list and an enable flag, to and from JSON; the
 * cron list is read through cloud::readTextList.
 */
#include "playerbase/jsonserializer/cloudtask/cloudcondition.h"

#include "jsonserializer/cloud/cloudenvelopekit.h"

namespace lw {

using json = nlohmann::json;

void from_json(const json& j, Condition& r) {
    bind::readValue(j, g_jAction, r.action);
    cloud::readTextList(j, g_jCron, r.cron);
    bind::readValue(j, g_jEnable, r.enable);
}

void to_json(json& j, const Condition& r) {
    j[g_jAction] = r.action;
    j[g_jCron] = r.cron;
    j[g_jEnable] = r.enable;
}

}  // namespace lw
