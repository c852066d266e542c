// The readers of the cloud binding and LAN control messages, one table per message family: each
// row reads a document into a starting record and expects the whole record it ends with, or the
// JSON library's error (its id and the end of its message) and the record as the failure left
// it.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cloudrecordtesting.h"
#include "support/jsontesting.h"

namespace {

using cloudtesting::kTwoTo32;
using cloudtesting::sample;
using cloudtesting::view;
using nlohmann::json;

// One table row: the document, also used as the trace label, and a check that performs the read
// and its expectations when run.
struct Row {
    std::string doc;
    std::function<void()> check;
};

// True when text ends with end. An empty end always matches, and an end longer than text never
// does, which the size test guards before compare.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Reads `doc` into `start`; the read raises nothing and leaves `expected`.
template <class T>
Row reads(const char* doc, T start, T expected) {
    // The lambda holds its own copies and is mutable so the read can change its copy of start;
    // running the same check twice would start from the already read record.
    return {doc, [doc, start, expected]() mutable {
                const testsupport::Failure f = testsupport::readFailure(doc, start);
                // A zero id from readFailure means the read raised nothing; otherwise the message
                // is printed.
                EXPECT_EQ(f.id, 0) << f.what;
                // Compares what view gives for the read record and for the expected one.
                EXPECT_EQ(view(start), view(expected));
            }};
}

// Reads `doc` into `start`; the read raises error `id` whose message ends with `message`, and
// leaves `expected`.
template <class T>
Row fails(const char* doc, T start, T expected, int id, std::string message) {
    // Captures the error id and message end by value so the row outlives the arguments.
    return {doc, [doc, start, expected, id, message]() mutable {
                const testsupport::Failure f = testsupport::readFailure(doc, start);
                EXPECT_EQ(f.id, id) << f.what;
                // Only the end of the message is matched, since the library puts its own prefix
                // with the id before the text.
                EXPECT_TRUE(endsWith(f.what, message)) << f.what;
                EXPECT_EQ(view(start), view(expected));
            }};
}

// Copies record, applies change to the copy and returns it, so each expected value reads as a
// start plus the fields a read should alter.
template <class T, class Change>
T with(T record, Change change) {
    change(record);
    return record;
}

// Same, starting from a default-constructed T, which must then be named explicitly, as in
// with<lw::PlayersData>(...).
template <class T, class Change>
T with(Change change) {
    return with(T{}, change);
}

void run(const std::vector<Row>& rows) {
    for (const auto& row : rows) {
        // Labels any failed expectation with the row's document.
        SCOPED_TRACE(row.doc);
        row.check();
    }
}

// Message ends as the JSON library words its type errors (id 302) and parse errors (id 101).
const std::string kNumberButBoolean = "type must be number, but is boolean";
const std::string kNumberButString = "type must be number, but is string";
const std::string kStringButNumber = "type must be string, but is number";
const std::string kStringButBoolean = "type must be string, but is boolean";
const std::string kBooleanButNumber = "type must be boolean, but is number";
const std::string kArrayButNumber = "type must be array, but is number";
const std::string kArrayButObject = "type must be array, but is object";
// Raised when a string element such as "abc" is parsed as embedded JSON and fails at its first
// character.
const std::string kNotJson = "syntax error while parsing value - invalid literal; last read: 'a'";

// Gives the base body pointer a non-null address to point at.
lw::BaseBody g_someBody;

// A content whose base header and body pointer are set, as no reader leaves them.
template <class Content>
Content withBase(Content content) {
    // Sets the members through BaseRequestContent, so a row that replaces content shows them back
    // at an empty header and a null pointer.
    content.BaseRequestContent::header = {"base token", "base player", "base id"};
    content.BaseRequestContent::body = &g_someBody;
    return content;
}

// Builds a player with only the name set, the form the player-list rows expect.
lw::PlayerInfo player(const std::string& name) {
    lw::PlayerInfo p;
    p.name = name;
    return p;
}

// ---- Player registration ------------------------------------------------------------------------

TEST(CloudReaders, PlayerRegistration) {
    using lw::PlayerExistRequest;
    // The sample request with its content's base parts set, so a read of content can be seen to
    // reset them.
    const PlayerExistRequest request =
        with(sample<PlayerExistRequest>(), [](auto& r) { r.content = withBase(r.content); });
    // What a read content looks like: a default content holding only the url.
    const auto freshContent = [](const std::string& url) {
        lw::PlayerExistContent c;
        c.url = url;
        return c;
    };
    // Expected result of reading abDoc into an empty list.
    const lw::PlayerListData ab = with<lw::PlayerListData>([](auto& r) {
        r.playerList = {player("a"), player("b")};
    });
    // One player as a string holding JSON and one as an object; both forms read to the same
    // record.
    const char* const abDoc = R"({"playerList": ["{\"name\":\"a\"}", {"name": "b"}]})";

    // Number fields take true as 1 and truncate fractions, so 3.9 becomes 3. 4294967297 is 2^32 +
    // 1 and keeps only 1 in a 32-bit playerType, while the string "3" fails. playerIdentifier
    // changes only for a string: null, [] and {} leave it, and a number or an array with elements
    // fails. The token readers take only token, ignore other keys and keep the old token when the
    // read fails.
    run({
        reads<lw::PlayersData>(R"({"playerType": true})", {},
                               with<lw::PlayersData>([](auto& r) { r.playerType = 1; })),
        reads<lw::PlayersData>(R"({"playerType": 3.9})", {},
                               with<lw::PlayersData>([](auto& r) { r.playerType = 3; })),
        reads<lw::PlayersData>(R"({"playerType": 4294967297})", {},
                               with<lw::PlayersData>([](auto& r) { r.playerType = 1; })),
        fails<lw::PlayersData>(R"({"playerType": "3"})", {}, {}, 302, kNumberButString),

        // "content", "requestId" and "app" are read before "command" fails.
        fails(R"({"content": {"url": "u"}, "requestId": 5, "app": "a", "command": true})", request,
              with(request,
                   [&](auto& r) {
                       // content is read as a fresh record, so the base header and body pointer
                       // set by withBase are cleared here too.
                       r.content = freshContent("u");
                       r.requestId = 5;
                       r.app = "a";
                   }),
              302, kNumberButBoolean),
        reads(R"({"requestId": true})", request, with(request, [](auto& r) { r.requestId = 1; })),
        reads(R"({"contentType": 7.9})", request,
              with(request, [](auto& r) { r.contentType = 7; })),
        reads(R"({"command": 4294967297})", request, with(request, [](auto& r) { r.command = 1; })),
        fails(R"({"contentType": true})", request, request, 302, kNumberButBoolean),
        // A read content is fresh: base header empty, base body pointer null.
        reads(R"({"content": {"url": "u"}})", request,
              with(request, [&](auto& r) { r.content = freshContent("u"); })),
        reads(R"({"content": null})", request,
              with(request, [&](auto& r) { r.content = freshContent(""); })),
        reads(R"({"app": "x"})", request, with(request, [](auto& r) { r.app = "x"; })),

        reads(R"({"status": [0, 1.5]})", lw::PlayerExistResponse{{9}, {}},
              lw::PlayerExistResponse{{0, 1}, {}}),
        fails(R"({"status": [0, true]})", lw::PlayerExistResponse{{9}, {}},
              lw::PlayerExistResponse{{9}, {}}, 302, kNumberButBoolean),
        fails(R"({"status": 0})", lw::PlayerExistResponse{{9}, {}},
              lw::PlayerExistResponse{{9}, {}}, 302, kArrayButNumber),
        reads(R"({"data": {}})", sample<lw::PlayerExistResponse>(),
              with(sample<lw::PlayerExistResponse>(), [](auto& r) { r.data = {}; })),

        reads(R"({"status": [true, 2]})", lw::PlayerBindInfoData{},
              lw::PlayerBindInfoData{{}, {1, 2}}),
        reads(R"({"data": {}})", lw::PlayerBindInfoData{{true}, {4}},
              lw::PlayerBindInfoData{{false}, {4}}),

        reads(abDoc, lw::PlayerListData{}, ab),
        reads(R"({"playerList": "{\"name\":\"a\"}"})", lw::PlayerListData{},
              with<lw::PlayerListData>([](auto& r) { r.playerList = {player("a")}; })),
        reads(R"({"playerList": [5]})", lw::PlayerListData{},
              with<lw::PlayerListData>([](auto& r) { r.playerList = {lw::PlayerInfo{}}; })),
        fails(R"({"playerList": ["abc"]})", lw::PlayerListData{}, lw::PlayerListData{}, 101,
              kNotJson),
        fails(R"({"playerList": [{"name": "a"}, true]})", lw::PlayerListData{},
              lw::PlayerListData{}, 302, kStringButBoolean),
        reads(R"({"playerList": null})", ab, ab),
        // Read twice: two copies of each player.
        reads(abDoc, ab,
              with(ab,
                   [](auto& r) {
                       // The player list is appended to, not replaced. null keeps it, [5] adds one
                       // default player, and a failing element leaves the list empty as it
                       // started. requestId is not read by this reader, so 3 stays.
                       r.playerList.push_back(player("a"));
                       r.playerList.push_back(player("b"));
                   })),
        reads(R"({"requestId": 9})", with<lw::PlayerListData>([](auto& r) { r.requestId = 3; }),
              with<lw::PlayerListData>([](auto& r) { r.requestId = 3; })),

        reads(R"({"playerIdentifier": null})", sample<lw::PlayerInfo>(), sample<lw::PlayerInfo>()),
        reads(R"({"playerIdentifier": []})", sample<lw::PlayerInfo>(), sample<lw::PlayerInfo>()),
        reads(R"({"playerIdentifier": {}})", sample<lw::PlayerInfo>(), sample<lw::PlayerInfo>()),
        reads(R"({"playerIdentifier": "P-9"})", sample<lw::PlayerInfo>(),
              with(sample<lw::PlayerInfo>(), [](auto& r) { r.playerIdentifier = "P-9"; })),
        fails(R"({"playerIdentifier": 7})", sample<lw::PlayerInfo>(), sample<lw::PlayerInfo>(), 302,
              kStringButNumber),
        fails(R"({"playerIdentifier": ["a"]})", sample<lw::PlayerInfo>(), sample<lw::PlayerInfo>(),
              302, "type must be string, but is array"),
        fails(R"({"playerIdentifier": [true]})", sample<lw::PlayerInfo>(), sample<lw::PlayerInfo>(),
              302, kStringButBoolean),
        fails(R"({"name": "n", "isUsed": 1})", sample<lw::PlayerInfo>(),
              with(sample<lw::PlayerInfo>(), [](auto& r) { r.name = "n"; }), 302,
              kBooleanButNumber),

        reads(R"({"country": "c", "address": "a"})", lw::RegisterAddressData{},
              lw::RegisterAddressData{"c", "", "", "", "a"}),

        // The player's self-description: every key on its own.
        reads(R"({"playerType": 3, "window": [{"id": 2}]})", lw::PlayerBoundingInfo{},
              with<lw::PlayerBoundingInfo>([](auto& r) {
                  // Missing members of a window element stay zero, so {"id": 2} becomes {2, 0, 0}.
                  r.playerType = 3;
                  r.window = {{2, 0, 0}};
              })),

        // The token-only headers and the token reply share one reader.
        reads(R"({"token": "t"})", lw::BindingHeader{"old"}, lw::BindingHeader{"t"}),
        reads(R"({"other": "t"})", lw::FileSignatureHeader{"old"}, lw::FileSignatureHeader{"old"}),
        fails(R"({"token": 5})", lw::PlayerExistHeader{"old"}, lw::PlayerExistHeader{"old"}, 302,
              kStringButNumber),
        fails(R"({"token": true})", lw::TokenResponseData{"old"}, lw::TokenResponseData{"old"}, 302,
              kStringButBoolean),
    });
}

