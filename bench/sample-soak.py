#!/usr/bin/env python3
"""Soak run of KinoraCore on the bundled sample, driven through its control socket.

  sample-soak.py BUILD_DIR [--hours H] [--warm-up-minutes M] [--every S] [--csv PATH] [--busy]
                           [--page-ms MS] [--pace F]

The sample solution (samples/basic) is copied with its page shortened to 1 second (each picture
half a second; --page-ms below), so the page and its widgets are made again every second.
KinoraCore plays it (under its own Xvfb server, 1280x720, when there is no display) while a
controlling program connected to the control socket sends start, pause, resume and stop in turn,
one every 2 s.
Every S seconds (default 10) the player's resident memory, threads and open file descriptors
are sampled into a CSV file (default BUILD_DIR/sample-soak.csv); the player's log and crash
reports stay in the folder beside it named after it ("sample-soak-log").

With --busy the controlling program sends three commands a second instead: the visibility and
play-log queries, show, pause and resume in turn, with a stop and a new start every minute.

To put more pages and commands into fewer hours, --page-ms sets the page's length in
milliseconds (default 1000; the pictures share it) and --pace F sends the commands F times as
often (default 1). The player still waits its second before a started page plays, so the pages
made per hour are best counted from the play log (play_log under the player's data folder,
XDG_DATA_HOME).

At the end it prints the growth of resident memory per hour: the slope of a least-squares line
through the samples after the warm-up (default 5 minutes), with the slopes of the first and the
second half of that span beside it (growth that levels off shows as a smaller second slope),
and the threads and descriptors at the start and the end. The goal is less than 1 MB an hour.
Use a release build (scripts/run.sh makes build/release): the address checker's quarantine
alone grows the resident memory of a sanitizer build.
"""
import argparse
import csv
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GOAL_MB_PER_HOUR = 1.0


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build_dir")
    parser.add_argument("--hours", type=float, default=1.0, help="length of the run (default 1)")
    parser.add_argument("--warm-up-minutes", type=float, default=5.0,
                        help="samples left out of the slope (default 5)")
    parser.add_argument("--every", type=float, default=10.0,
                        help="seconds between samples (default 10)")
    parser.add_argument("--csv", help="where the samples go (default BUILD_DIR/sample-soak.csv)")
    parser.add_argument("--busy", action="store_true",
                        help="three commands a second, with a stop and a start every minute")
    parser.add_argument("--page-ms", type=int, default=1000,
                        help="the page's length in milliseconds (default 1000)")
    parser.add_argument("--pace", type=float, default=1.0,
                        help="the commands this many times as often (default 1)")
    options = parser.parse_args()
    if options.page_ms < 100 or options.pace <= 0:
        parser.error("--page-ms takes 100 or more, --pace more than 0")
    return options


def short_page_sample(folder, page_ms):
    """Copies the sample into `folder` with pages of `page_ms`; answers its plan list's path."""
    source = os.path.join(ROOT, "samples", "basic")
    for name in os.listdir(source):
        shutil.copy(os.path.join(source, name), folder)
    path = os.path.join(folder, "playlist0.json")
    with open(path, encoding="utf-8") as file:
        playlist = json.load(file)
    for item in playlist["sceneItems"]:
        item["duration"] = page_ms
        for container in item["page"]["widgetContainers"]:
            widgets = container["contents"]["widgets"]
            for widget in widgets:
                widget["duration"] = page_ms // len(widgets)
    with open(path, "w", encoding="utf-8") as file:
        json.dump(playlist, file, indent=2)
    return os.path.join(folder, "planlist.json")


def sample(pid):
    """Resident memory in kB, threads and open descriptors of the process."""
    rss = threads = 0
    with open(f"/proc/{pid}/status", encoding="ascii") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                rss = int(line.split()[1])
            elif line.startswith("Threads:"):
                threads = int(line.split()[1])
    return rss, threads, len(os.listdir(f"/proc/{pid}/fd"))


def slope_mb_per_hour(points):
    """Least-squares slope of (seconds, kB) points, in MB per hour."""
    if len(points) < 2:
        return float("nan")
    n = len(points)
    mean_t = sum(t for t, _ in points) / n
    mean_v = sum(v for _, v in points) / n
    spread = sum((t - mean_t) ** 2 for t, _ in points)
    if spread == 0:
        return float("nan")
    slope = sum((t - mean_t) * (v - mean_v) for t, v in points) / spread  # kB per second
    return slope * 3600 / 1024


class Controller:
    """The controlling program: one connection, one command every call, replies read."""

    def __init__(self, path, start_text, busy, pace):
        self.path = path
        start = json.dumps({"key": 1, "value": start_text})
        if busy:
            # 180 commands a minute: 59 rounds of queries and setters, then a stop and a start.
            round_ = ['{"key": 8}', '{"key": 10}', '{"key": 7, "value": 1}', '{"key": 2}',
                      '{"key": 4}']
            self.commands = (round_ * 36)[:178] + ['{"key": 3}', start]
            self.every = 1 / 3 / pace
        else:
            self.commands = [start, '{"key": 2}', '{"key": 4}', '{"key": 3}']
            self.every = 2.0 / pace
        self.next = 0
        self.sock = None
        self.sent = 0
        self.failures = 0

    def connect(self):
        deadline = time.monotonic() + 60
        while True:
            sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            sock.settimeout(20)
            try:
                sock.connect(self.path)
                return sock
            except OSError:
                sock.close()
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.2)

    def send_next(self):
        command = self.commands[self.next % len(self.commands)]
        self.next += 1
        for _ in range(2):
            try:
                if self.sock is None:
                    self.sock = self.connect()
                self.sock.sendall(command.encode("utf-8"))
                reply = b""
                while not reply.endswith(b"\n"):
                    chunk = self.sock.recv(4096)
                    if not chunk:
                        raise ConnectionError("closed")
                    reply += chunk
                self.sent += 1
                return
            except OSError:
                if self.sock is not None:
                    self.sock.close()
                self.sock = None
        self.failures += 1


