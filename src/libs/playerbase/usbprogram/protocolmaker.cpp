/*
 * Builds a USB programme's solution files from an ordered media list. makeProgram copies the
 * request into m_program, turns its folder into a "/"-terminated text and refuses stored names
 * that are not plain file names. It then runs makePlayList, makePlanList and three template copies
 * in that order, stopping at the first false. The play list and the plan list are read from
 * resource templates into m_playList and m_planList, their generated parts are replaced, and they
 * are written back as compact JSON through saveToFile, which replaces a file whole. The plan list
 * must follow the play list, because it records the digest of the play list already on disk.
 */
#include "usbprogram/protocolmaker.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <common/filehelper.h>
#include <common/spdlogger.h>

#include "jsonserializer/kit/enumtables.h"
#include "playerbase/device/jnihelper.h"
#include "playerbase/jsonserializer/kit/jsontext.h"

// Joined directly to a medium's stored name to find the video whose duration is measured, so it
// must keep its closing "/".
const QString g_usbMediaFolder = QStringLiteral("/sdcard/lumo/orvane_terminal/media/");
const QString g_planListFileName = QStringLiteral("planlist.json");
const QString g_playListFileName = QStringLiteral("playlist0.json");
const QString g_playSolutionFileName = QStringLiteral("play_solution.json");
const QString g_playRelationFileName = QStringLiteral("playSolutionRelation.json");
const QString g_scheduleConstraintFileName = QStringLiteral("schedule_constraint.json");
// Each template path is this prefix plus the output file's own name, so a template and the file
// written from it share one name.
const QString g_templatePrefix = QStringLiteral(":/template/");

namespace {

// Every generated scene and widget plays on every day from 1970 to 4012.
lw::Constraint alwaysValid() {
    lw::Constraint c;
    c.startTime = "1970-01-01T00:00:00Z+08:00";
    c.endTime = "4012-01-01T24:00:00Z+08:00";
    c.cron = {"0 0 0 ? * 1,2,3,4,5,6,7"};
    return c;
}

bool isVideo(const lw::MediaLists& media) {
    return media.mediaType == "VIDEO";
}

// A stored name from a request, used as a file name inside the media folder: it must not be
// absolute (also in the Windows drive form "C:...") nor contain a separator or "..".
bool isPlainFileName(const std::string& name) {
    // The drive form is tested on its own because "C:x.mp4" holds no separator; the cast to
    // unsigned char keeps std::isalpha defined for bytes above 127.
    const bool driveForm =
        name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
    // Example: "ab12.mp4" passes, while "a/b.mp4", "x\y.jpg" and "x..mp4" are refused, since ".."
    // anywhere in the name counts and not only as a whole component.
    return !driveForm && name.find_first_of("/\\") == std::string::npos &&
           name.find("..") == std::string::npos;
}

// For index 3 this gives scene 3 with page 3 named "page3", region 20003 named "widget3" and
// widget 10003; one region holding one widget per scene.
lw::Scene makeScene(int index, const lw::MediaLists& media, const lw::UDeviceProgram& program) {
    const QString number = QString::number(index);

    lw::Widget widget;
    widget.id = 10000 + index;
    widget.name = media.mediaName;
    widget.enable = true;
    if (isVideo(media)) {
        widget.type = GetEnumIndex(WidgetTypeNames, "VIDEO");
        JniHelper bridge;
        // A video lasts as long as the platform reports for its file, looked up by stored name in
        // the drive's media folder; a picture takes the request's common duration instead.
        widget.duration =
            bridge.getVideoDuration(g_usbMediaFolder + QString::fromStdString(media.identifier));
        LOG_DEBUG("ProtocolMaker::makePlayList video duration {}", widget.duration);
    } else {
        widget.type = GetEnumIndex(WidgetTypeNames, "PICTURE");
        widget.duration = program.duration;
    }
    widget.repeatCount = 1;
    widget.layout = lw::Layout{0, 0, 1, 1};
    widget.displayRatio = program.fillMode;
    widget.inAnimation = lw::Animation{program.inAnimation, 1000};
    widget.dataSource = media.identifier;
    widget.backgroundColor = "#00000000";
    widget.zOrder = 1;
    widget.constraints = {alwaysValid()};

    lw::ScheduleWidgetContainer region;
    region.id = 20000 + index;
    region.name = QStringLiteral("widget%1").arg(number).toStdString();
    region.enable = true;
    region.pickPolicy = GetEnumIndex(ContainerPickPolicyNames, "ORDER");
    region.pickCount = 0;
    // The region spans the whole page, from 0% to 100% in both directions.
    region.layout = lw::DisplayRect{"0%", "0%", "100%", "100%"};
    region.zOrder = 1;
    region.contents.widgets.push_back(std::move(widget));

    lw::Scene scene;
    scene.id = index;
    scene.name = QStringLiteral("scene%1").arg(number).toStdString();
    scene.enable = true;
    scene.type = GetEnumIndex(SceneTypeNames, "PAGE");
    scene.rules = GetEnumIndex(PlayRuleNames, "TIMES");
    scene.groupId = 0;
    scene.duration = 0;
    scene.repeatCount = 1;
    scene.backgroundColor = "#00000000";
    scene.constraints = {alwaysValid()};
    scene.page.id = index;
    scene.page.name = QStringLiteral("page%1").arg(number).toStdString();
    scene.page.widgetContainers.push_back(std::move(region));
    return scene;
}

// The part of a stored name before its first dot, which is the file's digest.
std::string digestOfStoredName(const std::string& identifier) {
    // Example: "3f2a.mp4" gives "3f2a"; a name without a dot comes back whole, since find answers
    // npos and substr(0, npos) takes everything.
    return identifier.substr(0, identifier.find('.'));
}

// Reads the template `fileName` into `record`; false (after the reader's log line) when it can't.
template <class Record>
bool readTemplate(ProtocolMaker& maker, const QString& fileName, Record& record) {
    QString text;
    return maker.readFile(g_templatePrefix + fileName, text) &&
           lw::from_string(text.toStdString(), record);
}

// Writes `record` as compact JSON text under `fileName` into `folder`. A record that can't be
// written as text leaves the file as it was and answers false.
template <class Record>
bool saveRecord(ProtocolMaker& maker, const QString& folder, const QString& fileName,
                const Record& record) {
    std::string content;
    return lw::to_string(record, content) &&
           maker.saveToFile(folder, fileName, QString::fromStdString(content));
}

}  // namespace

