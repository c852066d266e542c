// The settings facade's programme and cloud data folders, kept by DataFolders.

#include "playerbase/settings/confighelper.h"

#include "settings/datafolders.h"

// Empties every cached name except the spots media, plugin and the two saved Nimbex programme
// names. The next getter then recomposes fixed names from the current home folder, and the
// solution and plan getters answer empty until a setter runs again.
void ConfigHelper::ClearCache() {
    m_folders->forget();
}

// ---- Fixed names --------------------------------------------------------------------------------

QString ConfigHelper::getCloudPath() {
    // Composed on the first call and cached until ClearCache. With home folder "/h" it answers
    // "/h/sdcard/lumo/orvane_terminal/cloud/"; with no home set, the user's data folder takes the
    // place of "/h".
    return m_folders->fixed(DataFolders::kCloud);
}

QString ConfigHelper::getSolutioinFileSavePath() {
    return m_folders->fixed(DataFolders::kSolutionFileSave);
}

QString ConfigHelper::getSpotsSolutioinFileSavePath() {
    return m_folders->fixed(DataFolders::kSpotsSolutionFileSave);
}

QString ConfigHelper::getMediaFileSavePath() {
    return m_folders->fixed(DataFolders::kMedia);
}

QString ConfigHelper::getSpotsMediaFileSavePath() {
    return m_folders->fixed(DataFolders::kSpotsMedia);
}

QString ConfigHelper::getTempSolutionFileSavePath() {
    return m_folders->fixed(DataFolders::kTempSolutionFileSave);
}

QString ConfigHelper::getTempSpotsSolutionFileSavePath() {
    return m_folders->fixed(DataFolders::kTempSpotsSolutionFileSave);
}

QString ConfigHelper::getComponentSavePath() {
    return m_folders->fixed(DataFolders::kComponentSave);
}

QString ConfigHelper::getComponentUnzipPath() {
    return m_folders->fixed(DataFolders::kComponentUnzip);
}

QString ConfigHelper::getComponentPath() {
    return m_folders->fixed(DataFolders::kComponent);
}

QString ConfigHelper::getPlanPath() {
    return m_folders->fixed(DataFolders::kPlan);
}

QString ConfigHelper::getSpotsPlanPath() {
    return m_folders->fixed(DataFolders::kSpotsPlan);
}

// The plugin name survives ClearCache, so once composed it keeps the home folder that was in force
// at that first call.
QString ConfigHelper::getPluginPath() {
    return m_folders->fixed(DataFolders::kPlugin);
}

QString ConfigHelper::getOldSolutionFileSavePath() {
    return m_folders->fixed(DataFolders::kOldSolutionFileSave);
}

QString ConfigHelper::getTempPlanPath() {
    return m_folders->fixed(DataFolders::kTempPlan);
}

QString ConfigHelper::getTempSpotsPlanPath() {
    return m_folders->fixed(DataFolders::kTempSpotsPlan);
}

QString ConfigHelper::getJobFileSavaPath() {
    return m_folders->fixed(DataFolders::kJobFileSave);
}

QString ConfigHelper::getJobJsonSavePath() {
    return m_folders->fixed(DataFolders::kJobJson);
}

// The update package and cache getters share one fixed text, so both answer the same folder.
QString ConfigHelper::getUpdatePackageFileSavePath() {
    return m_folders->fixed(DataFolders::kUpdatePackage);
}

QString ConfigHelper::getScreenShotSavePath() {
    return m_folders->fixed(DataFolders::kScreenShot);
}

QString ConfigHelper::getTempPlaylogSavePath() {
    return m_folders->fixed(DataFolders::kTempPlaylog);
}

QString ConfigHelper::getPlaylogSavePath() {
    return m_folders->fixed(DataFolders::kPlaylog);
}

QString ConfigHelper::getCacheSavePath() {
    return m_folders->fixed(DataFolders::kCache);
}

// ---- Names per platform -------------------------------------------------------------------------

QString ConfigHelper::getNewCloudPath(const EnumSourcePlatform& platform) {
    // Composes and caches the names of both platforms, which getOldSolutionPath relies on; the
    // Vantro name is answered only for SOURCE_PLATFORM_VANTRO.
    return m_folders->perPlatform(DataFolders::kNimbexCloud, DataFolders::kVantroCloud, platform);
}

QString ConfigHelper::getProgramPath(const EnumSourcePlatform& platform) {
    return m_folders->perPlatform(DataFolders::kNimbexProgram, DataFolders::kVantroProgram,
                                  platform);
}