// ---- Binding data -----------------------------------------------------------------------------

TEST(CloudReaders, BindingData) {
    // The sample record is both start and expectation, so any change a row makes must be listed.
    const lw::BoundingData bound = sample<lw::BoundingData>();
    // Status lists truncate 1.7 to 1; tokenData's status takes true as 1 but rejects the string
    // "1".
    run({
        fails(R"({"isNewNimbex": 1})", bound, bound, 302, kBooleanButNumber),
        fails(R"({"baseUrl": "b", "username": "u", "password": "p", "data": {"token": "t"},
                  "isNewNimbex": 1})",
              bound,
              with(bound,
                   [](auto& r) {
                       // Keys before isNewNimbex are applied before it fails, and data is replaced
                       // whole: only its token comes from the document, and the rest returns to
                       // empty.
                       r.baseUrl = "b";
                       r.username = "u";
                       r.password = "p";
                       r.data = {"", "t", {}};
                   }),
              302, kBooleanButNumber),
        reads(R"({"data": {}})", bound, with(bound, [](auto& r) { r.data = {}; })),
        reads(R"({"baseUrl": "b"})", bound, with(bound, [](auto& r) { r.baseUrl = "b"; })),

        reads(R"({"status": [200, 1.7]})", lw::PlayerListResponse{{9}, {}},
              lw::PlayerListResponse{{200, 1}, {}}),
        fails(R"({"status": [true]})", lw::PlayerListResponse{{9}, {}},
              lw::PlayerListResponse{{9}, {}}, 302, kNumberButBoolean),

        reads(R"({"status": true})", lw::tokenData{"t", 0}, lw::tokenData{"t", 1}),
        fails(R"({"status": "1"})", lw::tokenData{"t", 0}, lw::tokenData{"t", 0}, 302,
              kNumberButString),
    });
}