def soak(options):
    build_dir = os.path.abspath(options.build_dir)
    player = os.path.join(build_dir, "bin", "KinoraCore")
    if not os.access(player, os.X_OK):
        sys.exit(f"KinoraCore is not built in {build_dir}")
    subprocess.run(["bash", os.path.join(ROOT, "scripts", "play-sample.sh"), build_dir,
                    "--make-media"], check=True)
    media = os.path.join(build_dir, "sample-media")
    csv_path = os.path.abspath(options.csv or os.path.join(build_dir, "sample-soak.csv"))
    # Kept: the player's log and crash reports.
    logs = os.path.splitext(csv_path)[0] + "-log"

    with tempfile.TemporaryDirectory(prefix="kinora-soak-") as work:
        solution = os.path.join(work, "solution")
        runtime = os.path.join(work, "runtime")
        for folder in (solution, runtime):
            os.makedirs(folder, mode=0o700)
        shutil.rmtree(logs, ignore_errors=True)
        os.makedirs(logs)
        plan_list = short_page_sample(solution, options.page_ms)
        start_text = json.dumps({"mediaPath": [media], "planlistPath": plan_list,
                                 "pluginPath": "", "startPage": 0})
        environment = dict(os.environ, XDG_RUNTIME_DIR=runtime)
        process = subprocess.Popen(
            [player, "--planlistPath", plan_list, "--mediaPath", media, "--logPath", logs,
             "--x", "0", "--y", "0", "--w", "1280", "--h", "720", "--title", "Kinora soak"],
            env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        controller = Controller(os.path.join(runtime, "VantroPipe"), start_text, options.busy,
                                options.pace)
        began = time.monotonic()
        end = began + options.hours * 3600
        next_command = began + 2
        next_sample = began
        rows = []
        try:
            with open(csv_path, "w", newline="", encoding="ascii") as out:
                writer = csv.writer(out)
                writer.writerow(["seconds", "rss_kb", "threads", "fds"])
                while time.monotonic() < end:
                    if process.poll() is not None:
                        print(f"KinoraCore ended early with {process.returncode}",
                              file=sys.stderr)
                        break
                    now = time.monotonic()
                    if now >= next_sample:
                        try:
                            row = (round(now - began, 1), *sample(process.pid))
                        except OSError:  # ended between the check and the reading
                            continue
                        rows.append(row)
                        writer.writerow(row)
                        out.flush()
                        next_sample += options.every
                    if now >= next_command:
                        controller.send_next()
                        next_command += controller.every
                    time.sleep(max(0.0, min(next_sample, next_command) - time.monotonic()))
        finally:
            alive = process.poll() is None
            if alive:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(60)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
            if controller.sock is not None:
                controller.sock.close()

    report(rows, options, controller, csv_path)
    return 0 if alive else 1


def report(rows, options, controller, csv_path):
    warm_up = options.warm_up_minutes * 60
    kept = [(t, rss) for t, rss, _, _ in rows if t >= warm_up]
    half = len(kept) // 2
    print(f"samples: {len(rows)} in {rows[-1][0] if rows else 0:.0f} s ({csv_path})")
    print(f"commands answered: {controller.sent}, unanswered: {controller.failures}")
    if rows:
        first, last = rows[0], rows[-1]
        print(f"resident memory: {first[1] / 1024:.1f} MB at the start, "
              f"{last[1] / 1024:.1f} MB at the end, "
              f"{max(r[1] for r in rows) / 1024:.1f} MB at most")
        print(f"threads: {first[2]} -> {last[2]} (at most {max(r[2] for r in rows)}); "
              f"descriptors: {first[3]} -> {last[3]} (at most {max(r[3] for r in rows)})")
    growth = slope_mb_per_hour(kept)
    print(f"resident memory growth after {options.warm_up_minutes:g} min: "
          f"{growth:.2f} MB/hour over {len(kept)} samples "
          f"(first half {slope_mb_per_hour(kept[:half]):.2f}, "
          f"second half {slope_mb_per_hour(kept[half:]):.2f}); goal < {GOAL_MB_PER_HOUR:g}: "
          f"{'met' if growth < GOAL_MB_PER_HOUR else 'not met'}")


def main():
    options = arguments()
    if not os.environ.get("DISPLAY") and not os.environ.get("KINORA_SOAK_INNER"):
        # No display: the same run inside an Xvfb server of its own.
        os.environ["KINORA_SOAK_INNER"] = "1"
        command = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", sys.executable,
                   os.path.abspath(__file__), *sys.argv[1:]]
        return subprocess.call(command)
    return soak(options)


if __name__ == "__main__":
    sys.exit(main())
