/*
 * Checks ProtocolMaker, which turns a USB programme request into a folder of JSON files. It fills
 * playlist0.json and planlist.json from bundled templates and copies three further templates byte
 * for byte. The template tests read the bundled resources directly. The fixture tests give each
 * maker a fresh temporary folder and a two-media request, then inspect the files written, the log
 * lines, and the true or false answer returned. Other tests cover the checks on folder and stored
 * names, writes that fail part-way, and text that cannot be encoded. One test calls makePlanList
 * on its own after a failed makeProgram, so that call depends on the request that run left in the
 * maker.
 */
#include "usbprogram/protocolmaker.h"

#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/logcapture.h"
#include "support/readonlyfolder.h"
#include "usbprogramtesting.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using usbtesting::bytesOf;

// The search restarts one character after each hit, so overlapping matches count: "aaa" holds "aa"
// twice.
int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// A programme folder in a fresh temporary folder.
class ProtocolMakerTest : public ::testing::Test {
protected:
    // Every test writes below this folder, so it must have been created.
    void SetUp() override { ASSERT_TRUE(m_temp.isValid()); }

    // The test never creates "prog"; makeProgram is expected to make it.
    QString folder() const { return m_temp.path() + "/prog/"; }

    // Parsing throws on a file that is not JSON, which makes the test fail at that point.
    json writtenJson(const QString& name) const {
        return json::parse(bytesOf(folder() + name).toStdString());
    }

    // The two media of a small request: a picture and a video, in play order.
    lw::UDeviceProgram request() const {
        // The request's duration 7000 becomes the picture's widget duration, fillMode becomes
        // displayRatio, and inAnimation 3 becomes each widget's in-animation type. Each media item
        // is {display name, stored name, type, size}.
        lw::UDeviceProgram program;
        program.duration = 7000;
        program.fillMode = "FIT";
        program.inAnimation = 3;
        program.programPath = folder().toStdString();
        program.mediaLists = {{"001.jpg", "a1.jpg", "PICTURE", 10},
                              {"002.mp4", "b2.mp4", "VIDEO", 20}};
        return program;
    }

    QTemporaryDir m_temp;
    ProtocolMaker m_maker;
};

// Each bundled template must equal its source file, have a fixed size, and start with '{' and end
// with '}'. When the count of '\n' and the count of '\r' both equal the count of "\r\n", there is
// no lone LF or CR, so every line ends in CRLF. Finally, the resource folder must hold exactly
// these five names.
TEST(ProtocolMakerTemplates, AreBundledAsTheirSourceFilesInCrLfTextWithoutClosingLineEnd) {
    struct Case {
        QString name;
        int size;
    };
    const Case cases[] = {
        {"planlist.json", 1120},           {"playlist0.json", 10080},
        {"play_solution.json", 478},       {"playSolutionRelation.json", 458},
        {"schedule_constraint.json", 351},
    };
    QStringList names;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        names << c.name;
        const QByteArray bytes = bytesOf(g_templatePrefix + c.name);
        EXPECT_EQ(bytes.size(), c.size);
        EXPECT_EQ(bytes, bytesOf(usbtesting::templateSource(c.name)));
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(bytes.front(), '{');  // no byte-order mark
        EXPECT_EQ(bytes.back(), '}');   // no line end after the closing brace
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
        EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));
        EXPECT_TRUE(json::accept(bytes.toStdString()));
    }
    names.sort();
    EXPECT_EQ(QDir(":/template").entryList(QDir::AllEntries, QDir::Name), names);
}