// ---- Server discovery -------------------------------------------------------------------------

TEST(CloudReaders, ServerPlayerList) {
    // The sample list, used as the start for every row.
    const lw::ServerPlayerList list = sample<lw::ServerPlayerList>();
    // Builds the expected list: the sample's detail with the given token and players.
    const auto holding = [&list](const std::string& token, std::vector<lw::PlayerInfo> players) {
        return lw::ServerPlayerList{list.detail, token, std::move(players)};
    };
    // An empty detail leaves the list as it was, token and players included. Rows without a detail
    // expect no players except those read from the document. data and detail are strings holding
    // JSON, so an object or an empty string fails. Players read before a failing element are kept,
    // here player a before the bad x.
    run({
        reads(R"({"detail": "", "token": "x", "playerList": []})", list, list),
        // "detail" is read before "data", and the value's own "token" is not used then.
        reads(R"({"detail": "{\"token\":\"inner\",\"playerList\":[{\"name\":\"a\"}]}",
                  "data": "{\"token\":\"data\"}", "token": "outer"})",
              list, holding("inner", {player("a")})),
        reads(R"({"data": "{\"token\":\"d\"}"})", list, holding("d", {})),
        fails(R"({"data": {"token": "d"}})", list, list, 302, "type must be string, but is object"),
        fails(R"({"data": ""})", list, list, 101,
              "syntax error while parsing value - unexpected end of input; expected '[', '{', or "
              "a literal"),
        fails(R"({"detail": 5})", list, list, 302, kStringButNumber),
        reads(R"({"token": "only"})", list, holding("only", {})),
        reads("null", list, holding("t0k3n", {})),
        reads("5", list, holding("t0k3n", {})),
        reads(R"("x")", list, holding("t0k3n", {})),
        reads(R"({"playerList": ["{\"name\":\"a\"}", {"name": "b"}]})", list,
              holding("t0k3n", {player("a"), player("b")})),
        fails(R"({"playerList": [{"name": "a"}, "x"]})", list, holding("t0k3n", {player("a")}), 101,
              "syntax error while parsing value - invalid literal; last read: 'x'"),
        fails(R"({"playerList": [true]})", list, holding("t0k3n", {}), 302, kStringButBoolean),
        // A failing token leaves the list as it was.
        fails(R"({"token": 1, "playerList": []})", list, list, 302, kStringButNumber),
    });
}

