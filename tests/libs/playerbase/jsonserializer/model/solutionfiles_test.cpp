/*
 * Tests the solution-file model. readSolutionDocuments reads a plan list and then every document
 * it references into the tables of SolutionDocuments, each keyed by the reference's fileName.
 * solutionFolder and solutionFilePath join a reference to the plan list's folder and refuse any
 * reference that leaves it, and further tests cover the reader and writer of each record. A
 * failing document makes readSolutionDocuments return false but leaves the other documents read,
 * and the tests check this through the records and through the log lines caught by
 * testsupport::LogCapture. Tests on FIFOs, devices and oversized files run the read in a forked
 * child under a time limit and an address-space limit, so a read that blocks or never ends fails
 * the test instead of hanging it.
 */
#include "playerbase/jsonserializer/model/solutionfiles.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "playerbase/jsonserializer/kit/jsontext.h"
#include "support/jsontesting.h"
#include "support/logcapture.h"

using nlohmann::json;

namespace {

using testsupport::Failure;
using testsupport::readFailure;
using testsupport::written;

// Root of the fixture solutions; each test appends a subfolder and a plan-list name.
const std::string kSolutions = testsupport::fixturePath("solutions");

// Reduces file references to their names, so a list of references compares with a plain vector of
// texts.
std::vector<std::string> fileNames(const std::vector<lw::SolutionFileInfo>& refs) {
    std::vector<std::string> names;
    for (const auto& ref : refs) {
        names.push_back(ref.fileName);
    }
    return names;
}

// std::map iterates in key order, so the keys come back sorted and every expected vector below is
// written sorted, e.g. "good.json" before "playlist0.json".
template <class T>
std::vector<std::string> keysOf(const std::map<std::string, T>& table) {
    std::vector<std::string> keys;
    for (const auto& entry : table) {
        keys.push_back(entry.first);
    }
    return keys;
}

// Writes `text` as the file `name` of `dir`.
void writeFile(const QTemporaryDir& dir, const char* name, const char* text) {
    // An ASSERT in a void helper returns only from the helper, so a failed open records a failure
    // and the calling test carries on; the QFile's destructor closes the file, so the text is on
    // disk before it is read.
    QFile file(dir.filePath(QString::fromUtf8(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The worked example: a plan list with one play solution, relation, constraint file and play
// list, whose relation lets task 1 play play list 0 under constraint 0.
TEST(SolutionDocuments, WorkedExampleReadsIntoTheModel) {
    lw::SolutionDocuments docs;
    ASSERT_TRUE(lw::readSolutionDocuments(kSolutions + "/example/planlist.json", docs));

    const lw::PlanFileInfo& plan = docs.plan;
    EXPECT_EQ(plan.name, "Lobby");
    EXPECT_EQ(plan.source.type, 1);
    EXPECT_EQ(plan.source.platform, 2);
    EXPECT_EQ(fileNames(plan.playSolutions), std::vector<std::string>{"play_solution.json"});
    EXPECT_EQ(fileNames(plan.playRelations), std::vector<std::string>{"playSolutionRelation.json"});
    EXPECT_EQ(fileNames(plan.scheduleConstraints),
              std::vector<std::string>{"schedule_constraint.json"});
    EXPECT_EQ(fileNames(plan.playlists), std::vector<std::string>{"playlist0.json"});
    EXPECT_TRUE(plan.medialists.empty());
    ASSERT_EQ(plan.resources.size(), 1u);
    const lw::ResourceFileInfo& resource = plan.resources[0];
    EXPECT_EQ(resource.type, 0);
    EXPECT_EQ(resource.id, 1);
    EXPECT_EQ(resource.size, 441170);
    EXPECT_EQ(resource.fileName, "a.jpg");
    EXPECT_EQ(resource.md5, "");
    EXPECT_EQ(resource.url, "");
    EXPECT_EQ(resource.name, "photo.jpg");
    EXPECT_EQ(plan.id, 1);
    EXPECT_EQ(plan.aiWaterMark.position, 0);
    EXPECT_FALSE(plan.aiWaterMark.visible);
    EXPECT_TRUE(plan.displaySolutions.empty());

    ASSERT_EQ(keysOf(docs.playLists), std::vector<std::string>{"playlist0.json"});
    const lw::PlayListFileInfo& playList = docs.playLists.at("playlist0.json");
    EXPECT_EQ(playList.id, 0);
    EXPECT_EQ(playList.name, "Main");
    EXPECT_EQ(playList.pickPolicy, 0);
    EXPECT_EQ(playList.orderIDArray, std::vector<std::int32_t>{0});
    ASSERT_EQ(playList.sceneItems.size(), 1u);
    EXPECT_EQ(playList.sceneItems[0].name, "scene0");
    EXPECT_EQ(playList.uuid, "");

    ASSERT_EQ(keysOf(docs.relations), std::vector<std::string>{"playSolutionRelation.json"});
    const lw::RelationFileInfo& relations = docs.relations.at("playSolutionRelation.json");
    EXPECT_EQ(relations.playSolutionSource, "play_solution.json");
    ASSERT_EQ(relations.relations.size(), 1u);
    const lw::Relation& relation = relations.relations[0];
    EXPECT_EQ(relation.taskId, 1);
    ASSERT_EQ(relation.scheduleConstraints.size(), 1u);
    const lw::RelationScheduleConstraint& link = relation.scheduleConstraints[0];
    EXPECT_EQ(link.constraintId, 0);
    EXPECT_EQ(link.constraintSource, "schedule_constraint.json");
    ASSERT_EQ(link.playlists.size(), 1u);
    EXPECT_EQ(link.playlists[0].playlistId, 0);
    EXPECT_EQ(link.playlists[0].playlistSource, "playlist0.json");

    // The links resolve: the task, the constraint and the play list are where they point.
    ASSERT_EQ(docs.playSolutions.count(relations.playSolutionSource), 1u);
    const auto& tasks = docs.playSolutions.at(relations.playSolutionSource).items;
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].id, relation.taskId);
    ASSERT_EQ(docs.constraints.count(link.constraintSource), 1u);
    const auto& constraints = docs.constraints.at(link.constraintSource).constraints;
    ASSERT_EQ(constraints.size(), 1u);
    EXPECT_EQ(constraints[0].id, link.constraintId);
    EXPECT_EQ(docs.playLists.at(link.playlists[0].playlistSource).id, link.playlists[0].playlistId);
}

TEST(SolutionDocuments, RichSolutionReadsIntoTheModel) {
    lw::SolutionDocuments docs;
    ASSERT_TRUE(lw::readSolutionDocuments(kSolutions + "/rich/planlist.json", docs));

    const lw::PlanFileInfo& plan = docs.plan;
    EXPECT_EQ(plan.source.type, 3);
    EXPECT_EQ(plan.source.platform, 1);
    EXPECT_EQ(plan.id, 42);
    EXPECT_EQ(plan.name, "Mall atrium");
    EXPECT_EQ(plan.aiWaterMark.position, 2);
    EXPECT_TRUE(plan.aiWaterMark.visible);
    ASSERT_EQ(plan.displaySolutions.size(), 1u);
    EXPECT_EQ(plan.displaySolutions[0].md5, "0cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(plan.displaySolutions[0].url, "https://cdn.example/ds.json");
    ASSERT_EQ(plan.resources.size(), 2u);
    EXPECT_EQ(plan.resources[0].type, 1);                    // VIDEO
    EXPECT_EQ(plan.resources[0].size, INT64_C(3221225472));  // 3 GiB
    EXPECT_EQ(plan.resources[0].id, 20);
    EXPECT_EQ(plan.resources[1].type, 0);  // PICTURE
    EXPECT_EQ(plan.resources[1].md5, "");

    // Table keys keep the reference as the plan list wrote it, subfolder included, not the joined
    // path.
    const lw::DisplaySolutionFileInfo& display =
        docs.displaySolutions.at("docs/display_solution.json");
    EXPECT_EQ(display.count, 1);
    EXPECT_EQ(display.uuid, "ds-7f3a");
    ASSERT_EQ(display.items.size(), 1u);
    EXPECT_EQ(display.items[0].name, "front");
    EXPECT_EQ(display.items[0].layout.width, "1920");

    const lw::PlaySolutionFileInfo& solution = docs.playSolutions.at("docs/play_solution.json");
    EXPECT_EQ(solution.version, "2.1");
    EXPECT_EQ(solution.source.type, 3);
    EXPECT_EQ(solution.uuid, "ps-11aa");
    EXPECT_EQ(solution.target, (std::vector<std::int32_t>{4, 9}));
    EXPECT_EQ(solution.pickType, 1);  // TEMPORARILY_REPLACE
    EXPECT_EQ(solution.itemCount, 2);
    EXPECT_TRUE(solution.backgroundAudio.enable);
    EXPECT_EQ(solution.backgroundAudio.url, "docs/bgm.json");
    ASSERT_EQ(solution.items.size(), 2u);
    EXPECT_EQ(solution.items[1].id, 2);
    EXPECT_EQ(solution.items[1].name, "ticker");
    EXPECT_EQ(solution.items[1].layout.y, "90%");
    EXPECT_EQ(solution.items[1].zOrder, 1);
    EXPECT_EQ(solution.items[1].backgroundColor, "#00000000");

    const lw::RelationFileInfo& relations = docs.relations.at("docs/relation.json");
    EXPECT_EQ(relations.id, 3);
    ASSERT_EQ(relations.relations.size(), 2u);
    const lw::Relation& first = relations.relations[0];
    EXPECT_EQ(first.playSolutionSource, "docs/play_solution.json");
    EXPECT_EQ(first.taskId, 1);
    ASSERT_EQ(first.scheduleConstraints.size(), 2u);
    EXPECT_EQ(first.scheduleConstraints[1].constraintId, 11);
    const lw::RelationPlaylist& played = first.scheduleConstraints[0].playlists.at(0);
    EXPECT_EQ(played.playlistId, 7);
    ASSERT_EQ(played.medialists.size(), 1u);
    EXPECT_EQ(played.medialists[0].pageId, 100);
    EXPECT_EQ(played.medialists[0].widgetContainerId, 3);
    EXPECT_EQ(played.medialists[0].source, "docs/medialist.json");
    EXPECT_EQ(relations.relations[1].taskId, 2);  // given as the text "2"
    // A relation without its own playSolutionSource reads it as the empty text.
    EXPECT_EQ(relations.relations[1].playSolutionSource, "");

    const lw::ConstraintFileInfo& constraintFile = docs.constraints.at("docs/constraints.json");
    EXPECT_EQ(constraintFile.name, "opening hours");
    ASSERT_EQ(constraintFile.constraints.size(), 3u);
    const lw::ScheduleConstraint& weekdays = constraintFile.constraints[0];
    EXPECT_EQ(weekdays.priority, 1);
    EXPECT_EQ(weekdays.cron, (std::vector<std::string>{"0 0 8-22 ? * 2-6 *", "0 30 12 ? * 2-6 *"}));
    const lw::ScheduleConstraint& spot = constraintFile.constraints[1];
    EXPECT_EQ(spot.id, 11);
    EXPECT_EQ(spot.type, ScheduleConstraintTypeEnum::SPOTS);
    EXPECT_EQ(spot.priority, 5);
    EXPECT_EQ(spot.cron, std::vector<std::string>{"*/600 * * ? * * *"});
    EXPECT_EQ(spot.rules, 1);  // TIMES
    EXPECT_TRUE(spot.playByOnce);
    EXPECT_EQ(constraintFile.constraints[2].priority, 2);
    EXPECT_EQ(constraintFile.constraints[2].rules, 2);  // TIMES_COMPLETE

    const lw::MediaListFileInfo& media = docs.mediaLists.at("docs/medialist.json");
    EXPECT_EQ(media.id, 5);
    EXPECT_EQ(media.name, "Ads");
    EXPECT_EQ(media.orderIDArray, (std::vector<std::int32_t>{21, 20}));
    ASSERT_EQ(media.contents.widgets.size(), 2u);
    EXPECT_EQ(media.contents.widgets[0].id, 20);
    EXPECT_EQ(media.contents.widgets[0].type, 1);  // VIDEO
    EXPECT_EQ(media.contents.widgets[1].dataSource, "p21.png");

    const lw::PlayListFileInfo& playList = docs.playLists.at("docs/playlist.json");
    EXPECT_EQ(playList.id, 7);
    EXPECT_EQ(playList.uuid, "pl-77");
    EXPECT_EQ(playList.pickPolicy, static_cast<int>(PickPolicyEnum::ORDER_BY_IDARRAY_MODE));
    EXPECT_EQ(playList.orderIDArray, (std::vector<std::int32_t>{2, 1}));
    ASSERT_EQ(playList.sceneItems.size(), 2u);
    const lw::Scene& welcome = playList.sceneItems[0];
    EXPECT_EQ(welcome.id, 1);
    EXPECT_EQ(welcome.repeatCount, 2);
    ASSERT_EQ(welcome.constraints.size(), 1u);
    EXPECT_EQ(welcome.constraints[0].cron, std::vector<std::string>{"0 0 8-12 ? * 2-6 *"});
    EXPECT_EQ(welcome.page.id, 100);
    const auto& regions = welcome.page.widgetContainers;
    ASSERT_EQ(regions.size(), 3u);
    EXPECT_EQ(regions[0].name, "header");
    EXPECT_EQ(regions[1].pickPolicy, 5);  // RANDOM
    EXPECT_EQ(regions[1].contents.widgets.at(0).dataSource, "v20.mp4");
    EXPECT_EQ(regions[2].pickPolicy, 1);  // ORDER_N
    EXPECT_EQ(regions[2].pickCount, 2);
    EXPECT_EQ(regions[2].layout.x, "70%");
    EXPECT_EQ(regions[2].itemsSource, "docs/medialist.json");
    EXPECT_TRUE(regions[2].contents.widgets.empty());
    // A region's itemsSource uses the same text as the plan list's reference, so it is found as a
    // key of mediaLists.
    EXPECT_EQ(docs.mediaLists.count(regions[2].itemsSource), 1u);
    EXPECT_EQ(playList.sceneItems[1].page.id, 101);
}

// The same documents named with "\" separators, and a plan-list path written with them, read
// the same records.
TEST(SolutionDocuments, BackslashReferencesReadTheSame) {
    lw::SolutionDocuments slashed;
    ASSERT_TRUE(lw::readSolutionDocuments(kSolutions + "/rich/planlist.json", slashed));
    lw::SolutionDocuments backslashed;
    ASSERT_TRUE(
        lw::readSolutionDocuments(kSolutions + "/rich\\planlist_backslash.json", backslashed));

    EXPECT_EQ(fileNames(backslashed.plan.playlists),
              std::vector<std::string>{"docs\\playlist.json"});
    // Every record of the slashed table must be found under the same name with each "/" turned
    // into "\" and must write the same document. Keys therefore keep the separators as written,
    // while opening accepts both kinds.
    const auto sameTable = [](const auto& expected, const auto& actual) {
        ASSERT_EQ(expected.size(), actual.size());
        for (const auto& [name, record] : expected) {
            std::string backslashName = name;
            std::replace(backslashName.begin(), backslashName.end(), '/', '\\');
            ASSERT_EQ(actual.count(backslashName), 1u) << backslashName;
            EXPECT_EQ(written(actual.at(backslashName)), written(record)) << name;
        }
    };
    const auto sameDocuments = [&](const lw::SolutionDocuments& expected,
                                   const lw::SolutionDocuments& actual) {
        sameTable(expected.displaySolutions, actual.displaySolutions);
        sameTable(expected.mediaLists, actual.mediaLists);
        sameTable(expected.playLists, actual.playLists);
        sameTable(expected.relations, actual.relations);
        sameTable(expected.playSolutions, actual.playSolutions);
        sameTable(expected.constraints, actual.constraints);
    };
    sameDocuments(slashed, backslashed);

    // The worked example, its plan list named with "\" before the file name, as on Windows.
    lw::SolutionDocuments example;
    ASSERT_TRUE(lw::readSolutionDocuments(kSolutions + "/example/planlist.json", example));
    lw::SolutionDocuments exampleBackslashed;
    ASSERT_TRUE(
        lw::readSolutionDocuments(kSolutions + "/example\\planlist.json", exampleBackslashed));
    EXPECT_EQ(written(exampleBackslashed.plan), written(example.plan));
    EXPECT_EQ(exampleBackslashed.playLists.size(), 1u);
    sameDocuments(example, exampleBackslashed);
}

// The folder is the path up to and including its last separator, "/" or "\" alike, even when the
// two are mixed; a path with no separator is returned whole with "/" appended.
TEST(SolutionDocuments, SolutionFolderEndsAtTheLastSeparator) {
    struct Case {
        const char* planListPath;
        const char* folder;
    };
    const Case cases[] = {
        {"D:\\shows\\lobby\\planlist.json", "D:\\shows\\lobby\\"},
        {"/srv/shows/lobby/planlist.json", "/srv/shows/lobby/"},
        {"/srv/shows\\lobby/planlist.json", "/srv/shows\\lobby/"},
        {"/srv/shows/lobby\\planlist.json", "/srv/shows/lobby\\"},
        // No separator at all: the whole path is taken as the folder, so nothing is found.
        {"planlist.json", "planlist.json/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lw::solutionFolder(c.planListPath), c.folder) << c.planListPath;
    }
}

// Joining turns every "\" into "/", in the folder as in the reference ("D:\shows\lobby\" becomes
// "D:/shows/lobby/"). It keeps "." segments, and names that merely contain "..", such as
// "a..b.json" and "..data", are not taken as steps up.
TEST(SolutionDocuments, ReferencesAreJoinedToThePlanListFolder) {
    struct Case {
        const char* planListPath;
        const char* fileName;
        const char* path;
    };
    const Case cases[] = {
        {"D:\\shows\\lobby\\planlist.json", "play_solution.json",
         "D:/shows/lobby/play_solution.json"},
        {"/srv/lobby/planlist.json", "docs\\playlist.json", "/srv/lobby/docs/playlist.json"},
        {"/srv/lobby/planlist.json", "docs/sub/playlist.json", "/srv/lobby/docs/sub/playlist.json"},
        {"/srv/lobby/planlist.json", "a..b.json", "/srv/lobby/a..b.json"},
        {"/srv/lobby/planlist.json", "..data/x.json", "/srv/lobby/..data/x.json"},
        {"/srv/lobby/planlist.json", "./x.json", "/srv/lobby/./x.json"},
    };
    for (const auto& c : cases) {
        std::string path;
        EXPECT_TRUE(lw::solutionFilePath(c.planListPath, c.fileName, path)) << c.fileName;
        EXPECT_EQ(path, c.path);
    }
}

// A reference is refused when it starts with either separator or when its ".." segments climb out
// of the folder; "docs/.." and ".." are refused too, though they end at the folder itself. The
// output path is cleared even when it held a value, and one log line names the reference.
TEST(SolutionDocuments, ReferencesLeavingTheFolderAreRefused) {
    for (const char* fileName :
         {"../outside.json", "..\\outside.json", "/etc/hostname", "\\etc\\hostname",
          "docs/../../outside.json", "docs\\..\\..\\outside.json", "docs/..", ".."}) {
        testsupport::LogCapture log;
        std::string path = "previous";
        EXPECT_FALSE(lw::solutionFilePath("/srv/lobby/planlist.json", fileName, path)) << fileName;
        EXPECT_EQ(path, "");
        EXPECT_TRUE(log.contains(
            std::string("solution file reference refused, it leaves the solution folder: ") +
            fileName))
            << log.text();
    }
}

// A plan list naming "../outside.json" (which exists) and "/etc/hostname": neither is opened,
// both count as missing, and the document inside the folder is still read.
TEST(SolutionDocuments, EscapingReferencesAreNotOpened) {
    testsupport::LogCapture log;
    lw::SolutionDocuments docs;
    // The read reports failure because the two refused references count as unread documents, yet
    // the play list inside the folder is still read and filed under its own name.
    EXPECT_FALSE(lw::readSolutionDocuments(kSolutions + "/escape/plan/planlist.json", docs));

    EXPECT_EQ(keysOf(docs.playLists), std::vector<std::string>{"inside.json"});
    EXPECT_EQ(docs.playLists.at("inside.json").name, "inside");
    EXPECT_TRUE(log.contains("playlists file analysis fail, file name = ../outside.json"));
    EXPECT_TRUE(log.contains("playlists file analysis fail, file name = /etc/hostname"));
    // Opening either would have logged an open failure or a parse error of its content.
    EXPECT_FALSE(log.contains("file open fail")) << log.text();
    EXPECT_FALSE(log.contains("from_string")) << log.text();
}

// One plan list names an absent file, a document cut off mid-object, a document whose id has the
// wrong type, and a good document with a byte-order mark. Only the good one is filed, and each
// failure leaves its own log line.
TEST(SolutionDocuments, UnreadableDocumentsFailTheSolutionButTheOthersAreRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeFile(dir, "planlist.json",
              R"({"displaySolutions": [{"fileName": "missing.json"}],
                  "playlists": [{"fileName": "broken.json"}, {"fileName": "good.json"}],
                  "playRelations": [{"fileName": "wrongtype.json"}]})");
    writeFile(dir, "broken.json", R"({"id": 1,)");
    writeFile(dir, "good.json", "\xEF\xBB\xBF{\"id\": 4}");  // with a byte-order mark
    writeFile(dir, "wrongtype.json", R"({"id": "three"})");
    const std::string planListPath = dir.filePath("planlist.json").toStdString();

    testsupport::LogCapture log;
    lw::SolutionDocuments docs;
    EXPECT_FALSE(lw::readSolutionDocuments(planListPath, docs));

    EXPECT_EQ(keysOf(docs.playLists), std::vector<std::string>{"good.json"});
    EXPECT_EQ(docs.playLists.at("good.json").id, 4);
    // A document that cannot be opened or parsed adds nothing to its table, not even a default
    // record.
    EXPECT_TRUE(docs.displaySolutions.empty());
    EXPECT_TRUE(docs.relations.empty());
    const std::string folder = dir.path().toStdString();
    // The open failure names the joined path, while the analysis-failure lines name the reference
    // as the plan list wrote it; the nlohmann message of the type error is logged as well.
    for (const std::string& line :
         {"file open fail, file name = " + folder + "/missing.json",
          std::string("display solution file analysis fail, file name = missing.json"),
          std::string("playlists file analysis fail, file name = broken.json"),
          std::string("play relations file analysis fail, file name = wrongtype.json"),
          std::string("type must be number, but is string")}) {
        EXPECT_TRUE(log.contains(line)) << line << "\n" << log.text();
    }
}

// A document nested past 512 levels (10000 here) is refused with a log line, and that play list is
// dropped. At 500 levels the whole document is read, and the metadata holds the nesting as its
// compact dump.
TEST(SolutionDocuments, PlayListNestedDeeperThanTheLimitIsRefusedWithoutACrash) {
    struct Case {
        int depth;
        bool read;
    };
    for (const Case c : {Case{10'000, false}, Case{500, true}}) {
        SCOPED_TRACE(c.depth);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        writeFile(dir, "planlist.json", R"({"playlists": [{"fileName": "playlist0.json"}]})");
        // depth "[" followed by depth "]" has no spaces, so its compact dump equals the text
        // itself. The wrapping adds 9 levels (root, sceneItems, scene, page, widgetContainers,
        // container, contents, widgets, widget), so 500 becomes 509, still under 512.
        const std::string metadata = std::string(static_cast<std::size_t>(c.depth), '[') +
                                     std::string(static_cast<std::size_t>(c.depth), ']');
        const std::string playList =
            R"({"id": 3, "sceneItems": [{"id": 1, "page": {"widgetContainers": [{"contents":
                  {"widgets": [{"id": 2, "type": "TEXT", "metadata": )" +
            metadata + "}]}}]}}]}";
        writeFile(dir, "playlist0.json", playList.c_str());

        testsupport::LogCapture log;
        lw::SolutionDocuments docs;
        EXPECT_EQ(lw::readSolutionDocuments(dir.filePath("planlist.json").toStdString(), docs),
                  c.read);
        if (c.read) {
            EXPECT_EQ(docs.playLists.at("playlist0.json")
                          .sceneItems.at(0)
                          .page.widgetContainers.at(0)
                          .contents.widgets.at(0)
                          .metadata,
                      metadata);
        } else {
            EXPECT_TRUE(docs.playLists.empty());
            EXPECT_TRUE(log.contains("nesting deeper than 512 levels"));
            EXPECT_TRUE(log.contains("playlists file analysis fail, file name = playlist0.json"));
        }
    }
}

// What reading a solution gave in a child process (readInChild).
struct ChildRead {
    bool ended = false;  // within the time given, with its report
    // What readSolutionDocuments returned in the child.
    bool allRead = false;
    // Keys of the child's play-list table, sorted.
    std::vector<std::string> playLists;
    // Everything the child's log capture caught during the read.
    std::string log;
};

// Reads the solution of `planListPath` in a child process and reports what it read and
// logged. A read that blocks or never ends shows as a child that did not end in `seconds`
// (then killed) rather than as a hang of the tests, and a read that would take memory without
// end is stopped by the child's address-space limit (what it holds now and 1 GiB more).
ChildRead readInChild(const std::string& planListPath, int seconds = 10) {
    // The report travels back through this pipe; if the pipe cannot be made, the result is the
    // default, with ended false.
    int fds[2];
    if (::pipe(fds) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    // In the child: it keeps only the write end, caps its memory, reads the solution, sends a JSON
    // report and leaves with _exit, so the atexit handlers and test-framework teardown inherited
    // from the parent do not run there.
    if (child == 0) {
        ::close(fds[0]);
        // The first field of /proc/self/statm is the total program size in pages, and times the
        // page size it gives the bytes mapped now. For example, 50000 pages of 4096 bytes is about
        // 205 MB, so the cap becomes about 205 MB plus 1 GiB.
        std::ifstream statm("/proc/self/statm");
        rlim_t pages = 0;
        statm >> pages;
        const rlim_t cap = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t{1} << 30);
        // RLIMIT_AS makes allocations past the cap fail, so a read that keeps taking memory stops
        // with an allocation failure instead of using up the machine.
        const rlimit limit{cap, cap};
        ::setrlimit(RLIMIT_AS, &limit);
        testsupport::LogCapture log;
        lw::SolutionDocuments docs;
        const bool allRead = lw::readSolutionDocuments(planListPath, docs);
        // error_handler_t::replace substitutes invalid UTF-8 in the log text instead of throwing,
        // so a log holding raw bytes from a document still yields a report.
        const std::string report = json{
            {"allRead", allRead},
            {"playLists", keysOf(docs.playLists)},
            {"log", log.text()}}.dump(-1, ' ', false, json::error_handler_t::replace);
        std::size_t sent = 0;
        // write may send fewer bytes than asked, so the loop carries on from where it stopped; a
        // failed write exits with status 1, which the parent treats as no report.
        while (sent < report.size()) {
            const ssize_t count = ::write(fds[1], report.data() + sent, report.size() - sent);
            if (count <= 0) {
                ::_exit(1);
            }
            sent += static_cast<std::size_t>(count);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    // The parent closed its copy of the write end just above, so read sees end of file once the
    // child closes its end; with that copy still open, the read could only stop at the deadline.
    std::string report;
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // child > 0 skips the wait when fork failed; poll wakes every 100 ms, so the deadline is
    // checked even while the child writes nothing.
    while (child > 0 && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fds[0], POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t count = ::read(fds[0], buffer, sizeof buffer);
        if (count <= 0) {
            // read returning 0 is end of file, meaning the child closed the pipe, which counts as
            // ended; a read error leaves ended false.
            ended = count == 0;
            break;
        }
        report.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fds[0]);
    int status = 0;
    if (child > 0) {
        // A child still running at the deadline is killed, and waitpid then reaps it in either
        // case.
        if (!ended) {
            ::kill(child, SIGKILL);
        }
        ::waitpid(child, &status, 0);
    }
    ChildRead result;
    // Only a child that closed the pipe and exited with status 0 gives a parsed report; a killed,
    // crashed or memory-stopped child gives the default result, with ended false.
    if (ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        const json j = json::parse(report);
        result.ended = true;
        result.allRead = j.at("allRead").get<bool>();
        result.playLists = j.at("playLists").get<std::vector<std::string>>();
        result.log = j.at("log").get<std::string>();
    }
    return result;
}

// A play list of `size` bytes: a small document padded with spaces.
std::string playListOfSize(std::size_t size) {
    std::string text = R"({"id": 5, "name": "padded"})";
    text.resize(size, ' ');
    return text;
}

// A document that is not a regular file or is over the size limit is refused unread, with one
// line naming it and the reason, and the others are read: a FIFO would block the reading
// thread for good, /dev/zero would never end and a large document takes many times its size
// in memory. Each is read in a child process, so that the old reading's block or endless read
// shows as a failure.
TEST(SolutionDocuments, OnlyRegularFilesWithinTheSizeLimitAreRead) {
    // The boundary cases use this constant: limit + 1 bytes is refused and exactly limit bytes is
    // read. The expected refusal text spells the limit out in bytes, so it has to follow
    // kMaxSolutionFileBytes.
    const auto limit = static_cast<std::size_t>(lw::kMaxSolutionFileBytes);
    struct Case {
        const char* name;
        std::function<bool(const QString& path)> make;
        const char* refusal;  // null when read
    };
    // Returns a maker that writes exactly the given bytes and reports success only if every byte
    // was written.
    const auto writeText = [](const std::string& text) {
        return [text](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) &&
                   file.write(text.data(), static_cast<qint64>(text.size())) ==
                       static_cast<qint64>(text.size());
        };
    };
    const Case cases[] = {
        {"a FIFO",
         [](const QString& path) { return ::mkfifo(path.toUtf8().constData(), 0600) == 0; },
         "it is not a regular file"},
        {"a link to /dev/zero",
         [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); },
         "it is not a regular file"},
        {"a folder", [](const QString& path) { return QDir().mkdir(path); },
         "it is not a regular file"},
        {"one byte over the limit", writeText(playListOfSize(limit + 1)),
         "it is larger than 8388608 bytes"},
        {"exactly the limit", writeText(playListOfSize(limit)), nullptr},
        {"a link to a regular file",
         [](const QString& path) {
             // A link to a regular file is read, so a link as such is not refused; its target
             // lives beside it in the same temporary folder.
             const QString target = QFileInfo(path).dir().filePath(QStringLiteral("target"));
             QFile file(target);
             return file.open(QIODevice::WriteOnly) && file.write(R"({"id": 5})") > 0 &&
                    QFile::link(target, path);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        writeFile(dir, "planlist.json",
                  R"({"playlists": [{"fileName": "playlist0.json"}, {"fileName": "good.json"}]})");
        writeFile(dir, "good.json", R"({"id": 4})");
        // The refused file takes the first play list's name, so a refusal must not stop good.json,
        // listed after it, from being read.
        const QString hostile = dir.filePath(QStringLiteral("playlist0.json"));
        ASSERT_TRUE(c.make(hostile));

        const ChildRead read = readInChild(dir.filePath("planlist.json").toStdString());
        EXPECT_TRUE(read.ended) << "the read did not end";
        if (!read.ended) {
            continue;
        }
        const std::string refused = "solution file refused, ";
        if (c.refusal == nullptr) {
            EXPECT_TRUE(read.allRead) << read.log;
            // Both names, sorted: a file at exactly the limit, or reached through a link, is filed
            // like any other.
            EXPECT_EQ(read.playLists, (std::vector<std::string>{"good.json", "playlist0.json"}));
            EXPECT_EQ(read.log.find(refused), std::string::npos) << read.log;
        } else {
            EXPECT_FALSE(read.allRead);
            EXPECT_EQ(read.playLists, std::vector<std::string>{"good.json"});
            // The refusal line holds the full path of the file, not the reference, followed by a
            // space and a line break.
            const std::string line = refused + c.refusal + ": " + hostile.toStdString() + " \n";
            EXPECT_NE(read.log.find(line), std::string::npos) << line << "\n" << read.log;
            // One line for the refusal, one for the failed play list, nothing of its content.
            EXPECT_EQ(read.log.find(refused), read.log.rfind(refused)) << read.log;
            EXPECT_NE(read.log.find("playlists file analysis fail, file name = playlist0.json"),
                      std::string::npos);
            // No from_string line means the parser never saw the refused file's content.
            EXPECT_EQ(read.log.find("from_string"), std::string::npos) << read.log.size();
        }
    }
}

// The bytes are taken as UTF-8: a byte-order mark is dropped, malformed sequences become the
// replacement character, valid text is read as it stands.
TEST(SolutionDocuments, DocumentsAreReadAsUtf8) {
    // In the first case the mark before the document is dropped. In the second, the lone invalid
    // byte becomes the three bytes of the replacement character. In the third, the same mark bytes
    // inside a string value are valid text and are kept.
    struct Case {
        const char* text;
        const char* name;
    };
    for (const Case c :
         {Case{"\xEF\xBB\xBF{\"name\": \"Caf\xC3\xA9\"}", "Caf\xC3\xA9"},
          Case{"{\"name\": \"a\xFF"
               "b\"}",
               "a\xEF\xBF\xBD"
               "b"},
          Case{"{\"name\": \"\xEF\xBB\xBFx\xF0\x9F\x8E\xA5\"}", "\xEF\xBB\xBFx\xF0\x9F\x8E\xA5"}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        writeFile(dir, "planlist.json", c.text);
        lw::SolutionDocuments docs;
        EXPECT_TRUE(lw::readSolutionDocuments(dir.filePath("planlist.json").toStdString(), docs));
        EXPECT_EQ(docs.plan.name, c.name);
    }
}

// An absent plan list reads nothing and leaves the plan at its default id of 1; the open-failure
// line names the path as given.
TEST(SolutionDocuments, MissingPlanListReadsNothing) {
    testsupport::LogCapture log;
    lw::SolutionDocuments docs;
    EXPECT_FALSE(lw::readSolutionDocuments(kSolutions + "/example/absent.json", docs));
    EXPECT_EQ(docs.plan.id, 1);
    EXPECT_TRUE(log.contains("file open fail, file name = " + kSolutions + "/example/absent.json"));
}

// Readers.

TEST(SolutionFileReaders, EnumerationsAreReadByNameOnly) {
    // Enumerations are read from names only: an unknown name gives 0 with no error, while a number
    // raises 302 and leaves the preset 9.
    struct Case {
        const char* doc;
        int expected;  // when no error
        const char* error;
    };
    const Case playLists[] = {
        {R"({"pickPolicy": "MIX_MODE"})", 1, nullptr},
        {R"({"pickPolicy": "ORDER"})", 0, nullptr},  // a region's name, not a play list's
        {R"({"pickPolicy": 2})", 9, "type must be string, but is number"},
    };
    for (const auto& c : playLists) {
        lw::PlayListFileInfo record;
        record.pickPolicy = 9;
        const Failure failure = readFailure(c.doc, record);
        EXPECT_EQ(record.pickPolicy, c.expected) << c.doc;
        EXPECT_EQ(failure.id, c.error ? 302 : 0) << c.doc;
        if (c.error) {
            EXPECT_NE(failure.what.find(c.error), std::string::npos) << failure.what;
        }
    }
    const Case resources[] = {
        {R"({"type": "VIDEO"})", 1, nullptr},
        {R"({"type": "video"})", 0, nullptr},
        {R"({"type": 1})", 9, "type must be string, but is number"},
    };
    // Names are case-sensitive, so "video" is unknown and reads as 0.
    for (const auto& c : resources) {
        lw::ResourceFileInfo record;
        record.type = 9;
        const Failure failure = readFailure(c.doc, record);
        EXPECT_EQ(record.type, c.expected) << c.doc;
        EXPECT_EQ(failure.id, c.error ? 302 : 0) << c.doc;
    }
    const Case solutions[] = {
        {R"({"pickType": "ABS_TEMPORARILY_PLAY"})", 3, nullptr},
        {R"({"picktype": "ABS_TEMPORARILY_PLAY"})", 9, nullptr},  // key spelt otherwise
        {R"({"pickType": 3})", 9, "type must be string, but is number"},
    };
    for (const auto& c : solutions) {
        lw::PlaySolutionFileInfo record;
        record.pickType = 9;
        const Failure failure = readFailure(c.doc, record);
        EXPECT_EQ(record.pickType, c.expected) << c.doc;
        EXPECT_EQ(failure.id, c.error ? 302 : 0) << c.doc;
    }
}

// taskId is read leniently and never raises: a text gives its leading digits, and a float, a
// boolean, null or a text without digits gives 0. Even an array document assigns 0 over the preset
// 55.
TEST(SolutionFileReaders, TaskIdIsAlwaysAssignedAndNeverRaises) {
    struct Case {
        const char* doc;
        int taskId;
    };
    const Case cases[] = {
        {R"({})", 0},
        {R"({"taskId": "12"})", 12},
        {R"({"taskId": "12ab"})", 12},
        {R"({"taskId": "ab"})", 0},
        {R"({"taskId": 7.9})", 0},
        {R"({"taskId": true})", 0},
        {R"({"taskId": 7})", 7},
        {R"([1, 2])", 0},
        {R"({"taskId": null})", 0},
    };
    for (const auto& c : cases) {
        lw::Relation relation;
        relation.taskId = 55;
        EXPECT_EQ(readFailure(c.doc, relation).id, 0) << c.doc;
        EXPECT_EQ(relation.taskId, c.taskId) << c.doc;
    }
}

// On a type error, the failing member does not take the document's value and later members are not
// read, so name stays "before".
TEST(SolutionFileReaders, WrongTypesRaiseAndKeepTheFailingAndLaterMembers) {
    lw::PlayListFileInfo playList;
    playList.name = "before";
    playList.orderIDArray = {5};
    Failure failure = readFailure(R"({"id": "3", "name": "after"})", playList);
    EXPECT_EQ(failure.id, 302);
    EXPECT_NE(failure.what.find("type must be number, but is string"), std::string::npos);
    EXPECT_EQ(playList.id, 0);
    EXPECT_EQ(playList.name, "before");

    // This read takes name, then fails inside orderIDArray; the list keeps {5} rather than a
    // partial {1}, and sceneItems is never reached.
    failure =
        readFailure(R"({"name": "after", "orderIDArray": [1, "2"], "sceneItems": [{}]})", playList);
    EXPECT_EQ(failure.id, 302);
    EXPECT_NE(failure.what.find("type must be number, but is string"), std::string::npos);
    EXPECT_EQ(playList.name, "after");
    EXPECT_EQ(playList.orderIDArray, std::vector<std::int32_t>{5});
    EXPECT_TRUE(playList.sceneItems.empty());

    failure = readFailure(R"({"orderIDArray": 3})", playList);
    EXPECT_NE(failure.what.find("type must be array, but is number"), std::string::npos);
    // Integer list elements accept a float and a boolean: 1.9 truncates to 1 and true converts to
    // 1.
    EXPECT_EQ(readFailure(R"({"orderIDArray": [1.9, true]})", playList).id, 0);
    EXPECT_EQ(playList.orderIDArray, (std::vector<std::int32_t>{1, 1}));

    // A failing element of a list of records leaves the whole list as it was.
    lw::PlanFileInfo plan;
    plan.resources.resize(2);
    failure = readFailure(R"({"name": "n", "resources": [{"id": 1}, {"fileName": 5}],
                            "playlists": [{"fileName": "late.json"}]})",
                          plan);
    EXPECT_NE(failure.what.find("type must be string, but is number"), std::string::npos);
    EXPECT_EQ(plan.name, "n");
    EXPECT_EQ(plan.resources.size(), 2u);
    EXPECT_EQ(plan.playlists.size(), 1u);  // read before "resources"

    // A list given as an object is refused as a type error.
    lw::PlanFileInfo wrongList;
    failure = readFailure(R"({"playlists": {"fileName": "a.json"}})", wrongList);
    EXPECT_NE(failure.what.find("type must be array, but is object"), std::string::npos);
}

// Sizes are read into a 64-bit member: 4294967297, one past 2^32, survives, and 2.5 truncates to
// 2, while a text raises and leaves the preset 77.
TEST(SolutionFileReaders, ResourceSizesAreSixtyFourBit) {
    struct Case {
        const char* doc;
        std::int64_t size;
        int error;
    };
    const Case cases[] = {
        {R"({"size": 441170})", 441170, 0},
        {R"({"size": 4294967297})", INT64_C(4294967297), 0},
        {R"({"size": 2.5})", 2, 0},
        {R"({"size": true})", 77, 302},  // a 64-bit member takes no boolean
        {R"({"size": "10"})", 77, 302},
    };
    for (const auto& c : cases) {
        lw::ResourceFileInfo resource;
        resource.size = 77;
        EXPECT_EQ(readFailure(c.doc, resource).id, c.error) << c.doc;
        EXPECT_EQ(resource.size, c.size) << c.doc;
    }
}

TEST(SolutionFileReaders, MissingKeysAndNonObjectsLeaveTheRecord) {
    // A document that is not an object, or an object with no keys, reads without error and leaves
    // the plan at its defaults: id 1, no name, no lists.
    for (const char* doc : {"[]", "\"plan\"", "12", "null", "{}"}) {
        lw::PlanFileInfo plan;
        EXPECT_EQ(readFailure(doc, plan).id, 0) << doc;
        EXPECT_EQ(plan.id, 1);
        EXPECT_EQ(plan.name, "");
        EXPECT_TRUE(plan.playlists.empty());
        EXPECT_TRUE(plan.resources.empty());
    }

    // Only the lists named in the document change; the others keep their defaults.
    lw::PlanFileInfo onlyPlaylists;
    ASSERT_EQ(readFailure(R"({"playlists": [{"fileName": "p.json"}]})", onlyPlaylists).id, 0);
    EXPECT_EQ(onlyPlaylists.id, 1);
    EXPECT_EQ(onlyPlaylists.name, "");
    EXPECT_TRUE(onlyPlaylists.displaySolutions.empty());
    EXPECT_TRUE(onlyPlaylists.medialists.empty());

    // A display solution's count is read from "g_jCount" only.
    lw::DisplaySolutionFileInfo display;
    ASSERT_EQ(readFailure(R"({"count": 4})", display).id, 0);
    EXPECT_EQ(display.count, 0);
    ASSERT_EQ(readFailure(R"({"g_jCount": 4})", display).id, 0);
    EXPECT_EQ(display.count, 4);

    // Counts are carried, not checked.
    lw::PlaySolutionFileInfo solution;
    ASSERT_EQ(readFailure(R"({"itemCount": 3, "items": [{"name": "only"}]})", solution).id, 0);
    EXPECT_EQ(solution.itemCount, 3);
    ASSERT_EQ(solution.items.size(), 1u);
    // The item is read fresh, so its id takes the default 1.
    EXPECT_EQ(solution.items[0].id, 1);

    lw::SolutionInfo info;
    // from_string succeeds and reads the name even though "playlists" holds a number.
    ASSERT_TRUE(lw::from_string(R"({"name": "Lobby", "id": 4, "playlists": 5})", info));
    EXPECT_EQ(info.name, "Lobby");

    // A file reference read in place keeps what its object lacks.
    lw::SolutionFileInfo ref{"a.json", "0cc175b9c0f1b6a831c399e269772661", "https://cdn.example/a"};
    ASSERT_EQ(readFailure(R"({"fileName": "b.json"})", ref).id, 0);
    EXPECT_EQ(ref.fileName, "b.json");
    EXPECT_EQ(ref.md5, "0cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(ref.url, "https://cdn.example/a");
    // md5 must be a text; a number raises 302.
    EXPECT_EQ(readFailure(R"({"md5": 5})", ref).id, 302);
}

// Each list element is read into a fresh record, so elements that are not objects still count and
// give default records: two playlists with empty names, and a first resource with the default id
// 1.
TEST(SolutionFileReaders, ListElementsStartFresh) {
    lw::PlanFileInfo plan;
    ASSERT_EQ(readFailure(R"({"playlists": ["playlist0.json", 3],
                            "resources": [7, {"fileName": "a.jpg"}]})",
                          plan)
                  .id,
              0);
    ASSERT_EQ(plan.playlists.size(), 2u);
    EXPECT_EQ(plan.playlists[0].fileName, "");  // elements that are not objects hold no keys
    EXPECT_EQ(plan.playlists[1].fileName, "");
    ASSERT_EQ(plan.resources.size(), 2u);
    EXPECT_EQ(plan.resources[0].id, 1);
    EXPECT_EQ(plan.resources[1].id, 1);
    EXPECT_EQ(plan.resources[1].fileName, "a.jpg");

    // Lists are replaced, never appended to.
    ASSERT_EQ(readFailure(R"({"playlists": []})", plan).id, 0);
    EXPECT_TRUE(plan.playlists.empty());

    // Screen items read into a display solution start fresh too, with id 1 and the default layout
    // width "400".
    lw::DisplaySolutionFileInfo display;
    ASSERT_EQ(readFailure(R"({"items": [{"name": "s"}]})", display).id, 0);
    EXPECT_EQ(display.items.at(0).id, 1);
    EXPECT_EQ(display.items.at(0).layout.width, "400");

    // A play-list link without playlistId gets 0 and no media lists.
    lw::RelationScheduleConstraint link;
    ASSERT_EQ(readFailure(R"({"playlists": [{"playlistSource": "p.json"}]})", link).id, 0);
    EXPECT_EQ(link.playlists.at(0).playlistId, 0);
    EXPECT_TRUE(link.playlists.at(0).medialists.empty());
}

// Nested records (source, aiWaterMark, backgroundAudio, contents) are replaced by fresh ones, so
// keys absent from the nested object take the defaults and not the preset values.
TEST(SolutionFileReaders, NestedRecordsAreReadFresh) {
    lw::PlanFileInfo plan;
    plan.source = {7, 9};
    plan.aiWaterMark = {3, true};
    ASSERT_EQ(readFailure(R"({"source": {"type": 5}, "aiWaterMark": {}})", plan).id, 0);
    EXPECT_EQ(plan.source.type, 5);
    EXPECT_EQ(plan.source.platform, 0);
    EXPECT_EQ(plan.aiWaterMark.position, 0);
    EXPECT_FALSE(plan.aiWaterMark.visible);

    lw::PlaySolutionFileInfo solution;
    solution.backgroundAudio = {true, "old.json"};
    ASSERT_EQ(readFailure(R"({"backgroundAudio": {"url": "bgm.json"}})", solution).id, 0);
    EXPECT_FALSE(solution.backgroundAudio.enable);
    EXPECT_EQ(solution.backgroundAudio.url, "bgm.json");

    lw::MediaListFileInfo media;
    media.contents.widgets.resize(2);
    ASSERT_EQ(readFailure(R"({"contents": {"widgetGroups": [{"name": "g"}]}})", media).id, 0);
    EXPECT_TRUE(media.contents.widgets.empty());
    EXPECT_EQ(media.contents.widgetGroups.size(), 1u);

    // The source codes also come as decimal text; a text without digits is refused.
    ASSERT_EQ(readFailure(R"({"source": {"type": "3", "platform": 2}})", plan).id, 0);
    EXPECT_EQ(plan.source.type, 3);
    EXPECT_EQ(plan.source.platform, 2);
    // A text without digits is raised as std::invalid_argument rather than as a nlohmann
    // type_error.
    EXPECT_THROW(lw::from_json(json::parse(R"({"source": {"type": "x"}})"), plan),
                 std::invalid_argument);
}

// Writers.

TEST(SolutionFileWriters, WriteEveryMemberUnderItsKey) {
    // Each record is written with every member under its key and compared with a golden document.
    // The case labels name the asymmetries: pickType is written as its number, backgroundAudio and
    // the per-relation playSolutionSource are not written, and count is written as "g_jCount".
    lw::PlanFileInfo plan;
    plan.source = {3, 1};
    plan.id = 42;
    plan.name = "Mall";
    plan.aiWaterMark = {2, true};
    plan.playlists = {{"p.json", "0cc175b9c0f1b6a831c399e269772661", "https://cdn.example/p"}};
    lw::ResourceFileInfo video;
    video.type = 1;
    video.id = 20;
    video.size = INT64_C(3221225472);
    video.fileName = "v20.mp4";
    video.name = "trailer.mp4";
    plan.resources = {video};

    lw::PlaySolutionFileInfo solution;
    solution.version = "2.1";
    solution.name = "tasks";
    solution.target = {4, 9};
    solution.pickType = 1;
    solution.itemCount = 1;
    solution.backgroundAudio = {true, "bgm.json"};
    lw::TaskItem task;
    task.id = 2;
    task.name = "ticker";
    task.layout = {"0", "90%", "100%", "10%"};
    task.zOrder = 1;
    task.backgroundColor = "#00000000";
    solution.items = {task};

    lw::RelationFileInfo relations;
    relations.id = 3;
    relations.playSolutionSource = "ps.json";
    lw::Relation relation;
    relation.taskId = 2;
    relation.playSolutionSource = "ps.json";
    relation.scheduleConstraints = {{10, "sc.json", {{7, "pl.json", {{100, 3, "ml.json"}}}}}};
    relations.relations = {relation};

    lw::DisplaySolutionFileInfo display;
    display.count = 1;
    display.uuid = "ds";
    lw::ScreenItem screen;
    screen.name = "front";
    display.items = {screen};

    lw::PlayListFileInfo playList;
    playList.id = 7;
    // Index 2 of the play-list policy table writes as "ORDER_BY_IDARRAY_MODE".
    playList.pickPolicy = 2;
    playList.orderIDArray = {2, 1};

    lw::ResourceFileInfo unknownType;
    // 99 lies outside the resource type table, so the type writes as "".
    unknownType.type = 99;

    struct Case {
        const char* what;
        json actual;
        const char* golden;
    };
    const Case cases[] = {
        {"plan list", written(plan), R"({
            "source": {"type": 3, "platform": 1}, "id": 42, "name": "Mall",
            "aiWaterMark": {"position": 2, "visible": true},
            "displaySolutions": [], "playRelations": [], "playSolutions": [],
            "playlists": [{"fileName": "p.json", "md5": "0cc175b9c0f1b6a831c399e269772661",
                           "url": "https://cdn.example/p"}],
            "scheduleConstraints": [], "medialists": [],
            "resources": [{"type": "VIDEO", "id": 20, "size": 3221225472,
                           "fileName": "v20.mp4", "md5": "", "url": "", "name": "trailer.mp4"}]
        })"},
        {"play solution: pickType as its number, no backgroundAudio", written(solution), R"({
            "version": "2.1", "source": {"type": 0, "platform": 0}, "name": "tasks", "uuid": "",
            "target": [4, 9], "pickType": 1, "itemCount": 1,
            "items": [{"id": 2, "name": "ticker", "zOrder": 1, "backgroundColor": "#00000000",
                       "layout": {"x": "0", "y": "90%", "width": "100%", "height": "10%"}}]
        })"},
        {"relations: no playSolutionSource per relation", written(relations), R"({
            "id": 3, "name": "", "playSolutionSource": "ps.json",
            "relations": [{"taskId": 2, "scheduleConstraints": [
                {"constraintId": 10, "constraintSource": "sc.json", "playlists": [
                    {"playlistId": 7, "playlistSource": "pl.json", "medialists": [
                        {"pageId": 100, "widgetContainerId": 3, "source": "ml.json"}]}]}]}]
        })"},
        {"display solution", written(display), R"({
            "g_jCount": 1, "uuid": "ds",
            "items": [{"id": 1, "name": "front",
                       "layout": {"x": "0", "y": "0", "width": "400", "height": "400"}}]
        })"},
        {"play list: pickPolicy as its name", written(playList), R"({
            "id": 7, "uuid": "", "name": "", "pickPolicy": "ORDER_BY_IDARRAY_MODE",
            "orderIDArray": [2, 1], "sceneItems": []
        })"},
        {"constraint file", written(lw::ConstraintFileInfo{}),
         R"({"id": 0, "name": "", "uuid": "", "constraints": []})"},
        {"media list", written(lw::MediaListFileInfo{}),
         R"({"id": 0, "name": "", "orderIDArray": [],
             "contents": {"widgets": [], "widgetGroups": []}})"},
        {"resource of an unknown type", written(unknownType), R"({
            "type": "", "id": 1, "size": 0, "fileName": "", "md5": "", "url": "", "name": ""
        })"},
        {"file reference", written(lw::SolutionFileInfo{}),
         R"({"fileName": "", "md5": "", "url": ""})"},
    };
    // The comparison is between json values, so the goldens' key order does not matter; on a
    // mismatch the actual document is printed.
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, json::parse(c.golden)) << c.what << "\n" << c.actual.dump();
    }
}

