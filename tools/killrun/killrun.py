#!/usr/bin/env python3
"""Kills the headless app with SIGKILL in the middle of a scenario and checks
what the next start finds.

For each scenario the app follows a runner script against a fresh stand-in
server and home; it is killed a little after a chosen moment (a step of the
script, or a request reaching the server) or at a random moment of the
scenario's unkilled run time. Then the app starts again on the same home and
server and these must hold: the pictures of the start's screen come or
fail (the check waits for them, so a decode that kills the app is seen) and
its screen check passes; every sqlite
database passes "PRAGMA integrity_check"; pictures, plists and JSON files are
whole and no temporary file (an atomic write's ".name.XXXXXX" included) or
unfinished draft write is left; every draft reads whole; a published work is
on the server once with all its pages or listed as failed (sending it again
then publishes it once); after a recharge the server credited each purchase
the store charged exactly once.

    tools/killrun/killrun.py [SCENARIO ...]    (editor draft recharge download bookcase)

Needs the brimel and brimel-devserver targets built (BRIMEL_BUILD_DIR, default
build). KILLRUN_RANDOM random kills per scenario (10), KILLRUN_SEED (1),
KILLRUN_OUT the folder for the runs (a new temporary one). One JSON line per
run on stdout; the exit status is 1 when a run found a fault.
"""
import json
import os
import plistlib
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import urllib.request
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = os.path.join(ROOT, os.environ.get("BRIMEL_BUILD_DIR", "build"))
APP = os.path.join(BUILD, "app/brimel")
DEVSERVER = os.path.join(BUILD, "tools/devserver/brimel-devserver")
ALLOW = os.path.join(ROOT, "tests/walk/allowed.txt")
HERE = os.path.join(ROOT, "tools/killrun")
WALK = os.path.join(ROOT, "tests/walk")
ENV = dict(os.environ, BRIMEL_SAMPLE_PHOTOS="12")

# A chosen moment: ("step", text, n) the n-th step with that text starts;
# ("server", text) the server logs a request containing text. Then the delays
# in seconds after it, one run each.
SCENARIOS = {
    # A draft saved, then the publish page: the work queued and uploaded.
    "editor": dict(script=f"{WALK}/open-imageEditor.txt", open="imageEditor", chosen=[
        (("step", "tap #editor.store", 1), [0, 0.002, 0.01, 0.03]),
        (("server", "prepare_upload"), [0, 0.003, 0.02]),
        (("server", "POST /upload/plaza_work/"), [0, 0.001, 0.002, 0.005, 0.01])]),
    # A saved draft opened, changed and saved again twice.
    "draft": dict(script=f"{HERE}/draft.txt", open="imageEditor", setup=f"{HERE}/draft-setup.txt", chosen=[
        (("step", "tap #editor.store", 1), [0, 0.001, 0.003, 0.006, 0.01, 0.02, 0.04]),
        (("step", "tap #editor.store", 2), [0, 0.002, 0.005, 0.01, 0.03])]),
    # Two packs of coins bought.
    "recharge": dict(script=f"{HERE}/recharge.txt", open=None, money=True, chosen=[
        (("step", "tap #rechargeSubmit", 1), [0, 0.003, 0.02]),
        (("server", "prepare_buy"), [0, 0.002, 0.01]),
        (("server", "/lookup?id="), [0, 0.002]),
        (("server", "buy_end"), [0, 0.005])]),
    # A comic's chapters downloaded and read.
    "download": dict(script=f"{WALK}/comic-detail-and-reader.txt", open=None, chosen=[
        (("step", "tap #downloadPannelStart", 1), [0, 0.005, 0.02, 0.05, 0.1, 0.2])]),
    # Comics and novels collected into the bookcase and removed.
    "bookcase": dict(script=f"{WALK}/bookcase.txt", open=None, chosen=[
        (("server", "add_collect.php"), [0, 0.001, 0.003, 0.01]),
        (("server", "a=add_collect"), [0, 0.001, 0.003, 0.01]),
        (("server", "a=hit_collect"), [0, 0.003])]),
}


