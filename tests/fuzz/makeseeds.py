#!/usr/bin/env python3
"""Writes the seed inputs of the control session's fuzzing into seeds/<target>/ from the hand-
written fixtures of tests/fixtures/control: the reference packets as they are, and each record
document behind the selector byte of its reader (the order of the reader tables in
controlfuzzing.cpp)."""
import json
import os
import shutil
import struct

here = os.path.dirname(os.path.abspath(__file__))
fixtures = os.path.join(here, "..", "fixtures", "control")

CONTROL_READERS = [
    "player", "task", "page", "widgetContainer", "playerLoc", "taskLoc", "layerLoc", "pageLoc",
    "containerLoc", "destroyPlayerInfo", "taskData", "mediaInfo", "mediaStatus", "mediaLists",
    "screenShot", "screenShotReply", "videoPath", "localFolder", "preloadInfo", "preview",
    "schedulePlayerInfo", "orvaneParameter", "orvaneQrect", "playlogData",
]
BINDING_READERS = [
    "baseRequest", "windowRequest", "windowContent", "bindingBody", "versionBody",
    "softwareSubVersion", "reportMediaDiskBody", "disk", "windowBody", "window", "baseResponse",
    "baseResponseContent", "bindingResponse", "bindingResponseContent",
    "bindingResponseContentData", "identifierResponse", "identifierResponseData",
    "tokenResponse", "tokenResponseData", "statusCode", "windowHeader",
]


def fresh(target):
    folder = os.path.join(here, "seeds", target)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


def write_records(target, readers, documents):
    folder = fresh(target)
    for name, doc in documents:
        selector = readers.index(name)
        text = json.dumps(doc, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
        with open(os.path.join(folder, name + ".seed"), "wb") as out:
            out.write(bytes([selector]) + text)


with open(os.path.join(fixtures, "records.json"), encoding="utf-8") as f:
    records = json.load(f)

folder = fresh("controlpacket")
for name in sorted(os.listdir(os.path.join(fixtures, "packets"))):
    shutil.copy(os.path.join(fixtures, "packets", name), os.path.join(folder, name))
# A request packet for every row of the dispatch: code, action, type and the record it reads.
REQUESTS = [
    (64, 21, 1, "player"), (64, 21, 2, "task"), (64, 21, 3, "page"),
    (64, 21, 4, "widgetContainer"), (64, 24, 1, "player"), (64, 24, 2, "task"),
    (64, 24, 3, "page"), (64, 24, 4, "widgetContainer"), (64, 9, 3, "page"), (64, 11, 3, "page"),
    (64, 12, 3, "page"), (64, 10, 3, "page"), (64, 15, 3, "page"), (64, 1, 2, "task"),
    (64, 2, 5, "mediaInfo"), (64, 5, 1, "videoPath"), (64, 5, 6, None), (64, 5, 7, None),
    (64, 3, 1, None), (64, 35, 1, "taskData"), (23, 5, 1, "screenShot"), (56, 5, 1, None),
]
for code, action, kind, record in REQUESTS:
    payload = b"" if record is None else json.dumps(records[record]).encode("utf-8")
    header = struct.pack(">HIHBiiHBiBhi", 0x4C4D, 25 + len(payload), 11, 1, 0, 0, 0, 0, 9, 1,
                         code, action << 8 | kind)
    with open(os.path.join(folder, "request_%d_%d_%d.bin" % (code, action, kind)), "wb") as out:
        out.write(header + payload)
write_records("controlrecords", CONTROL_READERS,
              [(name, doc) for name, doc in records.items() if not name.endswith("Written")])

with open(os.path.join(fixtures, "bindingexchange.json"), encoding="utf-8") as f:
    exchange = json.load(f)
binding_content = exchange["bindingRequest"]["content"]
version_body = dict(exchange["versionRequest"]["content"]["body"])
version_body["hwServiceVersion"] = version_body.pop("fpgaVersion")
window_content = dict(exchange["windowRequest"]["content"])
window_content["content"] = window_content.pop("method")
disks = exchange["reportMediaDiskRequest"]["content"]["body"]
write_records("bindingrecords", BINDING_READERS, [
    ("baseRequest", exchange["bindingRequest"]),
    ("windowRequest", dict(exchange["windowRequest"], content=window_content)),
    ("windowContent", window_content),
    ("bindingBody", dict(binding_content["body"],
                         window=[json.dumps(binding_content["body"]["window"][0]), 5])),
    ("versionBody", version_body),
    ("softwareSubVersion", version_body["softwareSubVersion"]),
    ("reportMediaDiskBody", disks),
    ("disk", disks["disks"][0]),
    ("windowBody", window_content["body"]),
    ("window", window_content["body"]["window"][0]),
    ("baseResponse", {"command": 4097, "contentType": 1, "requestId": 77,
                      "content": {"status": [0, True]}}),
    ("baseResponseContent", {"status": [0]}),
    ("bindingResponse", {"app": "nimbex", "command": 4097, "contentType": 1, "requestId": 77,
                         "content": {"status": [0],
                                     "data": {"planUrl": "p", "confUrl": "c", "jobUrl": "j"}}}),
    ("bindingResponseContent", {"status": [0, 1]}),
    ("bindingResponseContentData", {"planUrl": "p", "confUrl": "c", "jobUrl": "j"}),
    ("identifierResponse", exchange["identifierResponse"]),
    ("identifierResponseData", exchange["identifierResponse"]["data"]),
    ("tokenResponse", {"status": [0], "data": {"token": "t0k3n"}}),
    ("tokenResponseData", {"token": "t0k3n"}),
    ("statusCode", {"statusCode": ["OK", 5, {"k": 1}]}),
    ("windowHeader", binding_content["header"]),
])
