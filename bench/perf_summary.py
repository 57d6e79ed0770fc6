#!/usr/bin/env python3
"""Summarises a `dump perf` file: median, p99 and worst of update, draw and their sum per frame,
each also as a fraction of the 16.7 ms frame budget, the frames whose real time went over the
budget, and the heap allocations per frame.

usage: bench/perf_summary.py PERF.json
"""
import json
import sys

BUDGET_MS = 1000.0 / 60.0


def quantile(values, q):
    ordered = sorted(values)
    if not ordered:
        return 0
    return ordered[min(len(ordered) - 1, int(q * len(ordered)))]


def summarise(frames):
    if not frames:
        print("no frames recorded")
        return
    print(f"{len(frames)} frames ({len(frames) / 60.0:.1f} s of game time)")
    print(f"{'':18}{'median':>10}{'p99':>10}{'worst':>10}   ms of CPU [the same as fractions of 16.7 ms]")
    series = {
        "update": [f["update"] for f in frames],
        "draw": [f["draw"] for f in frames],
        "update + draw": [f["update"] + f["draw"] for f in frames],
    }
    if all("wall" in f for f in frames):
        series["real time"] = [f["wall"] for f in frames]
    for name, values in series.items():
        cells = [quantile(values, 0.5), quantile(values, 0.99), max(values)]
        text = "".join(f"{v:10.3f}" for v in cells)
        fractions = " ".join(f"{v / BUDGET_MS:.2%}" for v in cells)
        print(f"{name:18}{text}   [{fractions}]")
    if "real time" in series:
        over = sum(1 for v in series["real time"] if v > BUDGET_MS)
        print(f"frames over the 16.7 ms budget: {over} of {len(frames)}")
    allocations = [f["allocations"] for f in frames]
    if any(a is None for a in allocations):
        print("allocations: not counted in this build")
    else:
        busy = sum(1 for a in allocations if a > 0)
        print(f"{'allocations':18}{quantile(allocations, 0.5):10d}{quantile(allocations, 0.99):10d}"
              f"{max(allocations):10d}   per frame; frames that allocate: {busy} of {len(frames)}")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1]) as f:
        summarise(json.load(f)["frames"])
    return 0


if __name__ == "__main__":
    sys.exit(main())
