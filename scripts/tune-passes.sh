#!/usr/bin/env bash
# Tunes every waves file in passes: each pass moves all the files towards their bands with the
# last campaign's collections (in parallel), rebuilds the stage files, and plays everything
# again (the campaign included), so the next pass tunes against what the campaign owns on the
# new waves. Every pass's run (balance.json, balance.png, campaign.json and the targets) stays
# in OUT_DIR/pass_N.
#   scripts/tune-passes.sh PASSES OUT_DIR [COLLECTIONS]
# COLLECTIONS is a campaign.json to start from; without it the campaign is played first.
# JOBS sets the processes (all cores by default).
set -euo pipefail
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: scripts/tune-passes.sh PASSES OUT_DIR [COLLECTIONS]" >&2
  exit 2
fi
passes="$1"
out="$2"
cd "$(dirname "$0")/.."
collections="${3:-}"
jobs="${JOBS:-$(nproc)}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j "$jobs" --target quillmere bot > /dev/null
mkdir -p "$out"
if [ -z "$collections" ]; then
  echo "tune-passes: playing the campaign on the waves as they are" >&2
  collections="$out/campaign_0.json"
  build/tools/bot/bot campaign --out "$collections" 2> "$out/campaign_0.log"
fi
for pass in $(seq 1 "$passes"); do
  echo "tune-passes: pass $pass: tuning every file against $collections" >&2
  build/tools/bot/bot tune all --collections "$collections" --out "$out/work" --jobs "$jobs" \
    > "$out/tune_$pass.txt"
  # The bot's build regenerates the stage files from the tuned waves.
  cmake --build build -j "$jobs" --target quillmere bot > /dev/null
  echo "tune-passes: pass $pass: playing everything again" >&2
  status=0
  build/tools/bot/bot run --out "$out/pass_$pass" --jobs "$jobs" > "$out/pass_$pass.txt" || status=$?
  grep -E "^(HOLDS|MISSED)" "$out/pass_$pass.txt" >&2 || true
  collections="$out/pass_$pass/campaign.json"
  if [ "$status" -eq 0 ]; then
    echo "tune-passes: every target holds after pass $pass" >&2
    exit 0
  fi
done
exit 1
