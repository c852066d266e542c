/*
 * Tests the text layer of the JSON binding. from_string parses a document and binds it into a
 * record; when parsing or binding throws, it answers false and logs one line with secret members
 * masked. parseJson refuses nesting deeper than lw::kMaxJsonDepth with the library's parse_error
 * 101. to_string writes compact text and leaves the output empty on failure. maskSecrets replaces
 * the values of a set of member names with ***. The sample Account gives the generic calls a
 * record to bind, and each test reads the log through a LogCapture.
 */
#include "playerbase/jsonserializer/kit/jsontext.h"

#include <string>

#include <gtest/gtest.h>

#include "playerbase/jsonserializer/kit/bindingkit.h"
#include "playerbase/jsonserializer/model/solutionfiles.h"
#include "support/logcapture.h"

using nlohmann::json;

namespace sample {

// A small record for the generic readers and writers; it has a password so the failure tests can
// check that secrets stay out of the log.
struct Account {
    std::string name;
    std::string password;
    int level = 0;
};

// Lives in the record's namespace so the library's serializer finds it by argument-dependent
// lookup. Members are read one after another, so a type error in a later member leaves the earlier
// ones already assigned.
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
    // A document without a password still reads as true, and a successful read logs nothing at
    // all.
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
    // Each case pairs an input with the excerpt expected after the ". " that ends the exception
    // message. The first input lacks its closing brace, so parsing fails; the third parses, but
    // level is a string, so binding throws.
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
        // rfind with position 0 is a prefix test: the line must begin with the tag.
        EXPECT_EQ(line.rfind("from_string: exception: ", 0), 0u) << line;
        EXPECT_NE(line.find(std::string(". ") + c.logged), std::string::npos) << line;
        // Neither secret may leak. The second one contains an escaped quote, so the masker must
        // step over escapes inside a value rather than stop at the first quote.
        EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
        EXPECT_EQ(line.find("p'w"), std::string::npos) << line;
    }
}

// The line must stay under 1000 bytes while holding the first 200 bytes of the input and its total
// size as "... (N bytes)". In padded, 9 + 220 = 229 bytes come before the password key, so a
// 200-byte excerpt ends inside the name and never reaches the secret.
TEST(FromString, ALongTextIsLoggedAsItsFirstBytesMaskedAndItsLength) {
    // A document of a mebibyte, of the wrong type at its end, whose secret is cut short by the
    // excerpt; and one whose text never ends: the error quotes the whole text it read.
    const std::string padded = R"({"name":")" + std::string(220, 'n') + R"(","password":"hunter2)" +
                               std::string(1024 * 1024, 'p') + R"(","level":"high"})";
    const std::string unterminated = R"({"name":")" + std::string(1024 * 1024, 'u');
    for (const std::string& text : {padded, unterminated}) {
        testsupport::LogCapture log;
        sample::Account a;
        EXPECT_FALSE(lw::from_string(text, a));
        const std::string line = log.text();
        // Only the first 1000 bytes of the line go into the trace, so a broken length limit cannot
        // flood the test output.
        SCOPED_TRACE(line.substr(0, 1000));
        EXPECT_LT(line.size(), 1000u);
        EXPECT_NE(line.find(text.substr(0, 200)), std::string::npos);
        EXPECT_NE(line.find("... (" + std::to_string(text.size()) + " bytes)"), std::string::npos);
        EXPECT_EQ(line.find("hunter2"), std::string::npos);
    }
}

// The third member fails to bind (an array given for an int), and from_string does not roll back
// the two members already assigned.
TEST(FromString, FieldsReadBeforeTheFailureStay) {
    testsupport::LogCapture log;
    sample::Account a;
    EXPECT_FALSE(lw::from_string(R"({"name":"ops","password":"x","level":[1]})", a));
    EXPECT_EQ(a.name, "ops");
    EXPECT_EQ(a.password, "x");
}