// ordered_json compares key order as well as content, so these copies must keep the keys in the
// order shown.
TEST(ProtocolMakerTemplates, CopiedTemplatesHoldTheirContentInTheirKeyOrder) {
    struct Case {
        QString name;
        const char* content;
    };
    const Case cases[] = {
        {"play_solution.json", R"({"version": "1.0.0", "source": {"type": 1, "platform": 2},
            "uuid": "56917381-9871-42ef-99b5-c66d17027afc",
            "items": [{"id": 1, "name": "local_net_program_task",
                       "layout": {"x": "0%", "y": "0%", "width": "100%", "height": "100%"},
                       "zOrder": 1}],
            "target": [-1], "name": "play_solution", "picktype": "DEFAULT", "itemCount": 1,
            "id": 0})"},
        {"playSolutionRelation.json", R"({"id": 0, "name": "playSolutionRelation",
            "playSolutionSource": "play_solution.json",
            "relations": [{"taskId": 1, "scheduleConstraints": [{"constraintId": 0,
                "constraintSource": "schedule_constraint.json",
                "playlists": [{"playlistId": 0, "playlistSource": "playlist0.json"}]}]}]})"},
        {"schedule_constraint.json", R"({"id": 0, "name": "schedule_constraint",
            "constraints": [{"id": 0, "priority": 1000, "name": "schedule_item",
                "startTime": "1970-01-01T00:00:00Z+08:00",
                "endTime": "4012-01-01T23:59:59Z+08:00", "isNotForever": false,
                "cron": ["0 0 0 ? * 1,2,3,4,5,6,7"]}]})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ordered_json::parse(bytesOf(g_templatePrefix + c.name).toStdString()),
                  ordered_json::parse(c.content))
            << c.name.toStdString();
    }
}

// The plan-list template must keep its keys in this order. Each of the four lists holds one entry,
// which names a template file and carries the MD5 of that file's bundled bytes.
TEST(ProtocolMakerTemplates, PlanListNamesTheOtherTemplatesByTheirDigests) {
    const ordered_json plan =
        ordered_json::parse(bytesOf(g_templatePrefix + "planlist.json").toStdString());
    std::vector<std::string> keys;
    for (const auto& item : plan.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "source", "playRelations", "playSolutions",
                                              "playlists", "scheduleConstraints", "medialists",
                                              "resources"}));
    EXPECT_EQ(plan["name"], "简易U盘节目");
    EXPECT_EQ(plan["source"], ordered_json::parse(R"({"type": 1, "platform": 2})"));
    EXPECT_EQ(plan["medialists"], ordered_json::array());
    EXPECT_EQ(plan["resources"].size(), 2u);

    struct Case {
        const char* list;
        QString file;
    };
    const Case cases[] = {{"playRelations", "playSolutionRelation.json"},
                          {"playSolutions", "play_solution.json"},
                          {"playlists", "playlist0.json"},
                          {"scheduleConstraints", "schedule_constraint.json"}};
    for (const Case& c : cases) {
        ASSERT_EQ(plan[c.list].size(), 1u) << c.list;
        EXPECT_EQ(plan[c.list][0]["fileName"], c.file.toStdString());
        EXPECT_EQ(plan[c.list][0]["md5"], usbtesting::md5Hex(bytesOf(g_templatePrefix + c.file)))
            << c.list;
    }
}

// The template's sample scenes must be readable with from_json, with widget durations 5000 and
// 15150.
TEST(ProtocolMakerTemplates, PlayListTemplateCarriesItsHeadAndTwoSampleScenes) {
    const json list = json::parse(bytesOf(g_templatePrefix + "playlist0.json").toStdString());
    EXPECT_EQ(list["uuid"], "ebac20d6-416b-4f60-b7c6-481980b5f993");
    EXPECT_EQ(list["name"], "简易U盘节目");
    EXPECT_EQ(list["pickPolicy"], "ORDER");
    EXPECT_EQ(list["id"], 0);
    EXPECT_EQ(list["width"], 1920.0);
    EXPECT_EQ(list["height"], 1080.0);
    EXPECT_TRUE(list["thumbpath"].is_string());

    // The sample scenes are readable by the play-list reader.
    lw::PlayListFileInfo read;
    from_json(list, read);
    ASSERT_EQ(read.sceneItems.size(), 2u);
    EXPECT_EQ(read.sceneItems[0].page.widgetContainers.at(0).contents.widgets.at(0).duration, 5000);
    EXPECT_EQ(read.sceneItems[1].page.widgetContainers.at(0).contents.widgets.at(0).duration,
              15150);
}

