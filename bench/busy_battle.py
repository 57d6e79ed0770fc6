#!/usr/bin/env python3
"""The busy-battle frame benchmark: a minute of a battle with 58 top-level towers of every kind and
about 150 enemies alive, timed frame by frame through the harness's `dump perf`.

The battle is the level under bench/busy_battle (generated with levelgen into an asset overlay, so
it stands in for theme 0, level 0). Headless, every frame is drawn through the renderer that
makes no pixels (`perf draw on`), so the draw column is the scene walk and the submission of
every sprite. With --window the same minute runs in a real window under Xvfb (the renderer is
picked by SDL_RENDER_DRIVER, e.g. opengl or software) and the process's CPU and peak memory are
measured from outside as well.

usage: bench/busy_battle.py BUILD_DIR [--window] [--seconds S] [--vs OLD_BUILD_DIR [--pairs N]]

With --vs, OLD_BUILD_DIR's game (its quillmere with its own assets, and this build's level) plays
the same battle in turn with this build's, N pairs of runs, and the medians of both are printed side by side,
with whether their last screenshots are byte for byte the same.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from perf_summary import BUDGET_MS, summarise  # noqa: E402

WARM_UP_SEC = 40  # the road fills up; about 150 enemies are alive when the measured minute starts
SETTLE_FRAMES = 6  # frames between the state dump after the warm-up and the measured minute


def script(work, seconds, headless):
    lines = [
        "frames 2",
        "save set 1 0", "save set 200 0", "save set 4 2", "save set 500 1",
        "loadout 1,2",
        "goto battle",
        "frames 2",
        "seconds 3.6",
        f"seconds {WARM_UP_SEC}",
        f"dump state {work}/before.json",
    ]
    if headless:
        lines.append("perf draw on")
    # Writing the state dump leaves the caches cold: a few frames pass (drawn as the minute's are)
    # before the minute starts, so that its first frame does not time the harness's own dump.
    lines += [
        f"frames {SETTLE_FRAMES}",
        f"dump perf {work}/warm-up.json",
        f"seconds {seconds}",
        f"dump perf {work}/perf.json",
        f"dump state {work}/after.json",
        f"screenshot {work}/busy_battle.png",
        "quit",
    ]
    path = os.path.join(work, "busy_battle.txt")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


def alive(path):
    with open(path) as f:
        battle = json.load(f)["battle"]
    return sum(1 for e in battle["enemies"] if not e["isDead"]), len(battle["towers"]), battle["levelOver"]


def longest_wait(frames):
    """The longest real time between two pictures in the window: a shown frame together with the
    frames run undrawn just before it."""
    longest = waited = 0
    for frame in frames:
        waited += frame.get("wall", 0)
        if frame["draw"] > 0:
            longest = max(longest, waited)
            waited = 0
    return longest


def run_once(quillmere, assets, overlay, seconds, window, keep=None):
    """Plays the busy battle once with `quillmere`; prints its summary and returns its figures."""
    work = tempfile.mkdtemp(prefix="busy_battle_")
    command = [quillmere, "--data-dir", os.path.join(work, "data"), "--assets", overlay + ":" + assets, "--lang",
               "en", "--seed", "1", "--script", script(work, seconds, not window)]
    usage = os.path.join(work, "usage.txt")
    if window:
        command = ["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", "/usr/bin/time", "-f", "%U %S %M", "-o",
                   usage] + command
    else:
        command = ["/usr/bin/time", "-f", "%U %S %M", "-o", usage, command[0], "--headless"] + command[1:]
    result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        sys.exit(f"the run failed:\n{result.stderr[-3000:]}")
    before, towers, _ = alive(os.path.join(work, "before.json"))
    after, _, over = alive(os.path.join(work, "after.json"))
    renderer = os.environ.get("SDL_RENDER_DRIVER", "default") if window else "none (headless, perf draw on)"
    print(f"busy battle: {towers} towers, {before} enemies alive at the start of the minute, {after} at its end"
          f"{' (the level ended!)' if over else ''}; renderer: {renderer}")
    with open(os.path.join(work, "warm-up.json")) as f:
        opening = json.load(f)["frames"][:600]
    start = max(opening, key=lambda f: f.get("wall", f["update"] + f["draw"]))
    # In the window, frames run undrawn to catch up a slow one count with the frame shown after
    # them: the battle may be built in one and first drawn in the next.
    waited = longest_wait(opening) if window else start.get("wall", 0)
    print(f"battle start: its longest frame (the battle being built) took {start.get('wall', 0):.1f} ms "
          f"({start['update']:.1f} ms update + {start['draw']:.1f} ms draw of CPU); the longest wait "
          f"for a picture {waited:.1f} ms")
    with open(os.path.join(work, "perf.json")) as f:
        frames = json.load(f)["frames"]
    summarise(frames)
    with open(usage) as f:
        user, system, peak_kb = f.read().split()[-3:]
    cpu = float(user) + float(system)
    total_frames = int(round((3.6 + WARM_UP_SEC + seconds) * 60)) + SETTLE_FRAMES
    per_frame = cpu * 1000 / total_frames
    print(f"process: {cpu:.2f} s CPU (all threads) over about {total_frames} frames = "
          f"{per_frame:.2f} ms per frame ({per_frame / BUDGET_MS:.1%} of the budget); "
          f"peak memory {int(peak_kb) / 1024:.0f} MB")
    if keep:
        os.makedirs(keep, exist_ok=True)
        for name in ("perf.json", "before.json", "after.json", "busy_battle.png"):
            shutil.copy(os.path.join(work, name), keep)
    figures = {
        "start": waited,
        "over": sum(1 for f in frames if f.get("wall", 0) > BUDGET_MS),
        "frames": len(frames),
        "cpu": per_frame,
        "peak": int(peak_kb) / 1024,
    }
    with open(os.path.join(work, "busy_battle.png"), "rb") as f:
        figures["picture"] = f.read()
    shutil.rmtree(work, ignore_errors=True)
    return figures


def median(values):
    ordered = sorted(values)
    return ordered[len(ordered) // 2]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--window", action="store_true")
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--keep", help="copy the dumps and the screenshot to this folder")
    parser.add_argument("--vs", metavar="OLD_BUILD",
                        help="also play the battle with OLD_BUILD's game, in turn with this one, and compare")
    parser.add_argument("--pairs", type=int, default=1, help="with --vs: how many pairs of runs (default 1)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    work = tempfile.mkdtemp(prefix="busy_battle_level_")
    overlay = os.path.join(work, "overlay")
    subprocess.run([os.path.join(build, "tools", "levelgen", "levelgen"), "generate", "--out", overlay,
                    os.path.join(source, "bench", "busy_battle", "theme_0", "level_0.map")],
                   check=True, stdout=subprocess.DEVNULL)
    assets = os.path.join(build, "assets")
    quillmere = os.path.join(build, "quillmere")
    if not args.vs:
        run_once(quillmere, assets, overlay, args.seconds, args.window, args.keep)
        shutil.rmtree(work, ignore_errors=True)
        return 0
    old = os.path.join(os.path.abspath(args.vs), "quillmere")
    # The older game plays with the pictures its own build made: a change to the asset generator
    # (how sheets are split or packed) is part of what is compared.
    old_assets = os.path.join(os.path.abspath(args.vs), "assets")
    runs = {"new": [], "old": []}
    for pair in range(args.pairs):
        # Each pair runs both games back to back, the first one alternating, so that the
        # machine's load falls on both alike.
        order = ["new", "old"] if pair % 2 == 0 else ["old", "new"]
        for which in order:
            print(f"--- pair {pair + 1}, {which} game")
            game, game_assets = (quillmere, assets) if which == "new" else (old, old_assets)
            runs[which].append(run_once(game, game_assets, overlay, args.seconds, args.window,
                                        args.keep if which == "new" else None))
    shutil.rmtree(work, ignore_errors=True)
    print(f"--- medians of {args.pairs} pairs (new / old)")
    for key, label in (("over", "frames over 16.7 ms"), ("cpu", "process CPU per frame, ms"),
                       ("peak", "peak memory, MB"), ("start", "battle start, ms")):
        new_value = median([r[key] for r in runs["new"]])
        old_value = median([r[key] for r in runs["old"]])
        print(f"{label:28}{new_value:10.1f}{old_value:10.1f}")
    same = all(r["picture"] == runs["new"][0]["picture"] for r in runs["new"] + runs["old"])
    print("the final screenshots are " + ("byte for byte the same" if same else "NOT the same"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