class Server:
    """The stand-in servers on a free port, for one run and its restart."""

    def __init__(self, folder):
        self.log_path = os.path.join(folder, "devserver.log")
        out_path = os.path.join(folder, "devserver.out")
        self._proc = subprocess.Popen([DEVSERVER, "--port", "0"], stdout=open(out_path, "w"),
                                      stderr=open(self.log_path, "w"))
        for _ in range(400):
            text = open(out_path).read()
            root, comic = re.search(r"^listening on (\S+)", text, re.M), re.search(r"^comic (\S+)", text, re.M)
            if root and comic:
                self.root, self._comic = root.group(1), comic.group(1)
                return
            time.sleep(0.05)
        self.stop()
        raise RuntimeError("the stand-in servers did not start")

    def _get(self, query):
        with urllib.request.urlopen(self._comic + "app/?" + query, timeout=10) as reply:
            return json.loads(reply.read())["data"]["data"]

    def coins(self):
        return int(self._get("c=BookDetail&a=get_recharge_or_task_points&userid=101")["coin"])

    def works(self):
        return self._get("c=Plaza/PlazaWork&a=get_plaza_ds_works&dsid=101&start=0")

    def stop(self):
        self._proc.terminate()
        self._proc.wait()


def app(home, server, script, screen, log):
    args = [APP, "--headless", "--home", home, "--server", server.root, "--script", script, "--allow", ALLOW]
    args += ["--open", screen] if screen else []
    return subprocess.Popen(args, stdout=open(log, "w"), stderr=subprocess.STDOUT, env=ENV)


def follow(home, server, script, screen, log):
    proc = app(home, server, script, screen, log)
    try:
        return proc.wait(timeout=180)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
        return "hung"


def step_line(script, text, n):
    seen = 0
    for number, line in enumerate(open(script, encoding="utf-8"), 1):
        if line.strip() == text:
            seen += 1
            if seen == n:
                return f"line {number}: {text}"
    raise ValueError(f"{script} has no step {n} '{text}'")


def run_and_kill(home, server, scenario, log, mark, delay, at):
    """Follows the scenario and kills the app delay s after mark shows, or at
    at s; returns the seconds it ran and whether it was killed."""
    start = time.monotonic()
    server_from = os.path.getsize(server.log_path)
    proc = app(home, server, scenario["script"], scenario["open"], log)
    seen = None
    while proc.poll() is None:
        now = time.monotonic()
        if at is not None and now - start >= at:
            break
        if mark and seen is None:
            where, text = (log, 0) if mark[0] == "step" else (server.log_path, server_from)
            with open(where, errors="replace") as output:
                output.seek(text)
                if mark[1] in output.read():
                    seen = now
        if seen is not None and now - seen >= delay:
            break
        time.sleep(0.0005)
    killed = proc.poll() is None
    if killed:
        proc.send_signal(signal.SIGKILL)
    proc.wait()
    return time.monotonic() - start, killed


def png_whole(data):
    pos = 8
    while pos + 12 <= len(data):
        size = int.from_bytes(data[pos:pos + 4], "big")
        end = pos + 12 + size
        if end > len(data) or zlib.crc32(data[pos + 4:end - 4]) != int.from_bytes(data[end - 4:end], "big"):
            return False
        if data[pos + 4:pos + 8] == b"IEND":
            return True
        pos = end
    return False


def picture_fault(path):
    data = open(path, "rb").read()
    if data.startswith(b"\x89PNG\r\n\x1a\n"):
        return None if png_whole(data) else "half PNG"
    if data.startswith(b"\xff\xd8"):
        return None if data.rstrip(b"\0").endswith(b"\xff\xd9") else "half JPEG"
    if data.startswith(b"RIFF"):
        return None if int.from_bytes(data[4:8], "little") + 8 == len(data) else "half WebP"
    return "not a picture" if path.endswith((".png", ".jpg", ".jpeg")) else None


