#!/usr/bin/env python3
"""How long a player who has used up a level's props waits to be told that it is lost.

    tools/loss_waits.py [--douse PROGRAM] [--analysis FILE] [--jobs N] [--plans N] [LEVEL ...]

A plan that leaves props untapped may leave the level still winnable, so its wait says nothing
about the fail detector. This plays, for each level, plans that act on every prop the level
offers: the four simple orders (top to bottom, bottom to top, left to right, right to left, 0.3 s
apart from 1 s) and `--plans` random orders at random moments in the first 8 s (seeded by the
level's name, so a run repeats). Each plan runs through the automation driver on a fresh player
until the level is won, the fail detector's 3-2-1 starts or the man explodes. The wait is the game
time from the plan's last action to being told (the explosion counts from its blast, which is 2 s
before the lose dialog opens).

The props come from the analyser's JSON (`douse --headless --analyze all --json FILE`, default
analysis.json); a generator's balloon is tapped at its moment, or as soon as there is one. Prints each level's median and longest wait (slowest first), the plans that won
or were never told, and the distribution over the levels: the median of the medians and how many
levels wait more than 5 s and more than 10 s.
"""
import argparse
import json
import os
import random
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

POLL = 0.1       # seconds of game time between looks
BLAST_TO_DIALOG = 2.0
BALLOON = "Balloon"  # the name a generator gives the balloon it makes
BALLOON_WAIT = 8.0
ORDERS = ["top to bottom", "bottom to top", "left to right", "right to left"]


class Driver:
    def __init__(self, douse, data_dir):
        self.proc = subprocess.Popen([douse, "--headless", "--automate", "--data-dir", data_dir],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True)

    def __call__(self, **command):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError("the driver stopped answering")
        return json.loads(line)

    def close(self):
        self.proc.stdin.close()
        self.proc.wait()


def survey(douse, level, props):
    """Where each prop stands in the opening frame, and the fuse's length."""
    with tempfile.TemporaryDirectory() as data:
        drive = Driver(douse, data)
        drive(cmd="load", scene=level)
        drive(cmd="advance", seconds=0.1)
        where = {}
        for p in props:
            answer = drive(cmd="get", path=p)
            if "object" in answer:
                where[p] = answer["object"]["position"]
        limit = next(c for c in drive(cmd="get", path="LevelBase")["object"]["components"]
                     if c["type"] == "TimeLimit")
        drive.close()
    return where, limit["Time1"] + limit["Time2"] + limit["Time3"]


def ordered(where, order):
    key = {"top to bottom": lambda p: -where[p][1], "bottom to top": lambda p: where[p][1],
           "left to right": lambda p: where[p][0], "right to left": lambda p: -where[p][0]}[order]
    return sorted(where, key=key)


def play(douse, level, plan, fuse):
    """Plays [(time, prop)] and returns ("detector" | "explosion" | "won" | "never", wait).

    The level is watched between the actions too: told before the plan is through, it counts from
    the last action made. A generator's balloon ("Balloon") that is not there yet at its moment is
    tapped as soon as one is, within BALLOON_WAIT; the plan's last action is then that tap."""
    with tempfile.TemporaryDirectory() as data:
        drive = Driver(douse, data)
        clock = {"now": 0.0, "last": 0.0}

        def told():
            if "object" in drive(cmd="get", path="LevelBase/UI/failTry"):
                return "detector", clock["now"] - clock["last"]
            shown = [d["type"] for d in drive(cmd="dialogs").get("dialogs", [])]
            if "lose" in shown:
                return "explosion", max(0.0, clock["now"] - BLAST_TO_DIALOG - clock["last"])
            if "win" in shown or "collectStar" in shown:
                return "won", 0.0
            return None

        def tap(prop):
            made = "error" not in drive(cmd="tapObject", path=prop)
            clock["now"] += 2 / 60  # a tap takes two frames
            if made:
                clock["last"] = clock["now"]
            return made

        def wait_until(moment):
            while clock["now"] < moment:
                step = min(POLL, moment - clock["now"])
                drive(cmd="advance", seconds=step)
                clock["now"] += step
                outcome = told()
                if outcome:
                    return outcome
            return None

        try:
            drive(cmd="load", scene=level)
            pending = 0
            for at, prop in plan:
                outcome = wait_until(at)
                if outcome:
                    return outcome
                pending += not tap(prop) and prop == BALLOON
            give_up = clock["now"] + BALLOON_WAIT
            while pending and clock["now"] < give_up:
                outcome = wait_until(clock["now"] + POLL)
                if outcome:
                    return outcome
                pending -= tap(BALLOON)
            outcome = wait_until(clock["last"] + fuse + BLAST_TO_DIALOG + 1)
            return outcome or ("never", clock["now"] - clock["last"])
        finally:
            drive.close()


def measure(douse, level, props, plans):
    tappable = [p for p in props if not p.startswith("balloon of ")]
    balloons = [BALLOON] * (len(props) - len(tappable))
    where, fuse = survey(douse, level, tappable)
    if not where:
        return level, []
    chosen = []
    for order in ORDERS:
        chosen.append([(1 + 0.3 * i, p) for i, p in enumerate(ordered(where, order) + balloons)])
    rng = random.Random(level)
    for _ in range(plans):
        names = list(where) + balloons
        rng.shuffle(names)
        times = sorted(round(rng.uniform(0.5, 8), 2) for _ in names)
        chosen.append(list(zip(times, names)))
    return level, [play(douse, level, plan, fuse) for plan in chosen]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("levels", nargs="*")
    parser.add_argument("--douse", default="build/dev/douse")
    parser.add_argument("--analysis", default="analysis.json")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--plans", type=int, default=4)
    parser.add_argument("--json", help="also write the waits to this file")
    args = parser.parse_args()
    try:
        with open(args.analysis) as f:
            analysed = {l["level"]: l for l in json.load(f)["levels"] if "props" in l}
    except (OSError, ValueError, KeyError) as e:
        sys.exit(f"{args.analysis}: not an analysis ({e})")
    levels = args.levels or list(analysed)
    missing = [l for l in levels if l not in analysed]
    if missing:
        sys.exit(f"{args.analysis} does not analyse {' '.join(missing)}")

    with ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda l: measure(args.douse, l, analysed[l]["props"], args.plans),
                                levels))

    rows, record = [], {}
    for level, outcomes in results:
        waits = [w for how, w in outcomes if how in ("detector", "explosion")]
        record[level] = [{"how": how, "wait": round(w, 2)} for how, w in outcomes]
        rows.append((statistics.median(waits) if waits else 0.0, max(waits, default=0.0), level, outcomes))
    rows.sort(reverse=True)
    print(f"{'level':12} {'median':>7} {'longest':>8}  det/exp/won/never")
    for median, longest, level, outcomes in rows:
        count = {h: sum(o[0] == h for o in outcomes) for h in ("detector", "explosion", "won", "never")}
        print(f"{level:12} {median:7.1f} {longest:8.1f}  {count['detector']}/{count['explosion']}/"
              f"{count['won']}/{count['never']}")
    if args.json:
        with open(args.json, "w") as f:
            json.dump(record, f, indent=1)
    medians = [r[0] for r in rows if any(o[0] in ("detector", "explosion") for o in r[3])]
    if not medians:
        sys.exit("no level lost by a plan that used every prop")
    print(f"\n{len(medians)} levels lost by such plans: median of medians {statistics.median(medians):.1f} s, "
          f"{sum(m > 5 for m in medians)} over 5 s, {sum(m > 10 for m in medians)} over 10 s")


if __name__ == "__main__":
    main()
