/*
 * Tests the binding exchange messages. Request envelopes hold their content, and contents hold
 * their body, through raw pointers; the writers emit those only when the pointer is non-null and
 * points to the expected kind. Readers follow rules of their own: windows, disks and status codes
 * are appended, some sub-records are read fresh, and some keys are read under other names. Golden
 * fixtures pin the written envelopes. Later tests check the three-text headers shared with the
 * cloud messages, and that from_string refuses a window nested 100,000 levels deep.
 */
#include "playerbase/jsonserializer/message/bindingexchange.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "playerbase/jsonserializer/kit/jsontext.h"
#include "support/jsontesting.h"
#include "support/logcapture.h"

namespace {

using nlohmann::json;
using testsupport::Failure;
using testsupport::read;
using testsupport::readFailure;
using testsupport::written;

// A function-local static, so the fixture file is parsed once; at() throws for an unknown name and
// fails the test.
json exchangeGolden(const std::string& name) {
    static const json all = testsupport::loadFixture("control/bindingexchange.json");
    return all.at(name);
}

// Fills the fields every content shares. The header's three texts are token, player identifier and
// identifier, in that order.
void fillHeader(lw::BaseRequestContent& content, const std::string& url,
                const std::string& method) {
    content.url = url;
    content.method = method;
    content.header = {"t0k3n", "P-1", "ID-1"};
}

// Sets the app name and the three envelope numbers. It uses only those members, so it serves every
// request type.
template <class Request>
void fillRequest(Request& request, std::int64_t command, std::int64_t requestId) {
    request.app = "nimbex";
    request.command = command;
    request.contentType = 1;
    request.requestId = requestId;
}

// Every member is set, a password included, so the golden comparison checks each key and the
// masking test has a secret to look for.
lw::BindingBody bindingBody() {
    lw::BindingBody body;
    body.url = "https://nimbex.example.com";
    body.username = "admin";
    body.password = "s3cret";
    body.productName = "Kinora";
    body.platform = "LINUX";
    body.platformSystem = "Debian 12";
    body.hostName = "shop-1";
    body.hostIp = "192.168.1.20";
    body.softwareName = "KinoraCore";
    body.softwareVersion = "4.1.0";
    body.playerType = 2;
    body.playerIdentifier = "P-1";
    body.identifier = "ID-1";
    body.playerName = "Shop 1";
    body.window = {{1, 1080, 1920}, {2, 1920, 1080}};
    return body;
}

// ---------------------------------------------------------------------------------------------
// Writers

TEST(BindingExchange, RequestsAreWrittenAsTheirEnvelopes) {
    // Each envelope points to a content that points to a body. All of them are locals that outlive
    // the write. WindowRequest differs: it holds its content and body by value, so nothing is
    // linked there.
    lw::BindingBody body = bindingBody();
    lw::BindingContent content;
    fillHeader(content, "/Rest/playerBinding", "POST");
    content.body = &body;
    lw::BindingRequest binding;
    fillRequest(binding, 4097, 77);
    binding.content = &content;
    EXPECT_EQ(written(binding), exchangeGolden("bindingRequest"));

    lw::DeviceTypeBody deviceBody;
    deviceBody.platform = "LINUX";
    lw::DeviceTypeContent deviceContent;
    fillHeader(deviceContent, "/Rest/platform", "POST");
    deviceContent.body = &deviceBody;
    lw::DeviceTypeRequest device;
    fillRequest(device, 4098, 78);
    device.content = &deviceContent;
    EXPECT_EQ(written(device), exchangeGolden("deviceTypeRequest"));

    lw::ReportMediaDiskBody disks;
    disks.disks = {{"/", 512'000'000'000, 128'000'000'000, 6'000'000'000, 1'000'000'000},
                   {"/media/usb", 32'000'000'000, 0, 0, 0}};
    lw::ReportMediaDiskContent diskContent;
    fillHeader(diskContent, "/Rest/reportMediaDisk", "POST");
    diskContent.body = &disks;
    lw::ReportMediaDiskRequest diskRequest;
    fillRequest(diskRequest, 4099, 79);
    diskRequest.content = &diskContent;
    EXPECT_EQ(written(diskRequest), exchangeGolden("reportMediaDiskRequest"));

    lw::VersionBody version;
    version.productName = "Kinora";
    version.platform = "LINUX";
    version.platformSystem = "Debian 12";
    version.osVersion = "12";
    version.osVersionNumber = "12.5";
    version.hwServiceVersion = "hw-2.1";
    version.softwareMainVersion = "4.1.0";
    version.softwareSubVersion = {"4.1.0.12", "1.0", "hw-2.1"};
    lw::VersionContent versionContent;
    fillHeader(versionContent, "/Rest/versionInfo", "POST");
    versionContent.body = &version;
    lw::VersionRequest versionRequest;
    fillRequest(versionRequest, 4100, 80);
    versionRequest.content = &versionContent;
    EXPECT_EQ(written(versionRequest), exchangeGolden("versionRequest"));

    lw::WindowRequest window;
    fillRequest(window, 4101, 81);
    window.content.url = "/Rest/playerWindow";
    window.content.method = "PUT";
    window.content.header = {"t0k3n", "P-1", "ID-1"};
    window.content.body.window = {{1, 1080, 1920}};
    window.content.header.token = "t0k3n";
    EXPECT_EQ(written(window), exchangeGolden("windowRequest"));
}

// Contents and a reply are written without an envelope. The reply writes its status list and its
// identifier list under data.
TEST(BindingExchange, ContentsAndRepliesAreWrittenWithTheirKeys) {
    lw::IdentifierBody identifierBody;
    identifierBody.number = 3;
    lw::IdentifierContent identifier;
    identifier.url = "/Rest/playerIdentifier";
    identifier.method = "GET";
    identifier.header.token = "t0k3n";
    identifier.body = &identifierBody;
    EXPECT_EQ(written(identifier), exchangeGolden("identifierContent"));

    lw::TokenBody tokenBody;
    tokenBody.username = "admin";
    tokenBody.password = "s3cret";
    lw::TokenContent token;
    token.url = "/Rest/Token";
    token.method = "POST";
    token.header.playerIdentifier = "P-1";
    token.header.identifier = "ID-1";
    token.body = &tokenBody;
    EXPECT_EQ(written(token), exchangeGolden("tokenContent"));

    lw::IdentifierResponse response;
    response.status = {0};
    response.data.identifierList = {"ID-1", "ID-2"};
    EXPECT_EQ(written(response), exchangeGolden("identifierResponse"));
}

TEST(BindingExchange, MissingOrForeignContentsAndBodiesAreLeftOut) {
    // A null content or body pointer leaves its key out, and so does a pointer to an object of
    // another kind, which the writer tells apart at run time. The header and the plain fields are
    // written even when empty.
    lw::BindingRequest request;
    request.app = "nimbex";
    EXPECT_EQ(written(request),
              json::parse(R"({"app":"nimbex","command":0,"contentType":0,"requestId":0})"));

    // A content of another kind behind the pointer.
    lw::TokenContent foreignContent;
    request.content = &foreignContent;
    EXPECT_FALSE(written(request).contains("content"));

    // Contents whose body pointer is null, or refers to another body.
    lw::TokenBody tokenBody;
    lw::BindingContent binding;
    EXPECT_EQ(written(binding), json::parse(R"({"header":{"identifier":"","playerIdentifier":"",
                                                "token":""},"method":"","url":""})"));
    binding.body = &tokenBody;
    EXPECT_FALSE(written(binding).contains("body"));
    lw::BindingBody bindingBody;
    lw::TokenContent tokenContent;
    tokenContent.body = &bindingBody;
    EXPECT_FALSE(written(tokenContent).contains("body"));
    lw::VersionContent version;
    EXPECT_FALSE(written(version).contains("body"));
    lw::DeviceTypeRequest device;
    lw::VersionContent wrongKind;
    device.content = &wrongKind;
    EXPECT_FALSE(written(device).contains("content"));
}

TEST(BindingExchange, ABaseRequestIsNotWrittenAsSuch) {
    // A plain BaseRequest has no content of its own to write. to_json logs a fixed message on each
    // call and leaves the target untouched: null stays null and an object keeps its members.
    testsupport::LogCapture log;
    lw::BaseRequest request;
    request.app = "nimbex";
    json null;
    lw::to_json(null, request);
    EXPECT_TRUE(null.is_null());
    json object = json::parse(R"({"kept": 1})");
    lw::to_json(object, request);
    EXPECT_EQ(object, json::parse(R"({"kept": 1})"));
    EXPECT_THAT(log.messages(), ::testing::ElementsAre("can't be here, please check!",
                                                       "can't be here, please check!"));
}

TEST(BindingExchange, BodiesCarryingPasswordsAreMaskedWhenLogged) {
    // to_string writes the password verbatim; only maskSecrets hides it, and it leaves non-secret
    // members such as username in place.
    lw::TokenBody token;
    token.username = "admin";
    token.password = "s3cret";
    std::string text;
    ASSERT_TRUE(lw::to_string(bindingBody(), text));
    EXPECT_THAT(text, ::testing::HasSubstr("s3cret"));
    EXPECT_THAT(lw::maskSecrets(text), ::testing::Not(::testing::HasSubstr("s3cret")));
    EXPECT_THAT(lw::maskSecrets(written(token).dump()),
                ::testing::Not(::testing::HasSubstr("s3cret")));
    EXPECT_THAT(lw::maskSecrets(written(token).dump()), ::testing::HasSubstr("admin"));
}

// ---------------------------------------------------------------------------------------------
// Readers

TEST(BindingExchange, BindingBodyReadsEveryKeyAndAppendsWindows) {
    // Reading appends to window rather than replacing it. A second read of the same document
    // therefore gives four windows, the fourth a copy of the second.
    const json doc = exchangeGolden("bindingRequest").at("content").at("body");
    lw::BindingBody body;
    lw::from_json(doc, body);
    EXPECT_EQ(written(body), doc);

    // Reading again doubles the windows.
    lw::from_json(doc, body);
    ASSERT_EQ(body.window.size(), 4u);
    EXPECT_EQ(body.window[3].id, 2);
    EXPECT_EQ(body.window[3].width, 1080);
    EXPECT_EQ(body.window[3].height, 1920);
}

// An element may be an object or a string holding a JSON object, which is parsed. Keys missing
// from it read as 0, and a number element gives an all-zero window. An object of windows is taken
// member by member, a single string stands for one window, and null for none. A boolean element
// fails with 302 before anything is appended; a text that does not parse (101) or a string id
// (302) fails after the earlier windows were appended.
TEST(BindingExchange, WindowElementsMayBeTextsOrNumbers) {
    struct Case {
        const char* doc;
        std::vector<std::string> windows;  // "id width height"
        int failure;
    };
    const Case cases[] = {
        {R"({"window": ["{\"id\": 7, \"width\": 800, \"height\": 600}", {"id": 8}]})",
         {"7 800 600", "8 0 0"},
         0},
        {R"({"window": [5]})", {"0 0 0"}, 0},
        {R"({"window": {"a": {"id": 1}, "b": {"id": 2}}})", {"1 0 0", "2 0 0"}, 0},
        {R"({"window": "{\"id\": 3}"})", {"3 0 0"}, 0},
        {R"({"window": null})", {}, 0},
        {R"({"window": [{"id": 1}, true]})", {}, 302},
        {R"({"window": [{"id": 1}, "not json"]})", {"1 0 0"}, 101},
        {R"({"window": [{"id": 1}, {"id": "x"}]})", {"1 0 0"}, 302},
    };
    for (const auto& c : cases) {
        lw::WindowBody body;
        const Failure f = readFailure(c.doc, body);
        EXPECT_EQ(f.id, c.failure) << c.doc;
        std::vector<std::string> windows;
        for (const auto& w : body.window) {
            windows.push_back(std::to_string(w.id) + " " + std::to_string(w.width) + " " +
                              std::to_string(w.height));
        }
        EXPECT_EQ(windows, c.windows) << c.doc;
    }
    lw::BindingBody body;
    // BindingBody refuses the boolean element with the message of a string conversion, since
    // elements are first taken as texts.
    EXPECT_EQ(readFailure(R"({"window": [true]})", body).what,
              "[json.exception.type_error.302] type must be string, but is boolean");
}