def file_fault(path, name):
    if name.endswith((".db", ".sqlite")):
        try:
            connection = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
            result = connection.execute("PRAGMA integrity_check").fetchone()[0]
            connection.close()
            return None if result == "ok" else f"integrity: {result}"
        except sqlite3.Error as error:
            return f"sqlite: {error}"
    if re.search(r"\.(tmp|part|new\d*)$|~$", name):
        return "temporary file left"
    if name.endswith((".plist", ".archiver")) or re.fullmatch(r"\d+\.s[bg]", name):
        try:
            plistlib.loads(open(path, "rb").read())
            return None
        except Exception as error:
            return f"unreadable: {error}"
    if name.endswith(".json"):
        try:
            json.loads(open(path, "rb").read())
            return None
        except ValueError:
            return "half JSON"
    if name.endswith((".png", ".jpg", ".jpeg", ".cache")) or "/comic/" in path or "/NVNovel/" in path:
        return picture_fault(path)
    return None


def home_faults(home):
    faults = []
    for folder, _, files in os.walk(home):
        if folder.startswith(os.path.join(home, "shots")):
            continue
        for name in files:
            path = os.path.join(folder, name)
            # An atomic write's temporary file (".name.XXXXXX"): the start
            # removes what a killed write left.
            if re.fullmatch(r"\..+\.[A-Za-z0-9]{6}", name):
                faults.append(f"{os.path.relpath(path, home)}: unfinished atomic write left")
                continue
            fault = file_fault(path, name)
            if fault:
                faults.append(f"{os.path.relpath(path, home)}: {fault}")
    archive = os.path.join(home, "Documents/Archive")
    for name in os.listdir(archive) if os.path.isdir(archive) else []:
        path = os.path.join(archive, name)
        if name.startswith("."):
            faults.append(f"unfinished draft write left: {name}")
        elif os.path.isdir(path):
            files = os.listdir(path)
            pages = sorted(int(f.split(".")[0]) for f in files if re.fullmatch(r"\d+\.s[bg]", f))
            if "cover.png" not in files or not pages or pages != list(range(len(pages))):
                faults.append(f"draft {name} not whole: {sorted(files)}")
    writes = os.path.join(home, "tmp/ArchiveWrite")
    if os.path.isdir(writes) and os.listdir(writes):
        faults.append(f"draft writes left in tmp/ArchiveWrite: {os.listdir(writes)}")
    return faults


def drafts(home):
    archive = os.path.join(home, "Documents/Archive")
    return [n for n in os.listdir(archive) if not n.startswith(".")] if os.path.isdir(archive) else []


def queued_works(home):
    """The upload queue's (state, work id); a stored "1" reads as failed."""
    path = os.path.join(home, "Documents/sendDatabase.sqlite")
    if not os.path.exists(path):
        return []
    connection = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        rows = connection.execute("select uploadType, worksID from sendDataTable").fetchall()
    except sqlite3.Error:
        rows = []
    connection.close()
    return [("2" if state == "1" else state, work) for state, work in rows]


def charged_coins(home):
    path = os.path.join(home, "Library/StoreKit/receipt")
    if not os.path.exists(path):
        return 0
    entries = json.load(open(path))["in_app"]
    return sum(int(re.search(r"(\d+)daibi", entry["product_id"]).group(1)) for entry in entries)


def left_behind(home):
    """What a kill left half done, before the restart tidies it."""
    left = []
    for folder, dirs, files in os.walk(home):
        for name in dirs + files:
            path = os.path.relpath(os.path.join(folder, name), home)
            if name.startswith(".") or "ArchiveWrite/" in path or re.search(r"\.(tmp|new\d*)$", name):
                left.append(path)
    return left