QString ConfigHelper::getSpotsProgramPath(const EnumSourcePlatform& platform) {
    return m_folders->perPlatform(DataFolders::kNimbexSpotsProgram,
                                  DataFolders::kVantroSpotsProgram, platform);
}

QString ConfigHelper::getSpotsSolutionPath(const EnumSourcePlatform& platform) {
    return m_folders->perPlatform(DataFolders::kNimbexSpotsSolution,
                                  DataFolders::kVantroSpotsSolution, platform);
}

QString ConfigHelper::getTempSolutionPath(const EnumSourcePlatform& platform) {
    return m_folders->perPlatform(DataFolders::kNimbexTempSolution,
                                  DataFolders::kVantroTempSolution, platform);
}

QString ConfigHelper::getTempSpotsSolutionPath(const EnumSourcePlatform& platform) {
    return m_folders->perPlatform(DataFolders::kNimbexTempSpotsSolution,
                                  DataFolders::kVantroTempSpotsSolution, platform);
}

QString ConfigHelper::getNewSpotsPlanPath(const EnumSourcePlatform& platform) {
    return m_folders->perPlatform(DataFolders::kNimbexSpotsPlan, DataFolders::kVantroSpotsPlan,
                                  platform);
}

QString ConfigHelper::getNewTempPlanPath(const EnumSourcePlatform& platform) {
    return m_folders->perPlatform(DataFolders::kNimbexTempPlan, DataFolders::kVantroTempPlan,
                                  platform);
}

QString ConfigHelper::getNewTempSpotsPlanPath(const EnumSourcePlatform& platform) {
    return m_folders->perPlatform(DataFolders::kNimbexTempSpotsPlan,
                                  DataFolders::kVantroTempSpotsPlan, platform);
}

QString ConfigHelper::getOldSolutionPath(const EnumSourcePlatform& platform) {
    // Reads the cloud name cached by getNewCloudPath without composing it, so getNewCloudPath must
    // have run since the last ClearCache or the answer lacks its cloud folder.
    return m_folders->oldSolution(platform);
}

QString ConfigHelper::getSpotsConstraintFile() {
    // Composed on every call and never cached, always below the Nimbex spots programme folder
    // whatever the platform.
    return m_folders->spotsConstraintFile();
}

// ---- The current programme's folders ------------------------------------------------------------

QString ConfigHelper::getSolutionPath(const EnumSourcePlatform& platform) {
    // Empty until a solution setter or setMediaFileSavePathRight with an empty root fills it, and
    // empty again after ClearCache.
    return m_folders->solution(platform);
}

QString ConfigHelper::getNewPlanPath(const EnumSourcePlatform& platform) {
    return m_folders->planFile(platform);
}

void ConfigHelper::setSolutionPath(const EnumSourcePlatform& platform, QString name) {
    // A name that is empty, ".", "..", or holds a slash or backslash is logged and ignored.
    // Otherwise "p1" for Nimbex with home "/h" gives
    // "/h/sdcard/lumo/orvane_terminal/cloud/nimbex/program/p1/".
    m_folders->setSolution(platform, name);
}

void ConfigHelper::setNewPlanPath(const EnumSourcePlatform& platform, QString name) {
    m_folders->setPlanFile(platform, name);
}

void ConfigHelper::setSolutionPathCopyPlay(QString root, QString name) {
    // Sets only the Nimbex solution name, from root as given with no home folder: root "/mnt/usb/"
    // and name "p1" give "/mnt/usb/program/p1/". The saved cloud name stays, so
    // setMediaFileSavePathRight with an empty root brings it back.
    m_folders->setSolutionCopyPlay(root, name);
}

void ConfigHelper::setNewPlanPathCopyPlay(QString root, QString name) {
    // Names "planlist.json" where the cloud plan uses "plan.json".
    m_folders->setPlanFileCopyPlay(root, name);
}

// ---- Media folder -------------------------------------------------------------------------------

void ConfigHelper::setMediaFileSavePath() {
    m_folders->setMedia();
}

void ConfigHelper::setMediaFileSavePathRight(QString root) {
    // A non-empty root gives "<root>/lumo/media/". An empty root resets media below the home
    // folder and restores the Nimbex solution and plan names saved by the last cloud naming.
    m_folders->setMediaRight(root);
}

QString ConfigHelper::getMediaFileSavePathCopy() {
    // Also stores the copy-play media folder as the media name, so getMediaFileSavePath answers it
    // until a media setter or ClearCache.
    return m_folders->mediaCopy();
}

void ConfigHelper::setCsSingleProgramPath() {}
