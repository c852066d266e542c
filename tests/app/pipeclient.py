#!/usr/bin/env python3
"""A controlling program for the tests: talks to the player's control socket.

The plan comes as JSON on standard input, the outcome goes as JSON to standard output:

  {"socket": "<path>",
   "uid": 65534,                 optional: become this user (and group) before connecting
   "sessions": [                 run one after the other
     {"waitForServer": true,     retry the connection until the server takes it (10 s)
      "retryIfDropped": true,    start over when the server closes before the first reply,
                                 whether a read or a send finds it closed (a connection made
                                 while the server was taking another client is closed
                                 unanswered)
      "repeat": 1,               run the session this many times
      "steps": [
        {"send": "<text>"},      send the text as UTF-8
        {"send64": "<base64>"},  send these bytes
        {"reply": true},         read one reply line (up to "\\n")
        {"session": {...}}       run a nested session while this one stays connected
      ]}]}

Outcome: {"sessions": [{"connected": bool, "error": "<errno name>", "replies": [...],
"valid": [...], "nested": [...], "eof": bool}]}. A reply read as null means the server closed
the connection; "valid" tells for each reply whether json.loads accepts it.
"""
import base64
import errno
import json
import os
import socket
import sys
import time


def connect(path, wait):
    deadline = time.monotonic() + 10
    while True:
        sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        sock.settimeout(20)
        try:
            sock.connect(path)
            return sock, None
        except OSError as error:
            sock.close()
            retry = error.errno in (errno.ENOENT, errno.ECONNREFUSED, errno.EAGAIN)
            if not (wait and retry and time.monotonic() < deadline):
                return None, errno.errorcode.get(error.errno, str(error.errno))
            time.sleep(0.01)


def read_line(sock, pending):
    while b"\n" not in pending[0]:
        try:
            chunk = sock.recv(65536)
        except ConnectionResetError:
            chunk = b""
        if not chunk:
            return None
        pending[0] += chunk
    line, _, rest = pending[0].partition(b"\n")
    pending[0] = rest
    return line.decode("utf-8", "replace")


def is_json(text):
    try:
        json.loads(text)
        return True
    except ValueError:
        return False


def run_session(path, session):
    deadline = time.monotonic() + 10
    while True:
        outcome = run_session_once(path, session)
        dropped = outcome["eof"] and not any(r is not None for r in outcome["replies"])
        if not (session.get("retryIfDropped") and dropped and time.monotonic() < deadline):
            return outcome


def run_session_once(path, session):
    outcome = {"connected": False, "replies": [], "valid": [], "nested": [], "eof": False}
    sock, error = connect(path, session.get("waitForServer", False))
    if sock is None:
        outcome["error"] = error
        return outcome
    outcome["connected"] = True
    pending = [b""]
    try:
        for step in session.get("steps", []):
            if "send" in step:
                sock.sendall(step["send"].encode("utf-8"))
            if "send64" in step:
                sock.sendall(base64.b64decode(step["send64"]))
            if step.get("reply"):
                reply = read_line(sock, pending)
                outcome["replies"].append(reply)
                outcome["valid"].append(reply is not None and is_json(reply))
                if reply is None:
                    outcome["eof"] = True
                    break
            if "session" in step:
                outcome["nested"].append(run_session(path, step["session"]))
    except OSError as failure:
        outcome["error"] = errno.errorcode.get(failure.errno, str(failure.errno))
        # Closed by the server before a text could go: dropped as a closed read is.
        if failure.errno in (errno.EPIPE, errno.ECONNRESET):
            outcome["eof"] = True
    finally:
        sock.close()
    return outcome


def main():
    plan = json.load(sys.stdin)
    if "uid" in plan:
        os.setgroups([])
        os.setgid(plan["uid"])
        os.setuid(plan["uid"])
    results = []
    for session in plan["sessions"]:
        for _ in range(session.get("repeat", 1)):
            results.append(run_session(plan["socket"], session))
    json.dump({"sessions": results}, sys.stdout)


if __name__ == "__main__":
    main()
