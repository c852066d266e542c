#pragma once

#include <array>
#include <mutex>
#include <string>

#include <QString>

#include "playerbase/jsonserializer/config/settingsrecords.h"
#include "playerbase/settings/confighelper.h"

// The programme and cloud data folders of the settings facade: names composed from the home
// folder and fixed texts below "/sdcard/lumo/orvane_terminal/", composed on first use and kept
// until they are forgotten (a new home folder forgets them). The current programme's solution
// folder and plan file are set rather than composed; copy play points them, and the media
// folder, into another root for a while. Nothing here creates a folder or touches a file.
//
// Every call takes the object's own lock: names are composed and read whole.
class DataFolders {
public:
    // The cached names, in the order of the facade's folder table.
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
        kFolderCount,
    };

    // The home folder the names are composed from (the "homeDir" setting; the user's data
    // folder while it is empty). Names composed before keep their text.
    void setHome(const std::string& home);
    // A new home folder: forgets the composed names (see forget) and composes from `home`.
    void changeHome(const std::string& home);
    // Forgets the composed names, except the spots media and plug-in folders (kept for the life
    // of the process) and the saved solution folder and plan file of copy play.
    void forget();

    // A name composed from a fixed text, composed on first use.
    QString fixed(Folder folder);
    // Both platforms' names are composed, the one of `platform` is answered.
    QString perPlatform(Folder nimbex, Folder vantro, const EnumSourcePlatform& platform);
    // The platform's cloud folder as composed before, then "/oldprogram".
    QString oldSolution(const EnumSourcePlatform& platform);
    // The spots constraint file of the cloud service's spots programme (composed every call).
    QString spotsConstraintFile();

    // The current programme's solution folder and plan file as last set; empty before.
    QString solution(const EnumSourcePlatform& platform);
    QString planFile(const EnumSourcePlatform& platform);
    // Names the solution folder ("<programme folder>/<name>/") or the plan file
    // ("<programme folder>/<name>/plan.json") of the programme `name` of `platform`; a name that
    // is not one plain folder name is refused and logged.
    void setSolution(const EnumSourcePlatform& platform, const QString& name);
    void setPlanFile(const EnumSourcePlatform& platform, const QString& name);
    // Both names of `program`, on its platform.
    void nameProgramme(const lw::SQLProgramInfo& program);
    // Copy play: the cloud service's solution folder ("<root>program/<name>/") and plan file
    // ("<root>program/<name>/planlist.json") in another root.
    void setSolutionCopyPlay(const QString& root, const QString& name);
    void setPlanFileCopyPlay(const QString& root, const QString& name);

    // The media folder below the home folder.
    void setMedia();
    // The media folder below `root`; empty `root` ends a copy play (media folder, solution
    // folder and plan file below the home folder again).
    void setMediaRight(const QString& root);
    // Points the media folder at the copy-play media folder and answers it.
    QString mediaCopy();

private:
    enum class ProgrammeName { SolutionFolder, PlanFile };

    QString composeLocked(const QString& fixedText) const;
    QString& fixedLocked(Folder folder);
    void forgetLocked();
    void nameLocked(const EnumSourcePlatform& platform, const QString& name, ProgrammeName which);

    std::mutex m_lock;
    std::string m_home;
    std::array<QString, kFolderCount> m_names;
};
