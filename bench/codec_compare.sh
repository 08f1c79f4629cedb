#!/usr/bin/env bash
# The block codec of this tree against the one at COMMIT (default 7215978, before the faster
# decoder work), timed in one process, in turn, on one core: decode and level-9 compress MB/s of
# 1 MiB text, pixel, mixed and already-compressed blocks, and the speed-ups.
#   bench/codec_compare.sh [COMMIT] [ROUNDS] [CORE] [FILE...]   (each FILE's first MiB is timed too)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
commit=${1:-7215978}
rounds=${2:-25}
core=${3:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/assets"
git -C "$root" show "$commit:src/assets/block_codec.h" | sed 's/namespace qv::pack\b/namespace qv::pack_then/' >"$work/assets/block_codec_then.h"
git -C "$root" show "$commit:src/assets/block_codec.cpp" |
    sed 's/namespace qv::pack\b/namespace qv::pack_then/; s#"assets/block_codec.h"#"assets/block_codec_then.h"#' >"$work/then.cpp"
# The game's own flags (RelWithDebInfo).
g++ -std=c++20 -O2 -g -DNDEBUG -I"$root/src" -I"$work" -I"$root/tests/assets" -o "$work/codec_compare" \
    "$here/codec_compare.cpp" "$root/src/assets/block_codec.cpp" "$work/then.cpp"
taskset -c "$core" "$work/codec_compare" "$rounds" "${@:4}"
