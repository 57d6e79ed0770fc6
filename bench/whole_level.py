#!/usr/bin/env python3
"""Whole-level headless play: how many times faster than real time the game plays a level.

Two levels, fixed by name: theme 7, level 9, hard (the campaign's last battle, twenty waves,
the longest) and theme 0, level 0, easy (its first, eight waves, the shortest). The bot's expert
player, with what the committed campaign run (docs/balance-campaign.json) owns on arrival, plays
each to its end (the plain player with towers 1 and 2 loses the last level after a few waves,
which would time a short battle) and writes the script its taps make; the game runs it headless
several times, in turn with a script that only opens the same battle and quits. The battle
column gives how long each battle lasts, so a retuning of the waves shows there. It prints, as
medians:

- whole process: battle time played / CPU time of the whole process (start, battle load, play,
  exit);
- loop: the same battle time / (CPU of the full run - CPU of the opening run);
- opening: CPU of the opening run (start, main menu, battle load, the count-down, exit), the
  start-up a player waits through before the first wave.

Battle time is the scheduler's: the speed switch the player presses doubles it.

With --vs PROGRAM a second game binary (an older build, say) plays the same scripts in turn with
this one, pair by pair, and its figures follow on their own lines.

usage: bench/whole_level.py BUILD_DIR [RUNS] [--vs PROGRAM]
"""
import json
import os
import resource
import statistics
import subprocess
import sys
import tempfile

LEVELS = [("longest", 7, 9, "hard"), ("shortest", 0, 0, "easy")]


def run_cpu(game, script, data_dir, assets):
    """CPU seconds (user + system) of one headless run of `script`."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    result = subprocess.run([game, "--headless", "--data-dir", data_dir, "--assets", assets, "--lang", "en",
                             "--seed", "1", "--script", script],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if result.returncode != 0:
        sys.exit(f"{script}: the run failed:\n{result.stderr[-2000:]}")
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def main():
    args = sys.argv[1:]
    other = None
    if "--vs" in args:
        at = args.index("--vs")
        if at + 1 >= len(args):
            print(__doc__, file=sys.stderr)
            return 2
        other = os.path.abspath(args[at + 1])
        del args[at:at + 2]
    if len(args) not in (1, 2):
        print(__doc__, file=sys.stderr)
        return 2
    build = os.path.abspath(args[0])
    runs = int(args[1]) if len(args) == 2 else 7
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    game = os.path.join(build, "quillmere")
    bot = os.path.join(build, "tools", "bot", "bot")
    assets = os.path.join(build, "assets")
    work = tempfile.mkdtemp(prefix="whole_level_")
    print(f"{'level':14}{'battle s':>9}{'process s':>11}{'loop s':>9}{'process ×':>11}{'loop ×':>9}{'opening ms':>12}")
    for label, theme, level, difficulty in LEVELS:
        where = f"{theme}/{level}/{difficulty}"
        play = subprocess.run([bot, "script", where, "expert", "1", "--assets", assets,
                               "--levels", os.path.join(source, "assets-src", "levels"), "--collections",
                               os.path.join(source, "docs", "balance-campaign.json")],
                              cwd=work, capture_output=True, text=True)
        if play.returncode != 0:
            sys.exit(f"the bot could not play {where}:\n{play.stderr[-2000:]}")
        lines = play.stdout.splitlines()
        full = os.path.join(work, f"{label}.txt")
        state = os.path.join(work, f"{label}_state.json")
        with open(full, "w") as f:
            f.write("\n".join(lines + [f"dump state {state}"]) + "\n")
        # The opening: every line up to the end of the count-down, then quit.
        opening_lines = []
        for line in lines:
            opening_lines.append(line)
            if line.startswith("expect state /battle/inputEnabled true"):
                break
        opening = os.path.join(work, f"{label}_opening.txt")
        opening_state = os.path.join(work, f"{label}_opening_state.json")
        with open(opening, "w") as f:
            f.write("\n".join(opening_lines + [f"dump state {opening_state}", "quit"]) + "\n")
        games = [("", game)] + ([(" (vs)", other)] if other else [])
        cpu = {name: ([], []) for name, _ in games}
        for i in range(runs + 1):
            for name, program in games:
                data = os.path.join(work, f"data-{label}-{i}{name.strip()}")
                a = run_cpu(program, full, data, assets)
                b = run_cpu(program, opening, data + "-opening", assets)
                if i > 0:  # the first round warms the file cache
                    cpu[name][0].append(a)
                    cpu[name][1].append(b)
        with open(state) as f:
            game_sec = json.load(f)["time"]
        with open(opening_state) as f:
            loop_game_sec = game_sec - json.load(f)["time"]
        for name, _ in games:
            full_cpu, opening_cpu = cpu[name]
            process = statistics.median(full_cpu)
            loop = statistics.median(a - b for a, b in zip(full_cpu, opening_cpu))
            print(f"{label + name:14}{game_sec:9.1f}{process:11.3f}{loop:9.3f}{game_sec / process:10.0f}×"
                  f"{loop_game_sec / max(loop, 1e-6):8.0f}×{statistics.median(opening_cpu) * 1000:12.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