TEST(CloudReaders, Servers) {
    using Map = std::map<std::string, std::vector<lw::Server>>;
    // A server read from an object holding only its name; the other members stay empty and false.
    const lw::Server x{"x", "", false};
    // A map already holding key a, to show which keys a read keeps.
    const lw::Servers holdingA{Map{{"a", {{"old", "o", true}}}}};
    // The JSON library's message, with id 207, for asking the key of an iterator over a value that
    // is not an object.
    const std::string notAnObject = "cannot use key() for non-object iterators";
    // Each key becomes a map entry whose list is read from an array, from a single string holding
    // JSON, or from null as an empty list. Entries read before a failing key stay (a is kept when
    // c fails), but the failing key is not added. null, [] and {} leave the map alone, while a
    // non-empty array or a scalar raises 207.
    run({
        reads(R"({"b": [{"name": "x", "address": "y"}], "a": []})", lw::Servers{},
              lw::Servers{Map{{"a", {}}, {"b", {{"x", "y", false}}}}}),
        reads(R"({"a": ["{\"name\":\"x\"}"]})", lw::Servers{}, lw::Servers{Map{{"a", {x}}}}),
        reads(R"({"a": "{\"name\":\"x\"}", "b": null})", lw::Servers{},
              lw::Servers{Map{{"a", {x}}, {"b", {}}}}),
        reads(R"({"a": [5]})", lw::Servers{}, lw::Servers{Map{{"a", {lw::Server{}}}}}),
        // An existing key keeps its list; others are added.
        reads(R"({"a": [{"name": "x"}], "b": [{"name": "x"}]})", holdingA,
              lw::Servers{Map{{"a", {{"old", "o", true}}}, {"b", {x}}}}),
        fails(R"({"a": [], "c": [{"bCustom": 1}]})", lw::Servers{}, lw::Servers{Map{{"a", {}}}},
              302, kBooleanButNumber),
        fails(R"({"a": [true]})", lw::Servers{}, lw::Servers{}, 302, kStringButBoolean),
        fails(R"({"a": ["abc"]})", lw::Servers{}, lw::Servers{}, 101, kNotJson),
        reads("null", holdingA, holdingA),
        reads("[]", holdingA, holdingA),
        reads("{}", holdingA, holdingA),
        fails("[1]", holdingA, holdingA, 207, notAnObject),
        fails(R"("x")", holdingA, holdingA, 207, notAnObject),
        fails("5", holdingA, holdingA, 207, notAnObject),
        fails("true", holdingA, holdingA, 207, notAnObject),
    });
}

