#!/usr/bin/env python3
"""Writes the seed inputs of fuzz_cloudtasks into seeds/cloudtasks/ from the hand-written
documents of tests/fixtures/cloud/tasks: each behind the selector byte of its reader (the order
of the reader table in cloudtaskfuzzing.cpp), their contents and task items behind the readers of
those, common tasks with order ids as text, and a deeply nested document."""
import json
import os
import shutil

here = os.path.dirname(os.path.abspath(__file__))
fixtures = os.path.join(here, "..", "fixtures", "cloud", "tasks")

READERS = [
    "common0x99Request", "commonTaskContent", "commonTaskArray", "commonTask", "commonTaskData",
    "commonCommond", "taskRequest", "taskContent", "job", "taskJobData",
    "jobDescriptionFileInfo", "jobDescriptionFileTasks", "jobDescriptionFileTask", "jobTaskInfo",
    "lora", "programDataTaskRequest", "programTaskContent", "programTask",
    "programTaskDataPlan", "planRefreshData", "plan", "spotsPlanRefreshData",
    "spotsSolutionUpdate", "spotsSolutionEnd", "spotsSolutionInfoResponse", "spotsCancelResponse",
    "spotsStatusResponseContent", "clearMediaTaskRequest", "clearMediaTaskContent",
    "clearMediaTask", "updateTaskRequest", "csUpdate", "updateInfo0x99", "oneKeySelfCheckInfo",
    "rebootTaskRequest", "rebootManualTaskRequest", "manualBrightnessTaskRequest",
    "manualVolumeTaskRequest", "manualScreenTaskRequest", "timeAndZoneTaskRequest",
    "timeConfigTaskRequest", "syncPlayTaskRequest", "screenTaskRequest", "screenShotTaskRequest",
]
# Which reader each golden document seeds, and the readers of its content and task items.
DOCUMENTS = {
    "commontask.json": ("common0x99Request", "commonTaskContent", "commonTask"),
    "jobmessage.json": ("taskRequest", "taskContent", None),
    "jobdescription.json": ("jobDescriptionFileInfo", None, None),
    "jobtaskinfo.json": ("jobTaskInfo", None, None),
    "programtask.json": ("programDataTaskRequest", "programTaskContent", "programTask"),
    "planrefresh.json": ("planRefreshData", None, None),
    "spotsplanrefresh.json": ("spotsPlanRefreshData", None, None),
    "spotsupdate.json": ("spotsSolutionUpdate", None, None),
    "spotsend.json": ("spotsSolutionEnd", None, None),
    "spotsinfo.json": ("spotsSolutionInfoResponse", None, None),
    "spotscancel.json": ("spotsCancelResponse", None, None),
    "spotsstatusresponse.json": ("spotsStatusResponseContent", None, None),
    "clearmedia.json": ("clearMediaTaskRequest", "clearMediaTaskContent", "clearMediaTask"),
    "updatetask.json": ("updateTaskRequest", None, None),
    "csupdate.json": ("csUpdate", None, None),
    "update0x99.json": ("updateInfo0x99", None, None),
    "selfcheck.json": ("oneKeySelfCheckInfo", None, None),
    "rebootpolicy.json": ("rebootTaskRequest", None, None),
    "rebootmanual.json": ("rebootManualTaskRequest", None, None),
    "manualbrightness.json": ("manualBrightnessTaskRequest", None, None),
    "manualvolume.json": ("manualVolumeTaskRequest", None, None),
    "manualscreen.json": ("manualScreenTaskRequest", None, None),
    "timeandzone.json": ("timeAndZoneTaskRequest", None, None),
    "timeconfig.json": ("timeConfigTaskRequest", None, None),
    "syncplay.json": ("syncPlayTaskRequest", None, None),
    "screenpolicy.json": ("screenTaskRequest", None, None),
    "screenshot.json": ("screenShotTaskRequest", None, None),
}

folder = os.path.join(here, "seeds", "cloudtasks")
shutil.rmtree(folder, ignore_errors=True)
os.makedirs(folder)


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":")).encode("utf-8")


def write(name, reader, text):
    with open(os.path.join(folder, name + ".seed"), "wb") as out:
        out.write(bytes([READERS.index(reader)]) + text)


for file_name, (reader, content_reader, task_reader) in sorted(DOCUMENTS.items()):
    with open(os.path.join(fixtures, file_name), encoding="utf-8") as f:
        doc = json.load(f)
    stem = os.path.splitext(file_name)[0]
    write(stem, reader, compact(doc))
    if content_reader:
        write(stem + "-content", content_reader, compact(doc["content"]))
    if task_reader:
        for i, task in enumerate(doc["content"]["taskArray"]):
            write("%s-task%d" % (stem, i), task_reader, compact(task))

# Order ids as decimal text: digits, trailing letters, all ones, one past 64 bits, a sign, none.
for i, order_id in enumerate(["123", " 42abc", "18446744073709551615", "18446744073709551616",
                              "-1", "abc", "1099511627776"]):
    task = {"type": "SYNC_PLAY", "action": 1, "orderId": order_id,
            "data": {"conditions": [{"action": "OPEN", "cron": ["0 0 8 * * ?"], "enable": True}],
                     "enable": True}}
    write("order-id-text-%d" % i, "commonTask", compact(task))
    write("order-id-text-array-%d" % i, "commonTaskArray",
          compact({"taskArray": [json.dumps(task)]}))

# Deep nesting inside a lenient list: refused by the depth-bounded parse.
deep = b'{"taskArray":["' + b"[" * 600 + b"]" * 600 + b'"]}'
write("deep-task-array", "commonTaskContent", deep)
