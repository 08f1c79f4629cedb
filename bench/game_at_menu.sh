#!/usr/bin/env bash
# The game itself at its main menu, as a player runs it: starts GAME (a quarnvale program with its
# archives beside it) on the X display, skips the splash and the logo's slide with Esc, waits two
# seconds, then measures over SECONDS (default 5): CPU in core-seconds per second (every thread),
# resident memory and the heap segment in MB. Then asks the window to close and reports the
# whole run's peak memory from /usr/bin/time -v. Needs an X display (xvfb-run), xdotool and the
# qv-close-window helper of the smoke test (CLOSER, default beside GAME).
# Usage: game_at_menu.sh GAME [ARGS...]  ->  "cpu 0.29 rss_mb 49.5 heap_mb 10.9 peak_rss_mb 61.2"
# Another game can be measured the same way beside ours: WINDOW_NAME (a pattern for xdotool,
# default '^QUARNVALE') finds its window, SKIP_KEYS (default "Escape Escape") are the keys that
# take it to its menu ("" for none) and SETTLE (default 2) the seconds it is given to get there.
set -euo pipefail
game="$1"
shift
name="${WINDOW_NAME:-^QUARNVALE}"
keys="${SKIP_KEYS-Escape Escape}"
settle="${SETTLE:-2}"
seconds="${SECONDS_AT_MENU:-5}"
closer="${CLOSER:-$(dirname "$game")/qv-close-window}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
/usr/bin/time -v -o "$work/time.txt" "$game" "$@" &
timer=$!
pid=""
window=""
for _ in $(seq 1 200); do
    pid="$(pgrep -P "$timer" || true)"
    window="$(xdotool search --name "$name" 2>/dev/null | head -n1 || true)"
    [ -n "$pid" ] && [ -n "$window" ] && break
    sleep 0.05
done
[ -n "$window" ] || { echo "game_at_menu: no window" >&2; kill "$timer"; exit 1; }
sleep 0.5
for key in $keys; do
    xdotool key --window "$window" "$key"
    sleep 0.3
done
sleep "$settle"
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
t0=$(ticks)
s0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks)
s1=$(date +%s.%N)
rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
heap=$(awk '/\[heap\]/ {h = 1; next} h && /^Rss/ {print $2; exit}' "/proc/$pid/smaps")
hz=$(getconf CLK_TCK)
if [ -x "$closer" ]; then "$closer" "$window" || kill "$pid"; else kill "$pid"; fi
wait "$timer" || true
peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
awk -v t="$((t1 - t0))" -v hz="$hz" -v s0="$s0" -v s1="$s1" -v rss="$rss" -v heap="${heap:-0}" -v peak="${peak:-0}" \
    'BEGIN {printf "cpu %.3f rss_mb %.1f heap_mb %.1f peak_rss_mb %.1f\n", t / hz / (s1 - s0), rss / 1024, heap / 1024, peak / 1024}'
