/*
 * Binds to JSON the request-header records that carry an identifier, a player identifier and a
 * token. One template reads those three keys and one writes them, and a macro stamps out a
 * from_json/to_json pair for each header type listed below. nlohmann finds each pair through
 * argument-dependent lookup in namespace lw.
 */
#include <string>

#include "jsonserializer/jsonkeysinternal.h"
#include "playerbase/jsonserializer/bindingkit.h"
#include "playerbase/jsonserializer/requestbodies.h"

// The one reader and the one writer of the three-text request headers.

namespace lw {

namespace {

using json = nlohmann::json;

// Each header type passed here must have all three members under these names, or the expansion
// fails to compile.
template <class Header>
void readHeader(const json& j, Header& r) {
    bind::readValue(j, g_jIdentifier, r.identifier);
    bind::readValue(j, g_jPlayerIdentifier, r.playerIdentifier);
    bind::readValue(j, g_jToken, r.token);
}

template <class Header>
void writeHeader(json& j, const Header& r) {
    j[g_jIdentifier] = r.identifier;
    j[g_jPlayerIdentifier] = r.playerIdentifier;
    j[g_jToken] = r.token;
}

}  // namespace

// A header that gains a fourth field needs its own pair rather than this macro, because the shared
// reader and writer touch only the three keys.
#define PLAYERBASE_DEFINE_HEADER_BINDING(Header) \
    void from_json(const json& j, Header& r) {   \
        readHeader(j, r);                        \
    }                                            \
    void to_json(json& j, const Header& r) {     \
        writeHeader(j, r);                       \
    }

PLAYERBASE_DEFINE_HEADER_BINDING(WebSocketCommonHeader)
PLAYERBASE_DEFINE_HEADER_BINDING(ComponentsHeader)
PLAYERBASE_DEFINE_HEADER_BINDING(ConfInfoHeader)
PLAYERBASE_DEFINE_HEADER_BINDING(ImmediatelyJobInfoHeader)
PLAYERBASE_DEFINE_HEADER_BINDING(FileDownloadHeader)
PLAYERBASE_DEFINE_HEADER_BINDING(MediaStatusHeader)
PLAYERBASE_DEFINE_HEADER_BINDING(OnlineHeader)
PLAYERBASE_DEFINE_HEADER_BINDING(ProgramStatusHeader)
PLAYERBASE_DEFINE_HEADER_BINDING(ReportComponentHeader)
PLAYERBASE_DEFINE_HEADER_BINDING(ReportStatusHeader)
PLAYERBASE_DEFINE_HEADER_BINDING(ScreenshotInfoHeader)
PLAYERBASE_DEFINE_HEADER_BINDING(TaskExecutionInfoHeader)
PLAYERBASE_DEFINE_HEADER_BINDING(TimeZoneInfoHeader)
PLAYERBASE_DEFINE_HEADER_BINDING(UploadInfoHeader)
PLAYERBASE_DEFINE_HEADER_BINDING(VersionHeader)
PLAYERBASE_DEFINE_HEADER_BINDING(WindowHeader)

#undef PLAYERBASE_DEFINE_HEADER_BINDING

}  // namespace lw
