#!/usr/bin/env bash
# The heap's peak on the headless back-end under valgrind's massif (every malloc and new counted,
# whatever thread made it): over start-up and the first presented frame (the splash), and over
# start-up and the first main-menu frame (which makes the screens' sprites). Pixel buffers of
# 8 MiB or more (at 4K the screen and the enlarged splash; at 1080p none) are pages mapped of
# their own, outside the heap: massif does not see them; add 4 x width x height for each.
# Usage: startup_heap.sh BIN_DIR [WIDTH HEIGHT]  ->  "heap_peak_mb 35.4 to_menu_mb 52.0"
set -euo pipefail
bin="$1"
width="${2:-1920}"
height="${3:-1080}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The largest snapshot of useful heap plus the allocator's overhead (what ms_print calls total).
peak() {
    valgrind --tool=massif --massif-out-file="$work/heap.ms" "$bin/startup_bench" \
        --benchmark_filter="^$1/${width}/${height}" >/dev/null 2>&1
    awk -F= '/^mem_heap_B=/ {h = $2} /^mem_heap_extra_B=/ {if (h + $2 > m) m = h + $2}
        END {printf "%.1f", m / 1e6}' "$work/heap.ms"
}
echo "heap_peak_mb $(peak StartUpToFirstFrame) to_menu_mb $(peak SpritePicturesAfterStartUp)"