// The folder must hold exactly the program files. The template's "ORDER" pick policy becomes
// "ORDER_MODE". For medium i, the page id is i, the container id is 20000 + i and the widget id is
// 10000 + i. value() with a null default turns a missing pointer into a failed comparison instead
// of an exception. The template's width, height and thumbpath must be gone.
TEST_F(ProtocolMakerTest, PlayListHasOneGeneratedScenePerMediumInListOrder) {
    ASSERT_TRUE(m_maker.makeProgram(request()));
    EXPECT_EQ(usbtesting::entriesOf(folder()), usbtesting::programFiles());

    const json list = writtenJson("playlist0.json");
    const json always = json::parse(R"([{"startTime": "1970-01-01T00:00:00Z+08:00",
        "endTime": "4012-01-01T24:00:00Z+08:00", "crons": ["0 0 0 ? * 1,2,3,4,5,6,7"]}])");
    const json fullRect = json::parse(R"({"x": "0%", "y": "0%", "width": "100%",
                                          "height": "100%"})");
    struct Case {
        const char* pointer;
        json value;
    };
    const Case cases[] = {
        {"/uuid", "ebac20d6-416b-4f60-b7c6-481980b5f993"},
        {"/name", "简易U盘节目"},
        {"/id", 0},
        {"/pickPolicy", "ORDER_MODE"},
        {"/orderIDArray", json::array()},
        {"/sceneItems/0/id", 0},
        {"/sceneItems/0/name", "scene0"},
        {"/sceneItems/0/enable", true},
        {"/sceneItems/0/type", "PAGE"},
        {"/sceneItems/0/rules", "TIMES"},
        {"/sceneItems/0/groupId", 0},
        {"/sceneItems/0/duration", 0},
        {"/sceneItems/0/repeatCount", 1},
        {"/sceneItems/0/backgroundColor", "#00000000"},
        {"/sceneItems/0/backgroundDrawable", ""},
        {"/sceneItems/0/constraints", always},
        {"/sceneItems/0/itemSourceId", 0},
        {"/sceneItems/0/page/id", 0},
        {"/sceneItems/0/page/name", "page0"},
        {"/sceneItems/0/page/backgroundColor", ""},
        {"/sceneItems/0/page/inAnimation", {{"type", 0}, {"duration", 1000}}},
        {"/sceneItems/0/page/widgetContainers/0/id", 20000},
        {"/sceneItems/0/page/widgetContainers/0/name", "widget0"},
        {"/sceneItems/0/page/widgetContainers/0/enable", true},
        {"/sceneItems/0/page/widgetContainers/0/pickPolicy", "ORDER"},
        {"/sceneItems/0/page/widgetContainers/0/pickCount", 0},
        {"/sceneItems/0/page/widgetContainers/0/layout", fullRect},
        {"/sceneItems/0/page/widgetContainers/0/zOrder", 1},
        {"/sceneItems/0/page/widgetContainers/0/itemsSource", ""},
        {"/sceneItems/0/page/widgetContainers/0/contents/widgetGroups", json::array()},
        {"/sceneItems/0/page/widgetContainers/0/contents/widgets/0/id", 10000},
        {"/sceneItems/0/page/widgetContainers/0/contents/widgets/0/mid", 0},
        {"/sceneItems/0/page/widgetContainers/0/contents/widgets/0/name", "001.jpg"},
        {"/sceneItems/0/page/widgetContainers/0/contents/widgets/0/enable", true},
        {"/sceneItems/0/page/widgetContainers/0/contents/widgets/0/type", "PICTURE"},
        {"/sceneItems/0/page/widgetContainers/0/contents/widgets/0/duration", 7000},
        {"/sceneItems/0/page/widgetContainers/0/contents/widgets/0/repeatCount", 1},
        {"/sceneItems/0/page/widgetContainers/0/contents/widgets/0/layout",
         {{"x", 0}, {"y", 0}, {"width", 1}, {"height", 1}}},
        {"/sceneItems/0/page/widgetContainers/0/contents/widgets/0/displayRatio", "FIT"},
        {"/sceneItems/0/page/widgetContainers/0/contents/widgets/0/inAnimation",
         {{"type", 3}, {"duration", 1000}}},
        {"/sceneItems/0/page/widgetContainers/0/contents/widgets/0/outAnimation",
         {{"type", 0}, {"duration", 1000}}},
        {"/sceneItems/0/page/widgetContainers/0/contents/widgets/0/dataSource", "a1.jpg"},
        {"/sceneItems/0/page/widgetContainers/0/contents/widgets/0/backgroundColor", "#00000000"},
        {"/sceneItems/0/page/widgetContainers/0/contents/widgets/0/zOrder", 1},
        {"/sceneItems/0/page/widgetContainers/0/contents/widgets/0/constraints", always},
        {"/sceneItems/1/name", "scene1"},
        {"/sceneItems/1/page/id", 1},
        {"/sceneItems/1/page/name", "page1"},
        {"/sceneItems/1/page/widgetContainers/0/id", 20001},
        {"/sceneItems/1/page/widgetContainers/0/name", "widget1"},
        {"/sceneItems/1/page/widgetContainers/0/contents/widgets/0/id", 10001},
        {"/sceneItems/1/page/widgetContainers/0/contents/widgets/0/name", "002.mp4"},
        {"/sceneItems/1/page/widgetContainers/0/contents/widgets/0/type", "VIDEO"},
        // The platform bridge knows no video durations here.
        {"/sceneItems/1/page/widgetContainers/0/contents/widgets/0/duration", 0},
        {"/sceneItems/1/page/widgetContainers/0/contents/widgets/0/dataSource", "b2.mp4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.value(json::json_pointer(c.pointer), json()), c.value) << c.pointer;
    }
    EXPECT_EQ(list["sceneItems"].size(), 2u);
    for (const char* absent : {"width", "height", "thumbpath"}) {
        EXPECT_FALSE(list.contains(absent)) << absent;
    }
}

