#!/usr/bin/env python3
"""The kill loop: the game is killed with SIGKILL while it saves, again and again, and must
always start again over what it left.

    tests/kill_loop.py --island BUILD/app/island [--kills N] [--seed S] [--work DIR]

Each run plays a save-heavy scenario over one data folder: the hero walks to and fro between the
harbour's trees felling them (every wood gained saves) while the app is paused and loses focus
(each saves the progress record). After the run's first write it is killed at a random moment.
Then every file in SaveData must be valid JSON (a `.tmp` the kill left behind and quarantined
`*.corrupt*` files excepted), the game must start over the folder and exit 0, that start must
leave no `.tmp` from before it, and no quarantined file seen so far may have gone.

The work folder (a temporary one by default) holds the data folder, the scenario and the last
run's output; it is kept when a check fails. The seed is printed, so `--seed` repeats a run.
"""

import argparse
import hashlib
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from collections import Counter
from pathlib import Path

# A run lasts far longer than the latest kill, so that every kill finds the game still playing.
ROUNDS = 3000
LATEST_KILL_SECONDS = 0.5
FIRST_WRITE_TIMEOUT_SECONDS = 20
RESTART_TIMEOUT_SECONDS = 120
RESTART_FRAMES = 30


class Failure(Exception):
    pass


def save_heavy_scenario():
    """Steps of a long run that saves many times a second: no expectations, as it is killed."""
    steps = [
        {"do": "start"},
        {"do": "frames", "count": 3},
        # Into the open world when the saves still say tutorial; a later run is already there.
        {"do": "raise", "event": "OnChangeTutorial", "args": [True]},
        {"do": "frames", "count": 30},
    ]
    for round_number in range(ROUNDS):
        steps += [
            {"do": "stick", "x": 1 if round_number % 2 == 0 else -1, "y": 0, "seconds": 0.25},
            {"do": "seconds", "value": 1},
            {"do": "appPause", "paused": True},
            {"do": "frames", "count": 1},
            {"do": "appPause", "paused": False},
            {"do": "appFocus", "focused": False},
            {"do": "frames", "count": 1},
            {"do": "appFocus", "focused": True},
        ]
    return {"description": "Save-heavy play for the kill loop", "steps": steps}


def is_quarantined(name):
    return ".corrupt" in name


def snapshot(save_data):
    """Every file of the folder by name: (inode, modification time, size). While the game runs,
    a file may be renamed between listing and looking at it; it is then left out."""
    files = {}
    if save_data.is_dir():
        for entry in os.scandir(save_data):
            try:
                if entry.is_file(follow_symlinks=False):
                    status = entry.stat(follow_symlinks=False)
                    files[entry.name] = (status.st_ino, status.st_mtime_ns, status.st_size)
            except FileNotFoundError:
                continue
    return files


def wait_for_first_write(save_data, before, child):
    """Waits until a save file is new or replaced (a `.tmp` alone is a write still under way)."""
    give_up = time.monotonic() + FIRST_WRITE_TIMEOUT_SECONDS
    while time.monotonic() < give_up:
        if child.poll() is not None:
            raise Failure(f"the game ended by itself (status {child.returncode}) before a write")
        now = snapshot(save_data)
        if any(not name.endswith(".tmp") and before.get(name) != key for name, key in now.items()):
            return
        time.sleep(0.0005)
    raise Failure(f"the game wrote nothing in {FIRST_WRITE_TIMEOUT_SECONDS} s")


def check_files(save_data):
    """Fails unless every file is valid JSON, apart from quarantined ones and temporaries.
    Returns the temporaries' names and the quarantined files as (inode, digest)."""
    temporaries, quarantined = [], []
    for name, (inode, _, _) in sorted(snapshot(save_data).items()):
        data = (save_data / name).read_bytes()
        if is_quarantined(name):
            quarantined.append((inode, hashlib.sha256(data).hexdigest()))
            continue
        if name.endswith(".tmp"):
            temporaries.append(name)
            continue
        try:
            json.loads(data)
        except ValueError as error:
            raise Failure(f"{name} is not valid JSON ({error}): {data[:200]!r}")
    return temporaries, quarantined


