#!/usr/bin/env python3
"""Writes the seed inputs of fuzz_cloudrequests into seeds/cloudrequests/ from the hand-written
documents of tests/fixtures/cloud/requests: each behind the selector byte of its reader (the
order of the reader table in cloudrequestfuzzing.cpp), and a deeply nested document."""
import json
import os
import shutil

here = os.path.dirname(os.path.abspath(__file__))
fixtures = os.path.join(here, "..", "fixtures", "cloud", "requests")

READERS = [
    "componentsRequest", "componentsResponse", "confInfoRequest", "immediatelyJobInfoRequest",
    "reportComponentRequest", "heartBeatRequest", "onlineRequest", "programStatusRequest",
    "responseStatus", "taskExecutionInfoRequest", "taskExecutionInfoResponse", "statusCode",
    "requestResultData", "returnData", "errorDescription", "reportStatusRequest",
    "mediaStatusRequest", "mediaLegalityRequest", "mediaLegalityData", "mediaLegalityHeader",
    "reportSyncPlayStatusRequest", "screenStateRequest", "screenPowerStatus", "upDateSource",
    "manualScreenData", "screenShotResponse", "screenshotInfoRequest", "fileDownloadRequest",
    "fileSignatureRequest", "fileSignatureResponse", "fileSignatureBody",
    "ossAuthorizationRequest", "ossAuthorizationResponse", "ossConfigurationPlayLogResponse",
    "playLogPathInfo", "uploadOssInfoRequest", "uploadOssInfoResponse", "uploadOssInfo",
    "uploadInfoRequest", "uploadInfoResponse", "uploadInfoLogRequest",
    "reportRuntimeUploadRequest", "reportRuntimeUploadResponse", "otaInfoResponse",
    "timeZoneInfoRequest", "timeZoneAllResponse", "accelarateEnable", "spotsStatusHeader",
]
# Which reader each golden document seeds.
DOCUMENTS = {
    "components.json": "componentsRequest",
    "heartbeat.json": "heartBeatRequest",
    "statusreport.json": "reportStatusRequest",
    "mediastatus.json": "mediaStatusRequest",
    "medialegality.json": "mediaLegalityRequest",
    "syncplay.json": "reportSyncPlayStatusRequest",
    "screenstate.json": "screenStateRequest",
    "screenshotinfo.json": "screenshotInfoRequest",
    "filedownload.json": "fileDownloadRequest",
    "filesignature.json": "fileSignatureRequest",
    "ossauthorization.json": "ossAuthorizationRequest",
    "ossauthorizationreply.json": "ossAuthorizationResponse",
    "uploadossreply.json": "uploadOssInfoResponse",
    "uploadinfolog.json": "uploadInfoLogRequest",
    "timezone.json": "timeZoneInfoRequest",
}

folder = os.path.join(here, "seeds", "cloudrequests")
shutil.rmtree(folder, ignore_errors=True)
os.makedirs(folder)


def write(name, selector, text):
    with open(os.path.join(folder, name + ".seed"), "wb") as out:
        out.write(bytes([selector]) + text)


for file_name, reader in sorted(DOCUMENTS.items()):
    with open(os.path.join(fixtures, file_name), encoding="utf-8") as f:
        doc = json.load(f)
    text = json.dumps(doc, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
    write(os.path.splitext(file_name)[0], READERS.index(reader), text)
    # The same document given to every other envelope reader.
    if reader.endswith("Request"):
        write(os.path.splitext(file_name)[0] + "-as-status", READERS.index("reportStatusRequest"),
              text)

# Deep nesting inside a lenient list: refused by the depth-bounded parse.
deep = b'{"content":{"body":{"updateList":["' + b"[" * 600 + b"]" * 600 + b'"]}}}'
write("deep-update-list", READERS.index("reportStatusRequest"), deep)