// Each resource takes its md5 from the stored name ("a1.jpg" gives "a1"), with id 1 and an empty
// url. The play-list digest must be that of the written file, which differs from the template's.
TEST_F(ProtocolMakerTest, PlanListListsTheMediaAndTheDigestOfTheWrittenPlayList) {
    ASSERT_TRUE(m_maker.makeProgram(request()));
    const json plan = writtenJson("planlist.json");

    EXPECT_EQ(plan["resources"], json::parse(R"([
        {"type": "PICTURE", "id": 1, "size": 10, "fileName": "a1.jpg", "md5": "a1", "url": "",
         "name": "001.jpg"},
        {"type": "VIDEO", "id": 1, "size": 20, "fileName": "b2.mp4", "md5": "b2", "url": "",
         "name": "002.mp4"}])"));
    EXPECT_EQ(plan["id"], 1);
    EXPECT_EQ(plan["name"], "简易U盘节目");
    EXPECT_EQ(plan["source"], json::parse(R"({"type": 1, "platform": 2})"));
    EXPECT_EQ(plan["aiWaterMark"], json::parse(R"({"position": 0, "visible": false})"));
    EXPECT_EQ(plan["displaySolutions"], json::array());
    EXPECT_EQ(plan["medialists"], json::array());

    const std::string written = usbtesting::md5Hex(bytesOf(folder() + "playlist0.json"));
    const std::string ofTemplate = usbtesting::md5Hex(bytesOf(g_templatePrefix + "playlist0.json"));
    EXPECT_NE(written, ofTemplate);
    EXPECT_EQ(plan["playlists"], json::parse(R"([{"fileName": "playlist0.json", "url": "",
                                                   "md5": ")" +
                                             written + "\"}]"));
}

// Traced cases: ".lead.jpg" has nothing before its first dot, so its md5 is empty; "abc.tar.gz"
// stops at the first dot and gives "abc". The type test is case-sensitive, so "video" gives
// PICTURE both in the resource and in the scene's widget.
TEST_F(ProtocolMakerTest, ResourceDigestIsTheStoredNameBeforeItsFirstDot) {
    struct Case {
        std::string identifier;
        std::string mediaType;
        std::string md5;
        std::string type;
    };
    const Case cases[] = {
        {"nodot", "PICTURE", "nodot", "PICTURE"},
        {".lead.jpg", "PICTURE", "", "PICTURE"},
        {"abc.tar.gz", "VIDEO", "abc", "VIDEO"},
        {"v.mp4", "video", "v", "PICTURE"},  // only "VIDEO" makes a video
    };
    lw::UDeviceProgram program = request();
    program.mediaLists.clear();
    for (const Case& c : cases) {
        program.mediaLists.push_back({"m " + c.identifier, c.identifier, c.mediaType, 1});
    }
    ASSERT_TRUE(m_maker.makeProgram(program));
    const json resources = writtenJson("planlist.json")["resources"];
    const json scenes = writtenJson("playlist0.json")["sceneItems"];
    ASSERT_EQ(resources.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(resources[i]["md5"], cases[i].md5) << cases[i].identifier;
        EXPECT_EQ(resources[i]["type"], cases[i].type) << cases[i].identifier;
        EXPECT_EQ(scenes[i]["page"]["widgetContainers"][0]["contents"]["widgets"][0]["type"],
                  cases[i].type)
            << cases[i].identifier;
    }
}