// to_string writes with no spaces and sorted keys, and keeps non-ASCII text as UTF-8 rather than
// escaping it.
TEST(SolutionFileWriters, WrittenDocumentsAreCompactWithSortedKeys) {
    lw::SolutionFileInfo ref{"ä.json", "m", "u"};
    std::string text;
    ASSERT_TRUE(lw::to_string(ref, text));
    EXPECT_EQ(text, "{\"fileName\":\"ä.json\",\"md5\":\"m\",\"url\":\"u\"}");
}

// Round trips.

TEST(SolutionFileRoundTrips, PlanListAndDisplaySolutionReadBackWhole) {
    lw::SolutionDocuments docs;
    ASSERT_TRUE(lw::readSolutionDocuments(kSolutions + "/rich/planlist.json", docs));

    lw::PlanFileInfo plan;
    lw::from_json(written(docs.plan), plan);
    EXPECT_EQ(written(plan), written(docs.plan));
    // The 3 GiB size survives the round trip as a 64-bit value.
    EXPECT_EQ(plan.resources.at(0).size, INT64_C(3221225472));

    const auto& display = docs.displaySolutions.at("docs/display_solution.json");
    lw::DisplaySolutionFileInfo displayBack;
    lw::from_json(written(display), displayBack);
    // count is written as "g_jCount" and read from that key, so it survives.
    EXPECT_EQ(displayBack.count, 1);
    EXPECT_EQ(written(displayBack), written(display));
}

