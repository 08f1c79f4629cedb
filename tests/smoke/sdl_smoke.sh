#!/usr/bin/env bash
# Smoke test of the real SDL build under a virtual X display: the window opens with its title,
# F1 writes a screenshot into the save folder, Esc twice skips the splash and the logo's slide,
# and a close request (what a window manager's close button sends) ends the game with exit code 0
# and the preferences file written.
# Usage: sdl_smoke.sh <path to quarnvale> <path to qv-close-window>
set -euo pipefail
game="$1"
closer="$2"
if [ "${3:-}" = "--inside" ]; then
    inside=1
else
    inside=0
fi
work="${QV_SMOKE_WORK:-$(mktemp -d)}"
[ "$inside" = 1 ] || trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
export SDL_AUDIODRIVER=dummy
save="$XDG_DATA_HOME/duskwren game studio/Quarnvale"

run_in_display() {
    "$game" /LOG &
    local pid=$!
    local window=""
    for _ in $(seq 1 100); do
        window="$(xdotool search --name '^QUARNVALE 1\.1\.0\.0 - Larkspire Interactive' 2>/dev/null | head -n1 || true)"
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        echo "smoke: no window with the game's title appeared" >&2
        kill "$pid" 2>/dev/null || true
        return 1
    fi
    sleep 1
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key --window "$window" F1
    sleep 0.5
    for _ in 1 2; do
        xdotool key --window "$window" Escape
        sleep 0.4
    done
    "$closer" "$window"
    local rc=0
    for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "smoke: the game did not end after the close request" >&2
        kill "$pid"
        return 1
    fi
    wait "$pid" || rc=$?
    return "$rc"
}
if [ "$inside" = 1 ]; then
    run_in_display
    exit $?
fi
# The part that needs the display runs as a second call of this script inside xvfb-run.
QV_SMOKE_WORK="$work" xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$game" "$closer" --inside
shots=$(find "$save" -maxdepth 1 -name 'QUARNVALE *.bmp' | wc -l)
[ "$shots" -ge 1 ] || { echo "smoke: no screenshot in $save" >&2; ls -la "$save" >&2 || true; exit 1; }
[ -f "$save/Quarnvale.prefs" ] || { echo "smoke: no preferences file written" >&2; exit 1; }
grep -q "Saving screenshot:"$'\t\t'"OK" "$save"/Log*.log || { echo "smoke: the log has no screenshot line" >&2; exit 1; }
echo "smoke: window, screenshot and clean exit OK"
