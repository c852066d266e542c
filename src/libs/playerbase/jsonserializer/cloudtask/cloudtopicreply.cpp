/*
 * Writes the verify-topic reply in three layers (request, content and per-task entries), each
 * nested field assigned through nlohmann's to_json lookup; there are no readers.
 */
#include "playerbase/jsonserializer/cloudtask/cloudtopicreply.h"

#include <nlohmann/json.hpp>

#include "jsonserializer/kit/jsonkeysinternal.h"

namespace lw {

using json = nlohmann::json;

void to_json(json& j, const VerifyTopicReplyTaskArray& r) {
    j[g_jType] = r.type;
    j[g_jOrderId] = r.orderId;
    j[g_jAction] = r.action;
    j[g_jStatus] = r.status;
    j[g_jData] = r.data;
}

void to_json(json& j, const VerifyTopicReplyContent& r) {
    // An explicit empty array makes a reply with no tasks write [] rather than drop the key.
    j[g_jTaskArray] = json::array();
    for (const auto& entry : r.taskArray) {
        j[g_jTaskArray].push_back(entry);
    }
    j[g_jSource] = r.source;
}

void to_json(json& j, const VerifyTopicReply& r) {
    j[g_jApp] = r.app;
    j[g_jCommand] = r.command;
    j[g_jRequestId] = r.requestId;
    j[g_jContentType] = r.contentType;
    j[g_jContent] = r.content;
}

}  // namespace lw
