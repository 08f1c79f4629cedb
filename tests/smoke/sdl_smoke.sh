#!/usr/bin/env bash
# Smoke test of the real SDL build under a virtual X display, once on each frame path (the GPU's
# textures, and the CPU blitter copied to the window's surface): the window opens with its title,
# F1 on the splash writes a screenshot into the save folder and the window shows exactly that
# picture, Esc twice skips the splash and the logo's slide, and a close request (what a window
# manager's close button sends) ends the game with exit code 0 and the preferences file written.
# Both paths' splash screenshots must be the same picture, byte for byte.
# Usage: sdl_smoke.sh <path to quarnvale> <path to qv-close-window> <path to qv-window-matches>
set -euo pipefail
source "$(dirname "$0")/window_wait.sh"
game="$1"
closer="$2"
matcher="$3"
if [ "${4:-}" = "--inside" ]; then
    inside=1
else
    inside=0
fi
work="${QV_SMOKE_WORK:-$(mktemp -d)}"
source "$(dirname "$0")/../support/game_process.sh"
if [ "$inside" = 1 ]; then
    trap end_games EXIT
else
    trap 'end_games; rm -rf "$work"' EXIT
fi
export SDL_AUDIODRIVER=dummy
paths="gpu surface"
save_of() { echo "$work/$1/duskwren game studio/Quarnvale"; }

run_in_display() {
    local path="$1"
    local save
    save="$(save_of "$path")"
    XDG_DATA_HOME="$work/$path" QUARNVALE_FRAME_PATH="$path" start_game "$game" /LOG
    local pid=$game_pid
    local window=""
    if ! window="$(qv_wait_for_window)"; then
        echo "smoke ($path): no window with the game's title appeared" >&2
        kill "$pid" 2>/dev/null || true
        return 1
    fi
    # The splash stays for 100 frames: the screenshot and the look at the window fall inside it.
    sleep 0.6
    xdotool key --window "$window" F1
    local shot=""
    for _ in $(seq 1 20); do
        shot="$(find "$save" -maxdepth 1 -name 'QUARNVALE *.bmp' 2>/dev/null | head -n1)"
        [ -n "$shot" ] && break
        sleep 0.05
    done
    if [ -z "$shot" ]; then
        echo "smoke ($path): no screenshot in $save" >&2
        kill "$pid" 2>/dev/null || true
        return 1
    fi
    sleep 0.1
    if ! "$matcher" "$window" "$shot"; then
        echo "smoke ($path): the window does not show the frame the game drew" >&2
        kill "$pid" 2>/dev/null || true
        return 1
    fi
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
        echo "smoke ($path): the game did not end after the close request" >&2
        kill "$pid"
        return 1
    fi
    wait "$pid" || rc=$?
    return "$rc"
}
if [ "$inside" = 1 ]; then
    for path in $paths; do
        run_in_display "$path"
    done
    exit 0
fi
# The part that needs the display runs as a second call of this script inside xvfb-run.
QV_SMOKE_WORK="$work" xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$game" "$closer" "$matcher" --inside
for path in $paths; do
    save="$(save_of "$path")"
    [ -f "$save/Quarnvale.prefs" ] || { echo "smoke ($path): no preferences file written" >&2; exit 1; }
    grep -q "Saving screenshot:"$'\t\t'"OK" "$save"/Log*.log || { echo "smoke ($path): the log has no screenshot line" >&2; exit 1; }
done
first() { find "$(save_of "$1")" -maxdepth 1 -name 'QUARNVALE *.bmp' | head -n1; }
cmp -s "$(first gpu)" "$(first surface)" || { echo "smoke: the two frame paths drew different splash pictures" >&2; exit 1; }
echo "smoke: window, screenshot, the same picture on both frame paths and clean exit OK"