// The three files that carry no request data are copied unchanged.
TEST_F(ProtocolMakerTest, CopiesAreTheTemplatesByteForByte) {
    ASSERT_TRUE(m_maker.makeProgram(request()));
    for (const QString& name :
         {QStringLiteral("play_solution.json"), QStringLiteral("playSolutionRelation.json"),
          QStringLiteral("schedule_constraint.json")}) {
        EXPECT_EQ(bytesOf(folder() + name), bytesOf(g_templatePrefix + name)) << name.toStdString();
    }
}

// Because the request is the same, the rewritten lists must match the first run byte for byte,
// which shows that the output does not vary between runs. An existing copy, even with other
// content, is left in place, and the "is exit" line is logged once for each of the three copies.
TEST_F(ProtocolMakerTest, ASecondRunRewritesTheListsAndKeepsTheCopiesThatAreThere) {
    ASSERT_TRUE(m_maker.makeProgram(request()));
    const QByteArray firstPlayList = bytesOf(folder() + "playlist0.json");
    const QByteArray firstPlanList = bytesOf(folder() + "planlist.json");
    usbtesting::writeBytes(folder() + "playlist0.json", "stale");
    usbtesting::writeBytes(folder() + "planlist.json", "stale");
    usbtesting::writeBytes(folder() + "play_solution.json", "kept as it is");

    testsupport::LogCapture log;
    ASSERT_TRUE(m_maker.makeProgram(request()));

    EXPECT_EQ(bytesOf(folder() + "playlist0.json"), firstPlayList);
    EXPECT_EQ(bytesOf(folder() + "planlist.json"), firstPlanList);
    EXPECT_EQ(bytesOf(folder() + "play_solution.json"), "kept as it is");
    const std::string text = log.text();
    for (const char* name :
         {"play_solution.json", "playSolutionRelation.json", "schedule_constraint.json"}) {
        EXPECT_EQ(countOf(text, std::string("ProtocolMaker::makeJsonFile ") + name + " is exit"), 1)
            << text;
    }
}

// With no closing separator, the files must go inside "bare"; no file such as "bareplaylist0.json"
// may appear beside it.
TEST_F(ProtocolMakerTest, AFolderWithoutClosingSeparatorStillGetsTheFilesInside) {
    lw::UDeviceProgram program = request();
    program.programPath = (m_temp.path() + "/bare").toStdString();
    ASSERT_TRUE(m_maker.makeProgram(program));
    EXPECT_EQ(usbtesting::entriesOf(m_temp.path() + "/bare"), usbtesting::programFiles());
    EXPECT_EQ(usbtesting::entriesOf(m_temp.path()), QStringList{"bare"});
}

// Backslashes become forward slashes, and the result ends in exactly one '/'; an empty path stays
// empty.
TEST(ProtocolMakerFolder, EndsWithOneForwardSeparator) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"/u/prog/", "/u/prog/"},
        {"/u/prog", "/u/prog/"},
        {"E:\\u\\prog", "E:/u/prog/"},
        {"E:\\u\\prog\\", "E:/u/prog/"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProtocolMaker::programFolder(c.in), c.out) << c.in;
    }
}

// A stored name must be a plain file name: no "..", no separator of either kind, no drive prefix
// and no root. Even "Sale...jpg" is refused because it contains "..". Display names are not
// checked. Each case writes to its own caseN folder, so the check that the folder exists applies
// to that case alone.
TEST_F(ProtocolMakerTest, AStoredNameThatCouldLeadOutOfItsFolderRefusesTheRequest) {
    struct Case {
        std::string mediaName;
        std::string identifier;
        bool refused;
    };
    const Case cases[] = {
        {"001.jpg", "../a.jpg", true},
        {"001.jpg", "sub/a.jpg", true},
        {"001.jpg", "sub\\a.jpg", true},
        {"001.jpg", "/etc/a.jpg", true},
        {"001.jpg", "C:a.jpg", true},
        {"001.jpg", "..", true},
        {"001.jpg", "Sale...jpg", true},
        // Display names are written only as texts, never used as paths.
        {"../001.jpg", "a.jpg", false},
        {"x/001.jpg", "a.jpg", false},
        {"/001.jpg", "a.jpg", false},
        {"Sale...jpg", "a.jpg", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mediaName + " stored as " + c.identifier);
        const QString target = m_temp.path() + QStringLiteral("/case%1/").arg(n++);
        lw::UDeviceProgram program = request();
        program.programPath = target.toStdString();
        program.mediaLists.push_back({c.mediaName, c.identifier, "PICTURE", 1});
        testsupport::LogCapture log;
        EXPECT_EQ(m_maker.makeProgram(program), !c.refused);
        // The refusal names both the display name and the stored name in this exact text.
        EXPECT_EQ(log.contains("ProtocolMaker::makeProgram refused: media name " + c.mediaName +
                               " (stored as " + c.identifier + ") is not a plain file name"),
                  c.refused)
            << log.text();
        // A refused request must not even create its programme folder.
        EXPECT_EQ(QFileInfo::exists(target), !c.refused);
    }
}

