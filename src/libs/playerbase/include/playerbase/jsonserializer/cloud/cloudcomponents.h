#pragma once

// Binders of the component list, the component report and the two requests that carry an
// empty body (configuration information, immediate jobs). lw::Module and lw::ComponentsData
// are bound in settingsrecords.cpp, as the plug-in settings row stores them.

#include <nlohmann/json_fwd.hpp>

#include "playerbase/jsonserializer/message/requestbodies.h"
#include "playerbase/jsonserializer/message/requestcontents.h"
#include "playerbase/playerbase_global.h"

namespace lw {

// The answer to a components request: the envelope members and the components body itself
// as its content.
struct ComponentsResponse : BaseRequest {
    ComponentsBody content;
};

// "info", "md5", "status" (32-bit integer).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, Component& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const Component& r);
// "components" in the appending form (objects or texts holding them, added to the list).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ReportComponentBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ReportComponentBody& r);
// "data" (a fresh module list), then "status" as an array of 32-bit integers.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ComponentsBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ComponentsBody& r);
// Empty bodies: the reader and the writer do nothing (a content writes them as null).
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ConfInfoBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ConfInfoBody& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ImmediatelyJobInfoBody& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ImmediatelyJobInfoBody& r);

PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ComponentsContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ComponentsContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ComponentsRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ComponentsRequest& r);
// The reader reads the envelope with "content" as a fresh components body; the writer does
// nothing.
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ComponentsResponse& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ComponentsResponse& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ConfInfoContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ConfInfoContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ConfInfoRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ConfInfoRequest& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ImmediatelyJobInfoContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ImmediatelyJobInfoContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ImmediatelyJobInfoRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ImmediatelyJobInfoRequest& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ReportComponentContent& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ReportComponentContent& r);
PLAYERBASE_EXPORT void from_json(const nlohmann::json& j, ReportComponentRequest& r);
PLAYERBASE_EXPORT void to_json(nlohmann::json& j, const ReportComponentRequest& r);

}  // namespace lw
