#!/usr/bin/env bash
# The heap's peak over start-up and the first presented frame (the splash) on the headless
# back-end, under valgrind's massif: every malloc and new counted, whatever thread made it. Pixel
# buffers of a whole screen or more (the screen itself, the enlarged splash) are pages mapped of
# their own, outside the heap: massif does not see them; add 4 x width x height per such buffer.
# Usage: startup_heap.sh BIN_DIR [WIDTH HEIGHT]  ->  "heap_peak_mb 37.1"
set -euo pipefail
bin="$1"
width="${2:-1920}"
height="${3:-1080}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
valgrind --tool=massif --massif-out-file="$work/heap.ms" "$bin/startup_bench" \
    --benchmark_filter="^StartUpToFirstFrame/${width}/${height}" >/dev/null 2>&1
ms_print "$work/heap.ms" | awk '/^ +[0-9]+ +[0-9,]+ +[0-9,]+/ {gsub(",", "", $3); if ($3 > m) m = $3}
    END {printf "heap_peak_mb %.1f\n", m / 1e6}'
