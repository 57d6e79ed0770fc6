#!/usr/bin/env python3
"""Start times in the window under Xvfb: from starting the game to its main menu's first frame on
screen, and a battle's start (the frame that builds the busy battle and shows its first pictures).

usage: bench/window_start.py BUILD_DIR [--vs OLD_BUILD_DIR] [--pairs N] [--renderers opengl,software]

One Xvfb server serves every run. For the menu, the game starts with a fresh save folder and a
script that runs three frames and quits; a small library preloaded into the game
(bench/present_clock, built with the benchmarks) notes the system's monotonic clock when each of
the first frames has been handed to the screen (SDL_RenderPresent returns), and the script reads
the same clock just before it starts the game. So the figure is the whole start as a player waits
for it: loading the program and its libraries, SDL and the window, the renderer, the menu's
pictures and its first frame; it is measured the same way for any build, old or new. The menu's
first frame alone (its `dump perf` wall time) is given beside it.

The battle start is the longest wait for a picture in the busy battle's opening (the level under
bench/busy_battle, as bench/busy_battle.py plays it): the frame that builds the battle, decodes and
uploads its pictures and draws it, with any frames run just before it undrawn (catching up).

With --vs, OLD_BUILD_DIR's game (with its own assets) runs in turn with this build's, N pairs per
renderer whose order alternates, and the medians come side by side, with whether the two games'
screenshots of the menu and of the battle are byte for byte the same.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

BATTLE_OPENING = [
    "frames 2",
    "save set 1 0", "save set 200 0", "save set 4 2", "save set 500 1",
    "loadout 1,2",
    "goto battle",
    "frames 2",
    "seconds 1",
]
MENU_FRAMES = 3


def start_xvfb():
    """Starts Xvfb on a free display; returns the process and the display's name."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        byte = os.read(read_end, 1)
        if not byte:
            sys.exit("Xvfb did not start")
        number += byte
    os.close(read_end)
    return server, ":" + number.decode().strip()


def play(game, assets, work, lines, env, extra_assets=None):
    """Runs `game` with the script `lines` in a fresh save folder; returns the start clock."""
    script = os.path.join(work, "script.txt")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    folders = assets if not extra_assets else extra_assets + ":" + assets
    command = [game, "--data-dir", data, "--assets", folders, "--lang", "en", "--seed", "1", "--script", script]
    started = time.monotonic()
    result = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        sys.exit(f"the run failed:\n{result.stderr[-3000:]}")
    return started


def longest_wait(frames):
    """The longest real time between two pictures on screen: a frame that is shown together with
    the frames run just before it that were not drawn (frames that catch up a slow one), so the
    battle's start counts whole even when it is built in a frame that is not shown."""
    longest = waited = 0
    for frame in frames:
        waited += frame["wall"]
        if frame["draw"] > 0:
            longest = max(longest, waited)
            waited = 0
    return longest


def run_once(build, game_assets, overlay, renderer, display, clock_library, work):
    """One start to the menu and one battle start with `build`'s game; returns their figures."""
    clock_file = os.path.join(work, "presents.txt")
    env = dict(os.environ, DISPLAY=display, SDL_RENDER_DRIVER=renderer, LD_PRELOAD=clock_library,
               QUILLMERE_PRESENT_CLOCK=clock_file)
    env.pop("XAUTHORITY", None)
    game = os.path.join(build, "quillmere")
    if os.path.exists(clock_file):
        os.remove(clock_file)
    started = play(game, game_assets, work,
                   [f"frames {MENU_FRAMES}", f"dump perf {work}/menu.json", f"screenshot {work}/menu.png", "quit"],
                   env)
    with open(clock_file) as f:
        presents = [float(line) for line in f if line.strip()]
    with open(os.path.join(work, "menu.json")) as f:
        first_frame = json.load(f)["frames"][0]["wall"]
    figures = {"menu": presents[0] - started, "menu frame": first_frame}
    play(game, game_assets, work, BATTLE_OPENING + [f"dump perf {work}/battle.json",
                                                   f"screenshot {work}/battle.png", "quit"], env, overlay)
    with open(os.path.join(work, "battle.json")) as f:
        frames = json.load(f)["frames"]
    figures["battle"] = longest_wait(frames[2:])
    for name in ("menu", "battle"):
        with open(os.path.join(work, f"{name}.png"), "rb") as f:
            figures[f"{name} picture"] = f.read()
    return figures


def median(values):
    ordered = sorted(values)
    return ordered[len(ordered) // 2]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--vs", metavar="OLD_BUILD", help="also start OLD_BUILD's game, in turn with this one")
    parser.add_argument("--pairs", type=int, default=5, help="runs (with --vs: pairs of runs) per renderer, default 5")
    parser.add_argument("--renderers", default="opengl,software")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    clock_library = os.path.join(build, "bench", "present_clock", "libpresent_clock.so")
    if not os.path.exists(clock_library):
        sys.exit(f"{clock_library} is missing: build the target present_clock first")
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    work = tempfile.mkdtemp(prefix="window_start_")
    overlay = os.path.join(work, "overlay")
    subprocess.run([os.path.join(build, "tools", "levelgen", "levelgen"), "generate", "--out", overlay,
                    os.path.join(source, "bench", "busy_battle", "theme_0", "level_0.map")],
                   check=True, stdout=subprocess.DEVNULL)
    games = {"new": (build, os.path.join(build, "assets"))}
    if args.vs:
        old = os.path.abspath(args.vs)
        games["old"] = (old, os.path.join(old, "assets"))
    server, display = start_xvfb()
    try:
        for renderer in args.renderers.split(","):
            runs = {which: [] for which in games}
            for pair in range(args.pairs):
                order = list(games) if pair % 2 == 0 else list(reversed(list(games)))
                for which in order:
                    game_build, game_assets = games[which]
                    figures = run_once(game_build, game_assets, overlay, renderer, display, clock_library, work)
                    runs[which].append(figures)
                    print(f"{renderer} {which}: start to the menu's first frame {figures['menu']:.3f} s "
                          f"(the frame itself {figures['menu frame']:.1f} ms), battle start {figures['battle']:.1f} ms")
            print(f"--- {renderer}: medians of {args.pairs} {'pairs' if args.vs else 'runs'}"
                  f" ({' / '.join(games)})")
            for key, label, unit in (("menu", "start to the menu's first frame", "s"),
                                     ("menu frame", "the menu's first frame", "ms"),
                                     ("battle", "battle start", "ms")):
                values = "  ".join(f"{median([r[key] for r in runs[which]]):8.3f}" if unit == "s" else
                                   f"{median([r[key] for r in runs[which]]):8.1f}" for which in games)
                print(f"{label:34}{values} {unit}")
            if args.vs:
                for name in ("menu", "battle"):
                    same = all(r[f"{name} picture"] == runs["new"][0][f"{name} picture"]
                               for which in games for r in runs[which])
                    print(f"the {name} screenshots are " + ("byte for byte the same" if same else "NOT the same"))
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
