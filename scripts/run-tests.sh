#!/usr/bin/env bash
# Installs what is missing, builds everything under AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ and runs the whole test suite, then builds the tree once more with clang++ into
# build-clang/ so that both compilers' warnings stay errors, runs clang-tidy with the committed
# .clang-tidy over engine/ and game/ (any finding fails), and last builds the fuzz targets with
# clang into build-fuzz/ and runs each for a short smoke (FUZZ_SECONDS, 20 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
# JOBS limits the parallel build and test jobs (all cores by default).
jobs="${JOBS:-$(nproc)}"
scripts/install-deps.sh
# Every C++ file is as the committed .clang-format writes it (scripts/check-format.sh --fix mends it).
scripts/check-format.sh
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUILLMERE_SANITIZE=ON
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# A browser build that is present is brought up to date first: its test plays the same levels.
if [ -f build-web/quillmere.html ]; then
  JOBS="$jobs" scripts/build-web.sh
fi
ctest --test-dir build-asan --output-on-failure -j "$jobs"
CXX=clang++ CC=clang cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Debug
cmake --build build-clang -j "$jobs"
JOBS="$jobs" scripts/run-clang-tidy.sh
FUZZ_PARALLEL="${FUZZ_PARALLEL:-$jobs}" JOBS="$jobs" fuzz/run.sh "${FUZZ_SECONDS:-20}"