TEST(BindingExchange, WindowsKeepTheirSizes) {
    const auto window = read<lw::Window>(R"({"id": 4, "width": 1920, "height": 1080})");
    EXPECT_EQ(written(window), json::parse(R"({"id": 4, "width": 1920, "height": 1080})"));
}

// hwServiceVersion is written under fpgaVersion. Inside the sub-version, hwServiceVersion keeps
// its own name, and a sereenServiceVersion the document lacks is written as an empty text.
TEST(BindingExchange, VersionBodyWritesTheHardwareVersionAsFpga) {
    const auto body = read<lw::VersionBody>(R"({"hwServiceVersion": "hw-3",
        "softwareSubVersion": {"hwServiceVersion": "sub-hw", "playerVersion": "p"}})");
    const json j = written(body);
    EXPECT_EQ(j.at("fpgaVersion"), "hw-3");
    EXPECT_FALSE(j.contains("hwServiceVersion"));
    EXPECT_EQ(j.at("softwareSubVersion"),
              json::parse(R"({"hwServiceVersion": "sub-hw", "playerVersion": "p",
                              "sereenServiceVersion": ""})"));

    // The sub-version is read fresh.
    lw::VersionBody again = body;
    // Only the sub-version is reset; top-level members the document lacks, such as
    // hwServiceVersion, keep their values.
    lw::from_json(json::parse(R"({"softwareSubVersion": {"sereenServiceVersion": "s"}})"), again);
    EXPECT_EQ(again.softwareSubVersion.playerVersion, "");
    EXPECT_EQ(again.softwareSubVersion.sereenServiceVersion, "s");
    EXPECT_EQ(again.hwServiceVersion, "hw-3");
}