TEST(CloudReaders, ServerDiscovery) {
    // Base parts are set so the content row can show them cleared.
    const lw::ServerTypeRequest request =
        with(sample<lw::ServerTypeRequest>(), [](auto& r) { r.content = withBase(r.content); });
    // value is taken as an integer and tested for nonzero: 2 and true give true, and 0.9 truncates
    // to 0 and gives false. 4294967296 also gives false, as 2^32 keeps no low bits in 32 bits. A
    // content that is not an object resets content, and requestId is applied before the boolean
    // command fails. Identifier lists are appended to and take numbers as text, so 5 becomes "5".
    run({
        reads(R"({"value": 2})", lw::ServerType{false}, lw::ServerType{true}),
        reads(R"({"value": 0.9})", lw::ServerType{true}, lw::ServerType{false}),
        reads(R"({"value": true})", lw::ServerType{false}, lw::ServerType{true}),
        reads(R"({"value": 4294967296})", lw::ServerType{true}, lw::ServerType{false}),
        fails(R"({"value": "1"})", lw::ServerType{false}, lw::ServerType{false}, 302,
              kNumberButString),

        reads(R"({"status": [0, 1], "data": {}})", sample<lw::ServerTypeResponse>(),
              lw::ServerTypeResponse{{0, 1}, {0}}),
        fails(R"({"status": [true]})", sample<lw::ServerTypeResponse>(),
              sample<lw::ServerTypeResponse>(), 302, kNumberButBoolean),
        fails(R"({"status": 5})", sample<lw::ServerTypeResponse>(),
              sample<lw::ServerTypeResponse>(), 302, kArrayButNumber),

        reads(R"({"content": "x"})", request,
              with(request, [](auto& r) { r.content = lw::ServerTypeContent{}; })),
        fails(R"({"requestId": true, "command": true})", request,
              with(request, [](auto& r) { r.requestId = 1; }), 302, kNumberButBoolean),

        reads(R"({"identifierList": ["a", 5]})", lw::IdentifierList{{"z"}},
              lw::IdentifierList{{"z", "a", "5"}}),
        fails(R"({"identifierList": ["a", true]})", lw::IdentifierList{{"z"}},
              lw::IdentifierList{{"z"}}, 302, kStringButBoolean),
    });
}

// ---- Host verification and websocket configuration ---------------------------------------------

TEST(CloudReaders, HostVerification) {
    // A request with every part set, so rows show that app and command are not read while
    // requestId is.
    lw::VerifyHostRequest verify;
    verify.app = "old";
    verify.command = 1;
    verify.content = withBase(sample<lw::VerifyHostContent>());
    verify.content.url = "old url";
    lw::VerifyHostContent contentWithUrl = sample<lw::VerifyHostContent>();
    // Read directly, a content keeps its url, so this url must survive the row that reads "u".
    contentWithUrl.url = "keep";
    const lw::WsConfigContent ws = sample<lw::WsConfigContent>();

    // requestId 2.9 truncates to 2 and true reads as 1. In the body row, password is read before
    // username, so its failure leaves both old values. A data value that is not an object resets
    // data.
    run({
        reads(R"({"app": "a", "command": 3, "requestId": 7})", verify,
              with(verify, [](auto& r) { r.requestId = 7; })),
        reads(R"({"content": {"url": "u", "method": "m", "body": {"url": "b"}}})", verify,
              with(verify,
                   [](auto& r) {
                       // A read content starts fresh: the document's url is not taken, only method
                       // and the body's url.
                       r.content = lw::VerifyHostContent{};
                       r.content.method = "m";
                       r.content.body.url = "b";
                   })),
        reads(R"({"url": "u"})", contentWithUrl, contentWithUrl),

        reads(R"({"requestId": 2.9})", lw::WsConfigRequest{},
              with<lw::WsConfigRequest>([](auto& r) { r.requestId = 2; })),
        reads(R"({"requestId": true})", lw::WsConfigRequest{},
              with<lw::WsConfigRequest>([](auto& r) { r.requestId = 1; })),
        reads(R"({"body": {"username": "u"}})", ws,
              with(ws,
                   [](auto& r) {
                       // The body is replaced whole: username comes from the document and password
                       // is emptied.
                       r.body = lw::WsConfigBody{"u", ""};
                   })),
        fails(R"({"password": 5, "username": "u"})", lw::WsConfigBody{"old", "old password"},
              lw::WsConfigBody{"old", "old password"}, 302, kStringButNumber),

        reads(R"({"status": [0], "data": {"serverName": "n"}})", sample<lw::VerifyHostResponse>(),
              lw::VerifyHostResponse{{0}, {"n", ""}}),
        reads(R"({"data": "x"})", sample<lw::WsConfigReply>(),
              with(sample<lw::WsConfigReply>(), [](auto& r) { r.data = {}; })),
        fails(R"({"status": [true]})", sample<lw::WsConfigReply>(), sample<lw::WsConfigReply>(),
              302, kNumberButBoolean),
        fails(R"({"isSupportWebsocket": 1})", lw::WsConfigReplyData{}, lw::WsConfigReplyData{}, 302,
              kBooleanButNumber),
    });
}

// ---- IoT platform -----------------------------------------------------------------------------

