// The programme and cloud data folders of ConfigHelper: names composed from the home folder
// and fixed texts below "/sdcard/lumo/orvane_terminal/", kept until ClearCache.

#include "playerbase/settings/confighelper.h"

#include <iterator>

#include <QDir>
#include <QStandardPaths>

#include <common/spdlogger.h>

namespace {

using CacheLock = std::lock_guard<std::mutex>;

// The cached names, in the order of ConfigHelper::m_folders.
enum Folder : int {
    kCloud,
    kNimbexCloud,
    kVantroCloud,
    kSolutionFileSave,
    kNimbexProgram,
    kVantroProgram,
    kNimbexSpotsProgram,
    kVantroSpotsProgram,
    kNimbexSolution,
    kSavedNimbexSolution,
    kVantroSolution,
    kSpotsSolutionFileSave,
    kNimbexSpotsSolution,
    kVantroSpotsSolution,
    kMedia,
    kSpotsMedia,
    kTempSolutionFileSave,
    kNimbexTempSolution,
    kVantroTempSolution,
    kTempSpotsSolutionFileSave,
    kNimbexTempSpotsSolution,
    kVantroTempSpotsSolution,
    kComponentSave,
    kComponentUnzip,
    kPlan,
    kNimbexPlan,
    kSavedNimbexPlan,
    kVantroPlan,
    kSpotsPlan,
    kNimbexSpotsPlan,
    kVantroSpotsPlan,
    kPlugin,
    kOldSolutionFileSave,
    kTempPlan,
    kNimbexTempPlan,
    kVantroTempPlan,
    kTempSpotsPlan,
    kNimbexTempSpotsPlan,
    kVantroTempSpotsPlan,
    kJobFileSave,
    kJobJson,
    kUpdatePackage,
    kScreenShot,
    kTempPlaylog,
    kPlaylog,
    kCache,
    kComponent,
    kFolderEnd,
};

// The fixed text of every name composed from the home folder; empty for the names that are
// set rather than composed.
const QString kPrefix = QStringLiteral("/sdcard/lumo/orvane_terminal/");

const QString kFixedTexts[] = {
    kPrefix + "cloud/",                               // kCloud
    kPrefix + "cloud/nimbex/",                        // kNimbexCloud
    kPrefix + "cloud/vantro/",                        // kVantroCloud
    kPrefix + "cloud/program/",                       // kSolutionFileSave
    kPrefix + "cloud/nimbex/program",                 // kNimbexProgram
    kPrefix + "cloud/vantro/program",                 // kVantroProgram
    kPrefix + "cloud/nimbex/spotsProgram",            // kNimbexSpotsProgram
    kPrefix + "cloud/vantro/spotsProgram",            // kVantroSpotsProgram
    QString(),                                        // kNimbexSolution
    QString(),                                        // kSavedNimbexSolution
    QString(),                                        // kVantroSolution
    kPrefix + "cloud/spotsProgram/",                  // kSpotsSolutionFileSave
    kPrefix + "cloud/nimbex/spotsProgram/",           // kNimbexSpotsSolution
    kPrefix + "cloud/vantro/spotsProgram/",           // kVantroSpotsSolution
    kPrefix + "media/",                               // kMedia
    kPrefix + "spotsmedia/",                          // kSpotsMedia
    kPrefix + "cloud/temp/",                          // kTempSolutionFileSave
    kPrefix + "cloud/nimbex/temp/",                   // kNimbexTempSolution
    kPrefix + "cloud/vantro/temp/",                   // kVantroTempSolution
    kPrefix + "cloud/spotsTemp/",                     // kTempSpotsSolutionFileSave
    kPrefix + "cloud/nimbex/spotsTemp/",              // kNimbexTempSpotsSolution
    kPrefix + "cloud/vantro/spotsTemp/",              // kVantroTempSpotsSolution
    kPrefix + "cloud/plugin/zip/",                    // kComponentSave
    kPrefix + "cloud/plugin/plugin/",                 // kComponentUnzip
    kPrefix + "cloud/program/plan.json",              // kPlan
    QString(),                                        // kNimbexPlan
    QString(),                                        // kSavedNimbexPlan
    QString(),                                        // kVantroPlan
    kPrefix + "cloud/spotsProgram/plan.json",         // kSpotsPlan
    kPrefix + "cloud/nimbex/spotsProgram/plan.json",  // kNimbexSpotsPlan
    kPrefix + "cloud/vantro/spotsProgram/plan.json",  // kVantroSpotsPlan
    kPrefix + "cloud/plugin/",                        // kPlugin
    kPrefix + "cloud/oldprogram/",                    // kOldSolutionFileSave
    kPrefix + "cloud/temp/plan.json",                 // kTempPlan
    kPrefix + "cloud/nimbex/temp/plan.json",          // kNimbexTempPlan
    kPrefix + "cloud/vantro/temp/plan.json",          // kVantroTempPlan
    kPrefix + "cloud/spotsTemp/plan.json",            // kTempSpotsPlan
    kPrefix + "cloud/nimbex/spotsTemp/plan.json",     // kNimbexTempSpotsPlan
    kPrefix + "cloud/vantro/spotsTemp/plan.json",     // kVantroTempSpotsPlan
    kPrefix + "cloud/job/",                           // kJobFileSave
    kPrefix + "cloud/job/job.json",                   // kJobJson
    kPrefix + "cache/",                               // kUpdatePackage
    kPrefix + "screenshot/",                          // kScreenShot
    kPrefix + "play_log/temp/",                       // kTempPlaylog
    kPrefix + "play_log/",                            // kPlaylog
    kPrefix + "cache/",                               // kCache
    kPrefix + "cloud/plugin",                         // kComponent
};
static_assert(std::size(kFixedTexts) == kFolderEnd);

const QString kNimbexProgramFolder = kPrefix + "cloud/nimbex/program/";
const QString kVantroProgramFolder = kPrefix + "cloud/vantro/program/";
const QString kMediaFolder = kPrefix + "media/";
const QString kOldProgram = QStringLiteral("/oldprogram");
const QString kSpotsConstraintFolder = kPrefix + "cloud/nimbex/spotsProgram";
const QString kSpotsConstraintFile = QStringLiteral("/schedule_constraint0.json");
const QString kCopyMediaFolder = QStringLiteral("/sdcard/lumocopy/media/");

bool isVantro(const EnumSourcePlatform& platform) {
    return platform == SOURCE_PLATFORM_VANTRO;
}

// The user's data folder: where the folders that the Windows layout keeps at the root of a
// drive ("/sdcard/...") lie here.
QString dataRoot() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// A programme identifier names a folder of its own: one plain folder name, never a path.
bool isPlainFolderName(const QString& name) {
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

bool acceptProgrammeName(const QString& name, const char* operation) {
    if (isPlainFolderName(name)) {
        return true;
    }
    LOG_ERROR("{}: refused the programme identifier \"{}\": it is not one plain folder name",
              operation, name.toStdString());
    return false;
}

}  // namespace

// ---- Composition --------------------------------------------------------------------------------

QString ConfigHelper::homeBaseLocked() const {
    return m_settings.homeDir.empty() ? dataRoot() : QString::fromStdString(m_settings.homeDir);
}

QString ConfigHelper::composeLocked(const QString& fixedText) const {
    return homeBaseLocked() + QDir::toNativeSeparators(fixedText);
}

QString& ConfigHelper::fixedFolderLocked(int folder) {
    QString& text = m_folders[folder];
    if (text.isEmpty()) {
        text = composeLocked(kFixedTexts[folder]);
    }
    return text;
}

QString ConfigHelper::fixedFolder(int folder) {
    CacheLock lock(m_cacheLock);
    return fixedFolderLocked(folder);
}

QString ConfigHelper::platformFolderLocked(int nimbexFolder, int vantroFolder,
                                           const EnumSourcePlatform& platform) {
    // Both names are composed, not only the one answered: the old-solution, solution and plan
    // getters read the cached names of either platform as they stand.
    const QString& nimbex = fixedFolderLocked(nimbexFolder);
    const QString& vantro = fixedFolderLocked(vantroFolder);
    return isVantro(platform) ? vantro : nimbex;
}

QString ConfigHelper::platformFolder(int nimbexFolder, int vantroFolder,
                                     const EnumSourcePlatform& platform) {
    CacheLock lock(m_cacheLock);
    return platformFolderLocked(nimbexFolder, vantroFolder, platform);
}

void ConfigHelper::ClearCache() {
    CacheLock lock(m_cacheLock);
    clearCacheLocked();
}

void ConfigHelper::clearCacheLocked() {
    static_assert(kFolderEnd == kFolderCount);
    for (int folder = 0; folder < kFolderCount; ++folder) {
        switch (folder) {
            case kSpotsMedia:
            case kPlugin:
            case kSavedNimbexSolution:
            case kSavedNimbexPlan:
                break;
            default:
                m_folders[folder].clear();
        }
    }
}

// ---- Fixed names --------------------------------------------------------------------------------

QString ConfigHelper::getCloudPath() {
    return fixedFolder(kCloud);
}

QString ConfigHelper::getSolutioinFileSavePath() {
    return fixedFolder(kSolutionFileSave);
}

QString ConfigHelper::getSpotsSolutioinFileSavePath() {
    return fixedFolder(kSpotsSolutionFileSave);
}

QString ConfigHelper::getMediaFileSavePath() {
    return fixedFolder(kMedia);
}

QString ConfigHelper::getSpotsMediaFileSavePath() {
    return fixedFolder(kSpotsMedia);
}

QString ConfigHelper::getTempSolutionFileSavePath() {
    return fixedFolder(kTempSolutionFileSave);
}

QString ConfigHelper::getTempSpotsSolutionFileSavePath() {
    return fixedFolder(kTempSpotsSolutionFileSave);
}

QString ConfigHelper::getComponentSavePath() {
    return fixedFolder(kComponentSave);
}

QString ConfigHelper::getComponentUnzipPath() {
    return fixedFolder(kComponentUnzip);
}

QString ConfigHelper::getComponentPath() {
    return fixedFolder(kComponent);
}

QString ConfigHelper::getPlanPath() {
    return fixedFolder(kPlan);
}

QString ConfigHelper::getSpotsPlanPath() {
    return fixedFolder(kSpotsPlan);
}

QString ConfigHelper::getPluginPath() {
    return fixedFolder(kPlugin);
}

QString ConfigHelper::getOldSolutionFileSavePath() {
    return fixedFolder(kOldSolutionFileSave);
}

QString ConfigHelper::getTempPlanPath() {
    return fixedFolder(kTempPlan);
}

QString ConfigHelper::getTempSpotsPlanPath() {
    return fixedFolder(kTempSpotsPlan);
}

QString ConfigHelper::getJobFileSavaPath() {
    return fixedFolder(kJobFileSave);
}

QString ConfigHelper::getJobJsonSavePath() {
    return fixedFolder(kJobJson);
}

QString ConfigHelper::getUpdatePackageFileSavePath() {
    return fixedFolder(kUpdatePackage);
}

QString ConfigHelper::getScreenShotSavePath() {
    return fixedFolder(kScreenShot);
}

QString ConfigHelper::getTempPlaylogSavePath() {
    return fixedFolder(kTempPlaylog);
}

QString ConfigHelper::getPlaylogSavePath() {
    return fixedFolder(kPlaylog);
}

QString ConfigHelper::getCacheSavePath() {
    return fixedFolder(kCache);
}

// ---- Names per platform -------------------------------------------------------------------------

QString ConfigHelper::getNewCloudPath(const EnumSourcePlatform& platform) {
    return platformFolder(kNimbexCloud, kVantroCloud, platform);
}

QString ConfigHelper::getProgramPath(const EnumSourcePlatform& platform) {
    return platformFolder(kNimbexProgram, kVantroProgram, platform);
}

QString ConfigHelper::getSpotsProgramPath(const EnumSourcePlatform& platform) {
    return platformFolder(kNimbexSpotsProgram, kVantroSpotsProgram, platform);
}

QString ConfigHelper::getSpotsSolutionPath(const EnumSourcePlatform& platform) {
    return platformFolder(kNimbexSpotsSolution, kVantroSpotsSolution, platform);
}

QString ConfigHelper::getTempSolutionPath(const EnumSourcePlatform& platform) {
    return platformFolder(kNimbexTempSolution, kVantroTempSolution, platform);
}

QString ConfigHelper::getTempSpotsSolutionPath(const EnumSourcePlatform& platform) {
    return platformFolder(kNimbexTempSpotsSolution, kVantroTempSpotsSolution, platform);
}

QString ConfigHelper::getNewSpotsPlanPath(const EnumSourcePlatform& platform) {
    return platformFolder(kNimbexSpotsPlan, kVantroSpotsPlan, platform);
}

QString ConfigHelper::getNewTempPlanPath(const EnumSourcePlatform& platform) {
    return platformFolder(kNimbexTempPlan, kVantroTempPlan, platform);
}

QString ConfigHelper::getNewTempSpotsPlanPath(const EnumSourcePlatform& platform) {
    return platformFolder(kNimbexTempSpotsPlan, kVantroTempSpotsPlan, platform);
}

QString ConfigHelper::getOldSolutionPath(const EnumSourcePlatform& platform) {
    CacheLock lock(m_cacheLock);
    const QString& cloud = isVantro(platform) ? m_folders[kVantroCloud] : m_folders[kNimbexCloud];
    return cloud + QDir::toNativeSeparators(kOldProgram);
}

QString ConfigHelper::getSpotsConstraintFile() {
    CacheLock lock(m_cacheLock);
    return composeLocked(kSpotsConstraintFolder) + kSpotsConstraintFile;
}

// ---- The current programme's folders ------------------------------------------------------------

QString ConfigHelper::getSolutionPath(const EnumSourcePlatform& platform) {
    CacheLock lock(m_cacheLock);
    return isVantro(platform) ? m_folders[kVantroSolution] : m_folders[kNimbexSolution];
}

QString ConfigHelper::getNewPlanPath(const EnumSourcePlatform& platform) {
    CacheLock lock(m_cacheLock);
    LOG_DEBUG("The m_nimbexPlanPath is {}", m_folders[kNimbexPlan].toStdString());
    return isVantro(platform) ? m_folders[kVantroPlan] : m_folders[kNimbexPlan];
}

// The current programme's solution folder ("<name>/") or plan file ("<name>/plan.json") below
// the platform's programme folder; the saved copy of the cloud service's name follows it.
void ConfigHelper::nameProgrammeLocked(const EnumSourcePlatform& platform, const QString& name,
                                       ProgrammeName which) {
    const bool plan = which == ProgrammeName::PlanFile;
    if (!acceptProgrammeName(name, plan ? "setNewPlanPath" : "setSolutionPath")) {
        return;
    }
    const QString relative = name + (plan ? QStringLiteral("/plan.json") : QStringLiteral("/"));
    const int nimbex = plan ? kNimbexPlan : kNimbexSolution;
    if (isVantro(platform)) {
        m_folders[plan ? kVantroPlan : kVantroSolution] =
            composeLocked(kVantroProgramFolder + relative);
    } else {
        m_folders[nimbex] = composeLocked(kNimbexProgramFolder + relative);
    }
    m_folders[plan ? kSavedNimbexPlan : kSavedNimbexSolution] = m_folders[nimbex];
}

void ConfigHelper::nameCurrentProgrammeLocked(const lw::SQLProgramInfo& program) {
    const auto platform = static_cast<EnumSourcePlatform>(program.source);
    const QString name = QString::fromStdString(program.identifier);
    nameProgrammeLocked(platform, name, ProgrammeName::SolutionFolder);
    nameProgrammeLocked(platform, name, ProgrammeName::PlanFile);
}

void ConfigHelper::setSolutionPath(const EnumSourcePlatform& platform, QString name) {
    CacheLock lock(m_cacheLock);
    nameProgrammeLocked(platform, name, ProgrammeName::SolutionFolder);
}

void ConfigHelper::setNewPlanPath(const EnumSourcePlatform& platform, QString name) {
    CacheLock lock(m_cacheLock);
    nameProgrammeLocked(platform, name, ProgrammeName::PlanFile);
}

void ConfigHelper::setSolutionPathCopyPlay(QString root, QString name) {
    if (!acceptProgrammeName(name, "setSolutionPathCopyPlay")) {
        return;
    }
    CacheLock lock(m_cacheLock);
    m_folders[kNimbexSolution] = root + QStringLiteral("program/") + name + QStringLiteral("/");
}

void ConfigHelper::setNewPlanPathCopyPlay(QString root, QString name) {
    if (!acceptProgrammeName(name, "setNewPlanPathCopyPlay")) {
        return;
    }
    CacheLock lock(m_cacheLock);
    m_folders[kNimbexPlan] =
        root + QStringLiteral("program/") + name + QStringLiteral("/planlist.json");
}

// ---- Media folder -------------------------------------------------------------------------------

void ConfigHelper::setMediaFileSavePath() {
    CacheLock lock(m_cacheLock);
    m_folders[kMedia] = composeLocked(kMediaFolder);
}

void ConfigHelper::setMediaFileSavePathRight(QString root) {
    CacheLock lock(m_cacheLock);
    if (!root.isEmpty()) {
        m_folders[kMedia] = root + QStringLiteral("/lumo/media/");
        LOG_DEBUG("the media path {}", m_folders[kMedia].toStdString());
        return;
    }
    m_folders[kMedia] = composeLocked(kMediaFolder);
    m_folders[kNimbexSolution] = m_folders[kSavedNimbexSolution];
    m_folders[kNimbexPlan] = m_folders[kSavedNimbexPlan];
}

QString ConfigHelper::getMediaFileSavePathCopy() {
    CacheLock lock(m_cacheLock);
    m_folders[kMedia] = dataRoot() + kCopyMediaFolder;
    return m_folders[kMedia];
}

void ConfigHelper::setCsSingleProgramPath() {}
