#!/usr/bin/env bash
# Shared by ./run and ./test: make sure the Debian packages are there, then configure and build.
# Usage: source scripts/setup.sh; qv_setup [packages...]; qv_build <build-dir> [cmake args...]
set -euo pipefail

QV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QV_BUILD_PACKAGES=(g++ cmake make pkg-config libsdl2-dev libsdl2-ttf-dev libfreetype-dev libpng-dev zlib1g-dev
  libvorbis-dev libogg-dev libgtest-dev libgmock-dev libbenchmark-dev)

qv_missing_packages() {
  local missing=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

qv_setup() {
  local missing
  missing=$(qv_missing_packages "${QV_BUILD_PACKAGES[@]}" "$@")
  [ -z "$missing" ] && return 0
  echo "Installing the packages Quarnvale needs: $missing"
  if [ "$(id -u)" = 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get update -q
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
  elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update -q
    # shellcheck disable=SC2086
    sudo apt-get install -y -q --no-install-recommends $missing
  else
    echo "Please install them first:" >&2
    echo "  apt-get install $missing" >&2
    exit 1
  fi
}

qv_jobs() { nproc 2>/dev/null || echo 2; }

qv_build() {
  local dir="$1"; shift
  cmake -S "$QV_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$(qv_jobs)"
}