TEST(CloudReaders, IotPlatform) {
    // The sample secret reply; the data rows show whether its secret survives.
    const lw::GetDeviceSecretResponse secret = sample<lw::GetDeviceSecretResponse>();
    // qos is a string in IotInfo but a number in IOTChannelInfo, where true reads as 1. statusCode
    // truncates 2.7 to 2. A data or iotInfo that is not an object, or an empty one, resets it. In
    // the secret reply, message is applied and the failing data is dropped. A failing message
    // stops the read after statusCode 7, so data is never reached.
    run({
        fails(R"({"qos": 5})", sample<lw::IotInfo>(), sample<lw::IotInfo>(), 302, kStringButNumber),
        fails(R"({"qos": "1"})", sample<lw::IOTChannelInfo>(), sample<lw::IOTChannelInfo>(), 302,
              kNumberButString),
        reads(R"({"qos": true})", sample<lw::IOTChannelInfo>(),
              with(sample<lw::IOTChannelInfo>(), [](auto& r) { r.qos = 1; })),

        reads(R"({"statusCode": true})", lw::IotInfoResponse{},
              with<lw::IotInfoResponse>([](auto& r) { r.statusCode = 1; })),
        reads(R"({"statusCode": 2.7})", lw::IotInfoResponse{},
              with<lw::IotInfoResponse>([](auto& r) { r.statusCode = 2; })),
        reads(R"({"data": {}})", sample<lw::IotInfoResponse>(),
              with(sample<lw::IotInfoResponse>(), [](auto& r) { r.data = {}; })),
        reads(R"({"iotInfo": "x"})", sample<lw::IotInfoResponseData>(),
              with(sample<lw::IotInfoResponseData>(), [](auto& r) { r.iotInfo = {}; })),
        fails(R"({"supportIOT": 1})", sample<lw::IotInfoResponseData>(),
              sample<lw::IotInfoResponseData>(), 302, kBooleanButNumber),

        // A failure inside "data" is dropped: the secret stays as it was.
        reads(R"({"statusCode": 0, "message": "ok", "data": {"deviceSecret": 5}})",
              with(secret, [](auto& r) { r.statusCode = 9; }),
              with(secret, [](auto& r) { r.message = "ok"; })),
        fails(R"({"statusCode": 7, "message": 5, "data": {"deviceSecret": "new"}})", secret,
              with(secret, [](auto& r) { r.statusCode = 7; }), 302, kStringButNumber),
    });
}

// ---- IoT bind command -------------------------------------------------------------------------

TEST(CloudReaders, IotBindCommand) {
    // The sample command, the start for rows that check what a read keeps.
    const lw::BindCommandByIot command = sample<lw::BindCommandByIot>();
    // An empty taskArray leaves a default content. command takes true as 1 but requestId rejects
    // it. requestId holds 2^32 whole, and orderId 4294967296.5 truncates to 2^32. A string in
    // playerList reads as one default player.
    run({
        reads(R"({"content": {"taskArray": []}})", command,
              with(command, [](auto& r) { r.content = {}; })),
        fails(R"({"app": "a", "requestId": 5, "contentType": 6, "command": 7,
                  "content": {"taskArray": {}}})",
              command,
              with(command,
                   [](auto& r) {
                       // The header keys are applied before content fails on an object taskArray,
                       // and content keeps its sample value.
                       r.app = "a";
                       r.requestId = 5;
                       r.contentType = 6;
                       r.command = 7;
                   }),
              302, kArrayButObject),
        // An error in a later task leaves the whole old list.
        fails(R"({"taskArray": [{"type": "t"}, {"orderId": true}]})",
              sample<lw::BindCommandByIotContent>(), sample<lw::BindCommandByIotContent>(), 302,
              kNumberButBoolean),
        fails(R"({"action": 1})", sample<lw::BindCommandByIotTaskArray>(),
              sample<lw::BindCommandByIotTaskArray>(), 302, kStringButNumber),
        reads(R"({"command": true})", lw::BindCommandByIot{},
              with<lw::BindCommandByIot>([](auto& r) { r.command = 1; })),
        fails(R"({"requestId": true})", lw::BindCommandByIot{}, lw::BindCommandByIot{}, 302,
              kNumberButBoolean),
        fails(R"({"isUsed": 1})", lw::BindCommandByIotPlayerList{},
              lw::BindCommandByIotPlayerList{}, 302, kBooleanButNumber),
        reads(R"({"playerList": ["x"]})", lw::BindCommandByIotPlayerData{},
              lw::BindCommandByIotPlayerData{"", {{}}}),
        fails(R"({"playerList": {}})", sample<lw::BindCommandByIotPlayerData>(),
              sample<lw::BindCommandByIotPlayerData>(), 302, kArrayButObject),
        reads(R"({"requestId": 4294967296})", lw::BindCommandByIot{},
              with<lw::BindCommandByIot>([](auto& r) { r.requestId = kTwoTo32; })),
        reads(R"({"orderId": 4294967296.5})", lw::BindCommandByIotTaskArray{},
              with<lw::BindCommandByIotTaskArray>([](auto& r) { r.orderId = kTwoTo32; })),
        reads(R"({"data": {"baseUrl": "b"}})", sample<lw::BindCommandByIotTaskArray>(),
              with(sample<lw::BindCommandByIotTaskArray>(),
                   [](auto& r) {
                       // data is replaced whole, with only baseUrl filled.
                       r.data = {"b", "", "", {}};
                   })),
    });

    // The errors of the source's reader pass through.
    lw::BindCommandByIotContent content;
    // The source reader raises std::invalid_argument for the type abc, and from_json lets it
    // escape instead of turning it into a JSON error.
    EXPECT_THROW(lw::from_json(json::parse(R"({"source": {"type": "abc"}})"), content),
                 std::invalid_argument);
}

