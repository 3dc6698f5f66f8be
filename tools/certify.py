#!/usr/bin/env python3
"""The certification of the campaign and the survival waves by the built-in player (run it
through tools/certify, which builds first).

Every level or wave is played at every difficulty with seeds 1..N, each run headless with a data
folder of its own, several runs at once. A level the scenes do not hold yet is skipped with a
line. The table flags the rows below target:
  wins   fewer than 4 of 5 seeds won on Easy and Normal, 3 of 5 on Hard (the same share of
         another number of seeds)
  time   the median run longer than four minutes
  hp     on Normal, a campaign level's median health left at 90 or more (the fights cost the
         player nothing); most levels must stay under it
The exit code is 1 when a row misses its wins or time target, or when with --check-health fewer
than half the Normal levels keep under 90, else 0."""
import argparse
import concurrent.futures
import json
import math
import os
import shutil
import statistics
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DIFFICULTY_NAMES = ["Easy", "Normal", "Hard"]
CHAPTERS = {1: "Ziyou", 2: "Bellum", 3: "Turrim"}
WAVES = 10
LEVELS = 25
# Share of seeds to win, by difficulty row (rows past these take the last).
WIN_SHARE = [4 / 5, 4 / 5, 3 / 5]
LONGEST_MEDIAN = 240
NORMAL = 1
FIGHT_HEALTH = 90
# A whole level's budget inside the game is five minutes; a run that is stuck is cut off after
# this many seconds of wall time.
RUN_TIMEOUT = 600


def number_list(text, top, what):
    """'1-4,7' -> [1, 2, 3, 4, 7]; 'none' -> []."""
    if text.strip() == "none":
        return []
    out = []
    for part in text.split(","):
        lo, _, hi = part.strip().partition("-")
        try:
            a, b = int(lo), int(hi or lo)
        except ValueError:
            sys.exit("certify: %s: '%s' is not a number or a range" % (what, part))
        if not 0 <= a <= b <= top:
            sys.exit("certify: %s: '%s' is outside 0..%d" % (what, part, top))
        out += [n for n in range(a, b + 1) if n not in out]
    return out


def wave_list(text):
    """'1,2.3-5' -> chapter 1 waves 1..10, chapter 2 waves 3..5; 'none' -> []."""
    if text.strip() == "none":
        return []
    out = []
    for part in text.split(","):
        chapter, _, waves = part.strip().partition(".")
        try:
            c = int(chapter)
        except ValueError:
            sys.exit("certify: --waves: '%s' is not CHAPTER or CHAPTER.WAVES" % part)
        if c not in CHAPTERS:
            sys.exit("certify: --waves: chapter %d is not one of 1, 2, 3" % c)
        for w in number_list(waves or "1-%d" % WAVES, WAVES, "--waves"):
            if w >= 1 and (c, w) not in out:
                out.append((c, w))
    return out


class Run:
    def __init__(self, what, difficulty, seed):
        self.what, self.difficulty, self.seed = what, difficulty, seed
        self.result, self.missing, self.error = None, False, ""

    def args(self):
        kind, a, b = self.what
        return ["--level", str(a)] if kind == "level" else ["--survival", str(a), "--wave", str(b)]

    def folder(self, root):
        kind, a, b = self.what
        name = "level%d" % a if kind == "level" else "survival%d.wave%d" % (a, b)
        return os.path.join(root, "%s.d%d.s%d" % (name, self.difficulty, self.seed))


def play(program, data_root, run):
    data = run.folder(data_root)
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    cmd = [program, "--headless", "--autoplay"] + run.args() + [
        "--seed", str(run.seed), "--difficulty", str(run.difficulty), "--data-dir", data]
    try:
        p = subprocess.run(cmd, capture_output=True, text=True, timeout=RUN_TIMEOUT, cwd=ROOT)
    except subprocess.TimeoutExpired:
        run.error = "no result in %d s" % RUN_TIMEOUT
        return run
    if p.returncode == 2 and "holds no such level yet" in p.stderr:
        run.missing = True
        return run
    for line in p.stdout.splitlines():
        if line.startswith("{") and '"outcome"' in line:
            run.result = json.loads(line)
    if run.result is None:
        run.error = "exit code %d, no result line: %s" % (p.returncode, (p.stderr.strip().splitlines() or [""])[-1])
    elif run.result.get("difficulty") != run.difficulty:
        run.error = "played with difficulty row %s, not %d" % (run.result.get("difficulty"), run.difficulty)
        run.result = None
    return run


def median(values):
    return statistics.median(values) if values else float("nan")


def label(what):
    kind, a, b = what
    return ("level %d" % a) if kind == "level" else ("%s wave %d" % (CHAPTERS[a], b))


def difficulty_name(d):
    return DIFFICULTY_NAMES[d] if d < len(DIFFICULTY_NAMES) else "row %d" % d


