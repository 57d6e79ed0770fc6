#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quillmere need, and only the
# ones that are missing; with --web also those of the browser build. Runs apt-get as root, or through sudo when that is available.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang clang-tidy clang-format libclang-rt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libpugixml-dev zlib1g-dev libpng-dev
  librsvg2-dev libcairo2-dev libpango1.0-dev libmp3lame-dev
  fonts-wqy-microhei fonts-dejavu-core
  default-jdk-headless
  xvfb xauth x11-utils openbox
  desktop-file-utils appstream dpkg-dev
)

# --web adds what the browser build (scripts/build-web.sh) and its test need.
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten chromium python3 dpkg-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "install-deps: these Debian packages are missing: ${missing[*]}" >&2
  echo "install-deps: run this script as root, or install sudo, or install them yourself." >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -q
"${run[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