// ---- Partner platform -------------------------------------------------------------------------

TEST(CloudReaders, PartnerPlatform) {
    using lw::GetPelmorBrandResponse;
    using lw::PelmorBindresponseData;
    // brandId takes true as 1 and truncates 2.9 to 2, while statusCode holds 2^32 whole but
    // rejects true. A data that is not an object resets it, and fail entries given as strings read
    // as default entries. An empty value array gives a default response, and a missing one keeps
    // the sample.
    run({
        fails(R"({"groupId": 7, "brandId": 8, "snList": {}})", sample<lw::PelmorBindData>(),
              with(sample<lw::PelmorBindData>(),
                   [](auto& r) {
                       // groupId and brandId are applied before snList fails on an object.
                       r.groupId = 7;
                       r.brandId = 8;
                   }),
              302, kArrayButObject),
        reads(R"({"brandId": true})", lw::PelmorBindData{},
              with<lw::PelmorBindData>([](auto& r) { r.brandId = 1; })),
        fails(R"({"statusCode": true})", PelmorBindresponseData{}, PelmorBindresponseData{}, 302,
              kNumberButBoolean),
        reads(R"({"statusCode": 4294967296})", PelmorBindresponseData{},
              PelmorBindresponseData{kTwoTo32, {}}),
        reads(R"({"brandId": 2.9})", lw::GetPelmorBrandResponseInfo{},
              with<lw::GetPelmorBrandResponseInfo>([](auto& r) { r.brandId = 2; })),
        reads(R"({"data": {"fail": [{"snCode": "F"}]}})", sample<PelmorBindresponseData>(),
              with(sample<PelmorBindresponseData>(),
                   [](auto& r) {
                       // data is replaced whole: one fail entry with snCode F and nothing else.
                       r.data = {{{"F"}}, {}};
                   })),
        reads(R"({"data": 5})", sample<PelmorBindresponseData>(),
              with(sample<PelmorBindresponseData>(), [](auto& r) { r.data = {}; })),
        reads(R"({"fail": ["SN1", "SN2"]})", lw::PelmorBindresponseDataInfo{},
              lw::PelmorBindresponseDataInfo{{{}, {}}, {}}),
        reads(R"({"value": []})", sample<GetPelmorBrandResponse>(), GetPelmorBrandResponse{}),
        reads(R"({})", sample<GetPelmorBrandResponse>(), sample<GetPelmorBrandResponse>()),
        fails(R"({"value": [{"brandId": 1}, {"oid": true}]})", sample<GetPelmorBrandResponse>(),
              sample<GetPelmorBrandResponse>(), 302, kNumberButBoolean),
        fails(R"({"value": [{"wid": "1"}]})", sample<lw::GetPelmorGroupResponse>(),
              sample<lw::GetPelmorGroupResponse>(), 302, kNumberButString),
    });
}

// ---- Terminal login ---------------------------------------------------------------------------

