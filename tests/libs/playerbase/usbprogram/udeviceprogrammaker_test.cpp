/*
 * Drives UDeviceProgramMaker::makeFlashDriveProgram with a JSON request that names a programme
 * folder and two media, then checks both the JSON text it returns and the files it leaves on disk.
 * Each test builds its request with requestFor and its expected answer with answerFor, so the
 * answer's key order and digest are compared as exact text. The checks on digests and copies use
 * the external md5sum and cmp tools rather than the code under test. The failure cases cover
 * unreadable requests, folders that cannot be made or written, an empty folder path, and a medium
 * whose identifier leads out of the folder.
 */
#include "playerbase/usbprogram/udeviceprogrammaker.h"

#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "playerbase/jsonserializer/model/solutionfiles.h"
#include "support/logcapture.h"
#include "support/readonlyfolder.h"
#include "usbprogramtesting.h"

namespace {

using nlohmann::json;
using usbtesting::bytesOf;

// The answer expected when the request cannot be read or lists no media: every field is empty and
// result is false. This differs from answerFor(false, ...), which still names the plan list.
const char* const kNoProgramme =
    R"({"identifier":"","planListPath":"","programName":"","result":false})";

// The request of a drive with two media, listed out of play order.
QString requestFor(const QString& programPath) {
    // The media appear with "002 b.jpg" before "001 a.mp4". The read-back test expects "001 a.mp4"
    // to play first, so this order checks that the maker does not simply keep the request's order.
    json request = json::parse(R"({"duration": 5000, "mediaLists": [
        {"mediaName": "002 b.jpg", "identifier": "bb.jpg", "mediaType": "PICTURE", "size": 2},
        {"mediaName": "001 a.mp4", "identifier": "aa.mp4", "mediaType": "VIDEO", "size": 1}]})");
    // The folder is set after parsing so that the JSON library escapes any path text.
    request["programPath"] = programPath.toStdString();
    return QString::fromStdString(request.dump());
}

// The answer naming `planListPath`, with its key order and digest written out by hand.
std::string answerFor(bool result, const QString& planListPath) {
    // The identifier is the MD5 hex of the UTF-8 plan list path. It therefore differs for each
    // temporary folder and is computed here rather than written as a literal.
    return R"({"identifier":")" + usbtesting::md5Hex(planListPath.toUtf8()) +
           R"(","planListPath":")" + planListPath.toStdString() +
           R"(","programName":"UProgram","result":)" + (result ? "true" : "false") + "}";
}

// Each test gets a fresh temporary directory and a freshly constructed maker.
class UDeviceProgramMakerTest : public ::testing::Test {
protected:
    // If the temporary directory could not be created, the test stops here.
    void SetUp() override { ASSERT_TRUE(m_temp.isValid()); }

    // The "p/" subfolder does not exist yet, so the maker has to create it. The trailing separator
    // means expected paths are built as folder() + "planlist.json".
    QString folder() const { return m_temp.path() + "/p/"; }

    QTemporaryDir m_temp;
    UDeviceProgramMaker m_maker;
};

TEST_F(UDeviceProgramMakerTest, MakesTheFiveFilesAndNamesThePlanList) {
    // The programme contains five files, so the folder must hold exactly programFiles() and
    // nothing more.
    const std::string answer = m_maker.makeFlashDriveProgram(requestFor(folder()));

    EXPECT_EQ(answer, answerFor(true, folder() + "planlist.json"));
    EXPECT_EQ(usbtesting::entriesOf(folder()), usbtesting::programFiles());
}

TEST_F(UDeviceProgramMakerTest, EveryWrittenFileHasTheDigestThePlanListGivesForIt) {
    m_maker.makeFlashDriveProgram(requestFor(folder()));
    const json plan = json::parse(bytesOf(folder() + "planlist.json").toStdString());

    // The plan list does not list itself, so the six reference lists together must hold exactly
    // the four other files.
    int checked = 0;
    for (const char* list : {"playRelations", "playSolutions", "playlists", "scheduleConstraints",
                             "displaySolutions", "medialists"}) {
        for (const json& reference : plan[list]) {
            const QString file = folder() + QString::fromStdString(reference["fileName"]);
            // The expected digest comes from the external md5sum tool, so the test does not rely
            // on the maker's own hashing.
            EXPECT_EQ(reference["md5"], usbtesting::md5sumOf(file)) << file.toStdString();
            ++checked;
        }
    }
    EXPECT_EQ(checked, 4);
}

TEST_F(UDeviceProgramMakerTest, CopiedFilesAreByteIdenticalToTheTemplates) {
    // The three fixed files are compared with the bundled resource and also with the template
    // source in the tree.
    m_maker.makeFlashDriveProgram(requestFor(folder()));
    for (const char* name :
         {"play_solution.json", "playSolutionRelation.json", "schedule_constraint.json"}) {
        EXPECT_EQ(bytesOf(folder() + name), bytesOf(QStringLiteral(":/template/") + name)) << name;
        // The bundled templates are their source files (checked with the templates).
        EXPECT_TRUE(usbtesting::cmpSame(folder() + name, usbtesting::templateSource(name))) << name;
    }
}