// `depth` arrays nested in one another, the innermost holding 1.
std::string nestedArrays(int depth) {
    // For example, nestedArrays(2) gives "[[1]]".
    return std::string(static_cast<std::size_t>(depth), '[') + "1" +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Objects count as levels just as arrays do. An object wrapping kMaxJsonDepth - 1 arrays sits
// exactly at the limit, and one wrapping kMaxJsonDepth is one past it. The count is the current
// depth, not the total number of brackets.
TEST(ParseJson, NestingUpToTheLimitIsReadAndDeeperIsAParseError) {
    struct Case {
        std::string text;
        bool read;
    };
    const Case cases[] = {
        {nestedArrays(500), true},
        {nestedArrays(lw::kMaxJsonDepth), true},
        {"{\"a\":" + nestedArrays(lw::kMaxJsonDepth - 1) + "}", true},
        {nestedArrays(lw::kMaxJsonDepth + 1), false},
        {"{\"a\":" + nestedArrays(lw::kMaxJsonDepth) + "}", false},
        // Levels that close before others open do not add up.
        {"[" + nestedArrays(400) + "," + nestedArrays(400) + "]", true},
        // Brackets inside texts, escaped quotes among them, are no levels.
        {"[\"" + std::string(600, '[') + "\\\"" + std::string(600, '{') + "\"]", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        if (c.read) {
            EXPECT_NO_THROW(lw::parseJson(c.text));
            continue;
        }
        try {
            lw::parseJson(c.text);
            ADD_FAILURE() << "read";
        } catch (const json::parse_error& e) {
            // 101 is the library's id for a parse error, so a caller handles the depth refusal
            // like any other syntax error. The expected message names 512, so it must agree with
            // lw::kMaxJsonDepth.
            EXPECT_EQ(e.id, 101);
            EXPECT_NE(std::string(e.what()).find("nesting deeper than 512 levels"),
                      std::string::npos)
                << e.what();
        }
    }
}

// Apart from depth, errors come straight from the library's parser, which rejects comments unless
// asked to ignore them.
TEST(ParseJson, SyntaxErrorsAreTheLibrarysOwn) {
    EXPECT_THROW(lw::parseJson("[1,"), json::parse_error);
    // Comments are not accepted.
    EXPECT_THROW(lw::parseJson("[1] // one"), json::parse_error);
}

// Refusing depth at parse time protects the play list reader. Metadata 10,000 levels deep is
// refused and logged with its parse error, while 500 levels are accepted.
TEST(FromString, PlayListWithDeeplyNestedWidgetMetadataIsRefusedWithoutACrash) {
    // Read whole, the widget's "metadata" would be written back to text one level per call.
    const auto playList = [](int depth) {
        return R"({"id": 7, "sceneItems": [{"id": 1, "page": {"widgetContainers": [{"contents":
                  {"widgets": [{"id": 2, "metadata": )" +
               nestedArrays(depth) + "}]}}]}}]}";
    };
    {
        testsupport::LogCapture log;
        lw::PlayListFileInfo record;
        EXPECT_FALSE(lw::from_string(playList(10'000), record));
        EXPECT_TRUE(
            log.contains("from_string: exception: [json.exception.parse_error.101] parse "
                         "error at byte "))
            << log.text().substr(0, 200);
        EXPECT_TRUE(log.contains("nesting deeper than 512 levels"));
    }
    lw::PlayListFileInfo record;
    ASSERT_TRUE(lw::from_string(playList(500), record));
    // metadata holds the nested value as compact text, which equals the input because nestedArrays
    // writes no spaces.
    EXPECT_EQ(record.sceneItems.at(0).page.widgetContainers.at(0).contents.widgets.at(0).metadata,
              nestedArrays(500));
}

TEST(ToString, WritesCompactUtf8) {
    std::string text = "old";
    EXPECT_TRUE(lw::to_string(sample::Account{"运维", "pw", 2}, text));
    EXPECT_EQ(text, R"({"level":2,"name":"运维","password":"pw"})");
}

// A name that is not valid UTF-8 makes writing throw. to_string then answers false, clears the
// output instead of leaving "old", and logs the exception.
TEST(ToString, InvalidUtf8FailsWithAnEmptyText) {
    testsupport::LogCapture log;
    std::string text = "old";
    EXPECT_FALSE(lw::to_string(sample::Account{"\xff", "", 0}, text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(log.contains("to_string: exception: ")) << log.text();
}

// Masking works on the text, not on a parsed tree. Any member whose name is exactly a secret key
// has its value replaced by ***, whether a string or a bare number, and the whitespace around the
// colon is kept. Truncated input stops at its end: an unterminated string value is masked up to
// there, and a missing value leaves the text unchanged.
TEST(MaskSecrets, MasksEverySecretKeyAndNothingElse) {
    struct Case {
        const char* text;
        const char* masked;
    };
    const Case cases[] = {
        {R"({"token":"abc","name":"token"})", R"({"token":"***","name":"token"})"},
        {R"({"a":{"deviceSecret":"s","productSecret":"t"}})",
         R"({"a":{"deviceSecret":"***","productSecret":"***"}})"},
        {R"({"clientSecret":12345,"x":1})", R"({"clientSecret":***,"x":1})"},
        {R"({"newPassword":"a\"b","accessKeyId":"k","accessKeySecret":"s","signature":"g"})",
         R"({"newPassword":"***","accessKeyId":"***","accessKeySecret":"***","signature":"***"})"},
        {R"({"secret" :  "x"})", R"({"secret" :  "***"})"},
        {R"({"secret":"s","sign":"g","signs":"kept"})",
         R"({"secret":"***","sign":"***","signs":"kept"})"},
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
