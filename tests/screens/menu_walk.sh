#!/usr/bin/env bash
# The real game under a virtual X display, driven by keys only: it waits out the splash and the
# logo's slide, then walks main menu -> credits -> help -> top ten -> start screen -> delete
# confirmation -> quit confirmation -> exit, taking an F1 screenshot on each screen. The shots
# are then compared with the golden pictures by qv-menu-walk-compare. The keys are those of
# tests/screens/menu_walk.h; keep the two in step.
# Usage: menu_walk.sh <path to quarnvale> <path to qv-menu-walk-compare> [resolution index, 4 = 1920x1080]
#        QV_WALK_KEEP=<folder> keeps the screenshots there; QV_WALK_WAIT=<seconds> waits longer
#        for the main menu where frames are slow (a 3840 x 2160 window on a software renderer).
set -euo pipefail
source "$(dirname "$0")/../smoke/window_wait.sh"
game="$1"
compare="$2"
resolution="${3:-4}"
if [ "${4:-}" = "--inside" ]; then inside=1; else inside=0; fi
work="${QV_WALK_WORK:-$(mktemp -d)}"
source "$(dirname "$0")/../support/game_process.sh"
if [ "$inside" = 1 ]; then
    trap end_games EXIT
else
    trap 'end_games; rm -rf "$work"' EXIT
fi
export XDG_DATA_HOME="$work/data"
export SDL_AUDIODRIVER=dummy
save="$XDG_DATA_HOME/duskwren game studio/Quarnvale"

walk() {
    local window="$1"
    sleep "${QV_WALK_WAIT:-10}"  # the splash (101 frames) and the logo's slide (144 frames)
    press() { for k in "$@"; do xdotool key --window "$window" "$k"; sleep 0.15; done; }
    shot() { sleep 0.3; xdotool key --window "$window" F1; sleep 1.2; }
    shot                                          # main menu
    press Down Down Down Return; shot             # credits
    press Return Down Return; shot                # help
    press Escape Up Up Return; shot               # top ten
    press Escape Up Up Return; shot               # start screen
    press Delete; shot                            # delete confirmation
    press Escape Escape Down Down Down Down Down Return; shot  # quit confirmation
    press Return                                  # YES: the game ends
}

run_in_display() {
    start_game "$game"
    local pid=$game_pid
    local window=""
    if ! window="$(qv_wait_for_window)"; then
        echo "menu walk: no game window appeared" >&2
        kill "$pid" 2>/dev/null || true
        return 1
    fi
    walk "$window"
    for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "menu walk: the game did not end on YES" >&2
        kill "$pid"
        return 1
    fi
    wait "$pid"
}

if [ "$inside" = 1 ]; then
    run_in_display
    exit $?
fi

# A windowed game of the chosen size, in English, on a first run.
mkdir -p "$save"
printf '\xEF\xBB\xBF\r\n; Quarnvale Preferences\r\n[Settings]\r\nLanguage = en_GB\r\nGameScreen = 1\r\nResolution = %s\r\n' \
    "$resolution" > "$save/Quarnvale.prefs"
QV_WALK_WORK="$work" xvfb-run -a -s "-screen 0 4000x2400x24" "$0" "$game" "$compare" "$resolution" --inside
shots=$(find "$save" -maxdepth 1 -name 'QUARNVALE *.bmp' | wc -l)
[ "$shots" -eq 7 ] || { echo "menu walk: $shots screenshots instead of 7" >&2; ls -la "$save" >&2; exit 1; }
if [ -n "${QV_WALK_KEEP:-}" ]; then mkdir -p "$QV_WALK_KEEP"; cp "$save"/QUARNVALE*.bmp "$QV_WALK_KEEP"/; fi
"$compare" "$save" ${QV_WALK_KEEP:+"$QV_WALK_KEEP"}
