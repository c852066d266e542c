/*
 * Reads a common reply's status code as lenient text through the bind helpers.
 */
#include "playerbase/jsonserializer/message/commonreplies.h"

#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"

namespace lw {

void from_json(const nlohmann::json& j, StatusCode& r) {
    bind::readLenientTexts(j, g_jStatusCode, r.statusCode);
}

}  // namespace lw