TEST_F(UDeviceProgramMakerTest, WrittenProgrammeReadsBackWithOneScenePerMediumInPlayOrder) {
    m_maker.makeFlashDriveProgram(requestFor(folder()));

    lw::SolutionDocuments docs;
    ASSERT_TRUE(lw::readSolutionDocuments((folder() + "planlist.json").toStdString(), docs));

    // The resources are expected in identifier order, with aa.mp4 before bb.jpg, even though the
    // request listed bb.jpg first.
    ASSERT_EQ(docs.plan.resources.size(), 2u);
    EXPECT_EQ(docs.plan.resources[0].fileName, "aa.mp4");
    // The expected md5 is the identifier without its extension: "aa" for "aa.mp4". The expected
    // size is 1, as given in the request.
    EXPECT_EQ(docs.plan.resources[0].md5, "aa");
    EXPECT_EQ(docs.plan.resources[0].size, 1);
    EXPECT_EQ(docs.plan.resources[1].fileName, "bb.jpg");

    ASSERT_EQ(docs.playLists.count("playlist0.json"), 1u);
    const lw::PlayListFileInfo& list = docs.playLists.at("playlist0.json");
    ASSERT_EQ(list.sceneItems.size(), 2u);
    struct Expected {
        const char* name;
        const char* source;
        const char* type;
        int duration;
    };
    // The video is expected to carry duration 0, while the picture takes the request's duration of
    // 5000.
    const Expected expected[] = {{"001 a.mp4", "aa.mp4", "VIDEO", 0},
                                 {"002 b.jpg", "bb.jpg", "PICTURE", 5000}};
    for (std::size_t i = 0; i < 2; ++i) {
        const lw::Scene& scene = list.sceneItems[i];
        // Scene ids follow play order: 0 for "001 a.mp4" and 1 for "002 b.jpg".
        EXPECT_EQ(scene.id, static_cast<int>(i));
        ASSERT_EQ(scene.page.widgetContainers.size(), 1u);
        ASSERT_EQ(scene.page.widgetContainers[0].contents.widgets.size(), 1u);
        const lw::Widget& widget = scene.page.widgetContainers[0].contents.widgets[0];
        EXPECT_EQ(widget.name, expected[i].name);
        EXPECT_EQ(widget.dataSource, expected[i].source);
        // GetEnumName maps the widget's type value through the list {"PICTURE", "VIDEO"} so it can
        // be compared with the request's mediaType text.
        EXPECT_EQ(GetEnumName({"PICTURE", "VIDEO"}, widget.type), expected[i].type);
        EXPECT_EQ(widget.duration, expected[i].duration);
        EXPECT_EQ(widget.displayRatio, "FULL");
    }

    // The relation ties play-solution task 1 to constraint 0 and play list 0.
    ASSERT_EQ(docs.relations.count("playSolutionRelation.json"), 1u);
    const lw::RelationFileInfo& relation = docs.relations.at("playSolutionRelation.json");
    ASSERT_EQ(relation.relations.size(), 1u);
    EXPECT_EQ(relation.relations[0].taskId, 1);
    const lw::PlaySolutionFileInfo& solution = docs.playSolutions.at("play_solution.json");
    ASSERT_EQ(solution.items.size(), 1u);
    EXPECT_EQ(solution.items[0].id, 1);
    EXPECT_EQ(solution.pickType, 0);  // its "picktype" member is not read
    const lw::ConstraintFileInfo& constraints = docs.constraints.at("schedule_constraint.json");
    ASSERT_EQ(constraints.constraints.size(), 1u);
    // The single constraint is expected to have priority 1000.
    EXPECT_EQ(constraints.constraints[0].priority, 1000);
}

TEST_F(UDeviceProgramMakerTest, ASecondRunOverTheSameFolderGivesTheSameProgramme) {
    // The bytes from the first run are kept so that the second run can be checked for producing
    // identical files.
    const std::string first = m_maker.makeFlashDriveProgram(requestFor(folder()));
    QMap<QString, QByteArray> before;
    for (const QString& name : usbtesting::programFiles()) {
        before[name] = bytesOf(folder() + name);
    }

    testsupport::LogCapture log;
    // A new maker is used for the second run, so nothing held by m_maker can affect the result.
    // The answer must match the first run's answer exactly.
    EXPECT_EQ(UDeviceProgramMaker().makeFlashDriveProgram(requestFor(folder())), first);
    for (const QString& name : usbtesting::programFiles()) {
        EXPECT_EQ(bytesOf(folder() + name), before[name]) << name.toStdString();
    }
    // On the second run, each of the three copied files already exists, and the maker logs this
    // for each one.
    EXPECT_TRUE(log.contains("ProtocolMaker::makeJsonFile play_solution.json is exit"));
    EXPECT_TRUE(log.contains("ProtocolMaker::makeJsonFile playSolutionRelation.json is exit"));
    EXPECT_TRUE(log.contains("ProtocolMaker::makeJsonFile schedule_constraint.json is exit"));
}