// Disks are appended like windows, so a second read takes two disks to four. A disk's sizes must
// be numbers, and a boolean is refused.
TEST(BindingExchange, DisksAreAppendedWithTheirSizes) {
    const json doc = exchangeGolden("reportMediaDiskRequest").at("content").at("body");
    lw::ReportMediaDiskBody body;
    lw::from_json(doc, body);
    EXPECT_EQ(written(body), doc);
    lw::from_json(doc, body);
    EXPECT_EQ(body.disks.size(), 4u);
    lw::Disk disk;
    EXPECT_EQ(readFailure(R"({"diskSize": true})", disk).what,
              "[json.exception.type_error.302] type must be number, but is boolean");
}

TEST(BindingExchange, WindowContentTakesItsMethodFromContent) {
    // WindowContent reads its method only from the key content, never from method. The header and
    // body are reset to defaults before reading, so a token alone clears the other two header
    // texts. The writer still writes the key method.
    lw::WindowContent content;
    content.method = "GET";
    content.header = {"old token", "old player", "old id"};
    content.body.window = {{9, 9, 9}};
    lw::from_json(json::parse(R"({"method": "POST", "header": {"token": "t"},
                                  "body": {}})"),
                  content);
    EXPECT_EQ(content.method, "GET");
    EXPECT_EQ(content.header.token, "t");
    EXPECT_EQ(content.header.playerIdentifier, "");  // the header is read fresh
    EXPECT_TRUE(content.body.window.empty());        // and so is the body

    lw::from_json(json::parse(R"({"content": "PUT", "url": "/w"})"), content);
    EXPECT_EQ(content.method, "PUT");
    EXPECT_EQ(content.url, "/w");
    EXPECT_EQ(written(content).at("method"), "PUT");
}

