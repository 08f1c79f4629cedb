#!/usr/bin/env bash
# Shared by ./run and ./test: make sure the Debian packages are there, then configure and build.
# Usage: source scripts/setup.sh; qv_setup [packages...]; qv_build <build-dir> [cmake args...]
#        qv_build_quietly <build-dir> <log> <target> [cmake args for a first configure...]
set -euo pipefail

QV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# What the game and its content tools need; ./test asks for the test, benchmark and packaging
# tools on top.
QV_BUILD_PACKAGES=(g++ cmake make ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libfreetype-dev libpng-dev zlib1g-dev
  libvorbis-dev libogg-dev)
QV_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils appstream man-db groff-base)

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
  local missing log
  missing=$(qv_missing_packages "${QV_BUILD_PACKAGES[@]}" "$@")
  [ -z "$missing" ] && return 0
  echo "Installing the packages Quarnvale needs: $missing"
  mkdir -p "$QV_ROOT/build"
  log="$QV_ROOT/build/packages.log"
  local run=()
  if [ "$(id -u)" = 0 ]; then
    run=(env DEBIAN_FRONTEND=noninteractive)
  elif command -v sudo >/dev/null 2>&1; then
    run=(sudo env DEBIAN_FRONTEND=noninteractive)
  else
    echo "Please install them first:" >&2
    echo "  apt-get install $missing" >&2
    exit 1
  fi
  # shellcheck disable=SC2086
  if ! { "${run[@]}" apt-get update -q && "${run[@]}" apt-get install -y -q --no-install-recommends $missing; } \
      >"$log" 2>&1; then
    cat "$log" >&2
    echo "Installing the packages failed; apt-get's messages are above and in $log" >&2
    exit 1
  fi
}

qv_jobs() { nproc 2>/dev/null || echo 2; }

# A folder that is configured already keeps its build type, so ./test reuses what ./run built.
# QV_BUILD_TARGETS, when set, names the only targets to build (separated by spaces).
qv_build() {
  local dir="$1"; shift
  local type=() targets=()
  [ -f "$dir/CMakeCache.txt" ] || type=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  [ -z "${QV_BUILD_TARGETS:-}" ] || read -r -a targets <<<"--target $QV_BUILD_TARGETS"
  cmake -S "$QV_ROOT" -B "$dir" "${type[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$(qv_jobs)" "${targets[@]}"
}

# Builds one target with every message in a log file; on a terminal one line shows how far the
# build is. A build that fails shows its log in full.
qv_build_quietly() {
  local dir="$1" log="$2" target="$3"; shift 3
  mkdir -p "$dir"
  : >"$log"
  local status=0
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$QV_ROOT" -B "$dir" "$@" >>"$log" 2>&1 || status=$?
  fi
  if [ "$status" = 0 ]; then
    # With pipefail, the pipeline fails with the build's own exit code.
    cmake --build "$dir" --target "$target" -j "$(qv_jobs)" 2>&1 | qv_show_progress "$log" || status=$?
    if [ -t 1 ]; then printf '\r\033[K'; fi
  fi
  if [ "$status" != 0 ]; then
    cat "$log" >&2
    echo "The build failed; its messages are above and in $log" >&2
    return "$status"
  fi
}

# Copies the build's messages into the log, each with the seconds since the build began (to see
# what takes the time); on a terminal one line shows how far the build is.
qv_show_progress() {
  local line start="${EPOCHREALTIME/[.,]/}" tenths tty=0
  if [ -t 1 ]; then tty=1; fi
  exec 3>>"$1"
  while IFS= read -r line; do
    tenths=$(( (${EPOCHREALTIME/[.,]/} - start) / 100000 ))
    printf '%4d.%d %s\n' "$((tenths / 10))" "$((tenths % 10))" "$line" >&3
    if [ "$tty" = 1 ]; then
      case "$line" in
        "["*"/"*"]"*) printf '\r\033[K  %s %.60s' "${line%%]*}]" "${line#*] }" ;;
        "["*"%]"*) printf '\r\033[K  %s done: %.60s' "${line:1:4}" "${line:7}" ;;
      esac
    fi
  done
  exec 3>&-
}
