#pragma once

// Turns a plan list and the documents it names into the one solution the schedule plays: every
// document is read, media are located in the media folders, and tasks, schedule constraints,
// play lists and media lists are joined into a self-contained lw::PlaySolution. Also reads the
// two side files that travel with a plan list (a multi-task update notice and the solution's
// name), and the geofences of a fixed-point programme.
//
// A parser is meant for one plan list: callers make one on the stack, ask it, and let it go.
// It runs on its caller's thread and shares nothing with other parsers.
//
// Paths are Linux paths: "\" in the plan-list path and in names read from documents is taken
// as "/", and every document is looked for below the plan list's folder (a name that is
// absolute or climbs out with ".." is refused and logged, never opened).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "playerbase/jsonserializer/model/constraints.h"
#include "playerbase/jsonserializer/model/playsolution.h"
#include "playerbase/jsonserializer/model/solutionfiles.h"

class SolutionParser {
public:
    SolutionParser() = default;
    SolutionParser(const SolutionParser&) = delete;
    SolutionParser& operator=(const SolutionParser&) = delete;

    // Reads the plan list at `planListPath` (UTF-8, or GBK bytes) and every document it names,
    // and answers the one play solution it describes; null when any document is unreadable,
    // when no media folder is given for a region that needs one, or when the plan list does
    // not name exactly one play solution. Media items look for their files in `mediaPaths`
    // (in that order), H5 plug-ins in `pluginPath` as well.
    std::shared_ptr<lw::PlaySolution> parsePlanList(const std::string& planListPath,
                                                    const std::vector<std::string>& mediaPaths,
                                                    const std::string& pluginPath);

    // Reads the multi-task update notice at `file`; false, with "file {} analysis failed",
    // when it is unreadable.
    bool getMulTaskUpdateStyle(const std::string& file, lw::MultiType& out);

    // The name of the solution whose plan list is `file`; empty, with "file {} analysis
    // failed", when the file is unreadable.
    std::string getSolutionName(const std::string& file);

    // The geofences of the plan list's schedule constraints that are valid now, as the compact
    // JSON text of an lw::FixedPointInfo ({"geofenceConstraints":[...]}, in file order, each
    // with only the fence its fenceType selects filled); empty when analysisFixedPointFile
    // fails. The media folders and the plug-in folder are not used.
    std::string getFixPointInfo(const std::string& planListPath,
                                const std::vector<std::string>& mediaPaths,
                                const std::string& pluginPath);

    // Reads the plan list and every schedule-constraint document it names (below its folder,
    // as the other documents) and appends to `out` the geofence of each constraint that is
    // valid now; a fence type other than 1, 2 or 3 is logged and skipped. False, with nothing
    // added, when the path, the plan list or a constraint document cannot be read, or when the
    // plan list names no constraint document; true also when no constraint is valid.
    bool analysisFixedPointFile(const std::string& planListPath,
                                const std::vector<std::string>& mediaPaths,
                                const std::string& pluginPath, lw::FixedPointInfo& out);

    // The plan-list path as text: UTF-8 when the bytes are valid UTF-8 (plain ASCII included),
    // else decoded from GBK when they are valid GBK, else empty.
    static QString planListPathText(const std::string& planListPath);

    // The plan list's folder: the path up to its last "/" or "\", each "\" turned to "/",
    // ending in "/" ("plan.json" gives "plan.json/", under which nothing is found).
    void setSolutionDir(const std::string& planListPath);
    const std::string& solutionDir() const { return m_solutionDir; }

    // The first of `paths` that holds the file `name` (p + "/" + name); when none does, logs
    // "can't find the media:{} in paths:{}" and answers the first path. With no path at all
    // there is no answer: throws std::out_of_range, which fails the parse.
    static std::string getMediaPath(const std::vector<std::string>& paths, const std::string& name);

    // Merges the region's audio-group file (named relative to the solution folder) into its
    // audio: the file's tracks after the region's own, the file's play policy, and every
    // track's file joined to the media folder that holds it. False, with the region left as
    // it was, when the region has no audio group or its file is refused or unreadable.
    bool modifyAudioInfo(const std::vector<std::string>& mediaPaths,
                         lw::ScheduleWidgetContainer& container) const;

    // Joins the border picture of every region of the play list to the media folder that
    // holds it (an empty name gives that folder and "/"). Always true.
    static bool modifyBorderInfo(const std::vector<std::string>& mediaPaths,
                                 lw::PlayListFileInfo& playList);

    // Where a media item's files are looked for: an H5 plug-in adds `pluginPath` after the
    // folders it names itself; every other item takes `mediaPaths`.
    static void setWidgetMediaPath(const std::vector<std::string>& mediaPaths,
                                   const std::string& pluginPath, lw::Widget& widget);

private:
    class MediaLocator;

    bool modifyAudioInfo(MediaLocator& media, lw::ScheduleWidgetContainer& container) const;
    static bool modifyBorderInfo(MediaLocator& media, lw::PlayListFileInfo& playList);
    bool parsePlanFile(const std::string& planListPath, const std::vector<std::string>& mediaPaths,
                       const std::string& pluginPath);
    bool analysisSolutionFile(const std::string& planListPath,
                              const std::vector<std::string>& mediaPaths,
                              const std::string& pluginPath);
    void constructRelationShip();
    lw::PlayList buildPlayList(lw::PlayListFileInfo file) const;

    // The built play solutions, keyed by their document's file name.
    std::map<std::string, std::shared_ptr<lw::PlaySolution>> m_playSolutions;
    // The plan list and every document it names, keyed by file name ("\" taken as "/"). Once
    // the play solutions are built, the play-list documents have handed their scenes over to
    // them.
    lw::SolutionDocuments m_documents;
    std::string m_solutionDir;
};