TEST_F(UDeviceProgramMakerTest, ARequestWithoutMediaWritesNothingAndAnswersFalse) {
    struct Case {
        const char* name;
        QString request;
    };
    // The folder is JSON-encoded so that it enters the hand-written requests as a quoted, escaped
    // string.
    const QString path = QString::fromStdString(json(folder().toStdString()).dump());
    const Case cases[] = {
        {"empty list", R"({"programPath": )" + path + R"(, "mediaLists": []})"},
        {"no list", R"({"programPath": )" + path + "}"},
        {"not JSON", "abc"},
        {"list of wrong type", R"({"programPath": )" + path + R"(, "mediaLists": {}})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_maker.makeFlashDriveProgram(c.request), kNoProgramme) << c.name;
        // None of these failing requests may create the programme folder.
        EXPECT_FALSE(QFileInfo::exists(folder())) << c.name;
    }
}

TEST_F(UDeviceProgramMakerTest, AFolderThatCannotBeMadeAnswersFalseButNamesThePlanList) {
    // A plain file stands where a parent folder would have to be, so "file/p/" cannot be created.
    usbtesting::writeBytes(m_temp.path() + "/file", "a file, not a folder");
    const QString target = m_temp.path() + "/file/p/";
    // Even though it fails, the answer still names the plan list path, with result false.
    EXPECT_EQ(m_maker.makeFlashDriveProgram(requestFor(target)),
              answerFor(false, target + "planlist.json"));
    // The temporary directory must still contain only the blocking file.
    EXPECT_EQ(usbtesting::entriesOf(m_temp.path()), QStringList{"file"});
}

TEST_F(UDeviceProgramMakerTest, AReadOnlyFolderAnswersFalse) {
    const testsupport::ReadOnlyFolder readOnly(m_temp.path() + "/readonly");
    // The test stops if the folder could not be made read-only.
    ASSERT_TRUE(readOnly.active());
    const QString target = readOnly.path();
    EXPECT_EQ(m_maker.makeFlashDriveProgram(requestFor(target)),
              answerFor(false, target + "planlist.json"));
    // No play list may appear in a folder that cannot be written.
    EXPECT_FALSE(QFileInfo::exists(target + "playlist0.json"));
}

TEST_F(UDeviceProgramMakerTest, ARequestWithoutProgrammeFolderAnswersFalseAndWritesNothing) {
    const QString previous = QDir::currentPath();
    // The working directory is switched to the empty temporary directory, so any file written
    // under a relative name would show up there.
    ASSERT_TRUE(QDir::setCurrent(m_temp.path()));
    const std::string answer = m_maker.makeFlashDriveProgram(requestFor(""));
    // The previous working directory is restored before the checks run.
    QDir::setCurrent(previous);
    // With an empty folder path, the answer names a bare "planlist.json" and reports result false.
    EXPECT_EQ(answer, answerFor(false, "planlist.json"));
    EXPECT_TRUE(usbtesting::entriesOf(m_temp.path()).isEmpty());
}

TEST_F(UDeviceProgramMakerTest, AFolderWithoutClosingSeparatorHoldsThePlanListItNames) {
    const QString bare = m_temp.path() + "/bare";
    // With no trailing separator, the expected plan list path adds "/" between the folder and the
    // file name.
    EXPECT_EQ(m_maker.makeFlashDriveProgram(requestFor(bare)),
              answerFor(true, bare + "/planlist.json"));
    EXPECT_TRUE(QFileInfo::exists(bare + "/planlist.json"));
}

TEST_F(UDeviceProgramMakerTest, AMediumNamedOutOfItsFolderFailsTheRequestAndWritesNothing) {
    json request = json::parse(requestFor(folder()).toStdString());
    // The second medium's identifier is replaced with a relative path that climbs two levels above
    // the folder.
    request["mediaLists"][1]["identifier"] = "../../outside.mp4";
    testsupport::LogCapture log;
    EXPECT_EQ(m_maker.makeFlashDriveProgram(QString::fromStdString(request.dump())),
              answerFor(false, folder() + "planlist.json"));
    EXPECT_TRUE(log.contains("../../outside.mp4) is not a plain file name")) << log.text();
    // The rejection must happen before anything is written, so the programme folder is never
    // created.
    EXPECT_FALSE(QFileInfo::exists(folder()));
}

}  // namespace