// WindowRequest's numbers convert like the control records' integers: command keeps its low 32
// bits (4294967297 gives 1), floats are truncated toward zero, and a boolean requestId reads as 1.
// A boolean command or contentType fails with 302. BaseRequest instead reads requestId and command
// as 64-bit values and refuses booleans.
TEST(BindingExchange, RequestNumbersConvertByKind) {
    struct Case {
        const char* doc;
        std::int64_t command;
        int contentType;
        std::int64_t requestId;
        int failure;
    };
    const Case windowCases[] = {
        {R"({"command": 4294967297, "contentType": 7.9, "requestId": true})", 1, 7, 1, 0},
        {R"({"command": -2.9, "requestId": 2.9})", -2, 0, 2, 0},
        {R"({"app": "a", "command": true})", 0, 0, 0, 302},
        {R"({"contentType": false})", 0, 0, 0, 302},
    };
    for (const auto& c : windowCases) {
        lw::WindowRequest request;
        EXPECT_EQ(readFailure(c.doc, request).id, c.failure) << c.doc;
        EXPECT_EQ(request.command, c.command) << c.doc;
        EXPECT_EQ(request.contentType, c.contentType) << c.doc;
        EXPECT_EQ(request.requestId, c.requestId) << c.doc;
    }
    lw::WindowRequest request;
    EXPECT_EQ(readFailure(R"({"app": "a", "command": true})", request).what,
              "[json.exception.type_error.302] type must be number, but is boolean");
    // app, read before the failing command, is kept.
    EXPECT_EQ(request.app, "a");

    // The base request reads 64-bit numbers.
    const auto base =
        read<lw::BaseRequest>(R"({"app": "x", "requestId": 5000000000, "command": 6000000000,
                                  "contentType": 3})");
    EXPECT_EQ(base.requestId, 5'000'000'000);
    EXPECT_EQ(base.command, 6'000'000'000);
    EXPECT_EQ(base.contentType, 3);
    lw::BaseRequest refused;
    EXPECT_EQ(readFailure(R"({"requestId": true})", refused).id, 302);
    EXPECT_EQ(readFailure(R"({"contentType": true})", refused).id, 302);
}

TEST(BindingExchange, WindowRequestReadsItsContentFresh) {
    // The content is reset before reading, so {"content": null} clears the old url and windows.
    lw::WindowRequest request;
    request.content.url = "/old";
    request.content.body.window = {{1, 1, 1}};
    const json doc = exchangeGolden("windowRequest");
    lw::from_json(doc, request);
    EXPECT_EQ(request.content.url, "/Rest/playerWindow");
    EXPECT_EQ(request.content.method, "");  // "method" is not read; "content" is
    ASSERT_EQ(request.content.body.window.size(), 1u);
    EXPECT_EQ(request.content.header.token, "t0k3n");
    EXPECT_EQ(request.requestId, 81);
    lw::from_json(json::parse(R"({"content": null})"), request);
    EXPECT_EQ(request.content.url, "");
    EXPECT_TRUE(request.content.body.window.empty());
}

TEST(BindingExchange, RepliesReadTheirStatusAndData) {
    // BindingResponse fills status but leaves data empty even when the document has it, while
    // BindingResponseContentData read alone takes all three URLs. BaseResponse reads a boolean
    // status element as 1, whereas BindingResponseContent refuses it.
    const auto binding = read<lw::BindingResponse>(R"({"app": "nimbex", "command": 7,
        "content": {"status": [0], "data": {"planUrl": "p", "confUrl": "c", "jobUrl": "j"}},
        "contentType": 2, "requestId": 9})");
    EXPECT_EQ(binding.app, "nimbex");
    EXPECT_EQ(binding.command, 7);
    EXPECT_EQ(binding.content.status, std::vector<int>{0});
    EXPECT_EQ(binding.content.data.planUrl, "");
    EXPECT_EQ(binding.content.data.confUrl, "");
    EXPECT_EQ(binding.content.data.jobUrl, "");
    EXPECT_EQ(binding.contentType, 2);
    EXPECT_EQ(binding.requestId, 9);

    const auto data =
        read<lw::BindingResponseContentData>(R"({"planUrl": "p", "confUrl": "c", "jobUrl": "j"})");
    EXPECT_EQ(data.planUrl + data.confUrl + data.jobUrl, "pcj");

    const auto base = read<lw::BaseResponse>(R"({"content": {"status": [true, 2]},
        "requestId": 5000000000, "contentType": 1, "command": 3})");
    EXPECT_EQ(base.content.status, (std::vector<int>{1, 2}));
    EXPECT_EQ(base.requestId, 5'000'000'000);

    struct Case {
        std::function<Failure()> read;
        const char* message;
    };
    // Each reply refuses a status that is not an array, and TokenResponse refuses a token that is
    // not a string, with the library's texts.
    const Case failures[] = {
        {[] {
             lw::BindingResponseContent r;
             return readFailure(R"({"status": [true, 2]})", r);
         },
         "[json.exception.type_error.302] type must be number, but is boolean"},
        {[] {
             lw::BindingResponseContent r;
             return readFailure(R"({"status": "0"})", r);
         },
         "[json.exception.type_error.302] type must be array, but is string"},
        {[] {
             lw::BaseResponseContent r;
             return readFailure(R"({"status": {}})", r);
         },
         "[json.exception.type_error.302] type must be array, but is object"},
        {[] {
             lw::IdentifierResponse r;
             return readFailure(R"({"status": 0})", r);
         },
         "[json.exception.type_error.302] type must be array, but is number"},
        {[] {
             lw::TokenResponse r;
             return readFailure(R"({"data": {"token": 1}})", r);
         },
         "[json.exception.type_error.302] type must be string, but is number"},
    };
    for (const auto& f : failures) {
        EXPECT_EQ(f.read().what, f.message);
    }

    // IdentifierResponse replaces both lists rather than appending to them.
    lw::IdentifierResponse identifiers;
    identifiers.data.identifierList = {"old"};
    identifiers.status = {5, 5};
    lw::from_json(exchangeGolden("identifierResponse"), identifiers);
    EXPECT_EQ(identifiers.data.identifierList, (std::vector<std::string>{"ID-1", "ID-2"}));
    EXPECT_EQ(identifiers.status, std::vector<int>{0});

    // TokenResponse reads its data fresh, so an empty data object clears the old token. A document
    // without status still reads data.
    lw::TokenResponse token;
    token.data.token = "old";
    lw::from_json(json::parse(R"({"data": {}, "status": [0]})"), token);
    EXPECT_EQ(token.data.token, "");
    lw::from_json(json::parse(R"({"data": {"token": "fresh"}})"), token);
    EXPECT_EQ(token.data.token, "fresh");
}