def check_kept(earlier, now):
    """Every quarantined file seen earlier must still be there: the same file (renamed or not) or
    a copy of it, each present file standing for one earlier file only."""
    inodes_now = {inode for inode, _ in now}
    inodes_before = {inode for inode, _ in earlier}
    unmatched = Counter(digest for inode, digest in now if inode not in inodes_before)
    lost = 0
    for inode, digest in earlier:
        if inode in inodes_now:
            continue
        if unmatched[digest] > 0:
            unmatched[digest] -= 1
        else:
            lost += 1
    if lost:
        raise Failure(f"{lost} quarantined file(s) seen before have gone")


def play_and_kill(island, scenario, data, run_log, rng):
    """Plays the scenario and kills it with SIGKILL at a random moment after its first write."""
    before = snapshot(data / "SaveData")
    with open(run_log, "wb") as log:
        child = subprocess.Popen(
            [island, "--script", scenario, "--data-dir", data], stdout=log, stderr=subprocess.STDOUT
        )
        try:
            wait_for_first_write(data / "SaveData", before, child)
            # Half the kills land among the first writes of the run, half anywhere in it.
            latest = 0.02 if rng.random() < 0.5 else LATEST_KILL_SECONDS
            time.sleep(rng.uniform(0, latest))
            child.send_signal(signal.SIGKILL)
        finally:
            if child.poll() is None:
                child.kill()
            child.wait()
    if child.returncode != -signal.SIGKILL:
        raise Failure(f"the game ended by itself (status {child.returncode}) before the kill")


def start_again(island, data):
    """A short headless run over the folder, as the player's next start; it must exit 0."""
    restart = subprocess.run(
        [island, "--headless", "--data-dir", data, "--frames", str(RESTART_FRAMES)],
        capture_output=True, text=True, timeout=RESTART_TIMEOUT_SECONDS,
    )
    if restart.returncode != 0:
        raise Failure(
            f"the restart exited with {restart.returncode}:\n{restart.stdout}{restart.stderr}"
        )


def kill_loop(island, kills, rng, work):
    """Returns how many kills left a write half done and how many files are quarantined."""
    data = work / "data"
    save_data = data / "SaveData"
    scenario = work / "save_heavy_play.json"
    scenario.write_text(json.dumps(save_heavy_scenario()))
    quarantined = []
    interrupted_writes = 0
    for kill in range(kills):
        try:
            play_and_kill(island, scenario, data, work / "last_run.log", rng)
            temporaries, after_kill = check_files(save_data)
            check_kept(quarantined, after_kill)
            interrupted_writes += bool(temporaries)
            left = {name: snapshot(save_data)[name] for name in temporaries}
            start_again(island, data)
            now = snapshot(save_data)
            stale = [name for name, key in left.items() if now.get(name) == key]
            if stale:
                raise Failure(f"the restart left the killed run's {', '.join(stale)} in place")
            _, quarantined_now = check_files(save_data)
            check_kept(after_kill, quarantined_now)
            quarantined = quarantined_now
        except Failure as failure:
            raise Failure(f"kill {kill + 1}: {failure}") from None
    return interrupted_writes, len(quarantined)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--island", required=True, help="the game's executable")
    parser.add_argument("--kills", type=int, default=200, help="how many runs to kill (200)")
    parser.add_argument("--seed", type=int, help="seed of the kill moments (random by default)")
    parser.add_argument("--work", help="work folder, emptied first and kept (default: temporary)")
    arguments = parser.parse_args()
    if arguments.kills < 1:
        parser.error("--kills must be at least 1")
    seed = arguments.seed if arguments.seed is not None else random.SystemRandom().randrange(2**32)
    if arguments.work:
        work = Path(arguments.work)
        shutil.rmtree(work, ignore_errors=True)
        work.mkdir(parents=True)
    else:
        work = Path(tempfile.mkdtemp(prefix="island-kill-loop-"))
    started = time.monotonic()
    try:
        interrupted, quarantined = kill_loop(os.path.abspath(arguments.island), arguments.kills,
                                             random.Random(seed), work)
    except Failure as failure:
        print(f"kill loop (seed {seed}): {failure}\nthe game's files are in {work}", file=sys.stderr)
        return 1
    print(
        f"kill loop (seed {seed}): {arguments.kills} kills in {time.monotonic() - started:.1f} s, "
        f"{interrupted} of them in the middle of a write, {quarantined} quarantined file(s); "
        "every restart succeeded over valid save files"
    )
    if not arguments.work:
        shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
