/*
 * Reads a solution's plan list, and the documents it names, into play solutions. The documents
 * land in m_documents, whose keys are normalized to "/". Widget media folders, audio groups and
 * borders are then resolved against the media folders. constructRelationShip then links solutions,
 * tasks, constraints and play lists into m_playSolutions. setSolutionDir must run first, since
 * audio groups, constraint files and background audio resolve against m_solutionDir.
 */
#include "solution/solutionparser.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include <QByteArray>
#include <QFileInfo>
#include <QStringDecoder>

#include <common/bitconverter.h>
#include <common/spdlogger.h>

#include "playerbase/jsonserializer/kit/jsontext.h"
#include "playerbase/validity/avalidhelper.h"

namespace {

// Position of "PLUGIN_H5" among the media kinds of lw::Widget::type.
constexpr std::int32_t kPluginH5Type = 5;

std::string withSlashes(std::string path) {
    // Turns every "\" into "/" so that paths and document keys compare equal whichever separator
    // they were written with.
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Whether `name` stays below any folder it is joined to (neither absolute nor climbing with
// ".."), by the solution reader's own check, which logs a refusal.
bool staysBelow(const std::string& name) {
    std::string joined;
    // The joined path is discarded; only the check's answer is used.
    return lw::solutionFilePath("/", name, joined);
}

// The position in `paths` of the first folder that holds the file `name`, or -1.
int folderHolding(const std::vector<std::string>& paths, const std::string& name) {
    const std::string relative = withSlashes(name);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // Folders are tried in order, so when several hold the name the earliest one wins.
        if (QFileInfo::exists(QString::fromStdString(paths[i] + "/" + relative))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The answer of getMediaPath for a name that no folder of `paths` holds: the miss is logged
// and the first folder taken (with no folder at all, std::out_of_range).
const std::string& firstFolderForMissing(const std::vector<std::string>& paths,
                                         const std::string& name) {
    std::string tried;
    for (const auto& path : paths) {
        // Builds a comma-terminated list of the folders tried, for the log.
        tried += path + ",";
    }
    LOG_ERROR("can't find the media:{} in paths:{}", name, tried);
    // parsePlanFile's catch turns this throw into a failed parse.
    return paths.at(0);
}

}  // namespace

// Media names joined to the media folder that holds them, for one parse. Each name is looked
// for in the file system once: the regions of a large solution name the same few borders and
// tracks (most of them none). A name found nowhere is logged at each use, as it would be
// looked for again.
class SolutionParser::MediaLocator {
public:
    explicit MediaLocator(const std::vector<std::string>& paths) : m_paths(paths) {}

    // `name` joined to its media folder; a refused name gives an empty text.
    std::string filePath(const std::string& name) {
        // A refused name is not cached, so it is checked again at each use.
        if (!staysBelow(name)) {
            return {};
        }
        auto [entry, added] = m_folders.try_emplace(name, -1);
        // added is true only on a name's first use; later uses reuse the stored position,
        // including -1.
        if (added) {
            entry->second = folderHolding(m_paths, name);
        }
        const std::string& folder =
            entry->second < 0 ? firstFolderForMissing(m_paths, name) : m_paths[entry->second];
        return folder + "/" + withSlashes(name);
    }

private:
    // Held by reference, so the folder list must outlive the locator; each locator lives for one
    // call or one parse.
    const std::vector<std::string>& m_paths;
    std::map<std::string, int> m_folders;  // name -> position in m_paths, -1 when nowhere
};

namespace {

// Re-keys the documents whose file name holds "\" under the name with "/", so that documents
// find each other whichever separator their references use. A name written both ways keeps
// one document.
template <class T>
void keyWithSlashes(std::map<std::string, T>& table) {
    // The keys are collected first, because extracting entries while iterating the map would break
    // the loop.
    std::vector<std::string> backslashed;
    for (const auto& entry : table) {
        if (entry.first.find('\\') != std::string::npos) {
            backslashed.push_back(entry.first);
        }
    }
    for (const auto& key : backslashed) {
        // extract lets the key be changed without copying the document.
        auto node = table.extract(key);
        node.key() = withSlashes(key);
        auto inserted = table.insert(std::move(node));
        // When the slashed name already exists, the backslashed document's content replaces it:
        // "a\b" and "a/b" leave one key "a/b" holding the former.
        if (!inserted.inserted) {
            inserted.position->second = std::move(inserted.node.mapped());
        }
    }
}

// The document of `table` named `name` ("\" taken as "/"), or null.
template <class Table>
auto* findDocument(Table& table, const std::string& name) {
    // Only the looked-up name is normalized here; the keys must already be normalized by
    // keyWithSlashes.
    const auto it = table.empty() ? table.end() : table.find(withSlashes(name));
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

std::shared_ptr<lw::PlaySolution> SolutionParser::parsePlanList(
    const std::string& planListPath, const std::vector<std::string>& mediaPaths,
    const std::string& pluginPath) {
    // A path that is neither UTF-8 nor GBK comes back empty and is never parsed.
    const QString path = planListPathText(planListPath);
    bool parsed = false;
    if (!path.isEmpty()) {
        parsed = parsePlanFile(path.toStdString(), mediaPaths, pluginPath);
    }
    if (!parsed) {
        LOG_ERROR("parsePlanList error, qPlanlistPath:{}", path.toStdString());
    }
    // A count of anything but exactly one, whether none or several, gives null even when the parse
    // succeeded.
    if (m_playSolutions.size() != 1) {
        LOG_ERROR("parsePlanList error, m_playSolutions.size:{}", m_playSolutions.size());
        return {};
    }
    // A failed parse that still built exactly one solution also returns null.
    return parsed ? m_playSolutions.begin()->second : nullptr;
}

bool SolutionParser::getMulTaskUpdateStyle(const std::string& file, lw::MultiType& out) {
    if (!lw::jsonFileToObject(withSlashes(file), out)) {
        LOG_ERROR("file {} analysis failed", file);
        return false;
    }
    return true;
}

std::string SolutionParser::getSolutionName(const std::string& file) {
    lw::SolutionInfo info;
    if (!lw::jsonFileToObject(withSlashes(file), info)) {
        LOG_ERROR("file {} analysis failed", file);
        return {};
    }
    return info.name;
}

std::string SolutionParser::getFixPointInfo(const std::string& planListPath,
                                            const std::vector<std::string>& mediaPaths,
                                            const std::string& pluginPath) {
    lw::FixedPointInfo info;
    if (!analysisFixedPointFile(planListPath, mediaPaths, pluginPath, info)) {
        LOG_DEBUG("analysisFixedPointFile error, please check");
        return {};
    }
    std::string text;
    // An empty text means either step failed; callers cannot tell which.
    if (!lw::to_string(info, text)) {
        LOG_DEBUG("parse lw::fixedPointInfo error, please check");
        return {};
    }
    return text;
}

bool SolutionParser::analysisFixedPointFile(const std::string& planListPath,
                                            const std::vector<std::string>& /*mediaPaths*/,
                                            const std::string& /*pluginPath*/,
                                            lw::FixedPointInfo& out) {
    const std::string path = planListPathText(planListPath).toStdString();
    if (path.empty()) {
        LOG_ERROR("parsePlanList error, qPlanlistPath:{}", path);
        return false;
    }
    // Sets m_solutionDir, against which the constraint files below are resolved.
    setSolutionDir(path);
    lw::PlanFileInfo plan;
    if (!lw::jsonFileToObject(withSlashes(path), plan)) {
        LOG_ERROR("parsePlanList error, qPlanlistPath:{}", path);
        return false;
    }
    std::vector<lw::ConstraintFileInfo> files;
    for (const auto& ref : plan.scheduleConstraints) {
        std::string filePath;
        lw::ConstraintFileInfo file;
        // A single refused or unreadable constraint file fails the whole reading, and out gains no
        // fence.
        if (!lw::solutionFilePath(m_solutionDir, ref.fileName, filePath) ||
            !lw::jsonFileToObject(filePath, file)) {
            LOG_DEBUG("schedule constraints file analysis fail, file name = {}", ref.fileName);
            return false;
        }
        files.push_back(std::move(file));
    }
    if (files.empty()) {
        LOG_DEBUG("get constraintFileInfoVct is empty");
        return false;
    }
    auto& validity = AvalidHelper::getInstance();
    for (const auto& file : files) {
        for (const auto& constraint : file.constraints) {
            // Only constraints open now by their start, end and cron contribute a fence.
            if (!validity.isAvalid(constraint.startTime, constraint.endTime, constraint.cron)) {
                continue;
            }
            lw::GeofenceInfo fence;
            fence.enable = constraint.enable;
            fence.fenceType = constraint.fenceType;
            // Types 1 to 3 pick the fence shape to copy. Any other type skips the constraint, so
            // no fence without a shape is added.
            switch (constraint.fenceType) {
                case 1:
                    fence.circleFence = constraint.circleFence;
                    break;
                case 2:
                    fence.polygonFence = constraint.polygonFence;
                    break;
                case 3:
                    fence.administrationFence = constraint.administrationFence;
                    break;
                default:
                    LOG_DEBUG("fenceType error is {}", constraint.fenceType);
                    continue;
            }
            out.geofenceConstraints.push_back(std::move(fence));
            LOG_DEBUG("push back name is {}", constraint.name);
        }
    }
    // True even when no constraint was open, with out gaining no fence.
    return true;
}

QString SolutionParser::planListPathText(const std::string& planListPath) {
    const char* bytes = planListPath.c_str();
    // UTF-8 is tried before GBK, so text that passes both checks is read as UTF-8.
    if (BitConverter::is_str_utf8(bytes)) {
        return QString::fromUtf8(bytes);
    }
    if (BitConverter::is_str_gbk(bytes)) {
        QStringDecoder gbk("GBK");
        return gbk.decode(QByteArray(bytes));
    }
    return {};
}

void SolutionParser::setSolutionDir(const std::string& planListPath) {
    // Stored with "/" so that later joins and log texts use one separator.
    m_solutionDir = withSlashes(lw::solutionFolder(planListPath));
}

std::string SolutionParser::getMediaPath(const std::vector<std::string>& paths,
                                         const std::string& name) {
    // Not cached: every call asks the file system, unlike MediaLocator.
    const int found = folderHolding(paths, name);
    return found < 0 ? firstFolderForMissing(paths, name) : paths[found];
}

bool SolutionParser::modifyAudioInfo(const std::vector<std::string>& mediaPaths,
                                     lw::ScheduleWidgetContainer& container) const {
    // A locator for this call only, so no look-up is shared with other calls.
    MediaLocator media(mediaPaths);
    return modifyAudioInfo(media, container);
}

bool SolutionParser::modifyAudioInfo(MediaLocator& media,
                                     lw::ScheduleWidgetContainer& container) const {
    // With no audio group, the container's own tracks are left with their names unresolved.
    if (container.audioGroup.empty()) {
        return false;
    }
    std::string path;
    lw::Audio group;
    // A refused or unreadable group leaves the container untouched.
    if (!lw::solutionFilePath(m_solutionDir, container.audioGroup, path) ||
        !lw::jsonFileToObject(path, group)) {
        LOG_ERROR("parse container audioGroup {} error, please check.",
                  m_solutionDir + withSlashes(container.audioGroup));
        return false;
    }
    auto& tracks = container.audio.audioList;
    // The group's tracks are appended after the container's own, and the group's play policy
    // replaces the container's.
    tracks.insert(tracks.end(), group.audioList.begin(), group.audioList.end());
    container.audio.playPolicy = group.playPolicy;
    for (auto& track : tracks) {
        // Every track, the container's own included, becomes a full path, or empty text when its
        // name is refused.
        track.dataSource = media.filePath(track.dataSource);
    }
    return true;
}

bool SolutionParser::modifyBorderInfo(const std::vector<std::string>& mediaPaths,
                                      lw::PlayListFileInfo& playList) {
    MediaLocator media(mediaPaths);
    return modifyBorderInfo(media, playList);
}

bool SolutionParser::modifyBorderInfo(MediaLocator& media, lw::PlayListFileInfo& playList) {
    for (auto& scene : playList.sceneItems) {
        for (auto& container : scene.page.widgetContainers) {
            auto& source = container.border.borderSource;
            // Each region's border source becomes its full path, or empty text when the name is
            // refused.
            source = media.filePath(source);
        }
    }
    return true;
}

void SolutionParser::setWidgetMediaPath(const std::vector<std::string>& mediaPaths,
                                        const std::string& pluginPath, lw::Widget& widget) {
    // A plugin widget keeps its folders and gains the plugin folder; every other widget's folders
    // are replaced by the media folders.
    if (widget.type == kPluginH5Type) {
        widget.mediaPath.push_back(pluginPath);
    } else {
        widget.mediaPath = mediaPaths;
    }
}

bool SolutionParser::parsePlanFile(const std::string& planListPath,
                                   const std::vector<std::string>& mediaPaths,
                                   const std::string& pluginPath) {
    // Any exception from reading or linking, not only those named below, makes the whole parse
    // fail.
    try {
        setSolutionDir(planListPath);
        if (!analysisSolutionFile(planListPath, mediaPaths, pluginPath)) {
            return false;
        }
        constructRelationShip();
        return true;
    } catch (const std::exception&) {
        // No media folder to look in, or no memory left: the parse fails.
        return false;
    }
}

bool SolutionParser::analysisSolutionFile(const std::string& planListPath,
                                          const std::vector<std::string>& mediaPaths,
                                          const std::string& pluginPath) {
    // A document that fails to read does not stop the resolving below; the failure shows only in
    // the return value.
    const bool allRead = lw::readSolutionDocuments(planListPath, m_documents);
    // Re-keying has to happen before constructRelationShip, whose look-ups normalize only the name
    // being looked up.
    keyWithSlashes(m_documents.displaySolutions);
    keyWithSlashes(m_documents.mediaLists);
    keyWithSlashes(m_documents.playLists);
    keyWithSlashes(m_documents.relations);
    keyWithSlashes(m_documents.playSolutions);
    keyWithSlashes(m_documents.constraints);

    // Media lists get their widgets' folders here; the play lists follow below.
    for (auto& [name, mediaList] : m_documents.mediaLists) {
        for (auto& widget : mediaList.contents.widgets) {
            setWidgetMediaPath(mediaPaths, pluginPath, widget);
        }
    }
    // One locator for all play lists, so a name shared by many regions is looked for once in the
    // whole parse.
    MediaLocator media(mediaPaths);
    for (auto& [name, playList] : m_documents.playLists) {
        for (auto& scene : playList.sceneItems) {
            for (auto& container : scene.page.widgetContainers) {
                for (auto& widget : container.contents.widgets) {
                    setWidgetMediaPath(mediaPaths, pluginPath, widget);
                }
            }
        }
        for (auto& scene : playList.sceneItems) {
            for (auto& container : scene.page.widgetContainers) {
                // The result is ignored: a container without a usable group just keeps its own
                // tracks.
                modifyAudioInfo(media, container);
            }
        }
        modifyBorderInfo(media, playList);
    }
    // Reflects only readSolutionDocuments; failures while resolving are logged, not returned.
    return allRead;
}

void SolutionParser::constructRelationShip() {
    // One solution per play-solution document, keyed by its file name. Each task copies its
    // TaskItem fields and starts with no constraints.
    for (const auto& [fileName, file] : m_documents.playSolutions) {
        auto solution = std::make_shared<lw::PlaySolution>();
        solution->version = file.version;
        solution->source = file.source;
        solution->name = file.name;
        solution->uuid = file.uuid;
        solution->aiWaterMark = m_documents.plan.aiWaterMark;
        solution->target = file.target;
        solution->pickType = file.pickType;
        solution->itemCount = file.itemCount;
        solution->backgroundAudio.enable = file.backgroundAudio.enable;
        // An empty url gives the solution folder itself; a refused one stays empty.
        lw::solutionFilePath(m_solutionDir, file.backgroundAudio.url,
                             solution->backgroundAudio.url);
        solution->tasks.reserve(file.items.size());
        for (const auto& item : file.items) {
            lw::SolutionTask task;
            static_cast<lw::TaskItem&>(task) = item;
            solution->tasks.push_back(std::move(task));
        }
        m_playSolutions[fileName] = std::move(solution);
    }

    // Where each play list goes: the task, the place of the constraint among the task's, and
    // the document.
    struct PlayListUse {
        // Task pointers stay valid, since no task vector grows after the solutions above are built
        // and each solution sits behind a shared_ptr.
        lw::SolutionTask* task;
        std::size_t constraint;
        lw::PlayListFileInfo* file;
    };
    std::vector<PlayListUse> uses;
    for (const auto& [fileName, relationFile] : m_documents.relations) {
        const auto found = m_playSolutions.find(withSlashes(relationFile.playSolutionSource));
        // A relation whose solution was not read is logged and skipped whole.
        if (found == m_playSolutions.end()) {
            LOG_WARN("SolutionParser::constructRelationShip not find {} from playSolutions",
                     relationFile.playSolutionSource);
            continue;
        }
        for (const auto& relation : relationFile.relations) {
            for (auto& task : found->second->tasks) {
                // Every task with the id is matched, so duplicate task ids each receive the same
                // constraints.
                if (task.id != relation.taskId) {
                    continue;
                }
                for (const auto& link : relation.scheduleConstraints) {
                    const auto* constraints =
                        findDocument(m_documents.constraints, link.constraintSource);
                    // A constraints document that was not read skips that link without a log.
                    if (constraints == nullptr) {
                        continue;
                    }
                    for (const auto& constraint : constraints->constraints) {
                        if (constraint.id != link.constraintId) {
                            continue;
                        }
                        lw::DispatchConstraint dispatched;
                        // Only the ScheduleConstraint part is copied; the play list is filled in
                        // after all constraints are in place.
                        static_cast<lw::ScheduleConstraint&>(dispatched) = constraint;
                        // The last play list that matches is the one played.
                        lw::PlayListFileInfo* played = nullptr;
                        for (const auto& playListLink : link.playlists) {
                            auto* playList =
                                findDocument(m_documents.playLists, playListLink.playlistSource);
                            if (playList != nullptr && playList->id == playListLink.playlistId) {
                                played = playList;
                            }
                        }
                        if (played != nullptr) {
                            // The constraint's coming index is recorded instead of a pointer,
                            // because later push_backs can move the vector's elements.
                            uses.push_back({&task, task.scheduleConstraints.size(), played});
                        }
                        // A constraint none of whose play lists matched is still added, with no
                        // play list filled in.
                        task.scheduleConstraints.push_back(std::move(dispatched));
                    }
                }
            }
        }
    }

    // Each play list into the constraints that play it, once they are all in place: copied
    // for all but its last use, which takes the document's own scenes.
    std::map<lw::PlayListFileInfo*, std::size_t> usesLeft;
    // Counts, for each document, how many constraints play it.
    for (const auto& use : uses) {
        ++usesLeft[use.file];
    }
    for (const auto& use : uses) {
        lw::PlayList& playList = use.task->scheduleConstraints[use.constraint].playList;
        // E.g. a document used by three constraints is copied for the first two and moved into the
        // third, leaving the document in m_documents moved-from.
        if (--usesLeft[use.file] > 0) {
            playList = buildPlayList(*use.file);
        } else {
            playList = buildPlayList(std::move(*use.file));
        }
    }
}

lw::PlayList SolutionParser::buildPlayList(lw::PlayListFileInfo file) const {
    // The file's order list and scenes are moved in; taking file by value lets each caller choose
    // between a copy and a move.
    lw::PlayList playList(file.id, static_cast<PickPolicyEnum>(file.pickPolicy),
                          std::move(file.orderIDArray), std::move(file.sceneItems), false);
    // With no media lists read, the play list is returned as built.
    if (m_documents.mediaLists.empty()) {
        return playList;
    }
    for (const auto& scene : playList.sceneItems) {
        for (const auto& container : scene.page.widgetContainers) {
            // Regions without an items source take no media list.
            if (container.itemsSource.empty()) {
                continue;
            }
            const auto* mediaList = findDocument(m_documents.mediaLists, container.itemsSource);
            if (mediaList != nullptr) {
                playList.hasMediaList = true;
                // The media list is copied into this play list, so one shared by several play
                // lists is copied into each.
                playList.mediaListMap.insert(container.itemsSource, *mediaList);
            }
        }
    }
    return playList;
}