// ---------------------------------------------------------------------------------------------
// Records shared with the cloud messages

template <class Header>
void checkThreeTextHeader(const char* name) {
    // Each header reads only the keys present, ignores unknown keys and non-object documents, and
    // writes all three texts. A failing member (a number given for playerIdentifier) keeps the
    // identifier read before it.
    SCOPED_TRACE(name);
    Header header{"old token", "old player", "old id"};
    lw::from_json(json::parse(R"({"token": "t", "extra": 1})"), header);
    EXPECT_EQ(header.token, "t");
    EXPECT_EQ(header.playerIdentifier, "old player");
    EXPECT_EQ(header.identifier, "old id");
    lw::from_json(json::parse(R"(["identifier"])"), header);
    EXPECT_EQ(header.identifier, "old id");
    EXPECT_EQ(written(header),
              json::parse(R"({"identifier": "old id", "playerIdentifier": "old player",
                              "token": "t"})"));
    Header failing{};
    EXPECT_EQ(readFailure(R"({"identifier": "i", "playerIdentifier": 5})", failing).id, 302);
    EXPECT_EQ(failing.identifier, "i");
}

TEST(RequestHeaders, TheThreeTextHeadersShareOneReaderAndOneWriter) {
    checkThreeTextHeader<lw::WebSocketCommonHeader>("WebSocketCommonHeader");
    checkThreeTextHeader<lw::ComponentsHeader>("ComponentsHeader");
    checkThreeTextHeader<lw::ConfInfoHeader>("ConfInfoHeader");
    checkThreeTextHeader<lw::ImmediatelyJobInfoHeader>("ImmediatelyJobInfoHeader");
    checkThreeTextHeader<lw::FileDownloadHeader>("FileDownloadHeader");
    checkThreeTextHeader<lw::MediaStatusHeader>("MediaStatusHeader");
    checkThreeTextHeader<lw::OnlineHeader>("OnlineHeader");
    checkThreeTextHeader<lw::ProgramStatusHeader>("ProgramStatusHeader");
    checkThreeTextHeader<lw::ReportComponentHeader>("ReportComponentHeader");
    checkThreeTextHeader<lw::ReportStatusHeader>("ReportStatusHeader");
    checkThreeTextHeader<lw::ScreenshotInfoHeader>("ScreenshotInfoHeader");
    checkThreeTextHeader<lw::TaskExecutionInfoHeader>("TaskExecutionInfoHeader");
    checkThreeTextHeader<lw::TimeZoneInfoHeader>("TimeZoneInfoHeader");
    checkThreeTextHeader<lw::UploadInfoHeader>("UploadInfoHeader");
    checkThreeTextHeader<lw::VersionHeader>("VersionHeader");
    checkThreeTextHeader<lw::WindowHeader>("WindowHeader");
}