// Made without a Qt parent, so it lives exactly as long as its owner keeps it.
ProtocolMaker::ProtocolMaker() : QObject(nullptr) {}

ProtocolMaker::~ProtocolMaker() = default;

std::string ProtocolMaker::programFolder(const std::string& programPath) {
    std::string folder = programPath;
    std::replace(folder.begin(), folder.end(), '\\', '/');
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

bool ProtocolMaker::makeProgram(const lw::UDeviceProgram& program) {
    // The make steps read only m_program, so the normalised folder must replace the request's one
    // before any of them runs.
    m_program = program;
    m_program.programPath = programFolder(program.programPath);
    // Without a folder the files would land in whatever the working folder is.
    if (m_program.programPath.empty()) {
        LOG_ERROR("ProtocolMaker::makeProgram refused: the request names no programme folder");
        return false;
    }
    // Stored names become file paths; display names are only written as texts.
    for (const lw::MediaLists& media : m_program.mediaLists) {
        if (!isPlainFileName(media.identifier)) {
            LOG_ERROR(
                "ProtocolMaker::makeProgram refused: media name {} (stored as {}) is not a plain "
                "file name",
                media.mediaName, media.identifier);
            return false;
        }
    }
    // makePlanList reads the digest of playlist0.json from disk, so makePlayList has to run first;
    // the && chain stops at the first false.
    return makePlayList() && makePlanList() &&
           makeJsonFile(g_templatePrefix + g_playSolutionFileName, g_playSolutionFileName) &&
           makeJsonFile(g_templatePrefix + g_playRelationFileName, g_playRelationFileName) &&
           makeJsonFile(g_templatePrefix + g_scheduleConstraintFileName,
                        g_scheduleConstraintFileName);
}

bool ProtocolMaker::makePlayList() {
    // A template missing from the resources or unreadable as a play list ends the run here, before
    // anything is written.
    if (!readTemplate(*this, g_playListFileName, m_playList)) {
        LOG_DEBUG("ProtocolMaker::makePlayList read template fail");
        return false;
    }
    // The template's scenes are dropped; scene i comes from medium i, so scene ids run from 0 to
    // n-1 in the media list's order.
    m_playList.sceneItems.clear();
    for (std::size_t i = 0; i < m_program.mediaLists.size(); ++i) {
        m_playList.sceneItems.push_back(
            makeScene(static_cast<int>(i), m_program.mediaLists[i], m_program));
    }
    // programPath already ends in "/", so saveToFile can join folder and name without adding a
    // separator.
    return saveRecord(*this, QString::fromStdString(m_program.programPath), g_playListFileName,
                      m_playList);
}

bool ProtocolMaker::makePlanList() {
    if (!readTemplate(*this, g_planListFileName, m_planList)) {
        LOG_DEBUG("ProtocolMaker::makePlanList read template fail");
        return false;
    }
    // The template's resources are dropped; every generated resource has id 1, its stored name as
    // file name and its display name as name.
    m_planList.resources.clear();
    for (const lw::MediaLists& media : m_program.mediaLists) {
        lw::ResourceFileInfo resource;
        resource.type = GetEnumIndex(WidgetTypeNames, isVideo(media) ? "VIDEO" : "PICTURE");
        resource.id = 1;
        resource.size = media.size;
        resource.fileName = media.identifier;
        resource.md5 = digestOfStoredName(media.identifier);
        resource.name = media.mediaName;
        m_planList.resources.push_back(std::move(resource));
    }

    // The template's digest is that of the template; a player checking digests needs the one
    // of the play list written beside the plan list.
    const QString folder = QString::fromStdString(m_program.programPath);
    // An empty digest is taken as failure, so the plan list is not written rather than written
    // with an empty reference.
    const std::string playListDigest =
        FileHelper::getFileMD5Code((folder + g_playListFileName).toStdString());
    if (playListDigest.empty()) {
        LOG_ERROR("ProtocolMaker::makePlanList can't read the digest of {}",
                  g_playListFileName.toStdString());
        return false;
    }
    // Only the reference named "playlist0.json" gets the new digest; any other reference keeps the
    // template's value.
    for (lw::SolutionFileInfo& reference : m_planList.playlists) {
        if (reference.fileName == g_playListFileName.toStdString()) {
            reference.md5 = playListDigest;
        }
    }
    return saveRecord(*this, folder, g_planListFileName, m_planList);
}

bool ProtocolMaker::makeJsonFile(const QString& templatePath, const QString& fileName) {
    const QString folder = QString::fromStdString(m_program.programPath);
    // An existing file counts as done, so a second run into the same folder leaves these three
    // files as they were.
    if (QFileInfo::exists(folder + fileName)) {
        LOG_DEBUG("ProtocolMaker::makeJsonFile {} is exit", fileName.toStdString());
        return true;
    }
    QString text;
    // The template is copied as plain text, without being parsed.
    if (!readFile(templatePath, text)) {
        return false;
    }
    return saveToFile(folder, fileName, text);
}

bool ProtocolMaker::readFile(const QString& path, QString& content) {
    LOG_DEBUG("ProtocolMaker::readFile path: {}", path.toStdString());
    // The exists test only separates "missing" from "can't open" in the log; opening fails in both
    // cases.
    if (!QFile::exists(path)) {
        LOG_DEBUG("ProtocolMaker::readFile not exit");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_DEBUG("ProtocolMaker::readFile open err");
        return false;
    }
    // Invalid UTF-8 sequences are replaced while decoding, so they never make the read fail.
    content = QString::fromUtf8(file.readAll());
    file.close();
    return true;
}

bool ProtocolMaker::saveToFile(const QString& folder, const QString& fileName,
                               const QString& content) {
    LOG_DEBUG("ProtocolMaker::saveToFile path: {}, fileName: {}", folder.toStdString(),
              fileName.toStdString());
    // mkpath creates every missing level of the folder; an existing folder skips it.
    if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
        LOG_DEBUG("ProtocolMaker::saveToFile creat dir fail");
        return false;
    }
    // Written beside the file and renamed over it once complete: a failed write or a crash
    // leaves the file that was there, never an empty or half one.
    QSaveFile file(folder + fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        LOG_DEBUG("ProtocolMaker::saveToFile open {} fail", fileName.toStdString());
        return false;
    }
    const QByteArray bytes = content.toUtf8();
    // A short write is a failure too: commit is then never called, and the QSaveFile drops its
    // temporary file when it goes out of scope.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        LOG_ERROR("ProtocolMaker::saveToFile write {} fail: {}", fileName.toStdString(),
                  file.errorString().toStdString());
        return false;
    }
    return true;
}