TEST(CloudReaders, TerminalLogin) {
    // Builds a reply holding only the given user names.
    const auto names = [](std::vector<std::string> n) {
        return with<lw::LoginReplyData>([&n](auto& r) { r.loginedUsernames = n; });
    };
    // The sample rename record, the start for the address rows.
    const lw::ChangeKinoraName name = sample<lw::ChangeKinoraName>();
    // User names are appended to: a single string adds one, 7 becomes "7", and null keeps the
    // list. A failing element leaves the list as it was, and encrypt is not read. mRemainTime
    // truncates 2.9 to 2 and takes true as 1. A login keeps its source, and username is applied
    // before a failing password. A null errorDiscription fails in LoginErrorData.
    run({
        reads(R"({"validition": true})", lw::LoginReplyData{},
              with<lw::LoginReplyData>([](auto& r) { r.validition = true; })),
        reads(R"({"validation": true})", lw::LoginReplySuccessData{},
              with<lw::LoginReplySuccessData>([](auto& r) { r.validation = true; })),
        // "validation" is read before "validition" by the full reply, after it by the short one.
        fails(R"({"validation": 1, "validition": true})", lw::LoginReplyData{},
              lw::LoginReplyData{}, 302, kBooleanButNumber),
        fails(R"({"validation": 1, "validition": true})", lw::LoginReplySuccessData{},
              with<lw::LoginReplySuccessData>([](auto& r) { r.validition = true; }), 302,
              kBooleanButNumber),

        reads(R"({"loginedUsernames": ["a", "b"]})", names({"a", "b"}),
              names({"a", "b", "a", "b"})),
        reads(R"({"loginedUsernames": "x"})", names({}), names({"x"})),
        reads(R"({"loginedUsernames": [7]})", names({}), names({"7"})),
        reads(R"({"loginedUsernames": null})", names({"a"}), names({"a"})),
        fails(R"({"loginedUsernames": ["a", true], "encrypt": "e"})", names({}), names({}), 302,
              kStringButBoolean),

        reads(R"({"mRemainTime": 2.9})", lw::ContinuousLoginErrorData{},
              lw::ContinuousLoginErrorData{"", 2}),
        reads(R"({"mRemainTime": true})", lw::ContinuousLoginErrorData{},
              lw::ContinuousLoginErrorData{"", 1}),
        fails(R"({"mRemainTime": "5"})", lw::ContinuousLoginErrorData{},
              lw::ContinuousLoginErrorData{}, 302, kNumberButString),

        reads(R"({"registerAddress": {"address": "新地址"}})", name,
              with(name,
                   [](auto& r) {
                       // registerAddress is replaced whole, with only address filled and its
                       // non-ASCII text kept as is; a value that is not an object resets it.
                       r.registerAddress = {"", "", "", "", "新地址"};
                   })),
        reads(R"({"registerAddress": "x"})", name,
              with(name, [](auto& r) { r.registerAddress = {}; })),
        fails(R"({"aliasName": "n", "registerAddress": {"city": 5}})", name,
              with(name, [](auto& r) { r.aliasName = "n"; }), 302, kStringButNumber),

        // The source of a login is not read.
        reads(R"({"sn": "s", "source": {"type": 9, "platform": 9}})",
              lw::LoginData{"", "", "", 0, {1, 2}}, lw::LoginData{"s", "", "", 0, {1, 2}}),
        reads(R"({"errorDiscription": "e"})", lw::Errinfo{}, lw::Errinfo{"e"}),
        fails(R"({"errorDiscription": null})", lw::LoginErrorData{"old"}, lw::LoginErrorData{"old"},
              302, "type must be string, but is null"),
        reads(R"({"username": "u", "password": "p"})", lw::UserInfo{}, lw::UserInfo{"u", "p"}),
        fails(R"({"username": "u", "password": 5})", lw::UserInfo{}, lw::UserInfo{"u", ""}, 302,
              kStringButNumber),
    });
}

// ---- Solution transfer ------------------------------------------------------------------------

TEST(CloudReaders, SolutionTransfer) {
    // The sample reply, both start and expectation of rows that must leave it.
    const lw::SolutionStartResponse response = sample<lw::SolutionStartResponse>();
    // A failing directoryInfos element leaves the reply as it was, while 5 in place of an element
    // reads as one default entry. A solutions element holding only a name leaves the list empty,
    // appliedInfos read from an object ends as default, and errorCode is not read. totalSize
    // 1.5e19 is beyond its integer type and fails with 302. Read into an existing record, a file
    // reference keeps its md5.
    run({
        fails(R"({"directoryInfos": [{"totalSize": true}]})", response, response, 302,
              kNumberButBoolean),
        reads(R"({"totalSize": true})", lw::SolutionStart{},
              with<lw::SolutionStart>([](auto& r) { r.totalSize = 1; })),
        reads(R"({"solutions": [{"name": "n"}]})", sample<lw::SolutionStart>(),
              with(sample<lw::SolutionStart>(), [](auto& r) { r.solutions = {}; })),
        fails(R"({"solutions": {}})", sample<lw::DeleteSolutionData>(),
              sample<lw::DeleteSolutionData>(), 302, kArrayButObject),
        reads(R"({"confirmedInfos": {"name": "n"}})", sample<lw::SolutionEnd>(),
              with(sample<lw::SolutionEnd>(),
                   [](auto& r) {
                       // confirmedInfos is replaced whole; only name comes from the document.
                       r.confirmedInfos = {"", "n", "", "", false};
                   })),
        reads(R"({"directoryInfos": [5]})", response,
              with(response, [](auto& r) { r.directoryInfos = {lw::DirectoryInfos{}}; })),
        reads(R"({"appliedInfos": {"name": "n", "uploadUrl": "u"}})", response,
              with(response, [](auto& r) { r.appliedInfos = {}; })),
        reads(R"({"canTranster": false})", response,
              with(response, [](auto& r) { r.canTranster = false; })),
        reads(R"({"errorCode": 9})", response, response),
        reads(R"({"solutions": []})", sample<lw::DeleteSolutionData>(), lw::DeleteSolutionData{}),
        fails(R"({"totalSize": 1.5e19})", sample<lw::DirectoryInfos>(),
              sample<lw::DirectoryInfos>(), 302, "is out of range of the member's integer type"),
        // A plan file's reference read fresh, and into an existing record.
        reads(R"({"fileName": "f", "url": "u"})", lw::SolutionFileInfo{},
              lw::SolutionFileInfo{"f", "", "u"}),
        reads(R"({"fileName": "f", "url": "u"})", sample<lw::SolutionFileInfo>(),
              lw::SolutionFileInfo{"f", sample<lw::SolutionFileInfo>().md5, "u"}),
    });
}

}  // namespace