// The working folder is moved to the temporary folder, so any file written relative to it would
// show up in the check below. It is put back before the checks.
TEST_F(ProtocolMakerTest, ARequestWithoutProgrammeFolderIsRefusedAndWritesNothing) {
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_temp.path()));
    lw::UDeviceProgram program = request();
    program.programPath.clear();
    testsupport::LogCapture log;
    EXPECT_FALSE(m_maker.makeProgram(program));
    QDir::setCurrent(previous);
    EXPECT_TRUE(
        log.contains("ProtocolMaker::makeProgram refused: the request names no programme folder"))
        << log.text();
    EXPECT_TRUE(usbtesting::entriesOf(m_temp.path()).isEmpty());
}

// A path below a regular file cannot be created, so saveToFile fails at the folder step.
TEST_F(ProtocolMakerTest, AnUnwritableFolderAnswersFalse) {
    usbtesting::writeBytes(m_temp.path() + "/file", "a file, not a folder");
    lw::UDeviceProgram program = request();
    program.programPath = (m_temp.path() + "/file/prog/").toStdString();
    testsupport::LogCapture log;
    EXPECT_FALSE(m_maker.makeProgram(program));
    EXPECT_TRUE(log.contains("ProtocolMaker::saveToFile creat dir fail")) << log.text();
}

// The folder exists but cannot be written to, so the failure is expected at opening
// playlist0.json, and no such file may be left behind.
TEST_F(ProtocolMakerTest, AReadOnlyFolderAnswersFalse) {
    const testsupport::ReadOnlyFolder readOnly(m_temp.path() + "/readonly");
    ASSERT_TRUE(readOnly.active());
    const QString target = readOnly.path();
    lw::UDeviceProgram program = request();
    program.programPath = target.toStdString();
    testsupport::LogCapture log;
    EXPECT_FALSE(m_maker.makeProgram(program));
    EXPECT_TRUE(log.contains("ProtocolMaker::saveToFile open playlist0.json fail")) << log.text();
    EXPECT_FALSE(QFileInfo::exists(target + "playlist0.json"));
}

// Files may grow to `bytes` while it exists; a write beyond fails (EFBIG) instead of raising
// SIGXFSZ. The limit binds root as well.
class FileSizeLimit {
public:
    // Saves the current file-size limit and the current SIGXFSZ handler, ignores the signal, and
    // then lowers only the soft limit. set() reports whether setrlimit succeeded.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &m_previousAction);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // Restores the saved limit and the saved handler, so the rest of the process writes without a
    // cap.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        ::sigaction(SIGXFSZ, &m_previousAction, nullptr);
    }
    // Copying is deleted so that the saved limit and handler are restored once only.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool set() const { return m_set; }

private:
    rlimit m_previous{};
    struct sigaction m_previousAction {};
    bool m_set = false;
};

// A 100000-character text is far beyond the 4096-byte cap, so the write fails. The earlier content
// must survive whole, and no other entry may be left in the folder.
TEST_F(ProtocolMakerTest, AFailedWriteKeepsTheFileThatWasThereWhole) {
    ASSERT_TRUE(m_maker.saveToFile(folder(), "planlist.json", "the plan list of the last run"));
    testsupport::LogCapture log;
    {
        // As a full drive (or a crash half-way) would stop it.
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.set());
        EXPECT_FALSE(m_maker.saveToFile(folder(), "planlist.json", QString(100000, QChar('x'))));
    }
    EXPECT_TRUE(log.contains("ProtocolMaker::saveToFile write planlist.json fail")) << log.text();
    EXPECT_EQ(bytesOf(folder() + "planlist.json"), QByteArray("the plan list of the last run"));
    // Nothing of the failed write is left beside it.
    EXPECT_EQ(usbtesting::entriesOf(folder()), QStringList{"planlist.json"});
}

