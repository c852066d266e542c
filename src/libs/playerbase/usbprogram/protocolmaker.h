#pragma once

// Writes the solution files of a USB flash-drive programme from the templates that playerbase
// carries as resources.

#include <string>

#include <QObject>
#include <QString>

#include "playerbase/jsonserializer/model/programrecords.h"
#include "playerbase/jsonserializer/model/solutionfiles.h"

// The file names of the programme; each is also the name of its template.
extern const QString g_usbMediaFolder;  // where the platform keeps a drive's media
extern const QString g_planListFileName;
extern const QString g_playListFileName;
extern const QString g_playSolutionFileName;
extern const QString g_playRelationFileName;
extern const QString g_scheduleConstraintFileName;
extern const QString g_templatePrefix;  // resource folder of the templates

// Turns an ordered list of media into a plan list, a play list with one scene per medium, and
// copies of the play-solution, play-relation and schedule-constraint templates, all written
// into the request's programme folder. The play list and the plan list are read from their
// templates, which give every member the maker does not set.
class ProtocolMaker : public QObject {
    Q_OBJECT

public:
    ProtocolMaker();
    ~ProtocolMaker() override;

    // The folder text under which a programme's files are written: `programPath` with "\"
    // turned into "/" and a closing "/" added when missing. An empty path stays empty.
    static std::string programFolder(const std::string& programPath);

    // Writes the five files for `program`: play list, plan list, then the three copies. The
    // first step that fails ends the run with false; files written before it stay. A request
    // without a programme folder, or with a medium whose stored name could lead out of its
    // folder (absolute, with a separator or ".."), is refused before anything is written.
    bool makeProgram(const lw::UDeviceProgram& program);

    // Writes "playlist0.json": the template with one generated scene per medium.
    bool makePlayList();
    // Writes "planlist.json": the template with one resource per medium, naming the play list
    // by the digest of the play list in the programme folder.
    bool makePlanList();
    // Copies the template at `templatePath` as `fileName` into the programme folder, unless a
    // file of that name is already there, which is kept and counts as done.
    bool makeJsonFile(const QString& templatePath, const QString& fileName);

    // Reads the file at `path` whole, as UTF-8, into `content`.
    bool readFile(const QString& path, QString& content);
    // Writes `content` as UTF-8 to `folder` + `fileName` (no separator added), creating the
    // folder when missing and replacing an existing file whole: the content goes to a new file
    // beside it, which takes its name once complete. False when anything, the write itself
    // included, fails; the file that was there then stays as it was.
    bool saveToFile(const QString& folder, const QString& fileName, const QString& content);

private:
    lw::PlayListFileInfo m_playList;
    lw::PlanFileInfo m_planList;
    lw::UDeviceProgram m_program;
};