def run(name, folder, mark=None, delay=0.0, at=None):
    scenario = SCENARIOS[name]
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    home = os.path.join(folder, "home")
    server = Server(folder)
    try:
        faults = []
        if "setup" in scenario and follow(home, server, scenario["setup"], scenario["open"],
                                          os.path.join(folder, "setup.out")) != 0:
            raise RuntimeError(f"{name}: the setup script failed")
        coins = server.coins()
        works = {work["id"] for work in server.works()}
        seconds, killed = run_and_kill(home, server, scenario, os.path.join(folder, "run.out"), mark, delay, at)
        left = left_behind(home)
        queued = queued_works(home)

        status = follow(home, server, os.path.join(HERE, "restart.txt"), None, os.path.join(folder, "restart.out"))
        if status != 0:
            faults.append(f"the restart failed ({status})")
        faults += home_faults(home)
        if "setup" in scenario and len(drafts(home)) != 1:
            faults.append(f"drafts after the restart: {drafts(home)}")
        if scenario.get("money") and server.coins() != coins + charged_coins(home):
            faults.append(f"coins {server.coins()}, charged {charged_coins(home)} onto {coins}")

        new = [work for work in server.works() if work["id"] not in works]
        after = queued_works(home)
        faults += [f"work {w['id']} has {len(w['work_pic'])} of {w['page_count']} pages" for w in new
                   if len(w["work_pic"]) != int(w["page_count"])]
        if len(new) > 1:
            faults.append(f"work published twice: {[w['id'] for w in new]}")
        if queued and not new and not any(state == "2" for state, _ in after):
            faults.append(f"queued work lost: {queued} before the restart, {after} after")
        if any(state == "2" for state, _ in after):
            # The user sends the failed work again from the failed-upload list.
            retry = os.path.join(folder, "retry.out")
            if follow(home, server, os.path.join(HERE, "retry.txt"), "sendFailures", retry) != 0:
                faults.append("sending the failed work again failed")
            again = [work["id"] for work in server.works() if work["id"] not in works]
            if len(again) != 1 or queued_works(home):
                faults.append(f"after sending again: works {again}, queue {queued_works(home)}")
        litter = [path for path in left_behind(home) if not path.startswith("shots")]
        return dict(scenario=name, run=os.path.basename(folder), mark=mark and mark[1], delay=delay, at=at,
                    killed=killed, seconds=round(seconds, 3), left=left[:5], litter=litter[:5], faults=faults)
    finally:
        server.stop()


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    names = sys.argv[1:] or list(SCENARIOS)
    unknown = [name for name in names if name not in SCENARIOS]
    if unknown:
        sys.exit(f"unknown scenarios {unknown}; known: {list(SCENARIOS)}")
    randoms = int(os.environ.get("KILLRUN_RANDOM", "10"))
    rng = random.Random(int(os.environ.get("KILLRUN_SEED", "1")))
    out = os.environ.get("KILLRUN_OUT") or tempfile.mkdtemp(prefix="killrun-")
    print(f"runs in {out}", file=sys.stderr)
    failed = False
    for name in names:
        scenario = SCENARIOS[name]
        runs = [("whole", None, 0.0, None)]
        for (kind, text, *n), delays in scenario["chosen"]:
            mark = ("step", step_line(scenario["script"], text, n[0])) if kind == "step" else ("server", text)
            runs += [(f"chosen-{len(runs) + i}", mark, d, None) for i, d in enumerate(delays)]
        whole_seconds = None
        for label, mark, delay, at in runs + [("random", None, 0.0, "random")] * randoms:
            if at == "random":
                at = rng.uniform(0, whole_seconds)
                label = f"random-{len(runs)}"
                runs.append(None)
            result = run(name, os.path.join(out, f"{name}-{label}"), mark, delay, at)
            if whole_seconds is None:
                whole_seconds = result["seconds"]
            failed = failed or bool(result["faults"])
            print(json.dumps(result, ensure_ascii=False), flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
