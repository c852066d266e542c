/*
 * Tests the text layer over the binding kit. lw::from_string parses text and fills a record
 * through its from_json, lw::to_string writes a record through to_json, and lw::maskSecrets hides
 * the values of secret keys in raw text. The failure tests capture the log with
 * testsupport::LogCapture. For a failed read they expect false and one line that starts with the
 * function name and "exception: ", then echoes the input after ". " with every secret value
 * replaced by ***.
 */
#include "playerbase/jsonserializer/jsontext.h"

#include <gtest/gtest.h>

#include "playerbase/jsonserializer/bindingkit.h"
#include "support/logcapture.h"

using nlohmann::json;

namespace sample {

// A record with one secret member, so that a logged failed read can be checked for masking.
struct Account {
    std::string name;
    std::string password;
    int level = 0;
};

// Each key goes through readValue, so a key the document lacks keeps the member's value, and a
// wrong type throws after the earlier members were already set.
void from_json(const json& j, Account& r) {
    lw::bind::readValue(j, "name", r.name);
    lw::bind::readValue(j, "password", r.password);
    lw::bind::readValue(j, "level", r.level);
}

void to_json(json& j, const Account& r) {
    j["name"] = r.name;
    j["password"] = r.password;
    j["level"] = r.level;
}

}  // namespace sample

namespace {

TEST(FromString, ReadsARecord) {
    testsupport::LogCapture log;
    sample::Account a;
    // No password key is given, so password stays empty; the empty log shows that success writes
    // nothing.
    EXPECT_TRUE(lw::from_string(R"({"name":"ops","level":3})", a));
    EXPECT_EQ(a.name, "ops");
    EXPECT_EQ(a.level, 3);
    EXPECT_EQ(log.text(), "");
}

TEST(FromString, FailuresAreLoggedWithSecretsMaskedAndAnsweredFalse) {
    struct Case {
        const char* text;
        const char* logged;  // what the log line must hold after the message
    };
    // The first text lacks its closing brace, so parsing fails. The second is rejected by the
    // parser and has no secret to mask. The third parses, but "level" is a string, so from_json
    // throws; the password value, with its escaped quote, is masked as one value.
    const Case cases[] = {
        // Not JSON at all.
        {R"({"name":"ops","password":"hunter2")", R"({"name":"ops","password":"***")"},
        // Comments are not accepted.
        {"{/* c */}", "{/* c */}"},
        // A wrong type inside a valid document.
        {R"({"password" : "p'w\"d","level":"high"})", R"({"password" : "***","level":"high"})"},
    };
    for (const auto& c : cases) {
        testsupport::LogCapture log;
        sample::Account a;
        EXPECT_FALSE(lw::from_string(c.text, a)) << c.text;
        const std::string line = log.text();
        // rfind from position 0 is a prefix test: the line must begin with this text.
        EXPECT_EQ(line.rfind("from_string: exception: ", 0), 0u) << line;
        EXPECT_NE(line.find(std::string(". ") + c.logged), std::string::npos) << line;
        // The secret must appear nowhere, not even in the exception message, and neither may the
        // part of the third password before its escaped quote.
        EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
        EXPECT_EQ(line.find("p'w"), std::string::npos) << line;
    }
}

TEST(FromString, FieldsReadBeforeTheFailureStay) {
    testsupport::LogCapture log;
    sample::Account a;
    // "level" is an array, so the int read throws after name and password were assigned;
    // from_string answers false but does not undo them.
    EXPECT_FALSE(lw::from_string(R"({"name":"ops","password":"x","level":[1]})", a));
    EXPECT_EQ(a.name, "ops");
    EXPECT_EQ(a.password, "x");
}

TEST(ToString, WritesCompactUtf8) {
    // Starts non-empty to show that the output replaces the text rather than appending to it.
    std::string text = "old";
    EXPECT_TRUE(lw::to_string(sample::Account{"运维", "pw", 2}, text));
    EXPECT_EQ(text, R"({"level":2,"name":"运维","password":"pw"})");
}

TEST(ToString, InvalidUtf8FailsWithAnEmptyText) {
    testsupport::LogCapture log;
    std::string text = "old";
    // "\xff" is not valid UTF-8, so the dump throws; to_string logs the exception and leaves the
    // text empty.
    EXPECT_FALSE(lw::to_string(sample::Account{"\xff", "", 0}, text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(log.contains("to_string: exception: ")) << log.text();
}

TEST(MaskSecrets, MasksEverySecretKeyAndNothingElse) {
    struct Case {
        const char* text;
        const char* masked;
    };
    // Values are masked whether they are strings or numbers, spacing around the colon is kept, and
    // a string value cut off by the end of the text is masked and given its closing quote.
    const Case cases[] = {
        {R"({"token":"abc","name":"token"})", R"({"token":"***","name":"token"})"},
        {R"({"a":{"deviceSecret":"s","productSecret":"t"}})",
         R"({"a":{"deviceSecret":"***","productSecret":"***"}})"},
        {R"({"clientSecret":12345,"x":1})", R"({"clientSecret":***,"x":1})"},
        {R"({"newPassword":"a\"b","accessKeyId":"k","accessKeySecret":"s","signature":"g"})",
         R"({"newPassword":"***","accessKeyId":"***","accessKeySecret":"***","signature":"***"})"},
        {R"({"secret" :  "x"})", R"({"secret" :  "***"})"},
        {R"({"password":"p","defaultPasswordDigest":"5a9e","defaultCipherKey":"k"})",
         R"({"password":"***","defaultPasswordDigest":"***","defaultCipherKey":"***"})"},
        // Only member names are secret keys; the same word as a value is kept.
        {R"(["password","token"])", R"(["password","token"])"},
        // Keys are compared exactly.
        {R"({"Password":"x","passwords":"y"})", R"({"Password":"x","passwords":"y"})"},
        // Truncated documents do not run past the end.
        {R"({"password":"unterminated)", R"({"password":"***")"},
        {R"({"password":)", R"({"password":)"},
        {"plain text", "plain text"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lw::maskSecrets(c.text), c.masked) << c.text;
    }
}

}  // namespace
