/*
 * Checks the vocabulary of key constants. allKeys expands the same X-macro lists that define the
 * g_j keys and g_t task types into name and pointer pairs. The tests check each text's length and
 * alphabet, the total counts, exactly which texts are shared by two names, and the naming rule
 * with its listed exceptions. They also check that texts differing only in case, or in spelling,
 * remain separate keys. Because the vocabulary comes from the macro lists, adding or dropping a
 * key changes these results without any edit to the test data.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "jsonserializer/jsonkeysinternal.h"
#include "playerbase/jsonserializer/jsonkeys.h"

namespace {

// name is the stringized identifier; text points at the library's own constant, so the comparisons
// read the defined object itself.
struct Key {
    std::string name;
    const std::string* text;
};

// Every key constant of the library, gathered from the same lists that define them.
const std::vector<Key>& allKeys() {
// The macro is passed for both parameters of PLAYERBASE_JSON_KEYS. Each entry expands to a brace
// initializer with a trailing comma, and the static vector is built once, on first use.
#define COLLECT_KEY(name, text) {#name, &name},
    static const std::vector<Key> keys{PLAYERBASE_JSON_KEYS(COLLECT_KEY, COLLECT_KEY)
                                           PLAYERBASE_TASK_TYPES(COLLECT_KEY)};
#undef COLLECT_KEY
    return keys;
}

// The name a g_j key gets by the general rule: its text with the first letter in upper case,
// hyphens as underscores.
std::string regularName(const std::string& text, bool keepLowerFirst) {
    // For example, "fileName" becomes g_jFileName; "update" with keepLowerFirst set becomes
    // g_jupdate; "a-b" becomes g_jA_b. Index 3 is the first character after the g_j prefix.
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
        EXPECT_LE(text.size(), 28u) << key.name;
        for (const char c : text) {
            // isalnum in the default C locale accepts only ASCII letters and digits, so any other
            // byte in a key text fails this check.
            const bool allowed =
                std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
            EXPECT_TRUE(allowed) << key.name << " holds \"" << text << "\"";
        }
    }
}

TEST(JsonKeys, VocabularyHoldsEveryKeyAndTaskType) {
    // 667 texts, two of them ("UPDATE", "SCREEN_SHOT") under a second g_j name, and the nine
    // task types: a key dropped from (or added twice to) the lists changes the count.
    std::size_t taskTypes = 0;
    for (const auto& key : allKeys()) {
        // Task-type constants are recognised by their g_t prefix; everything else counts as a g_j
        // key.
        taskTypes += key.name.rfind("g_t", 0) == 0 ? 1 : 0;
    }
    // 669 is 667 distinct texts plus the two texts that have a second g_j name.
    EXPECT_EQ(allKeys().size() - taskTypes, 669u);
    EXPECT_EQ(taskTypes, 9u);
}

TEST(JsonKeys, OnlyTheDocumentedPairsShareATextAndNoNameIsDefinedTwice) {
    std::map<std::string, std::set<std::string>> namesByText;
    std::set<std::string> names;
    for (const auto& key : allKeys()) {
        // Inserting into the name set catches a name expanded twice, which duplicate constant
        // definitions would otherwise hide.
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
        if (holders.size() > 1) {
            shared[text] = holders;
        }
    }
    // The whole map is compared, so a new shared text, or a pair that stops sharing, fails the
    // test.
    EXPECT_EQ(shared, expectedShared);
}

TEST(JsonKeys, SharedTextsReadTheSameThroughEitherName) {
    struct Case {
        const std::string& first;
        const std::string& second;
        const char* text;
    };
    const Case cases[] = {
        {g_jUPDATE, g_jUpdate, "UPDATE"},
        {g_jSCREEN_SHOT, g_jScreenShot, "SCREEN_SHOT"},
        {g_jSCREENSHOT, g_tScreenShot, "SCREENSHOT"},
        {g_jCLEAR_MEDIA, g_tSetClearMedia, "CLEAR_MEDIA"},
        {g_jREBOOT, g_tReboot, "REBOOT"},
    };
    for (const auto& c : cases) {
        // Each pair is compared through both references, so both constants must hold the listed
        // text.
        EXPECT_EQ(c.first, c.text);
        EXPECT_EQ(c.second, c.text);
    }
}

// The g_j names follow the general rule except for texts that keep their lower-case first
// letter and a handful of irregular names; every entry of the list must agree with that.
TEST(JsonKeys, NamesFollowTheNamingRuleOrAreDocumentedExceptions) {
    // These texts keep their lower-case first letter in the g_j name, for example scope gives
    // g_jscope while Scope gives g_jScope.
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
    // Maps each irregular name to its expected text. These are checked for exact text instead of
    // the rule.
    const std::map<std::string, std::string> irregular{
        {"g_jAppNimbex", "nimbex"},
        {"g_jAppRouter", "router"},
        {"g_jManualBrightness", "MANUAL_BRIGHTNESS"},
        {"g_jManualVolume", "MANUAL_VOLUME"},
        {"g_jNtpTimingConfig", "NTP_CONFIG"},
        {"g_jOnekeyselfcheck", "ONE_KEY_SELF_CHECK"},
        {"g_jRebootPolicy", "REBOOT_POLICY"},
        {"g_jSCREEN_POWER_CLOSE", "CLOSE"},
        {"g_jSCREEN_POWER_OPEN", "OPEN"},
        {"g_jScreenShot", "SCREEN_SHOT"},
        {"g_jTimeAndZone", "TIME_AND_ZONE"},
        {"g_jUpdate", "UPDATE"},
        {"g_jUpdateProgram", "UPDATE_PROGRAM"},
        {"g_jItemSourceCapital", "ItemSource"},
        {"g_jCount", "g_jCount"},
        {"g_jFoldCount", "count"},
    };
    std::size_t irregularSeen = 0;
    for (const auto& key : allKeys()) {
        // g_t task types follow their own naming and are skipped here.
        if (key.name.rfind("g_j", 0) != 0) {
            continue;
        }
        const auto it = irregular.find(key.name);
        if (it != irregular.end()) {
            EXPECT_EQ(*key.text, it->second) << key.name;
            ++irregularSeen;
            continue;
        }
        EXPECT_EQ(key.name, regularName(*key.text, keepLowerFirst.count(*key.text) != 0));
    }
    // The counter shows every irregular entry is still defined, so a stale entry in the map fails
    // the test.
    EXPECT_EQ(irregularSeen, irregular.size());
}

TEST(JsonKeys, CountKeyHoldsItsOwnNameAndFoldCountHoldsCount) {
    // g_jCount's text is its own identifier, while g_jFoldCount holds count; the two must stay
    // different.
    EXPECT_EQ(g_jCount, "g_jCount");
    EXPECT_EQ(g_jFoldCount, "count");
    EXPECT_NE(g_jCount, g_jFoldCount);
}

TEST(JsonKeys, TextsDifferingOnlyInCaseAreDistinctKeys) {
    struct Case {
        const std::string& key;
        const char* text;
        const std::string& other;
        const char* otherText;
    };
    const Case cases[] = {
        {g_jFileName, "fileName", g_jFilename, "filename"},
        {g_jItemSourceCapital, "ItemSource", g_jItemSource, "itemSource"},
        {g_jMediaLists, "mediaLists", g_jMedialists, "medialists"},
        {g_jNTP, "NTP", g_jNtp, "ntp"},
        {g_jPlanListPath, "planListPath", g_jPlanlistPath, "planlistPath"},
        {g_jPLAYLOG, "PLAYLOG", g_jPlayLog, "playLog"},
        {g_jScope, "Scope", g_jscope, "scope"},
        {g_jTIMEZONE, "TIMEZONE", g_jTimeZone, "timeZone"},
        {g_jUPDATE, "UPDATE", g_jupdate, "update"},
        {g_jNIMBEX, "NIMBEX", g_jAppNimbex, "nimbex"},
        {g_jWIFI, "WIFI", g_jWifi, "Wifi"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.key, c.text);
        EXPECT_EQ(c.other, c.otherText);
        // JSON keys are case-sensitive, so each pair must remain two distinct texts.
        EXPECT_NE(c.key, c.other);
    }
}

TEST(JsonKeys, VariantSpellingsAreKeptAsDistinctKeys) {
    struct Case {
        const std::string& key;
        const char* text;
    };
    const Case cases[] = {
        {g_jCorn, "corn"},
        {g_jCron, "cron"},
        {g_jValidition, "validition"},
        {g_jValidation, "validation"},
        {g_jErrorDiscription, "errorDiscription"},
        {g_jErrorDescription, "errorDescription"},
        {g_jTerminal_identifier, "terminal_identifier"},
        {g_jTerminalIdentifier, "terminalIdentifier"},
        {g_jExcutionType, "excutionType"},
        {g_jExecutionType, "executionType"},
        {g_jStart_time, "start_time"},
        {g_jStartTime, "startTime"},
        {g_jEnd_time, "end_time"},
        {g_jEndTime, "endTime"},
        {g_jCanTranster, "canTranster"},
        {g_jCompension, "compension"},
        {g_jSereenServiceVersion, "sereenServiceVersion"},
        {g_jTempBorderBackgroud, "TempBorderBackgroud"},
        {g_jStyleForVantro, "styleForVantro"},
    };
    for (const auto& c : cases) {
        // Each spelling is pinned exactly, so changing one to match its neighbour fails here.
        EXPECT_EQ(c.key, c.text);
    }
}

}  // namespace