// Compares the play list's own members and the shape of its scene tree, not the written documents
// as a whole.
TEST(SolutionFileRoundTrips, PlayListKeepsItsOwnMembers) {
    lw::SolutionDocuments docs;
    ASSERT_TRUE(lw::readSolutionDocuments(kSolutions + "/rich/planlist.json", docs));
    const auto& playList = docs.playLists.at("docs/playlist.json");

    lw::PlayListFileInfo back;
    lw::from_json(written(playList), back);
    EXPECT_EQ(back.id, playList.id);
    EXPECT_EQ(back.uuid, playList.uuid);
    EXPECT_EQ(back.name, playList.name);
    EXPECT_EQ(back.pickPolicy, playList.pickPolicy);
    EXPECT_EQ(back.orderIDArray, playList.orderIDArray);
    ASSERT_EQ(back.sceneItems.size(), 2u);
    EXPECT_EQ(back.sceneItems[0].page.widgetContainers.size(), 3u);
    EXPECT_EQ(back.sceneItems[0].page.widgetContainers[2].itemsSource, "docs/medialist.json");
}

// The per-relation playSolutionSource is read but never written, so it comes back empty while the
// file-level one survives.
TEST(SolutionFileRoundTrips, RelationsLoseTheirOwnPlaySolutionSource) {
    lw::SolutionDocuments docs;
    ASSERT_TRUE(lw::readSolutionDocuments(kSolutions + "/rich/planlist.json", docs));
    const auto& relations = docs.relations.at("docs/relation.json");
    ASSERT_EQ(relations.relations.at(0).playSolutionSource, "docs/play_solution.json");

    lw::RelationFileInfo back;
    lw::from_json(written(relations), back);
    EXPECT_EQ(back.playSolutionSource, "docs/play_solution.json");
    ASSERT_EQ(back.relations.size(), 2u);
    EXPECT_EQ(back.relations[0].playSolutionSource, "");
    EXPECT_EQ(back.relations[1].taskId, 2);
    EXPECT_EQ(written(back), written(relations));  // the writer never shows the lost member
}