// A shorter second text must replace the first completely, with no leftover tail, written as UTF-8
// with its CRLF kept as given.
TEST_F(ProtocolMakerTest, SaveToFileWritesUtf8AndReplacesTheFile) {
    ASSERT_TRUE(m_maker.saveToFile(folder(), "a.txt", "a much longer first content"));
    ASSERT_TRUE(m_maker.saveToFile(folder(), "a.txt", QString::fromUtf8("节目\r\n")));
    EXPECT_EQ(bytesOf(folder() + "a.txt"), QByteArray("节目\r\n"));
}

// The bytes 0xFF 0xFE are not valid UTF-8, so turning the list into text throws; that is logged,
// and the folder must hold no entry at all.
TEST_F(ProtocolMakerTest, AListThatCannotBeWrittenAsTextLeavesNoFile) {
    lw::UDeviceProgram program = request();
    program.mediaLists[0].mediaName = "\xff\xfe.jpg";  // not UTF-8
    testsupport::LogCapture log;
    EXPECT_FALSE(m_maker.makeProgram(program));
    EXPECT_TRUE(log.contains("to_string: exception: ")) << log.text();
    EXPECT_TRUE(usbtesting::entriesOf(folder()).isEmpty());
}

// Every text of the plan list also stands in the play list, so the play list fails first; the
// plan list is checked on its own with the request the failed run left in the maker.
TEST_F(ProtocolMakerTest, APlanListThatCannotBeWrittenAsTextKeepsTheOldFileAndAnswersFalse) {
    // The first run writes a good plan list; the failed run that follows leaves its bad request in
    // the maker for the makePlanList call below.
    ASSERT_TRUE(m_maker.makeProgram(request()));
    const QByteArray firstPlanList = bytesOf(folder() + "planlist.json");
    lw::UDeviceProgram program = request();
    program.mediaLists[0].mediaName = "\xff\xfe.jpg";  // not UTF-8
    ASSERT_FALSE(m_maker.makeProgram(program));

    testsupport::LogCapture log;
    // The exception is logged, no "path:" line from saveToFile appears, and the earlier plan list
    // stays byte for byte.
    EXPECT_FALSE(m_maker.makePlanList());
    EXPECT_TRUE(log.contains("to_string: exception: ")) << log.text();
    EXPECT_FALSE(log.contains("ProtocolMaker::saveToFile path: ")) << log.text();
    EXPECT_EQ(bytesOf(folder() + "planlist.json"), firstPlanList);
}

// A template that does not exist makes makeJsonFile answer false without writing an output file.
TEST_F(ProtocolMakerTest, AMissingTemplateAnswersFalseAndWritesNothing) {
    ASSERT_TRUE(m_maker.makeProgram(request()));
    testsupport::LogCapture log;
    EXPECT_FALSE(m_maker.makeJsonFile(g_templatePrefix + "absent.json", "absent.json"));
    EXPECT_TRUE(log.contains("ProtocolMaker::readFile not exit")) << log.text();
    EXPECT_FALSE(QFileInfo::exists(folder() + "absent.json"));

    QString content = "unchanged";
    // readFile on a folder fails at the open step.
    EXPECT_FALSE(m_maker.readFile(m_temp.path(), content));  // a folder cannot be read
    EXPECT_TRUE(log.contains("ProtocolMaker::readFile open err")) << log.text();
}

// With no media, the outputs hold empty arrays; the keys are still present, not left out.
TEST_F(ProtocolMakerTest, AnEmptyMediaListMakesAListWithoutScenesOrResources) {
    lw::UDeviceProgram program = request();
    program.mediaLists.clear();
    ASSERT_TRUE(m_maker.makeProgram(program));
    EXPECT_EQ(writtenJson("playlist0.json")["sceneItems"], json::array());
    EXPECT_EQ(writtenJson("planlist.json")["resources"], json::array());
}

}  // namespace
