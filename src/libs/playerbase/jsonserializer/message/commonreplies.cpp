#include "playerbase/jsonserializer/commonreplies.h"

#include "jsonserializer/jsonkeysinternal.h"
#include "playerbase/jsonserializer/bindingkit.h"

namespace lw {

void from_json(const nlohmann::json& j, StatusCode& r) {
    bind::readLenientTexts(j, g_jStatusCode, r.statusCode);
}

}  // namespace lw
