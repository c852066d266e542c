/*
 * Two macros stamp out a from_json and to_json pair for each header type. Both delegate to
 * templates that need only the named members, which lets unrelated header structs share them.
 * Every header declared through the first macro uses the same three keys, and every header
 * declared through the second uses only the token key. Headers that differ get hand-written pairs
 * at the end.
 */
#include <string>

#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"
#include "playerbase/jsonserializer/message/commonreplies.h"
#include "playerbase/jsonserializer/message/requestbodies.h"

// The one reader and the one writer of the three-text request headers, and those of the headers
// that carry the token alone.

namespace lw {

namespace {

using json = nlohmann::json;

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

template <class Header>
void readToken(const json& j, Header& r) {
    bind::readValue(j, g_jToken, r.token);
}

template <class Header>
void writeToken(json& j, const Header& r) {
    j[g_jToken] = r.token;
}

}  // namespace

// The json alias in the generated signatures comes from the anonymous namespace above, which is
// visible here in lw. Each expansion defines free functions in lw, where nlohmann finds them by
// argument-dependent lookup on the header type.
#define PLAYERBASE_DEFINE_HEADER_BINDING(Header) \
    void from_json(const json& j, Header& r) {   \
        readHeader(j, r);                        \
    }                                            \
    void to_json(json& j, const Header& r) {     \
        writeHeader(j, r);                       \
    }

// Any type listed here must have identifier, playerIdentifier and token members, or readHeader and
// writeHeader fail to compile for it.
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

#define PLAYERBASE_DEFINE_TOKEN_HEADER_BINDING(Header) \
    void from_json(const json& j, Header& r) {         \
        readToken(j, r);                               \
    }                                                  \
    void to_json(json& j, const Header& r) {           \
        writeToken(j, r);                              \
    }

PLAYERBASE_DEFINE_TOKEN_HEADER_BINDING(BindingHeader)
PLAYERBASE_DEFINE_TOKEN_HEADER_BINDING(FileSignatureHeader)
PLAYERBASE_DEFINE_TOKEN_HEADER_BINDING(PlayerExistHeader)

#undef PLAYERBASE_DEFINE_TOKEN_HEADER_BINDING

// The token reply's data is read like a token-only header; it is never written.
void from_json(const json& j, TokenResponseData& r) {
    readToken(j, r);
}

// The media-legality header adds "orderId", read after the three texts and never written.
void from_json(const json& j, MediaLegalityHeader& r) {
    readHeader(j, r);
    bind::readValue(j, g_jOrderId, r.orderId);
}

void to_json(json& j, const MediaLegalityHeader& r) {
    writeHeader(j, r);
}

// The reader is empty, so parsing JSON into a SpotsStatusHeader leaves r as it was, while the
// writer below emits the three keys.
void from_json(const json& /*j*/, SpotsStatusHeader& /*r*/) {}

void to_json(json& j, const SpotsStatusHeader& r) {
    writeHeader(j, r);
}

}  // namespace lw