// StatusCode appends. Each element becomes a text, numbers and objects as compact JSON, and an
// object gives its member values in key order. A lone string or number is one code; null, a
// missing key or a non-object document adds none. A null, boolean or array element fails with 302
// and adds nothing, so every text is converted before any is appended.
TEST(CommonReplies, StatusCodesAreAppendedAsTexts) {
    struct Case {
        const char* doc;
        std::vector<std::string> texts;
        const char* failure;
    };
    const Case cases[] = {
        {R"({"statusCode": ["OK", 5, {"k": 1}]})", {"OK", "5", R"({"k":1})"}, nullptr},
        {R"({"statusCode": "OK"})", {"OK"}, nullptr},
        {R"({"statusCode": 200})", {"200"}, nullptr},
        {R"({"statusCode": {"b": "x", "a": 1}})", {"1", "x"}, nullptr},
        {R"({"statusCode": null})", {}, nullptr},
        {R"({})", {}, nullptr},
        {R"([1])", {}, nullptr},
        {R"({"statusCode": ["OK", null]})",
         {},
         "[json.exception.type_error.302] type must be string, but is null"},
        {R"({"statusCode": true})",
         {},
         "[json.exception.type_error.302] type must be string, but is boolean"},
        {R"({"statusCode": [[1]]})",
         {},
         "[json.exception.type_error.302] type must be string, but is array"},
    };
    for (const auto& c : cases) {
        lw::StatusCode code;
        const Failure f = readFailure(c.doc, code);
        EXPECT_EQ(code.statusCode, c.texts) << c.doc;
        EXPECT_EQ(f.what, c.failure ? c.failure : "") << c.doc;
    }
    // Reading the same one-code document twice leaves that code twice.
    lw::StatusCode twice;
    lw::from_json(json::parse(R"({"statusCode": ["0"]})"), twice);
    lw::from_json(json::parse(R"({"statusCode": ["0"]})"), twice);
    EXPECT_EQ(twice.statusCode, (std::vector<std::string>{"0", "0"}));
}