def main():
    ap = argparse.ArgumentParser(prog="tools/certify", description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--program", required=True, help="the fieldfire program to play (tools/certify builds and passes it)")
    ap.add_argument("--levels", default="1-%d" % LEVELS, help="campaign levels, e.g. 1-4,12 (default all; 'none')")
    ap.add_argument("--waves", default="1,2,3",
                    help="survival waves: CHAPTER (all ten) or CHAPTER.WAVES, e.g. 1,2.3-5 (default all; 'none')")
    ap.add_argument("--difficulties", default="0-2", help="difficulty rows, 0 Easy, 1 Normal, 2 Hard (default 0-2)")
    ap.add_argument("--seeds", type=int, default=5, help="seeds 1..N per level and difficulty (default 5)")
    ap.add_argument("--jobs", type=int, default=min(os.cpu_count() or 1, 8), help="runs at once (default: cores, at most 8)")
    ap.add_argument("--data-root", default=os.path.join(ROOT, "build", "certify"), help="where the runs' data folders go")
    ap.add_argument("--check-health", action="store_true",
                    help="also fail when fewer than half the Normal levels cost the player health")
    ap.add_argument("--json", help="also write every run's result line to this file")
    o = ap.parse_args()
    if o.seeds < 1 or o.jobs < 1:
        sys.exit("certify: --seeds and --jobs take 1 or more")
    o.program = os.path.abspath(o.program)
    if not os.access(o.program, os.X_OK):
        sys.exit("certify: %s is not a program to run" % o.program)
    levels = [n for n in number_list(o.levels, LEVELS, "--levels") if n >= 1]
    difficulties = number_list(o.difficulties, 9, "--difficulties")
    subjects = [("level", n, 0) for n in levels] + [("survival", c, w) for c, w in wave_list(o.waves)]
    if not subjects or not difficulties:
        sys.exit("certify: nothing to play")
    seeds = list(range(1, o.seeds + 1))
    print("certify: %d levels and waves x %d difficulties x %d seeds, %d at once (data: %s)"
          % (len(subjects), len(difficulties), len(seeds), o.jobs, o.data_root), flush=True)

    runs = {}
    with concurrent.futures.ThreadPoolExecutor(o.jobs) as pool:
        # One run of each first says which levels the scenes hold; the rest follow for those.
        first = {w: Run(w, difficulties[0], seeds[0]) for w in subjects}
        for r in pool.map(lambda r: play(o.program, o.data_root, r), first.values()):
            runs[(r.what, r.difficulty, r.seed)] = r
        present = [w for w in subjects if not first[w].missing]
        rest = [Run(w, d, s) for w in present for d in difficulties for s in seeds if (d, s) != (difficulties[0], seeds[0])]
        for r in pool.map(lambda r: play(o.program, o.data_root, r), rest):
            runs[(r.what, r.difficulty, r.seed)] = r

    for w in subjects:
        if first[w].missing:
            print("skipped %s: not built yet" % label(w))
    errors = [r for r in runs.values() if r.error]
    for r in errors:
        print("%s, %s, seed %d: %s" % (label(r.what), difficulty_name(r.difficulty), r.seed, r.error))

    head = ("scene", "level/wave", "difficulty", "wins", "seconds", "health", "kills", "head shots", "below target")
    rows, failed, normal_levels, normal_fights = [], 0, 0, 0
    for w in subjects:
        if first[w].missing:
            continue
        for d in difficulties:
            done = [runs[(w, d, s)].result for s in seeds if runs[(w, d, s)].result]
            won = [x for x in done if x["outcome"] == "won"]
            need = math.ceil(len(seeds) * WIN_SHARE[min(d, len(WIN_SHARE) - 1)] - 1e-9)
            secs = median([x["seconds"] for x in done])
            hp = median([x["health"] for x in done])
            flags = []
            if len(won) < need:
                flags.append("wins (%d needed)" % need)
            if secs > LONGEST_MEDIAN:
                flags.append("time")
            hard = bool(flags)
            if w[0] == "level" and d == NORMAL and done:
                normal_levels += 1
                if hp < FIGHT_HEALTH:
                    normal_fights += 1
                else:
                    flags.append("hp")
            failed += hard
            scene = done[0]["scene"] if done else "?"
            enemies = done[0].get("enemies", 0) if done else 0
            rows.append((scene, label(w), difficulty_name(d), "%d/%d" % (len(won), len(seeds)),
                         "%.0f" % secs, "%.0f" % hp,
                         "%.0f/%d" % (median([x["kills"] for x in done]), enemies),
                         "%.0f" % median([x["headShots"] for x in done]), ", ".join(flags)))
    widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(len(head))]
    for r in [head] + rows:
        print("  ".join(str(c).ljust(widths[i]) for i, c in enumerate(r)).rstrip())

    if o.json:
        with open(o.json, "w") as f:
            for r in runs.values():
                if r.result:
                    f.write(json.dumps(r.result) + "\n")
    health_short = o.check_health and normal_levels and normal_fights * 2 < normal_levels
    print("certify: %d of %d rows below their wins or time target; %d of %d levels on Normal cost health (median left < %d)"
          % (failed, len(rows), normal_fights, normal_levels, FIGHT_HEALTH))
    return 1 if failed or errors or health_short else 0


if __name__ == "__main__":
    sys.exit(main())
