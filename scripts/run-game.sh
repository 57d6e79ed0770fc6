#!/usr/bin/env bash
# Installs what is missing, builds the game into build/ and opens its window.
# Extra arguments go to the game (for example --headless --script FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
exec build/quillmere "$@"
