/*
 * Converts the Lora settings record to and from a flat JSON object of five scalar members; Job in
 * cloudjob reads and writes its Lora member through these overloads.
 */
#include "playerbase/jsonserializer/cloudtask/cloudlora.h"

#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"

namespace lw {

using json = nlohmann::json;

void from_json(const json& j, Lora& r) {
    bind::readValue(j, g_jEnable, r.enable);
    bind::readValue(j, g_jAddress, r.address);
    bind::readValue(j, g_jChannel, r.channel);
    bind::readValue(j, g_jGroupId, r.groupId);
    bind::readValue(j, g_jMode, r.mode);
}

void to_json(json& j, const Lora& r) {
    j[g_jAddress] = r.address;
    j[g_jChannel] = r.channel;
    j[g_jEnable] = r.enable;
    j[g_jGroupId] = r.groupId;
    j[g_jMode] = r.mode;
}

}  // namespace lw
