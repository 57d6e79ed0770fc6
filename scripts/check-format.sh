#!/usr/bin/env bash
# Lists every C++ file of the tree that differs from what the committed .clang-format makes of it,
# and fails when there is one. With --fix it formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
fix=0
if [ "${1:-}" = "--fix" ]; then
  fix=1
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "$fix" -eq 1 ]; then
  clang-format -i --style=file "${files[@]}"
  exit 0
fi
differing=()
for f in "${files[@]}"; do
  if ! clang-format --style=file --dry-run -Werror "$f" >/dev/null 2>&1; then
    differing+=("$f")
  fi
done
if [ ${#differing[@]} -gt 0 ]; then
  printf 'check-format: %s differs from .clang-format\n' "${differing[@]}" >&2
  echo "check-format: run scripts/check-format.sh --fix" >&2
  exit 1
fi
