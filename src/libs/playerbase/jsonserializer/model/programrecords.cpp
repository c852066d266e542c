#include "playerbase/jsonserializer/model/programrecords.h"

#include "jsonserializer/kit/jsonkeysinternal.h"
#include "playerbase/jsonserializer/kit/bindingkit.h"

namespace lw {

using json = nlohmann::json;

void from_json(const json& j, BootAnimationInfo& r) {
    bind::readValue(j, g_jColor, r.color);
    // Fresh: a side missing from "rect" becomes 0, not the old value.
    bind::readFresh(j, g_jRect, r.rect);
}

void to_json(json& j, const BootAnimationInfo& r) {
    j[g_jColor] = r.color;
    j[g_jRect] = r.rect;
}

void from_json(const json& j, ProgramBarInfo& r) {
    // A bad key stops the read; captions read before it stay set, so a caller that applies
    // the record after a failed parse still shows them.
    bind::readValue(j, g_jPreviousBtn, r.previousBtn);
    bind::readValue(j, g_jPreviousKeyBtn, r.previousKeyBtn);
    bind::readValue(j, g_jNextBtn, r.nextBtn);
    bind::readValue(j, g_jNextKeyBtn, r.nextKeyBtn);
    bind::readValue(j, g_jEscBtn, r.escBtn);
    bind::readValue(j, g_jEscKeyBtn, r.escKeyBtn);
    bind::readValue(j, g_jZoomInBtn, r.zoomInBtn);
    bind::readValue(j, g_jZoomOutBtn, r.zoomOutBtn);
    bind::readValue(j, g_jOneToOneBtn, r.oneToOneBtn);
    bind::readValue(j, g_jExtendBtn, r.extendBtn);
    bind::readValue(j, g_jPauseBtn, r.pauseBtn);
    bind::readValue(j, g_jPlayBtn, r.playBtn);
    bind::readValue(j, g_jPauseKeyBtn, r.pauseKeyBtn);
}

void to_json(json& j, const ProgramBarInfo& r) {
    j[g_jPreviousBtn] = r.previousBtn;
    j[g_jPreviousKeyBtn] = r.previousKeyBtn;
    j[g_jNextBtn] = r.nextBtn;
    j[g_jNextKeyBtn] = r.nextKeyBtn;
    j[g_jEscBtn] = r.escBtn;
    j[g_jEscKeyBtn] = r.escKeyBtn;
    j[g_jZoomInBtn] = r.zoomInBtn;
    j[g_jZoomOutBtn] = r.zoomOutBtn;
    j[g_jOneToOneBtn] = r.oneToOneBtn;
    j[g_jExtendBtn] = r.extendBtn;
    j[g_jPauseBtn] = r.pauseBtn;
    j[g_jPlayBtn] = r.playBtn;
    j[g_jPauseKeyBtn] = r.pauseKeyBtn;
}

void from_json(const json& j, MultiType& r) {
    // Both containers are required: the library's at() raises 403 for a missing member and
    // 304 when the value holding it is not an object.
    const json& areaUpdate = j.at(g_jAreaUpdate);
    bind::readValue(areaUpdate, g_jHierarchy, r.hierarchy);
    bind::readValue(areaUpdate, g_jType, r.type);
    const json& data = areaUpdate.at(g_jData);
    bind::readValue(data, g_jTaskId, r.taskId);
    bind::readValue(data, g_jPageId, r.pageId);
    bind::readValue(data, g_jWidgetId, r.widgetId);
}

void from_json(const json& j, LogFileInfo& r) {
    // "name", "md5", "longitude" and "latitude" travel outward only.
    bind::readValue(j, g_jIn, r.in);
    bind::readValue(j, g_jOut, r.out);
    bind::readValue(j, g_jUuid, r.uuid);
    bind::readValue(j, g_jDuration, r.duration);
    bind::readValue(j, g_jMediaName, r.mediaName);
    bind::readValue(j, g_jMid, r.mid);
}

void to_json(json& j, const LogFileInfo& r) {
    j[g_jIn] = r.in;
    j[g_jOut] = r.out;
    j[g_jUuid] = r.uuid;
    j[g_jDuration] = r.duration;
    j[g_jMediaName] = r.mediaName;
    j[g_jMid] = r.mid;
    j[g_jName] = r.name;
    j[g_jMd5] = r.md5;
    j[g_jLongitude] = r.longitude;
    j[g_jLatitude] = r.latitude;
}

void from_json(const json& j, MediaLists& r) {
    bind::readValue(j, g_jMediaName, r.mediaName);
    bind::readValue(j, g_jIdentifier, r.identifier);
    bind::readValue(j, g_jMediaType, r.mediaType);
    bind::readValue(j, g_jSize, r.size);
}

void to_json(json& j, const MediaLists& r) {
    j[g_jMediaName] = r.mediaName;
    j[g_jIdentifier] = r.identifier;
    j[g_jMediaType] = r.mediaType;
    j[g_jSize] = r.size;
}

void from_json(const json& j, UDeviceProgram& r) {
    bind::readValue(j, g_jDuration, r.duration);
    bind::readValue(j, g_jFillMode, r.fillMode);
    bind::readValue(j, g_jInAnimation, r.inAnimation);
    bind::readValue(j, g_jProgramPath, r.programPath);
    // A direct array, not a lenient list; the list is replaced only once every entry was read.
    bind::readValue(j, g_jMediaLists, r.mediaLists);
}

void to_json(json& j, const UDeviceProgram& r) {
    j[g_jDuration] = r.duration;
    j[g_jFillMode] = r.fillMode;
    j[g_jInAnimation] = r.inAnimation;
    j[g_jProgramPath] = r.programPath;
    j[g_jMediaLists] = r.mediaLists;
}

void from_json(const json& j, MakeUDeviceProgramResult& r) {
    bind::readValue(j, g_jResult, r.result);
    bind::readValue(j, g_jProgramName, r.programName);
    bind::readValue(j, g_jPlanListPath, r.planListPath);
    bind::readValue(j, g_jIdentifier, r.identifier);
}

void to_json(json& j, const MakeUDeviceProgramResult& r) {
    j[g_jResult] = r.result;
    j[g_jProgramName] = r.programName;
    j[g_jPlanListPath] = r.planListPath;
    j[g_jIdentifier] = r.identifier;
}

}  // namespace lw