TEST(CommonReplies, TokenDataReadsItsToken) {
    EXPECT_EQ(read<lw::TokenResponseData>(R"({"token": "abc"})").token, "abc");
    // A document that is not an object keeps the token, and a numeric token is refused with 302.
    lw::TokenResponseData kept{"kept"};
    lw::from_json(json::parse("[]"), kept);
    EXPECT_EQ(kept.token, "kept");
    EXPECT_EQ(readFailure(R"({"token": 1})", kept).id, 302);
}

// ---------------------------------------------------------------------------------------------
// Documents from outside are parsed with a depth bound

// `levels` objects nested in one another, in the first element of "window".
std::string deepWindow(int levels) {
    // deepWindow(2) gives {"window": [{"a":{"a":1}}]}.
    std::string text = R"({"window": [)";
    // Each level costs six bytes, five for the opening key and one for its closing brace, plus
    // room for the frame around them.
    text.reserve(static_cast<std::size_t>(levels) * 6 + 32);
    for (int i = 0; i < levels; ++i) {
        text += R"({"a":)";
    }
    text += "1";
    text.append(static_cast<std::size_t>(levels), '}');
    text += "]}";
    return text;
}

// from_string parses with the depth bound, so the deep element is refused before window is read
// and nothing is appended.
TEST(BindingExchange, AWindowElementNestedAHundredThousandLevelsIsRefused) {
    testsupport::LogCapture log;
    lw::BindingBody body;
    EXPECT_FALSE(lw::from_string(deepWindow(100'000), body));
    EXPECT_TRUE(body.window.empty());
    EXPECT_TRUE(log.contains("from_string: exception: ")) << log.text().substr(0, 200);
}

}  // namespace
