/*
 * Checks configInfo, the application's configuration record: its defaults, reading fixture files
 * through from_string, the type rules for each key, and the write-read round trip. A failed read
 * stops at the failing key. Keys read before it keep their new values, and later keys keep what
 * they held, which fixes a read order the tests rely on. A syntax error leaves the record at its
 * defaults and logs the exception. from_string returns false on each kind of failure.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "playerbase/jsonserializer/config/configrecords.h"
#include "playerbase/jsonserializer/kit/jsontext.h"
#include "support/jsontesting.h"
#include "support/logcapture.h"

namespace {

using nlohmann::json;
using testsupport::read;
using testsupport::readFailure;
using testsupport::written;

// The file's text as the application reads it: every line, line ends included.
std::string readConfFile(const std::string& name) {
    std::ifstream in(testsupport::fixturePath("config/" + name));
    EXPECT_TRUE(in.is_open()) << name;
    std::string text;
    for (std::string line; std::getline(in, line);) {
        // getline drops each line end, so one is added back. A last line that had no ending also
        // gains one.
        text += line + '\n';
    }
    return text;
}

TEST(ConfigRecords, FreshRecordHasTheDocumentedDefaults) {
    // Reading an empty object changes nothing, so the writer shows the defaults: log size 10, log
    // count 20 and the user guide shown. The written key names such as "appname" and "nimbexurl"
    // differ from the member names.
    const auto info = read<lw::configInfo>("{}");

    EXPECT_EQ(written(info), json::parse(R"({
        "appname": "", "productName": "", "externalName": "", "version": "", "appstyle": "",
        "company": "", "copyright": "", "nimbexurl": "", "logfilesize": 10, "logfilecount": 20,
        "showuserguide": true, "isAutoTest": false, "system": "", "uploadDumpFile": false,
        "ntpServer": "", "platform": "",
        "defaultPasswordDigest": "5a0da2b4d05b66c55acf1873bc0ebe45",
        "defaultCipherKey": "qatbmdzoxiguejrw"})"));
}

TEST(ConfigRecords, FullConfFileIsReadAndUnknownKeysIgnored) {
    lw::configInfo info;
    ASSERT_TRUE(lw::from_string(readConfFile("conf.ini"), info));

    EXPECT_EQ(info.appName, "Kinora ");  // not "ignored": keys are case-sensitive
    EXPECT_EQ(info.productName, "Kinora");
    EXPECT_EQ(info.externalName, "Kinora 信发播放器");
    EXPECT_EQ(info.version, "3.2.1.7");
    EXPECT_EQ(info.appStyle, ":/qss/resource/qss/lightstyle.qss");
    EXPECT_EQ(info.company, "Lumo Works Tech");
    EXPECT_EQ(info.copyright, "Copyright © Lumo Works Tech");
    EXPECT_EQ(info.nimbexUrl, "https://www.example.com/nimbex");
    EXPECT_EQ(info.logFileSize, 5);
    EXPECT_EQ(info.logFileCount, 7);
    EXPECT_FALSE(info.showUserGuide);
    EXPECT_TRUE(info.isAutoTest);
    EXPECT_TRUE(info.uploadDumpFile);
    EXPECT_EQ(info.system, "Linux");
    EXPECT_EQ(info.platform, "X64");
    EXPECT_EQ(info.ntpServer, "ntp.example.org");
    EXPECT_EQ(info.defaultPasswordDigest, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(info.defaultCipherKey, "k3y-0f-sixteen-bytes-or-more");
}

TEST(ConfigRecords, FileWithOneKeyLeavesTheOthersAtTheirDefaults) {
    lw::configInfo info;
    ASSERT_TRUE(lw::from_string(readConfFile("conf_appname_only.ini"), info));

    lw::configInfo expected;
    expected.appName = "Signage";
    // Comparing the whole written record catches any other key that the one-key file changed.
    EXPECT_EQ(written(info), written(expected));
}

TEST(ConfigRecords, WrongTypeStopsReadingAtThatKey) {
    lw::configInfo info;
    EXPECT_FALSE(lw::from_string(readConfFile("conf_wrong_logfilecount.ini"), info));

    // Keys up to "logfilesize" are taken (15.9 truncated), the later ones are not.
    EXPECT_EQ(info.appName, "Signage");
    EXPECT_EQ(info.productName, "P");
    EXPECT_EQ(info.externalName, "E");
    EXPECT_EQ(info.version, "1.0");
    EXPECT_EQ(info.company, "C");
    EXPECT_EQ(info.appStyle, "S");
    EXPECT_EQ(info.copyright, "R");
    EXPECT_EQ(info.nimbexUrl, "U");
    EXPECT_EQ(info.logFileSize, 15);
    // logFileCount keeps its default 20, and the keys after it (the user guide, auto test, dump
    // upload, system, platform and NTP server) stay untouched as well.
    EXPECT_EQ(info.logFileCount, 20);
    EXPECT_TRUE(info.showUserGuide);
    EXPECT_FALSE(info.isAutoTest);
    EXPECT_FALSE(info.uploadDumpFile);
    EXPECT_TRUE(info.system.empty());
    EXPECT_TRUE(info.platform.empty());
    EXPECT_TRUE(info.ntpServer.empty());
}

TEST(ConfigRecords, CompanyIsReadBeforeTheStyleSheet) {
    lw::configInfo info;
    // version is set before company fails and appStyle is not, so company is read after version
    // and before the style sheet.
    EXPECT_EQ(readFailure(R"({"version": "v", "company": 1, "appstyle": "s"})", info).id, 302);
    EXPECT_EQ(info.version, "v");
    EXPECT_TRUE(info.appStyle.empty());
}

TEST(ConfigRecords, SyntaxErrorLeavesTheDefaults) {
    // LogCapture collects the log written during the test, so the exception message from
    // from_string can be checked.
    testsupport::LogCapture log;
    lw::configInfo info;
    EXPECT_FALSE(lw::from_string(readConfFile("conf_syntax_error.ini"), info));
    EXPECT_EQ(written(info), written(lw::configInfo{}));
    EXPECT_TRUE(log.contains("from_string: exception:"));
}

TEST(ConfigRecords, NumbersAndFlagsAreConvertedByKind) {
    struct Case {
        const char* doc;
        std::function<bool(const lw::configInfo&)> holds;
    };
    const std::vector<Case> cases = {
        {R"({"logfilesize": 15.9})", [](const auto& i) { return i.logFileSize == 15; }},
        {R"({"logfilesize": true})", [](const auto& i) { return i.logFileSize == 1; }},
        {R"({"logfilecount": -3.7})", [](const auto& i) { return i.logFileCount == -3; }},
        {R"({"showuserguide": false})", [](const auto& i) { return !i.showUserGuide; }},
        {R"({"APPNAME": "x", "Version": "y"})",
         [](const auto& i) { return i.appName.empty() && i.version.empty(); }},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.holds(read<lw::configInfo>(c.doc))) << c.doc;
    }
}

TEST(ConfigRecords, WrongTypesRaiseTypeError302) {
    struct Case {
        const char* doc;
        const char* message;
    };
    // Number keys reject text and null, flag keys reject 0 and "true", and text keys reject
    // numbers, arrays and objects, each with the type error 302.
    const std::vector<Case> cases = {
        {R"({"logfilesize": "15"})", "type must be number, but is string"},
        {R"({"logfilecount": null})", "type must be number, but is null"},
        {R"({"showuserguide": 0})", "type must be boolean, but is number"},
        {R"({"uploadDumpFile": "true"})", "type must be boolean, but is string"},
        {R"({"appname": 1})", "type must be string, but is number"},
        {R"({"ntpServer": ["a"]})", "type must be string, but is array"},
        {R"({"defaultPasswordDigest": {}})", "type must be string, but is object"},
    };
    for (const auto& c : cases) {
        lw::configInfo info;
        const testsupport::Failure failure = readFailure(c.doc, info);
        EXPECT_EQ(failure.id, 302) << c.doc;
        EXPECT_NE(failure.what.find(c.message), std::string::npos) << c.doc << ": " << failure.what;
    }
}

TEST(ConfigRecords, WrittenRecordReadsBackUnchanged) {
    lw::configInfo info;
    info.appName = "A";
    info.externalName = "外部名称";
    info.nimbexUrl = "https://example.com/?a=1&b='2'";
    info.logFileSize = 0;
    info.logFileCount = 100;
    info.showUserGuide = false;
    info.isAutoTest = true;
    info.uploadDumpFile = true;
    info.ntpServer = "ntp";
    info.platform = "X64";
    info.defaultPasswordDigest = "ffffffffffffffffffffffffffffffff";
    info.defaultCipherKey = "0123456789abcdefXYZ";

    // All 18 keys are written. The non-ASCII name and the URL with '&' and quotes must read back
    // unchanged.
    const json j = written(info);
    EXPECT_EQ(j.size(), 18u);
    lw::configInfo back;
    lw::from_json(j, back);
    EXPECT_EQ(written(back), j);
}

}  // namespace
