#!/usr/bin/env bash
# Runs clang-tidy with the committed .clang-tidy over the engine and the game, using the
# compile commands of a clang build in build-clang/ (made here when it is missing). Fails on the
# first file with a finding; JOBS limits the parallel runs.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
if [ ! -f build-clang/compile_commands.json ]; then
  CXX=clang++ CC=clang cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
git ls-files 'engine/*.cpp' 'game/*.cpp' |
  xargs -P "$jobs" -n 4 clang-tidy -p build-clang --quiet
