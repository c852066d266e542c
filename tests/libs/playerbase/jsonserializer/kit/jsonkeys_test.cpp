/*
 * Checks the library's JSON key constants as one set, gathered from the macro lists that define
 * them. The tests cover each key text's length and alphabet, which texts more than one constant
 * may share, and that each g_j constant's name follows from its text. allKeys expands the lists
 * once into name and pointer pairs, and every test reads through those pointers. A new key must
 * pass all three tests or be added to one of the listed exception sets.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/jsonkeys.h"

namespace {

// name is the constant's identifier spelled out by #name; text points at the constant itself.
struct Key {
    std::string name;
    const std::string* text;
};

// Every key constant of the library, gathered from the same lists that define them.
const std::vector<Key>& allKeys() {
// Each list entry becomes an initializer pairing the identifier's text with the constant's
// address; the same macro serves both callbacks that PLAYERBASE_JSON_KEYS takes.
#define COLLECT_KEY(name, text) {#name, &name},
    // Static, so the list is built on first use and then shared.
    static const std::vector<Key> keys{PLAYERBASE_JSON_KEYS(COLLECT_KEY, COLLECT_KEY)
                                           PLAYERBASE_TASK_TYPES(COLLECT_KEY)};
#undef COLLECT_KEY
    return keys;
}

// The name a g_j key gets by the general rule: its text with the first letter in upper case,
// hyphens as underscores.
std::string regularName(const std::string& text, bool keepLowerFirst) {
    // Index 3 is the first character after "g_j", e.g. "timeJob" gives "g_jTimeJob", or
    // "g_jtimeJob" when the lower first letter is kept. Every hyphen becomes an underscore.
    std::string name = "g_j" + text;
    if (!keepLowerFirst) {
        name[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[3])));
    }
    for (char& c : name) {
        if (c == '-') {
            c = '_';
        }
    }
    return name;
}

TEST(JsonKeys, EveryKeyIsOneToTwentyEightCharactersOfTheKeyAlphabet) {
    for (const auto& key : allKeys()) {
        const std::string& text = *key.text;
        EXPECT_GE(text.size(), 1u) << key.name;
        // 28 is the upper bound the library's keys are held to; the allowed characters are
        // letters, digits, underscore and hyphen.
        EXPECT_LE(text.size(), 28u) << key.name;
        for (const char c : text) {
            const bool allowed =
                std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
            EXPECT_TRUE(allowed) << key.name << " holds \"" << text << "\"";
        }
    }
}

TEST(JsonKeys, OnlyTheDocumentedPairsShareATextAndNoNameIsDefinedTwice) {
    std::map<std::string, std::set<std::string>> namesByText;
    std::set<std::string> names;
    for (const auto& key : allKeys()) {
        // insert's second member is false when the name was already in the set.
        EXPECT_TRUE(names.insert(key.name).second) << key.name << " listed twice";
        namesByText[*key.text].insert(key.name);
    }
    const std::map<std::string, std::set<std::string>> expectedShared{
        {"UPDATE", {"g_jUPDATE", "g_jUpdate"}},
        {"SCREEN_SHOT", {"g_jSCREEN_SHOT", "g_jScreenShot"}},
        {"SCREENSHOT", {"g_jSCREENSHOT", "g_tScreenShot"}},
        {"CLEAR_MEDIA", {"g_jCLEAR_MEDIA", "g_tSetClearMedia"}},
        {"REBOOT", {"g_jREBOOT", "g_tReboot"}},
    };
    std::map<std::string, std::set<std::string>> shared;
    for (const auto& [text, holders] : namesByText) {
        // Only texts held by two or more constants are compared, so any new shared text, or a pair
        // that stops sharing, fails the equality below.
        if (holders.size() > 1) {
            shared[text] = holders;
        }
    }
    EXPECT_EQ(shared, expectedShared);
}

// The g_j names follow the general rule except for texts that keep their lower-case first
// letter and a handful of irregular names; every entry of the list must agree with that.
TEST(JsonKeys, NamesFollowTheNamingRuleOrAreDocumentedExceptions) {
    // Texts whose constants keep the lower-case first letter, e.g. "update" must be named
    // g_jupdate.
    const std::set<std::string> keepLowerFirst{"config_info",
                                               "hdSerialNumber",
                                               "input",
                                               "monitoring",
                                               "netWork",
                                               "output",
                                               "radioFrequencyManage",
                                               "receiveCard",
                                               "resolution",
                                               "scope",
                                               "screenConfig",
                                               "sensorBoard",
                                               "sourceOutMode",
                                               "timeControl",
                                               "timeJob",
                                               "update",
                                               "upgrade",
                                               "videoSource",
                                               "zipRunningLog"};
    // Constants whose names follow neither form; they are skipped rather than checked.
    const std::set<std::string> irregular{
        "g_jAppNimbex",     "g_jAppRouter",          "g_jManualBrightness",
        "g_jManualVolume",  "g_jNtpTimingConfig",    "g_jOnekeyselfcheck",
        "g_jRebootPolicy",  "g_jSCREEN_POWER_CLOSE", "g_jSCREEN_POWER_OPEN",
        "g_jScreenShot",    "g_jTimeAndZone",        "g_jUpdate",
        "g_jUpdateProgram", "g_jItemSourceCapital",  "g_jCount",
        "g_jFoldCount",
    };
    for (const auto& key : allKeys()) {
        // rfind from position 0 is a prefix test, so g_t task-type names and other prefixes are
        // not checked here.
        if (key.name.rfind("g_j", 0) != 0 || irregular.count(key.name) != 0) {
            continue;
        }
        EXPECT_EQ(key.name, regularName(*key.text, keepLowerFirst.count(*key.text) != 0));
    }
}

}  // namespace
