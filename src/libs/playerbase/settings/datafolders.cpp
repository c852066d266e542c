/*
 * Keeps the program's data folder and file names in one table indexed by Folder, with every access
 * under one mutex and the *Locked helpers expecting that mutex held. Fixed names are composed
 * lazily from the home folder, or from the user's data folder when none is set, plus a fixed text.
 * They stay cached until forget or changeHome empties them, except the spots media and plugin
 * names. The current programme's solution and plan names stay empty until a setter composes them
 * from a checked identifier or a copy-play root. Saved Nimbex copies, kept through forget, let
 * setMediaRight with an empty root restore them.
 */
#include "settings/datafolders.h"

#include <iterator>

#include <QDir>
#include <QStandardPaths>

#include <common/spdlogger.h>

namespace {

using Lock = std::lock_guard<std::mutex>;

// The fixed text of every name composed from the home folder; empty for the names that are
// set rather than composed.
const QString kPrefix = QStringLiteral("/sdcard/lumo/orvane_terminal/");

// Indexed by Folder, and the static_assert below checks only the count. A new enumerator therefore
// needs its text at the matching position.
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
static_assert(std::size(kFixedTexts) == DataFolders::kFolderCount);

// Unlike the kNimbexProgram and kVantroProgram texts, these two end in a separator, as nameLocked
// appends the programme identifier straight after them.
const QString kNimbexProgramFolder = kPrefix + "cloud/nimbex/program/";
const QString kVantroProgramFolder = kPrefix + "cloud/vantro/program/";
const QString kMediaFolder = kPrefix + "media/";
// Appended to a cached cloud name by oldSolution rather than composed from the home folder.
const QString kOldProgram = QStringLiteral("/oldprogram");
const QString kSpotsConstraintFolder = kPrefix + "cloud/nimbex/spotsProgram";
const QString kSpotsConstraintFile = QStringLiteral("/schedule_constraint0.json");
const QString kCopyMediaFolder = QStringLiteral("/sdcard/lumocopy/media/");

// Every platform value other than SOURCE_PLATFORM_VANTRO, including an unknown one, takes the
// Nimbex names.
bool isVantro(const EnumSourcePlatform& platform) {
    return platform == SOURCE_PLATFORM_VANTRO;
}

// The user's data folder ($XDG_DATA_HOME, else ~/.local/share): the base of the names while no
// home folder is set, and of the copy-play media folder.
QString dataRoot() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// A programme identifier names a folder of its own: one plain folder name, never a path.
bool isPlainFolderName(const QString& name) {
    // Accepts "p1" and refuses "", ".", "..", "a/b" and "a\b", so an identifier cannot reach
    // outside the platform's programme folder.
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

bool acceptProgrammeName(const QString& name, const char* operation) {
    if (isPlainFolderName(name)) {
        return true;
    }
    // Callers return on refusal, leaving every name unchanged.
    LOG_ERROR("{}: refused the programme identifier \"{}\": it is not one plain folder name",
              operation, name.toStdString());
    return false;
}

}  // namespace

// ---- Home folder and composition ----------------------------------------------------------------

void DataFolders::setHome(const std::string& home) {
    // Keeps names already composed, so they carry the old home until forget. After fixed(kCloud)
    // with home "/a", setHome("/b") still leaves kCloud answering "/a/sdcard/...".
    Lock lock(m_lock);
    m_home = home;
}

void DataFolders::changeHome(const std::string& home) {
    Lock lock(m_lock);
    forgetLocked();
    m_home = home;
}

void DataFolders::forget() {
    Lock lock(m_lock);
    forgetLocked();
}

void DataFolders::forgetLocked() {
    // The spots media and plugin names keep the home of their first composition. The saved Nimbex
    // solution and plan survive so setMediaRight can restore them after a forget.
    for (int folder = 0; folder < kFolderCount; ++folder) {
        switch (folder) {
            case kSpotsMedia:
            case kPlugin:
            case kSavedNimbexSolution:
            case kSavedNimbexPlan:
                break;
            default:
                m_names[folder].clear();
        }
    }
}

QString DataFolders::composeLocked(const QString& fixedText) const {
    // Home "/h" and "cloud/" give "/h/sdcard/lumo/orvane_terminal/cloud/". Only the fixed text
    // goes through toNativeSeparators; the base is used as it stands.
    const QString base = m_home.empty() ? dataRoot() : QString::fromStdString(m_home);
    return base + QDir::toNativeSeparators(fixedText);
}

QString& DataFolders::fixedLocked(Folder folder) {
    QString& text = m_names[folder];
    // An empty slot means not yet composed, and storing the result lets later calls skip
    // composition.
    if (text.isEmpty()) {
        text = composeLocked(kFixedTexts[folder]);
    }
    return text;
}

// ---- Fixed names --------------------------------------------------------------------------------

QString DataFolders::fixed(Folder folder) {
    Lock lock(m_lock);
    return fixedLocked(folder);
}

QString DataFolders::perPlatform(Folder nimbex, Folder vantro, const EnumSourcePlatform& platform) {
    Lock lock(m_lock);
    // Both names are composed, not only the one answered: the old-solution, solution and plan
    // getters read the cached names of either platform as they stand.
    const QString& nimbexName = fixedLocked(nimbex);
    const QString& vantroName = fixedLocked(vantro);
    return isVantro(platform) ? vantroName : nimbexName;
}

QString DataFolders::oldSolution(const EnumSourcePlatform& platform) {
    Lock lock(m_lock);
    // Reads the cached cloud names without composing them. While neither has been composed since
    // the last forget, the answer is only the converted "/oldprogram".
    const QString& cloud = isVantro(platform) ? m_names[kVantroCloud] : m_names[kNimbexCloud];
    return cloud + QDir::toNativeSeparators(kOldProgram);
}

QString DataFolders::spotsConstraintFile() {
    Lock lock(m_lock);
    // Composed on every call and kept in no slot, always below the Nimbex spots folder whichever
    // platform is asked for.
    return composeLocked(kSpotsConstraintFolder) + kSpotsConstraintFile;
}

// ---- The current programme's folders ------------------------------------------------------------

QString DataFolders::solution(const EnumSourcePlatform& platform) {
    Lock lock(m_lock);
    // Answers the slot as set: empty until a setter or setMediaRight fills it, and empty again
    // after forget.
    return isVantro(platform) ? m_names[kVantroSolution] : m_names[kNimbexSolution];
}

QString DataFolders::planFile(const EnumSourcePlatform& platform) {
    Lock lock(m_lock);
    LOG_DEBUG("The m_nimbexPlanPath is {}", m_names[kNimbexPlan].toStdString());
    return isVantro(platform) ? m_names[kVantroPlan] : m_names[kNimbexPlan];
}

// The current programme's solution folder ("<name>/") or plan file ("<name>/plan.json") below
// the platform's programme folder; the saved copy of the cloud service's name follows it.
void DataFolders::nameLocked(const EnumSourcePlatform& platform, const QString& name,
                             ProgrammeName which) {
    const bool plan = which == ProgrammeName::PlanFile;
    if (!acceptProgrammeName(name, plan ? "setNewPlanPath" : "setSolutionPath")) {
        return;
    }
    // For "p1" the relative part is "p1/" for a solution and "p1/plan.json" for a plan. With home
    // "/h" and Nimbex, the solution becomes
    // "/h/sdcard/lumo/orvane_terminal/cloud/nimbex/program/p1/".
    const QString relative = name + (plan ? QStringLiteral("/plan.json") : QStringLiteral("/"));
    const Folder nimbex = plan ? kNimbexPlan : kNimbexSolution;
    if (isVantro(platform)) {
        m_names[plan ? kVantroPlan : kVantroSolution] =
            composeLocked(kVantroProgramFolder + relative);
    } else {
        m_names[nimbex] = composeLocked(kNimbexProgramFolder + relative);
    }
    // Runs for both platforms, so after a Vantro call the saved copy is refreshed from the Nimbex
    // slot as it stands, which may be a copy-play name or empty.
    m_names[plan ? kSavedNimbexPlan : kSavedNimbexSolution] = m_names[nimbex];
}

void DataFolders::setSolution(const EnumSourcePlatform& platform, const QString& name) {
    Lock lock(m_lock);
    nameLocked(platform, name, ProgrammeName::SolutionFolder);
}

void DataFolders::setPlanFile(const EnumSourcePlatform& platform, const QString& name) {
    Lock lock(m_lock);
    nameLocked(platform, name, ProgrammeName::PlanFile);
}

void DataFolders::nameProgramme(const lw::SQLProgramInfo& program) {
    const auto platform = static_cast<EnumSourcePlatform>(program.source);
    const QString name = QString::fromStdString(program.identifier);
    // One lock spans both names, so no reader sees the solution set and the plan not. A refused
    // identifier is logged twice and changes neither name.
    Lock lock(m_lock);
    nameLocked(platform, name, ProgrammeName::SolutionFolder);
    nameLocked(platform, name, ProgrammeName::PlanFile);
}

void DataFolders::setSolutionCopyPlay(const QString& root, const QString& name) {
    // Checked before locking, as the check touches no state. The saved copy is left alone, so
    // setMediaRight with an empty root restores the cloud name.
    if (!acceptProgrammeName(name, "setSolutionPathCopyPlay")) {
        return;
    }
    Lock lock(m_lock);
    // root is used verbatim, with no home folder and no separator conversion, so it must end in a
    // separator: "/mnt/usb/" and "p1" give "/mnt/usb/program/p1/".
    m_names[kNimbexSolution] = root + QStringLiteral("program/") + name + QStringLiteral("/");
}

void DataFolders::setPlanFileCopyPlay(const QString& root, const QString& name) {
    if (!acceptProgrammeName(name, "setNewPlanPathCopyPlay")) {
        return;
    }
    Lock lock(m_lock);
    m_names[kNimbexPlan] =
        root + QStringLiteral("program/") + name + QStringLiteral("/planlist.json");
}

// ---- Media folder -------------------------------------------------------------------------------

void DataFolders::setMedia() {
    Lock lock(m_lock);
    // Same text as kFixedTexts[kMedia], but it overwrites any root or copy-play media name at once
    // instead of waiting for forget.
    m_names[kMedia] = composeLocked(kMediaFolder);
}

void DataFolders::setMediaRight(const QString& root) {
    Lock lock(m_lock);
    if (!root.isEmpty()) {
        // "/mnt/usb" gives "/mnt/usb/lumo/media/", and the programme names are left as they are.
        m_names[kMedia] = root + QStringLiteral("/lumo/media/");
        LOG_DEBUG("the media path {}", m_names[kMedia].toStdString());
        return;
    }
    // An empty root returns to the home media folder and undoes copy-play names by restoring the
    // saved Nimbex solution and plan.
    m_names[kMedia] = composeLocked(kMediaFolder);
    m_names[kNimbexSolution] = m_names[kSavedNimbexSolution];
    m_names[kNimbexPlan] = m_names[kSavedNimbexPlan];
}

QString DataFolders::mediaCopy() {
    Lock lock(m_lock);
    // Ignores the home folder and is stored as well as returned, so fixed(kMedia) answers this
    // folder until forget or another media setter.
    m_names[kMedia] = dataRoot() + kCopyMediaFolder;
    return m_names[kMedia];
}
