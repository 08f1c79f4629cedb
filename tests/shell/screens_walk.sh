#!/usr/bin/env bash
# The whole loop of a game in the real SDL build under a virtual X display, driven by keys only:
# settings to Deutsch, slot 0 through its level intro into play, pause and resume, quit through the
# in-game question, settings back to English with the music off and (developer mode) Windowed at
# 1280 x 720, which re-opens the window at that size; then Esc ends the game. F1 takes a screenshot
# of every screen on the way. Afterwards the preferences, progress and top-ten files must hold
# exactly what the run did, and the run log the lines of the confirmed settings and the re-open.
#
# Usage: screens_walk.sh <path to quarnvale> [width height]   (the virtual display's size; 1920 1080)
# QV_WALK_SHOTS=<folder> keeps the screenshots there, named after the screen they show.
set -euo pipefail
source "$(dirname "$0")/../smoke/window_wait.sh"
game="$1"
width="${2:-1920}"
height="${3:-1080}"
if [ "${4:-}" != "--inside" ]; then
    exec xvfb-run -a -s "-screen 0 ${width}x${height}x24" "$0" "$game" "$width" "$height" --inside
fi

work="$(mktemp -d)"
source "$(dirname "$0")/../support/game_process.sh"
trap 'end_games; rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
export SDL_AUDIODRIVER=dummy
save="$XDG_DATA_HOME/duskwren game studio/Quarnvale"
shots="${QV_WALK_SHOTS:-}"
[ -n "$shots" ] && mkdir -p "$shots"

fail() {
    echo "screens walk: $*" >&2
    exit 1
}

find_window() {
    window="$(qv_wait_for_window)" || fail "no window with the game's title"
}

keys() {
    for k in "$@"; do
        xdotool key --window "$window" "$k"
        sleep 0.25
    done
}

shot_number=0
# F1, then the screenshot gets the name of the screen it shows (two within one second would
# share a file name).
shot() {
    sleep 0.3
    keys F1
    sleep 1.1
    local newest
    newest="$(ls -t "$save"/QUARNVALE*.bmp 2>/dev/null | head -n1 || true)"
    [ -n "$newest" ] || fail "F1 on $1 wrote no screenshot"
    shot_number=$((shot_number + 1))
    if [ -n "$shots" ]; then
        cp "$newest" "$shots/$(printf '%02d' $shot_number)_$1_${width}x${height}.bmp"
    fi
    rm -f "$newest"
}

# The width and height of a BMP file, from its header.
bmp_size() {
    od -An -tu4 -j18 -N8 "$1" | awk '{print $1 "x" ($2 > 2147483647 ? 4294967296 - $2 : $2)}'
}

start_game "$game" /DEV /LOG
pid=$game_pid
find_window
sleep 1

keys Escape Escape                       # splash, logo slide: the main menu
shot main_menu

# Settings: Deutsch is just before English in the language list.
keys Down Return
shot settings
keys Left Down Down Down Down             # Deutsch, then down past music, effects, mode to OK
shot settings_deutsch_pending
keys Return                               # OK: every screen now in German
shot main_menu_de

# Slot 0: the level intro, then play.
keys Up Return
shot start_game_de
keys Return
sleep 0.5
shot level_intro_de
sleep 12                                  # the runner crosses the screen
keys Escape
shot paused_de
keys Return                               # RESUME
sleep 1
keys Escape Down Return                   # pause, QUIT
shot ingame_quit_de
keys Down Return                          # NO: back to the pause
shot paused_again_de
keys Down Return Return                   # QUIT, YES: the main menu
shot main_menu_after_quit_de

# Settings again: English, music off, Windowed at 1280 x 720 (the default window size).
keys Down Return Right Down Right Down Down Left
shot settings_dev_windowed
keys Down Down                            # the resolution row is reachable now; then OK
keys Return
sleep 2
find_window
shot main_menu_windowed

keys Escape                               # the main menu's Esc ends the game
rc=0
for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "the game did not end after Esc"; }
wait "$pid" || rc=$?
[ "$rc" = 0 ] || fail "exit code $rc"

# What the run did, and nothing else.
prefs="$(printf '\xef\xbb\xbf\r\n; Quarnvale Preferences\r\n[Settings]\r\nLanguage = en_GB\r\nMusic = 0\r\nSoundFX = 1\r\nGameScreen = 1\r\nResolution = 1\r\nGamepad = 0\r\nPad = 0\r\nButton = 1\r\nJump = 2\r\nMusicVolume = 100\r\n' | od -An -tx1)"
[ "$(od -An -tx1 "$save/Quarnvale.prefs")" = "$prefs" ] || fail "the preferences differ: $(cat -A "$save/Quarnvale.prefs")"
scores="$(printf '1\r\n0\r\n0\r\n0\r\n%.0s' 1 2 3)"
[ "$(cat "$save/Quarnvale.scores")" = "$scores" ] || fail "the progress file differs: $(cat -A "$save/Quarnvale.scores")"
topten=""
for s in 1000 900 800 700 600 500 400 300 200 100; do topten+="DUSKWREN"$'\r\n'"$s"$'\r\n'; done
[ "$(cat "$save/Quarnvale.topten")" = "$(printf '%s' "$topten")" ] || fail "the top-ten file differs"

log="$(ls "$save"/Log*.log)"
for line in $'Music:\t\tOFF' $'Sounds:\t\tON' $'Load language (de_DE):\t\tOK' $'Load language (en_GB):\t\tOK' \
    $'Opening screen (Windowed):\t\tOK' $'Screenwidth:\t\t1280' $'Screenheight:\t\t720' $'Joystick: \t\t0' \
    $'Saving screenshot:\t\tOK'; do
    grep -qaF "$line" "$log" || fail "the run log lacks \"$line\""
done
if [ -n "$shots" ]; then
    last="$(ls "$shots"/*main_menu_windowed_${width}x${height}.bmp)"
    [ "$(bmp_size "$last")" = "1280x720" ] || fail "the last screenshot is $(bmp_size "$last"), not 1280x720"
    first="$(ls "$shots"/01_main_menu_${width}x${height}.bmp)"
    [ "$(bmp_size "$first")" = "${width}x${height}" ] || fail "the first screenshot is $(bmp_size "$first")"
fi
echo "screens walk: OK ($shot_number screenshots)"
