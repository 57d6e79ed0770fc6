#!/usr/bin/env bash
# Plays every level, difficulty and profile with the bot and checks the balance targets.
#   scripts/balance.sh OUT_DIR
# Builds what is missing into build/, writes OUT_DIR/balance.json, OUT_DIR/balance.png and
# OUT_DIR/campaign.json, prints progress as it goes, and exits 0 only when every target holds
# (1 with the targets missed, 2 when it could not run). JOBS sets the processes (all cores by
# default).
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: scripts/balance.sh OUT_DIR" >&2
  exit 2
fi
out="$1"
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
scripts/install-deps.sh
echo "balance: building the game and the bot" >&2
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j "$jobs" --target quillmere bot > /dev/null
mkdir -p "$out"
echo "balance: playing (progress below)" >&2
build/tools/bot/bot run --out "$out" --jobs "$jobs"