// pickType is written as its number but read only as a name, so reading the written document
// raises 302 at pickType. name, read before it, is kept, and backgroundAudio is absent from the
// document.
TEST(SolutionFileRoundTrips, WrittenPlaySolutionIsRefusedAtPickType) {
    lw::PlaySolutionFileInfo solution;
    solution.name = "tasks";
    solution.pickType = 2;
    solution.backgroundAudio = {true, "bgm.json"};
    const json document = written(solution);
    EXPECT_FALSE(document.contains("backgroundAudio"));

    lw::PlaySolutionFileInfo back;
    const Failure failure = readFailure(document.dump(), back);
    EXPECT_EQ(failure.id, 302);
    EXPECT_NE(failure.what.find("type must be string, but is number"), std::string::npos);
    EXPECT_EQ(back.name, "tasks");  // read before "pickType"
    EXPECT_EQ(back.pickType, 0);
    EXPECT_FALSE(back.backgroundAudio.enable);
}

// The constraint's type is written as a number, which its reader refuses because it expects a
// text. The read therefore raises 302 and the constraint list keeps its three preset elements,
// though name was read.
TEST(SolutionFileRoundTrips, WrittenConstraintFileIsRefusedAtTheConstraintType) {
    lw::ConstraintFileInfo file;
    file.name = "hours";
    file.constraints.resize(1);
    file.constraints[0].type = ScheduleConstraintTypeEnum::SPOTS;

    lw::ConstraintFileInfo back;
    back.constraints.resize(3);
    const Failure failure = readFailure(written(file).dump(), back);
    EXPECT_EQ(failure.id, 302);
    EXPECT_NE(failure.what.find("type must be string, but is number"), std::string::npos);
    EXPECT_EQ(back.name, "hours");
    EXPECT_EQ(back.constraints.size(), 3u);
}

}  // namespace
