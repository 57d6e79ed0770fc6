#!/usr/bin/env bash
# Runs clang-tidy with the committed .clang-tidy over every source of engine/ and game/ that the
# native clang build in build-clang/ compiles (made here when it is missing; sources of other
# targets, such as the browser's, are left out). Fails when a file has a finding; JOBS limits the
# parallel runs.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
if [ ! -f build-clang/compile_commands.json ]; then
  CXX=clang++ CC=clang cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
root="$(pwd)"
grep -o '"file": *"[^"]*"' build-clang/compile_commands.json | sed 's/.*"\([^"]*\)"$/\1/' |
  grep -E "^${root}/(engine|game)/" | sort -u |
  xargs -P "$jobs" -n 4 clang-tidy -p build-clang --quiet
