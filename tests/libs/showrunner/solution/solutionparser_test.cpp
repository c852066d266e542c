/*
 * Tests SolutionParser, which reads a plan list and the files it refers to into a shared
 * PlaySolution. Tasks are joined to their constraints and play lists by id, media are located in
 * the given media folders, and plugin folders are added. Paths are accepted with either separator
 * and as UTF-8 or GBK bytes, while references that leave the solution folder are refused. Failures
 * give no solution, and their log lines are checked in order through inOrder or counted through
 * occurrences. describe turns a whole parsed solution into JSON so two parses can be compared in
 * one expectation, and the fixed-point tests read geofences under a TestClock.
 */
#include "solution/solutionparser.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <common/testclock.h>

#include "support/jsontesting.h"
#include "support/logcapture.h"

using nlohmann::json;

namespace {

using testsupport::written;

const std::string kSolutions = testsupport::fixturePath("solutions");
const std::string kMedia = kSolutions + "/media";
const std::string kMediaA = kMedia + "/mediaA";
const std::string kMediaB = kMedia + "/mediaB";
const std::string kPlugins = "/opt/kinora/plugins";

// Turns every '/' into '\', e.g. "/a/b.json" into "\a\b.json", to feed the parser Windows-style
// paths.
std::string withBackslashes(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// A new parser per call, so no state from one parse reaches the next.
std::shared_ptr<lw::PlaySolution> parse(const std::string& planList,
                                        const std::vector<std::string>& mediaPaths,
                                        const std::string& pluginPath = kPlugins) {
    SolutionParser parser;
    return parser.parsePlanList(planList, mediaPaths, pluginPath);
}

// Every value of a parsed solution as JSON, so that two solutions can be compared whole and a
// difference shows where it is.
json describe(const lw::PlayList& list) {
    // Each scene and media list goes through written(), and the pick policy is cast to int because
    // it is an enum. Media lists become a JSON object keyed by their reference, whose keys
    // nlohmann::json keeps sorted, so equal maps always describe the same.
    json scenes = json::array();
    for (const auto& scene : list.sceneItems) {
        scenes.push_back(written(scene));
    }
    json mediaLists = json::object();
    for (auto it = list.mediaListMap.cbegin(); it != list.mediaListMap.cend(); ++it) {
        mediaLists[it.key()] = written(it.value());
    }
    return {{"id", list.id},
            {"pickPolicy", static_cast<int>(list.pickPolicy)},
            {"orderIDArray", list.orderIDArray},
            {"sceneItems", scenes},
            {"hasMediaList", list.hasMediaList},
            {"mediaListMap", mediaLists}};
}

json describe(const lw::PlaySolution& solution) {
    json tasks = json::array();
    for (const auto& task : solution.tasks) {
        json constraints = json::array();
        for (const auto& constraint : task.scheduleConstraints) {
            // The casts pick written()'s overloads for the base parts; the nested play list and
            // constraints are then added through describe.
            json c = written(static_cast<const lw::ScheduleConstraint&>(constraint));
            c["playList"] = describe(constraint.playList);
            constraints.push_back(c);
        }
        json t = written(static_cast<const lw::TaskItem&>(task));
        t["scheduleConstraints"] = constraints;
        tasks.push_back(t);
    }
    return {{"version", solution.version},
            {"source", written(solution.source)},
            {"name", solution.name},
            {"uuid", solution.uuid},
            {"aiWaterMark", written(solution.aiWaterMark)},
            {"target", solution.target},
            {"pickType", solution.pickType},
            {"itemCount", solution.itemCount},
            {"backgroundAudio",
             {{"enable", solution.backgroundAudio.enable}, {"url", solution.backgroundAudio.url}}},
            {"tasks", tasks}};
}

// Whether `lines` appear in the log in this order.
::testing::AssertionResult inOrder(const std::string& log, const std::vector<std::string>& lines) {
    // Each search starts just past the previous match, so the lines must appear in the given order
    // without overlapping; e.g. {"a", "b"} fails on "b a".
    std::size_t from = 0;
    for (const auto& line : lines) {
        const std::size_t at = log.find(line, from);
        if (at == std::string::npos) {
            return ::testing::AssertionFailure()
                   << "missing, or out of order: \"" << line << "\" in\n"
                   << log;
        }
        from = at + line.size();
    }
    return ::testing::AssertionSuccess();
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // Steps one character past each match, so overlapping matches count: "aa" occurs twice in
    // "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The worked example: one task playing one play list of one picture page.
TEST(SolutionParser, ExampleBecomesOneTaskWithItsPlayList) {
    const std::string folder = kSolutions + "/example";
    // Both media folders are passed, in this order; the widget keeps both and the border takes the
    // first.
    const auto solution = parse(folder + "/planlist.json", {kMediaA, kMediaB});
    ASSERT_TRUE(solution);

    EXPECT_EQ(solution->name, "Lobby");
    EXPECT_EQ(solution->itemCount, 1);
    EXPECT_FALSE(solution->aiWaterMark.visible);
    EXPECT_FALSE(solution->backgroundAudio.enable);
    // No url: the solution folder itself.
    EXPECT_EQ(solution->backgroundAudio.url, folder + "/");
    ASSERT_EQ(solution->tasks.size(), 1u);
    const lw::SolutionTask& task = solution->tasks[0];
    EXPECT_EQ(task.id, 1);
    EXPECT_EQ(task.name, "task1");
    EXPECT_EQ(task.layout.width, "1920");
    ASSERT_EQ(task.scheduleConstraints.size(), 1u);
    const lw::DispatchConstraint& constraint = task.scheduleConstraints[0];
    EXPECT_EQ(constraint.id, 0);
    EXPECT_EQ(constraint.endTime, "2030-12-31 23:59:59");
    EXPECT_EQ(constraint.playList.id, 0);
    EXPECT_EQ(constraint.playList.orderIDArray, std::vector<std::int32_t>{0});
    ASSERT_EQ(constraint.playList.sceneItems.size(), 1u);
    const lw::ScheduleWidgetContainer& region =
        constraint.playList.sceneItems[0].page.widgetContainers.at(0);
    EXPECT_EQ(region.contents.widgets.at(0).mediaPath,
              (std::vector<std::string>{kMediaA, kMediaB}));
    // A region without a border picture gets the first media folder that exists, and "/".
    EXPECT_EQ(region.border.borderSource, kMediaA + "/");
    EXPECT_FALSE(constraint.playList.hasMediaList);
}

// The rich solution, read from its plan list, from its twin whose references use "\", and
// through a plan-list path written with "\": the same solution each time.
TEST(SolutionParser, RichSolutionReadsTheSameWhicheverSeparator) {
    const std::string folder = kSolutions + "/rich";
    // Captures from here on; the "not find" check below runs before the twins are parsed, so it
    // covers the first read only.
    testsupport::LogCapture log;
    const auto solution = parse(folder + "/planlist.json", {kMediaA});
    ASSERT_TRUE(solution);

    EXPECT_EQ(solution->version, "2.1");
    EXPECT_EQ(solution->source.type, 3);
    EXPECT_EQ(solution->name, "Atrium tasks");
    EXPECT_EQ(solution->uuid, "ps-11aa");
    EXPECT_EQ(solution->aiWaterMark.position, 2);
    EXPECT_TRUE(solution->aiWaterMark.visible);
    // target keeps the file's order.
    EXPECT_EQ(solution->target, (std::vector<std::int32_t>{4, 9}));
    EXPECT_EQ(solution->pickType, 1);  // TEMPORARILY_REPLACE
    EXPECT_TRUE(solution->backgroundAudio.enable);
    EXPECT_EQ(solution->backgroundAudio.url, folder + "/docs/bgm.json");
    ASSERT_EQ(solution->tasks.size(), 2u);

    const lw::SolutionTask& main = solution->tasks[0];
    EXPECT_EQ(main.name, "main");
    EXPECT_EQ(main.backgroundColor, "#FF000000");
    ASSERT_EQ(main.scheduleConstraints.size(), 2u);
    EXPECT_EQ(main.scheduleConstraints[0].name, "weekdays");
    EXPECT_EQ(main.scheduleConstraints[1].name, "hourly spot");
    EXPECT_TRUE(main.scheduleConstraints[1].playByOnce);
    const lw::PlayList& playList = main.scheduleConstraints[0].playList;
    EXPECT_EQ(playList.id, 7);
    // The play list is ordered by its id array, which lists scene 2 before scene 1.
    EXPECT_EQ(playList.pickPolicy, PickPolicyEnum::ORDER_BY_IDARRAY_MODE);
    EXPECT_EQ(playList.orderIDArray, (std::vector<std::int32_t>{2, 1}));
    ASSERT_EQ(playList.sceneItems.size(), 2u);
    // The third region takes its media from the media list, kept under its itemsSource.
    EXPECT_TRUE(playList.hasMediaList);
    ASSERT_EQ(playList.mediaListMap.size(), 1);
    // value() gives a default MediaListFileInfo for an unknown key; the size check above makes
    // this key the only one.
    const lw::MediaListFileInfo mediaList = playList.mediaListMap.value("docs/medialist.json");
    EXPECT_EQ(mediaList.name, "Ads");
    EXPECT_EQ(mediaList.orderIDArray, (std::vector<std::int32_t>{21, 20}));
    ASSERT_EQ(mediaList.contents.widgets.size(), 2u);
    // Media-list widgets get the media folders too, here just kMediaA.
    EXPECT_EQ(mediaList.contents.widgets[0].mediaPath, std::vector<std::string>{kMediaA});

    // The ticker's relation names its task as the text "2".
    const lw::SolutionTask& ticker = solution->tasks[1];
    EXPECT_EQ(ticker.id, 2);
    ASSERT_EQ(ticker.scheduleConstraints.size(), 1u);
    EXPECT_EQ(ticker.scheduleConstraints[0].name, "weekend");
    // The ticker's constraint shares play list 7 with the main task's first constraint.
    EXPECT_EQ(ticker.scheduleConstraints[0].playList.id, 7);
    EXPECT_FALSE(log.contains("not find")) << log.text();

    // The first parse is described whole; each twin must match it value for value, including every
    // located path.
    const json expected = describe(*solution);
    // Three variants: the twin file with '\' references, the plan-list path written with '\', and
    // both at once.
    for (const std::string& planList :
         {folder + "/planlist_backslash.json", withBackslashes(folder + "/planlist.json"),
          withBackslashes(folder + "/planlist_backslash.json")}) {
        const auto twin = parse(planList, {kMediaA});
        ASSERT_TRUE(twin) << planList;
        EXPECT_EQ(describe(*twin), expected) << planList;
    }
}

// Tasks, constraints and play lists joined by id: duplicate task ids, two constraints of one
// id, two matching play lists, a play-list id that differs from the file's, links to nothing,
// and a relation file of another play solution.
TEST(SolutionParser, RelationsJoinTasksConstraintsAndPlayLists) {
    const std::string folder = kSolutions + "/relations";
    testsupport::LogCapture log;
    const auto solution = parse(folder + "/planlist.json", {folder});
    ASSERT_TRUE(solution) << log.text();

    EXPECT_EQ(solution->source.platform, 4);
    EXPECT_EQ(solution->pickType, 3);   // ABS_TEMPORARILY_PLAY
    EXPECT_EQ(solution->itemCount, 5);  // as stated, not recounted
    EXPECT_EQ(solution->aiWaterMark.position, 1);
    EXPECT_TRUE(solution->aiWaterMark.visible);
    EXPECT_FALSE(solution->backgroundAudio.enable);
    EXPECT_EQ(solution->backgroundAudio.url, folder + "/");

    // Three tasks, two of them sharing id 1; each task of that id gets the full join.
    ASSERT_EQ(solution->tasks.size(), 3u);
    // Both tasks of id 1 play the same: constraint 5 twice (its two entries, in file order),
    // each with the second of its two matching play lists, then constraint 6 with the default
    // play list (its play-list id is not the file's).
    for (const std::size_t t : {0u, 1u}) {
        const lw::SolutionTask& task = solution->tasks[t];
        EXPECT_EQ(task.id, 1);
        ASSERT_EQ(task.scheduleConstraints.size(), 3u) << task.name;
        const auto& morning = task.scheduleConstraints[0];
        EXPECT_EQ(morning.id, 5);
        EXPECT_EQ(morning.name, "morning");
        EXPECT_EQ(morning.priority, 1);
        // cron is kept as a list of expressions, here one.
        EXPECT_EQ(morning.cron, std::vector<std::string>{"0 0 6-12 ? * * *"});
        EXPECT_EQ(morning.duration, 600);
        const auto& night = task.scheduleConstraints[1];
        EXPECT_EQ(night.id, 5);
        EXPECT_EQ(night.name, "night");
        EXPECT_FALSE(night.enable);
        for (const auto* constraint : {&morning, &night}) {
            const lw::PlayList& list = constraint->playList;
            EXPECT_EQ(list.id, 2);
            EXPECT_EQ(list.pickPolicy, PickPolicyEnum::ORDER_MODE);
            ASSERT_EQ(list.sceneItems.size(), 1u);
            EXPECT_EQ(list.sceneItems[0].id, 21);
            EXPECT_EQ(
                list.sceneItems[0].page.widgetContainers.at(0).contents.widgets.at(0).videoSpec, 2);
            EXPECT_FALSE(list.hasMediaList);
            EXPECT_TRUE(list.mediaListMap.isEmpty());
        }
        const auto& evening = task.scheduleConstraints[2];
        EXPECT_EQ(evening.id, 6);
        EXPECT_EQ(evening.type, ScheduleConstraintTypeEnum::SPOTS);
        EXPECT_EQ(evening.repeatCount, 2);
        EXPECT_TRUE(evening.playByOnce);
        // Id -1 and no scenes mark the default play list.
        EXPECT_EQ(evening.playList.id, -1);
        EXPECT_TRUE(evening.playList.sceneItems.empty());
    }
    EXPECT_EQ(solution->tasks[0].name, "left");
    EXPECT_EQ(solution->tasks[1].name, "right");
    // Both tasks' constraint lists are compared whole through describe.
    EXPECT_EQ(describe(*solution)["tasks"][0]["scheduleConstraints"],
              describe(*solution)["tasks"][1]["scheduleConstraints"]);
    // No relation of this play solution names task 3.
    EXPECT_EQ(solution->tasks[2].name, "idle");
    // A task that no relation names keeps no constraints, and the parse still succeeds.
    EXPECT_TRUE(solution->tasks[2].scheduleConstraints.empty());

    // Exactly one "not find" line is logged, for the other play solution's relation file;
    // duplicates and dangling links log nothing of that kind.
    EXPECT_EQ(occurrences(log.text(),
                          "SolutionParser::constructRelationShip not find "
                          "other_solution.json from playSolutions"),
              1u)
        << log.text();
    EXPECT_EQ(occurrences(log.text(), "not find"), 1u);
}

// Media located in two media folders: border pictures, audio-group tracks (names with "\"
// included), and the folders each media item is looked for in.
TEST(SolutionParser, MediaAreLocatedInTheMediaFolders) {
    const std::string folder = kMedia + "/solution";
    testsupport::LogCapture log;
    // kMediaA comes first, so a file present in both folders is located in kMediaA.
    const auto solution = parse(folder + "/planlist.json", {kMediaA, kMediaB});
    ASSERT_TRUE(solution) << log.text();
    // Every media name is found somewhere, so no "can't find" line appears.
    EXPECT_FALSE(log.contains("can't find")) << log.text();
    EXPECT_EQ(solution->backgroundAudio.url, folder + "/audio/bgm.json");

    const lw::PlayList& list = solution->tasks.at(0).scheduleConstraints.at(0).playList;
    const auto& regions = list.sceneItems.at(0).page.widgetContainers;
    ASSERT_EQ(regions.size(), 3u);

    const lw::ScheduleWidgetContainer& top = regions[0];
    // logo.png is found in kMediaA and frame.png further down in kMediaB: each file is located on
    // its own.
    EXPECT_EQ(top.border.borderSource, kMediaA + "/logo.png");
    EXPECT_EQ(top.audio.playPolicy, 1);  // RANDOM, from the audio group
    // Only the group's track list is compared; each dataSource is the folder where the file was
    // found joined to its name, e.g. kMediaB + "/sub/a2.mp3".
    const json tracks = written(top.audio)["audioList"];
    EXPECT_EQ(tracks, json::parse(R"([
        {"id": 1, "name": "one", "dataSource": ")" +
                                  kMediaA + R"(/a1.mp3",
         "originalDataSource": "one.mp3", "duration": 3000},
        {"id": 2, "name": "two", "dataSource": ")" +
                                  kMediaB + R"(/sub/a2.mp3",
         "originalDataSource": "two.mp3", "duration": 4000}])"));
    ASSERT_EQ(top.contents.widgets.size(), 2u);
    EXPECT_EQ(top.contents.widgets[0].mediaPath, (std::vector<std::string>{kMediaA, kMediaB}));
    // The second widget gets the plugin folder alone, in place of the media folders.
    EXPECT_EQ(top.contents.widgets[1].mediaPath, std::vector<std::string>{kPlugins});

    const lw::ScheduleWidgetContainer& side = regions[1];
    EXPECT_EQ(side.border.borderSource, kMediaB + "/frame.png");
    EXPECT_TRUE(side.audio.audioList.empty());
    ASSERT_TRUE(list.hasMediaList);
    // The media list is keyed by its reference as written, and its widgets get the same folders as
    // the page's widgets.
    const auto widgets = list.mediaListMap.value("medialist.json").contents.widgets;
    ASSERT_EQ(widgets.size(), 2u);
    EXPECT_EQ(widgets[0].mediaPath, (std::vector<std::string>{kMediaA, kMediaB}));
    EXPECT_EQ(widgets[1].mediaPath, std::vector<std::string>{kPlugins});

    const lw::ScheduleWidgetContainer& bottom = regions[2];
    EXPECT_EQ(bottom.border.borderSource, kMediaA + "/");
    EXPECT_EQ(bottom.contents.widgets.at(0).mediaPath,
              (std::vector<std::string>{kMediaA, kMediaB}));
}

// A region's own tracks (which no document gives it) stay in front of its audio group's, and
// are located too; a region without an audio group is left alone.
TEST(SolutionParser, AudioGroupTracksFollowTheRegionsOwn) {
    SolutionParser parser;
    // The solution folder is derived from the plan-list path; the region's audioGroup name is read
    // relative to it.
    parser.setSolutionDir(kMedia + "/solution/planlist.json");
    const std::vector<std::string> paths{kMediaA, kMediaB};

    lw::ScheduleWidgetContainer region;
    region.audioGroup = "audio/group.json";
    region.audio.audioList.push_back(lw::AudioList{7, "own", "sub/a2.mp3", "own.mp3", 1000});
    // True because the region names an audio group; the group's play policy 1 replaces the
    // region's.
    EXPECT_TRUE(parser.modifyAudioInfo(paths, region));
    EXPECT_EQ(region.audio.playPolicy, 1);
    std::vector<std::string> sources;
    for (const auto& track : region.audio.audioList) {
        sources.push_back(std::to_string(track.id) + " " + track.dataSource);
    }
    // The own track 7 stays first and is located too (sub/a2.mp3 lies in kMediaB), followed by the
    // group's tracks 1 and 2.
    EXPECT_EQ(sources,
              (std::vector<std::string>{"7 " + kMediaB + "/sub/a2.mp3", "1 " + kMediaA + "/a1.mp3",
                                        "2 " + kMediaB + "/sub/a2.mp3"}));

    lw::ScheduleWidgetContainer plain;
    plain.audio.audioList.push_back(lw::AudioList{7, "own", "a1.mp3", "own.mp3", 1000});
    // Without an audio group the call returns false and changes nothing: the own track keeps its
    // relative name and the policy stays 0.
    EXPECT_FALSE(parser.modifyAudioInfo(paths, plain));
    EXPECT_EQ(plain.audio.audioList.at(0).dataSource, "a1.mp3");
    EXPECT_EQ(plain.audio.playPolicy, 0);
}

TEST(SolutionParser, PluginsAddThePluginFolderAfterTheirOwn) {
    lw::Widget plugin;
    plugin.type = 5;  // PLUGIN_H5
    plugin.mediaPath = {"/own/one", "/own/two"};
    // Type 5 keeps the widget's own folders and adds the plugin folder after them.
    SolutionParser::setWidgetMediaPath({kMediaA, kMediaB}, kPlugins, plugin);
    EXPECT_EQ(plugin.mediaPath, (std::vector<std::string>{"/own/one", "/own/two", kPlugins}));

    lw::Widget picture;
    picture.mediaPath = {"/own/one"};
    // Any other type, here the default one, has its folders replaced by the media folders.
    SolutionParser::setWidgetMediaPath({kMediaA, kMediaB}, kPlugins, picture);
    EXPECT_EQ(picture.mediaPath, (std::vector<std::string>{kMediaA, kMediaB}));
}

TEST(SolutionParser, MediaPathIsTheFirstFolderHoldingTheFile) {
    {
        testsupport::LogCapture log;
        // frame.png lies only in kMediaB, so the search moves on past kMediaA.
        EXPECT_EQ(SolutionParser::getMediaPath({kMediaA, kMediaB}, "frame.png"), kMediaB);
        // A '\' in the name works as a separator.
        EXPECT_EQ(SolutionParser::getMediaPath({kMediaA, kMediaB}, "sub\\a2.mp3"), kMediaB);
        // A directory name counts as held by the folder too.
        EXPECT_EQ(SolutionParser::getMediaPath({kMediaB, kMediaA}, "sub"), kMediaB);
        // Names that are found log nothing.
        EXPECT_EQ(log.text(), "");
    }
    {
        testsupport::LogCapture log;
        // A name found nowhere falls back to the first folder and is logged with every folder,
        // each followed by a comma.
        EXPECT_EQ(SolutionParser::getMediaPath({kMediaA, kMediaB}, "x.mp3"), kMediaA);
        EXPECT_TRUE(
            log.contains("can't find the media:x.mp3 in paths:" + kMediaA + "," + kMediaB + ", \n"))
            << log.text();
    }
    // An empty folder list throws std::out_of_range instead of returning.
    EXPECT_THROW(SolutionParser::getMediaPath({}, "x.mp3"), std::out_of_range);
}

TEST(SolutionParser, SolutionFolderEndsWithASlash) {
    struct Case {
        const char* planListPath;
        const char* folder;
    };
    // The folder is everything before the last separator, with every '\' turned into '/' and a '/'
    // appended: a\b\plan.json becomes "a/b/". A name with no separator is kept whole, giving
    // "plan.json/".
    const Case cases[] = {
        {"/a/b/plan.json", "/a/b/"},           {"a\\b\\plan.json", "a/b/"},
        {"D:\\shows\\plan.json", "D:/shows/"}, {"/a\\b/plan.json", "/a/b/"},
        {"plan.json", "plan.json/"},
    };
    for (const auto& c : cases) {
        SolutionParser parser;
        parser.setSolutionDir(c.planListPath);
        EXPECT_EQ(parser.solutionDir(), c.folder) << c.planListPath;
    }
}

TEST(SolutionParser, PlanListPathIsUtf8ElseGbk) {
    const QByteArray gbk = QStringEncoder("GBK").encode(QString::fromUtf8("/节目/plan.json"));
    // Pins the bytes the GBK encoder produced, so the third case below is known to use exactly
    // these bytes.
    ASSERT_EQ(gbk.toHex(), "2fbddac4bf2f706c616e2e6a736f6e");
    struct Case {
        std::string bytes;
        QString text;
    };
    // Valid UTF-8 is taken as UTF-8, otherwise the bytes are decoded as GBK; bytes that are
    // neither give a null QString.
    const Case cases[] = {
        // Plain ASCII is valid GBK too; it is taken as UTF-8.
        {"/srv/plan.json", "/srv/plan.json"},
        {"/节目/plan.json", QString::fromUtf8("/节目/plan.json")},
        {gbk.toStdString(), QString::fromUtf8("/节目/plan.json")},
        {"/\xFF\xFE/plan.json", QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SolutionParser::planListPathText(c.bytes), c.text) << c.bytes;
    }
}

// A plan-list path given as the GBK bytes of a Chinese folder name finds that folder, which
// the file system holds under its UTF-8 name.
TEST(SolutionParser, GbkPlanListPathFindsTheUtf8NamedFolder) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString name = QString::fromUtf8("节目");
    // The folder is created under its UTF-8 name, and the example's files are copied into it.
    ASSERT_TRUE(QDir(temp.path()).mkdir(name));
    const QDir source(QString::fromStdString(kSolutions + "/example"));
    for (const QString& file : source.entryList(QDir::Files)) {
        ASSERT_TRUE(QFile::copy(source.filePath(file), temp.path() + "/" + name + "/" + file));
    }
    // The same name as GBK bytes inside an otherwise ASCII path: the parser must turn it back into
    // the UTF-8 name to open the plan list.
    const std::string gbkPath = temp.path().toStdString() + "/" +
                                QByteArray(QStringEncoder("GBK").encode(name)).toStdString() +
                                "/planlist.json";

    testsupport::LogCapture log;
    const auto solution = parse(gbkPath, {kMediaA});
    ASSERT_TRUE(solution) << log.text();
    EXPECT_EQ(solution->tasks.at(0).name, "task1");
    // The solution folder is reported under its UTF-8 name, ending in '/'.
    EXPECT_EQ(solution->backgroundAudio.url, (temp.path() + "/" + name + "/").toStdString());
}

// Each failure gives no solution and its lines, in order.
TEST(SolutionParser, FailuresGiveNoSolutionAndTheirLines) {
    const std::string failures = kSolutions + "/failures";
    const std::string missing = failures + "/nothere/planlist.json";
    const std::string empty = failures + "/emptyplan/planlist.json";
    const std::string notJson = failures + "/notjson/planlist.json";
    const std::string noDisplay = failures + "/nodisplay/planlist.json";
    const std::string example = kSolutions + "/example/planlist.json";
    // The closing line of every failure except the two-solution case.
    const std::string sizeZero = "parsePlanList error, m_playSolutions.size:0";
    struct Case {
        const char* name;
        std::string planList;
        std::vector<std::string> mediaPaths;
        std::vector<std::string> lines;
    };
    // Lines are matched in order, not exactly, so other lines may come between them. For the path
    // that is neither UTF-8 nor GBK the text is null, so qPlanlistPath logs empty.
    const Case cases[] = {
        {"neither UTF-8 nor GBK",
         "/tmp/\xFF\xFE/planlist.json",
         {kMediaA},
         {"parsePlanList error, qPlanlistPath: \n", sizeZero}},
        {"plan list missing",
         missing,
         {kMediaA},
         {"file open fail, file name = " + missing, "parsePlanList error, qPlanlistPath:" + missing,
          sizeZero}},
        {"plan list empty",
         empty,
         {kMediaA},
         {"from_string: exception: ", ".  \n", "parsePlanList error, qPlanlistPath:" + empty,
          sizeZero}},
        {"plan list not JSON",
         notJson,
         {kMediaA},
         {"from_string: exception: ", "planlist: not JSON",
          "parsePlanList error, qPlanlistPath:" + notJson, sizeZero}},
        {"display solution missing",
         noDisplay,
         {kMediaA},
         {"file open fail, file name = " + failures + "/nodisplay/display_solution.json",
          "display solution file analysis fail, file name = display_solution.json",
          "parsePlanList error, qPlanlistPath:" + noDisplay, sizeZero}},
        {"two play solutions",
         failures + "/twosolutions/planlist.json",
         {kMediaA},
         {"parsePlanList error, m_playSolutions.size:2"}},
        {"no media folder",
         example,
         {},
         {"can't find the media: in paths: \n", "parsePlanList error, qPlanlistPath:" + example,
          sizeZero}},
    };
    // Each case captures its own log, so lines from one case cannot satisfy another.
    for (const auto& c : cases) {
        testsupport::LogCapture log;
        EXPECT_FALSE(parse(c.planList, c.mediaPaths)) << c.name;
        EXPECT_TRUE(inOrder(log.text(), c.lines)) << c.name;
    }

    // Two play solutions are both read: the plan list itself is not at fault.
    testsupport::LogCapture log;
    // Parsed again alone to show that here the plan-list path is never named as the cause.
    EXPECT_FALSE(parse(failures + "/twosolutions/planlist.json", {kMediaA}));
    EXPECT_FALSE(log.contains("qPlanlistPath")) << log.text();
}

// Audio groups and media that can't be had leave the parse going on; names that climb out of
// their folder are refused and never opened; a track found nowhere takes the first folder.
TEST(SolutionParser, SideFilesThatCannotBeHadLeaveTheParseGoingOn) {
    const std::string base = kSolutions + "/failures/sidefiles";
    const std::string folder = base + "/solution";
    const std::string a = base + "/A";
    const std::string b = base + "/B";
    testsupport::LogCapture log;
    // Two media folders A and B are given, in that order.
    const auto solution = parse(folder + "/planlist.json", {a, b});
    ASSERT_TRUE(solution) << log.text();

    // Prefix of the refusal line; the rest is the reference as written in the file.
    const std::string refused = "solution file reference refused, it leaves the solution folder: ";
    // A refused audio group still gets the group's parse-error line, with its path joined as
    // written.
    EXPECT_TRUE(inOrder(
        log.text(),
        {"file open fail, file name = " + folder + "/missing_group.json",
         "parse container audioGroup " + folder + "/missing_group.json error, please check.",
         refused + "../g.json",
         "parse container audioGroup " + folder + "/../g.json error, please check.",
         "can't find the media:x.mp3 in paths:" + a + "," + b + ",", refused + "..\\x.png",
         refused + "../bgm.json"}));
    // The refused names were never opened (g.json would have given its track) nor looked for.
    EXPECT_FALSE(log.contains("from_string")) << log.text();
    EXPECT_FALSE(log.contains("can't find the media:..")) << log.text();

    // The background audio stays enabled, but its refused reference leaves the url empty.
    EXPECT_TRUE(solution->backgroundAudio.enable);
    EXPECT_EQ(solution->backgroundAudio.url, "");
    const auto& regions = solution->tasks.at(0)
                              .scheduleConstraints.at(0)
                              .playList.sceneItems.at(0)
                              .page.widgetContainers;
    ASSERT_EQ(regions.size(), 4u);
    // Regions 0 and 1 get no tracks, since neither group was read; region 1's policy also stays 0.
    EXPECT_TRUE(regions[0].audio.audioList.empty());
    EXPECT_TRUE(regions[1].audio.audioList.empty());
    EXPECT_EQ(regions[1].audio.playPolicy, 0);
    // The refused border picture is left empty, while region 0's border takes the first folder, a
    // + "/".
    EXPECT_EQ(regions[2].border.borderSource, "");
    ASSERT_EQ(regions[3].audio.audioList.size(), 1u);
    // x.mp3 is found in neither folder, so it takes the first, A.
    EXPECT_EQ(regions[3].audio.audioList[0].dataSource, a + "/x.mp3");
    EXPECT_EQ(regions[0].border.borderSource, a + "/");
}

// References that leave the solution folder fail the parse without being opened.
TEST(SolutionParser, EscapingReferencesAreNeverOpened) {
    testsupport::LogCapture log;
    // The play-list references climb out with ".." or are absolute; both count as leaving the
    // folder.
    EXPECT_FALSE(parse(kSolutions + "/escape/plan/planlist.json", {kMediaA}));
    EXPECT_TRUE(log.contains("playlists file analysis fail, file name = ../outside.json"));
    EXPECT_TRUE(log.contains("playlists file analysis fail, file name = /etc/hostname"));
    // Neither an open failure nor a JSON parse is logged, so neither file was read.
    EXPECT_FALSE(log.contains("file open fail")) << log.text();
    EXPECT_FALSE(log.contains("from_string")) << log.text();
}

TEST(SolutionParser, SideFilesNameTheSolutionAndTheUpdate) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // ASSERT inside the lambda returns from the lambda only, not from the test; the file is closed
    // and flushed when QFile goes out of scope.
    const auto write = [&](const char* name, const char* text) {
        QFile file(temp.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write("notice.json",
          R"({"areaUpdate": {"hierarchy": 1, "type": 2, "data": {"taskId": 7, "pageId": 3}}})");
    write("nameless.json", R"({"id": 4})");
    const std::string dir = temp.path().toStdString();

    SolutionParser parser;
    lw::MultiType notice;
    // The notice's areaUpdate data gives the type, task id and page id.
    EXPECT_TRUE(parser.getMulTaskUpdateStyle(dir + "/notice.json", notice));
    EXPECT_EQ(notice.type, 2);
    EXPECT_EQ(notice.taskId, 7);
    EXPECT_EQ(notice.pageId, 3);

    // For the rich plan list, whose parsed solution is named "Atrium tasks", this gives "Mall
    // atrium", a different name; '\' separators give the same result.
    EXPECT_EQ(parser.getSolutionName(kSolutions + "/rich/planlist.json"), "Mall atrium");
    EXPECT_EQ(parser.getSolutionName(withBackslashes(kSolutions + "/rich/planlist.json")),
              "Mall atrium");
    {
        testsupport::LogCapture log;
        // A readable file without a name gives the empty text and logs nothing.
        EXPECT_EQ(parser.getSolutionName(dir + "/nameless.json"), "");
        EXPECT_EQ(log.text(), "");
    }
    testsupport::LogCapture log;
    EXPECT_EQ(parser.getSolutionName(dir + "/missing.json"), "");
    // A missing notice returns false and leaves notice as it was, so taskId is still 7.
    EXPECT_FALSE(parser.getMulTaskUpdateStyle(dir + "/missing.json", notice));
    EXPECT_EQ(notice.taskId, 7);
    // Each of the two calls logs its own analysis failure.
    EXPECT_EQ(occurrences(log.text(), "file " + dir + "/missing.json analysis failed"), 2u)
        << log.text();
}

// The geofences of a fixed-point programme: the constraints valid now, in file order, each with
// only the fence its type selects (the files fill the others too).
TEST(FixedPointFile, ValidConstraintsGiveTheirSelectedFenceInFileOrder) {
    // The clock is fixed, so which constraints are valid now does not depend on the real time;
    // clock.set below moves it.
    TestClock clock(QDateTime(QDate(2024, 6, 15), QTime(10, 0), QTimeZone::utc()));
    const std::string folder = kSolutions + "/fixedpoint";
    SolutionParser parser;
    // Both constraints are valid at this time and come in file order, the second although its
    // enable is false. Each holds all three fence kinds, but only the selected one keeps its
    // values: circle A for type 1, polygon B for type 2, the rest defaults.
    EXPECT_EQ(parser.getFixPointInfo(folder + "/planlist_two.json", {kMediaA}, kPlugins),
              R"({"geofenceConstraints":[)"
              R"({"administrationFence":{"customId":"","keyword":""},)"
              R"("circleFence":{"customId":"A","point":{"latitude":39.9,"longitude":116.3},)"
              R"("radius":500.0},"enable":true,"fenceType":1,)"
              R"("polygonFence":{"customId":"","points":[]}},)"
              R"({"administrationFence":{"customId":"","keyword":""},)"
              R"("circleFence":{"customId":"","point":{"latitude":0.0,"longitude":0.0},)"
              R"("radius":0.0},"enable":false,"fenceType":2,)"
              R"("polygonFence":{"customId":"B","points":[{"latitude":39.9,"longitude":116.3},)"
              R"({"latitude":39.95,"longitude":116.35},{"latitude":39.9,"longitude":116.4}]}}]})");

    // Without a fence type the constraint is skipped; one that has ended adds nothing.
    testsupport::LogCapture log;
    lw::FixedPointInfo info;
    // Empty media folders and plugin path are enough to read fences.
    ASSERT_TRUE(parser.analysisFixedPointFile(folder + "/planlist.json", {}, "", info));
    std::vector<std::int32_t> types;
    std::vector<std::string> ids;
    for (const auto& fence : info.geofenceConstraints) {
        types.push_back(fence.fenceType);
        ids.push_back(fence.circleFence.customId + fence.polygonFence.customId +
                      fence.administrationFence.customId);
    }
    // Type 3 reads the administration fence, whose customId here is A; the constraint with type 0
    // is logged as an error and left out.
    EXPECT_EQ(types, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(ids, (std::vector<std::string>{"A", "B", "A"}));
    // messages() compares whole messages, so no other line may be written.
    EXPECT_EQ(log.messages(), (std::vector<std::string>{
                                  "push back name is c1 circle A", "push back name is c2 polygon B",
                                  "push back name is c3 region A", "fenceType error is 0"}));

    // Nothing valid now: true, and an empty list.
    clock.set(QDateTime(QDate(2100, 1, 1), QTime(0, 0), QTimeZone::utc()));
    // Past every window the text is an empty array, not the empty string of the failure cases.
    EXPECT_EQ(parser.getFixPointInfo(folder + "/planlist_two.json", {}, ""),
              R"({"geofenceConstraints":[]})");
}

TEST(FixedPointFile, UnreadableSourcesGiveTheEmptyText) {
    const std::string folder = kSolutions + "/fixedpoint";
    struct Case {
        std::string planList;
        std::vector<std::string> lines;
    };
    // Each source that cannot be read gives "" with exactly these messages: no constraint files, a
    // missing one, one that climbs out of the folder, a missing plan list, and a path neither
    // UTF-8 nor GBK.
    const Case cases[] = {
        {folder + "/planlist_none.json",
         {"get constraintFileInfoVct is empty", "analysisFixedPointFile error, please check"}},
        {folder + "/planlist_missing.json",
         {"file open fail, file name = " + folder + "/missing.json",
          "schedule constraints file analysis fail, file name = missing.json",
          "analysisFixedPointFile error, please check"}},
        // The reference climbs out of the plan's folder to a readable constraint file.
        {folder + "/escape/planlist.json",
         {"solution file reference refused, it leaves the solution folder: ..\\c.json",
          "schedule constraints file analysis fail, file name = ..\\c.json",
          "analysisFixedPointFile error, please check"}},
        {folder + "/nothere.json",
         {"file open fail, file name = " + folder + "/nothere.json",
          "parsePlanList error, qPlanlistPath:" + folder + "/nothere.json",
          "analysisFixedPointFile error, please check"}},
        {"/\xFF\xFE/plan.json",
         {"parsePlanList error, qPlanlistPath:", "analysisFixedPointFile error, please check"}},
    };
    for (const auto& c : cases) {
        testsupport::LogCapture log;
        SolutionParser parser;
        EXPECT_EQ(parser.getFixPointInfo(c.planList, {kMediaA}, kPlugins), "") << c.planList;
        EXPECT_EQ(log.messages(), c.lines) << c.planList;
    }
}

}  // namespace
