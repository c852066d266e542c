/*
 * Checks the folder and file names that ConfigHelper builds, through the facade that SettingsTest
 * provides. While no home folder is set, each name is dataHome(), then kTree, then a relative
 * part; setHomeDir replaces the dataHome() part. Two tables pair every fixed getter and every
 * per-platform getter with its expected relative name, and one test walks through both tables. The
 * other tests cover state that depends on call order: names are cached until ClearCache or a new
 * home folder, a copy-play root redirects the programme names until an empty root restores them,
 * and an identifier that is not one plain folder name is refused with a log line and changes no
 * name.
 */
#include <functional>

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include "playerbase/settings/confighelper.h"
#include "settingsfixture.h"
#include "support/logcapture.h"

namespace {

using settingstest::SettingsTest;

// kNimbex and kOther are plain casts of 1 and 0. The table test expects kOther to get the same
// folders as kNimbex, and only kVantro to get the vantro folders.
const EnumSourcePlatform kNimbex = static_cast<EnumSourcePlatform>(1);
const EnumSourcePlatform kOther = static_cast<EnumSourcePlatform>(0);
const EnumSourcePlatform kVantro = SOURCE_PLATFORM_VANTRO;

// kTree starts with '/', so it can be joined directly to a home folder without a separator, as
// underData and the setHomeDir expectations do.
const QString kTree = QStringLiteral("/sdcard/lumo/orvane_terminal/");

// Example: underData("media/") gives dataHome() + "/sdcard/lumo/orvane_terminal/media/". Because
// the comparison is on exact strings, a trailing slash in the relative part has to match the
// getter's result.
class ConfigHelperFoldersTest : public SettingsTest {
protected:
    // A name below the tree of the data folder.
    QString underData(const QString& relative) const { return dataHome() + kTree + relative; }
};

// One row of kFixedFolders. It holds the expected name relative to the data tree and a getter
// wrapped in std::function, so that one loop can call many different members of the facade.
struct NamedFolder {
    const char* relative;
    std::function<QString(ConfigHelper&)> get;
};

// Some entries deliberately have no trailing slash ("cloud/plugin"), and some name files
// ("plan.json", "job.json"). "cache/" appears twice because getUpdatePackageFileSavePath and
// getCacheSavePath are expected to give the same name.
const NamedFolder kFixedFolders[] = {
    {"cloud/", [](ConfigHelper& c) { return c.getCloudPath(); }},
    {"cloud/program/", [](ConfigHelper& c) { return c.getSolutioinFileSavePath(); }},
    {"cloud/spotsProgram/", [](ConfigHelper& c) { return c.getSpotsSolutioinFileSavePath(); }},
    {"media/", [](ConfigHelper& c) { return c.getMediaFileSavePath(); }},
    {"spotsmedia/", [](ConfigHelper& c) { return c.getSpotsMediaFileSavePath(); }},
    {"cloud/temp/", [](ConfigHelper& c) { return c.getTempSolutionFileSavePath(); }},
    {"cloud/spotsTemp/", [](ConfigHelper& c) { return c.getTempSpotsSolutionFileSavePath(); }},
    {"cloud/plugin/zip/", [](ConfigHelper& c) { return c.getComponentSavePath(); }},
    {"cloud/plugin/plugin/", [](ConfigHelper& c) { return c.getComponentUnzipPath(); }},
    {"cloud/plugin", [](ConfigHelper& c) { return c.getComponentPath(); }},
    {"cloud/program/plan.json", [](ConfigHelper& c) { return c.getPlanPath(); }},
    {"cloud/spotsProgram/plan.json", [](ConfigHelper& c) { return c.getSpotsPlanPath(); }},
    {"cloud/plugin/", [](ConfigHelper& c) { return c.getPluginPath(); }},
    {"cloud/oldprogram/", [](ConfigHelper& c) { return c.getOldSolutionFileSavePath(); }},
    {"cloud/temp/plan.json", [](ConfigHelper& c) { return c.getTempPlanPath(); }},
    {"cloud/spotsTemp/plan.json", [](ConfigHelper& c) { return c.getTempSpotsPlanPath(); }},
    {"cloud/job/", [](ConfigHelper& c) { return c.getJobFileSavaPath(); }},
    {"cloud/job/job.json", [](ConfigHelper& c) { return c.getJobJsonSavePath(); }},
    {"cache/", [](ConfigHelper& c) { return c.getUpdatePackageFileSavePath(); }},
    {"screenshot/", [](ConfigHelper& c) { return c.getScreenShotSavePath(); }},
    {"play_log/temp/", [](ConfigHelper& c) { return c.getTempPlaylogSavePath(); }},
    {"play_log/", [](ConfigHelper& c) { return c.getPlaylogSavePath(); }},
    {"cache/", [](ConfigHelper& c) { return c.getCacheSavePath(); }},
};

// One row of kPlatformFolders. It holds the relative name expected for kNimbex, the one expected
// for kVantro, and a getter that takes the platform.
struct PlatformFolder {
    const char* nimbex;
    const char* vantro;
    std::function<QString(ConfigHelper&, EnumSourcePlatform)> get;
};

// getProgramPath and getSpotsProgramPath are expected without a trailing slash, while
// getSpotsSolutionPath gives the same spotsProgram folder with one.
const PlatformFolder kPlatformFolders[] = {
    {"cloud/nimbex/", "cloud/vantro/",
     [](ConfigHelper& c, EnumSourcePlatform p) { return c.getNewCloudPath(p); }},
    {"cloud/nimbex/program", "cloud/vantro/program",
     [](ConfigHelper& c, EnumSourcePlatform p) { return c.getProgramPath(p); }},
    {"cloud/nimbex/spotsProgram", "cloud/vantro/spotsProgram",
     [](ConfigHelper& c, EnumSourcePlatform p) { return c.getSpotsProgramPath(p); }},
    {"cloud/nimbex/spotsProgram/", "cloud/vantro/spotsProgram/",
     [](ConfigHelper& c, EnumSourcePlatform p) { return c.getSpotsSolutionPath(p); }},
    {"cloud/nimbex/temp/", "cloud/vantro/temp/",
     [](ConfigHelper& c, EnumSourcePlatform p) { return c.getTempSolutionPath(p); }},
    {"cloud/nimbex/spotsTemp/", "cloud/vantro/spotsTemp/",
     [](ConfigHelper& c, EnumSourcePlatform p) { return c.getTempSpotsSolutionPath(p); }},
    {"cloud/nimbex/spotsProgram/plan.json", "cloud/vantro/spotsProgram/plan.json",
     [](ConfigHelper& c, EnumSourcePlatform p) { return c.getNewSpotsPlanPath(p); }},
    {"cloud/nimbex/temp/plan.json", "cloud/vantro/temp/plan.json",
     [](ConfigHelper& c, EnumSourcePlatform p) { return c.getNewTempPlanPath(p); }},
    {"cloud/nimbex/spotsTemp/plan.json", "cloud/vantro/spotsTemp/plan.json",
     [](ConfigHelper& c, EnumSourcePlatform p) { return c.getNewTempSpotsPlanPath(p); }},
};

TEST_F(ConfigHelperFoldersTest, NamesLieBelowTheDataFolderWhileNoHomeFolderIsSet) {
    for (const NamedFolder& folder : kFixedFolders) {
        // SCOPED_TRACE adds the relative name to any failure message, so a failing row in the
        // table can be identified.
        SCOPED_TRACE(folder.relative);
        EXPECT_EQ(folder.get(*facade), underData(folder.relative));
    }
    for (const PlatformFolder& folder : kPlatformFolders) {
        SCOPED_TRACE(folder.nimbex);
        EXPECT_EQ(folder.get(*facade, kVantro), underData(folder.vantro));
        EXPECT_EQ(folder.get(*facade, kNimbex), underData(folder.nimbex));
        // A platform value that is neither kNimbex nor kVantro falls back to the kNimbex folder.
        EXPECT_EQ(folder.get(*facade, kOther), underData(folder.nimbex));
    }
    EXPECT_EQ(facade->getSpotsConstraintFile(),
              underData("cloud/nimbex/spotsProgram/schedule_constraint0.json"));
    // Names only: nothing is created.
    EXPECT_FALSE(QDir(dataHome() + QStringLiteral("/sdcard")).exists());
}

// Once a home folder is set, it takes the place of dataHome() in front of kTree for both fixed and
// per-platform names.
TEST_F(ConfigHelperFoldersTest, NamesFollowTheHomeFolderSetting) {
    facade->setHomeDir("/media/disk");
    EXPECT_EQ(facade->getCacheSavePath(), QStringLiteral("/media/disk") + kTree + "cache/");
    EXPECT_EQ(facade->getProgramPath(kVantro),
              QStringLiteral("/media/disk") + kTree + "cloud/vantro/program");
}

TEST_F(ConfigHelperFoldersTest, ANameIsComposedOnceAndKeptUntilTheCacheIsCleared) {
    // These three names are taken before the environment changes, so the later checks can tell a
    // cached name from a newly built one.
    const QString first = facade->getCacheSavePath();
    const QString firstPlugin = facade->getPluginPath();
    const QString firstSpotsMedia = facade->getSpotsMediaFileSavePath();
    // Moving XDG_DATA_HOME alone does not change getCacheSavePath, because the name is already
    // cached.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome() + QStringLiteral("/moved")));
    EXPECT_EQ(facade->getCacheSavePath(), first);

    // ClearCache makes the cache name be built again from the moved data folder. The plugin name
    // and the spots media name are not rebuilt, as the next two checks show.
    facade->ClearCache();
    EXPECT_EQ(facade->getCacheSavePath(), dataHome() + QStringLiteral("/moved") + kTree + "cache/");
    // These two keep their first name for the life of the facade.
    EXPECT_EQ(facade->getPluginPath(), firstPlugin);
    EXPECT_EQ(facade->getSpotsMediaFileSavePath(), firstSpotsMedia);
}

TEST_F(ConfigHelperFoldersTest, ANewHomeFolderRenamesAllButSpotsMediaAndPlugins) {
    const QString spotsMedia = facade->getSpotsMediaFileSavePath();
    const QString plugin = facade->getPluginPath();
    // This call caches the media name under the old data folder, so the check after setHomeDir
    // proves that a new home folder drops a cached name.
    facade->getMediaFileSavePath();
    facade->setHomeDir("/media/other");
    EXPECT_EQ(facade->getMediaFileSavePath(), QStringLiteral("/media/other") + kTree + "media/");
    EXPECT_EQ(facade->getSpotsMediaFileSavePath(), spotsMedia);
    EXPECT_EQ(facade->getPluginPath(), plugin);

    // The same home folder again forgets nothing.
    facade->setMediaFileSavePathRight(QStringLiteral("/mnt/usb"));
    // The home folder is the same as before, so the override set by setMediaFileSavePathRight
    // survives. The name becomes the root + "/lumo/media/".
    facade->setHomeDir("/media/other");
    EXPECT_EQ(facade->getMediaFileSavePath(), QStringLiteral("/mnt/usb/lumo/media/"));
}

TEST_F(ConfigHelperFoldersTest, PerPlatformGettersComposeBothNames) {
    // Before any cloud name has been built, the old-solution name is just "/oldprogram".
    EXPECT_EQ(facade->getOldSolutionPath(kNimbex), QStringLiteral("/oldprogram"));
    // One getNewCloudPath call for kVantro is enough: afterwards both platforms give their cloud
    // folder (trailing slash included) followed by "/oldprogram".
    facade->getNewCloudPath(kVantro);
    EXPECT_EQ(facade->getOldSolutionPath(kNimbex), underData("cloud/nimbex/") + "/oldprogram");
    EXPECT_EQ(facade->getOldSolutionPath(kVantro), underData("cloud/vantro/") + "/oldprogram");
}

TEST_F(ConfigHelperFoldersTest, SolutionFolderAndPlanFileOfTheCurrentProgramme) {
    // With no identifier set, the solution folder is empty, not a bare program folder.
    EXPECT_TRUE(facade->getSolutionPath(kVantro).isEmpty());
    // The solution folder and the plan file are set separately, each from the identifier. Here
    // "P1" gives program/P1/ and program/P1/plan.json for kNimbex.
    facade->setSolutionPath(kNimbex, QStringLiteral("P1"));
    facade->setNewPlanPath(kNimbex, QStringLiteral("P1"));
    facade->setSolutionPath(kVantro, QStringLiteral("V1"));
    facade->setNewPlanPath(kVantro, QStringLiteral("V1"));

    EXPECT_EQ(facade->getSolutionPath(kNimbex), underData("cloud/nimbex/program/P1/"));
    EXPECT_EQ(facade->getNewPlanPath(kNimbex), underData("cloud/nimbex/program/P1/plan.json"));
    EXPECT_EQ(facade->getSolutionPath(kVantro), underData("cloud/vantro/program/V1/"));
    EXPECT_EQ(facade->getNewPlanPath(kVantro), underData("cloud/vantro/program/V1/plan.json"));
}

TEST_F(ConfigHelperFoldersTest, CopyPlayRedirectsAndAnEmptyRootRestores) {
    facade->setSolutionPath(kNimbex, QStringLiteral("P1"));
    facade->setNewPlanPath(kNimbex, QStringLiteral("P1"));
    facade->setSolutionPath(kVantro, QStringLiteral("V1"));  // leaves the saved copy as it was

    // A copy-play root and identifier take the place of the kNimbex programme names. The plan file
    // is then named planlist.json instead of plan.json.
    facade->setSolutionPathCopyPlay(QStringLiteral("/mnt/usb/"), QStringLiteral("C1"));
    facade->setNewPlanPathCopyPlay(QStringLiteral("/mnt/usb/"), QStringLiteral("C1"));
    facade->setMediaFileSavePathRight(QStringLiteral("/mnt/usb"));
    EXPECT_EQ(facade->getSolutionPath(kNimbex), QStringLiteral("/mnt/usb/program/C1/"));
    EXPECT_EQ(facade->getNewPlanPath(kNimbex), QStringLiteral("/mnt/usb/program/C1/planlist.json"));
    EXPECT_EQ(facade->getMediaFileSavePath(), QStringLiteral("/mnt/usb/lumo/media/"));

    // An empty root ends the redirect: the saved P1 names and the normal media folder come back.
    facade->setMediaFileSavePathRight(QString());
    EXPECT_EQ(facade->getSolutionPath(kNimbex), underData("cloud/nimbex/program/P1/"));
    EXPECT_EQ(facade->getNewPlanPath(kNimbex), underData("cloud/nimbex/program/P1/plan.json"));
    EXPECT_EQ(facade->getMediaFileSavePath(), underData("media/"));

    // Asking for the copy media folder also switches getMediaFileSavePath to it. That switch lasts
    // until setMediaFileSavePath() restores the normal name.
    EXPECT_EQ(facade->getMediaFileSavePathCopy(), dataHome() + "/sdcard/lumocopy/media/");
    EXPECT_EQ(facade->getMediaFileSavePath(), dataHome() + "/sdcard/lumocopy/media/");
    facade->setMediaFileSavePath();
    EXPECT_EQ(facade->getMediaFileSavePath(), underData("media/"));
}

TEST_F(ConfigHelperFoldersTest, AnIdentifierThatIsNotOnePlainFolderNameIsRefused) {
    // Refused: the empty name, "." and "..", and any name that contains '/' or '\\'.
    const QString refused[] = {QStringLiteral(".."),   QStringLiteral("."),
                               QStringLiteral(""),     QStringLiteral("../x"),
                               QStringLiteral("a/b"),  QStringLiteral("a\\b"),
                               QStringLiteral("/abs"), QStringLiteral("..\\..\\x")};
    struct Setter {
        const char* name;
        std::function<void(ConfigHelper&, const QString&)> set;
    };
    const Setter setters[] = {
        {"setSolutionPath",
         [](ConfigHelper& c, const QString& n) { c.setSolutionPath(kNimbex, n); }},
        {"setNewPlanPath", [](ConfigHelper& c, const QString& n) { c.setNewPlanPath(kVantro, n); }},
        {"setSolutionPathCopyPlay",
         [](ConfigHelper& c, const QString& n) { c.setSolutionPathCopyPlay("/mnt/usb/", n); }},
        {"setNewPlanPathCopyPlay",
         [](ConfigHelper& c, const QString& n) { c.setNewPlanPathCopyPlay("/mnt/usb/", n); }},
    };
    // Good identifiers are set first, so every refused call can be checked against names that are
    // not empty.
    facade->setSolutionPath(kNimbex, QStringLiteral("good"));
    facade->setNewPlanPath(kNimbex, QStringLiteral("good"));
    facade->setNewPlanPath(kVantro, QStringLiteral("good"));
    const QString solution = facade->getSolutionPath(kNimbex);
    const QString nimbexPlan = facade->getNewPlanPath(kNimbex);
    const QString vantroPlan = facade->getNewPlanPath(kVantro);

    for (const Setter& setter : setters) {
        for (const QString& name : refused) {
            SCOPED_TRACE(std::string(setter.name) + " " + name.toStdString());
            // A new LogCapture for each case stops a message from an earlier case from satisfying
            // this one.
            testsupport::LogCapture log;
            setter.set(*facade, name);
            EXPECT_TRUE(
                log.contains(std::string(setter.name) + ": refused the programme identifier"));
            // Whatever the setter and platform, a refused call must leave all three names as they
            // were.
            EXPECT_EQ(facade->getSolutionPath(kNimbex), solution);
            EXPECT_EQ(facade->getNewPlanPath(kNimbex), nimbexPlan);
            EXPECT_EQ(facade->getNewPlanPath(kVantro), vantroPlan);
        }
    }

    // Dots inside a name and other scripts are plain names.
    facade->setSolutionPath(kNimbex, QStringLiteral("v1..2 节目"));
    // Only whole "." or ".." names are refused. Dots inside a name, spaces and non-Latin text all
    // produce a normal folder.
    EXPECT_EQ(facade->getSolutionPath(kNimbex),
              underData(QStringLiteral("cloud/nimbex/program/v1..2 节目/")));
}

TEST_F(ConfigHelperFoldersTest, ProgrammeDataWithABadIdentifierIsStoredButNamesNoFolder) {
    facade->InitConfigInfo();
    lw::SQLProgramInfo current;
    current.identifier = "../../etc";
    current.statusCode = 1;
    current.source = 1;
    testsupport::LogCapture log;
    // The bad identifier arrives as both a list entry and the current programme. It is logged as
    // refused, but still saved.
    facade->setProgramData({{current}}, current);
    EXPECT_TRUE(log.contains("refused the programme identifier"));
    EXPECT_TRUE(facade->getSolutionPath(kNimbex).isEmpty());
    // The raw stored "programData" value still contains the identifier, so no data is lost.
    EXPECT_NE(settingValue("programData").find("../../etc"), std::string::npos);

    // The first facade is released before restart(), so the restarted one has to get the
    // identifier from storage. The identifier comes back from storage, yet it still produces no
    // plan name.
    facade.reset();
    const auto restarted = restart();
    EXPECT_EQ(restarted->getCurProgramInfo().identifier, "../../etc");
    EXPECT_TRUE(restarted->getNewPlanPath(kNimbex).isEmpty());
}

}  // namespace
