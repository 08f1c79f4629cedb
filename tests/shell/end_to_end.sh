#!/usr/bin/env bash
# The real game, end to end, under a virtual X display started here, driven by xdotool's key
# events: a first run starts slot 0, sits through the level intro, plays a few seconds, pauses,
# quits to the menu, sets another language and the music off in the settings, confirms, and quits
# from the main menu. Then the three files and the run log are checked as the game left them.
# Usage: end_to_end.sh <path to quarnvale> <folder with the three archives>
#        QV_E2E_KEEP=<folder> keeps the save folder there.
set -euo pipefail
source "$(dirname "$0")/../smoke/window_wait.sh"
program="$1"
archives="$(cd "$2" && pwd)"
if [ "${3:-}" = "--inside" ]; then inside=1; else inside=0; fi
work="${QV_E2E_WORK:-$(mktemp -d)}"
source "$(dirname "$0")/../support/game_process.sh"
if [ "$inside" = 1 ]; then
    trap end_games EXIT
else
    trap 'end_games; rm -rf "$work"' EXIT
fi
export XDG_DATA_HOME="$work/data"
export SDL_AUDIODRIVER=dummy
save="$XDG_DATA_HOME/duskwren game studio/Quarnvale"

drive() {
    local w="$1"
    press() { for k in "$@"; do xdotool key --window "$w" "$k"; sleep 0.2; done; }
    shot() { sleep 0.3; xdotool key --window "$w" F1; sleep 1.2; }
    sleep "${QV_E2E_WAIT:-10}"             # the splash and the logo's slide
    shot                                   # the main menu
    press Return                           # START: the start screen, on slot 0
    press Return                           # slot 0: its level begins with the intro
    sleep 12                               # the runner crosses the screen
    sleep 1                                # the player drops in
    xdotool keydown --window "$w" Right; sleep 3; xdotool keyup --window "$w" Right
    shot                                   # playing
    press Escape                           # paused, on RESUME
    shot
    press Down Return                      # QUIT: the question opens on YES
    press Return                           # YES: back to the main menu
    sleep 1
    press Up Up Up Up Up Down Return       # SETTINGS, on the language row
    press Left                             # the language before English (UK) in the list
    press Down Right                       # music OFF
    press Down Down Return                 # OK
    sleep 1
    press Escape                           # Esc on the main menu ends the game
}

run_in_display() {
    start_game "$work/game/quarnvale" /LOG
    local pid=$game_pid
    local w=""
    if ! w="$(qv_wait_for_window '^QUARNVALE 1\.1\.0\.0 - ')"; then
        echo "end to end: no game window appeared" >&2
        kill "$pid" 2>/dev/null || true
        return 1
    fi
    drive "$w"
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "end to end: the game did not end on Esc" >&2
        kill "$pid"
        return 1
    fi
    local status=0
    wait "$pid" || status=$?
    echo "$status" > "$work/exit-code"
}

if [ "$inside" = 1 ]; then
    run_in_display
    exit $?
fi

# The program in a folder of its own with the archives beside it: no preferences there, so this
# is a first run and everything goes to the per-user folder. A windowed game at 1024 x 576 keeps
# the frames quick on a software renderer.
mkdir -p "$work/game" "$save"
cp "$program" "$work/game/quarnvale"
for a in Quarnvale.data Quarnvale.maps Quarnvale.languages; do ln -s "$archives/$a" "$work/game/$a"; done
printf '\xEF\xBB\xBF\r\n; Quarnvale Preferences\r\n[Settings]\r\nLanguage = en_GB\r\nGameScreen = 1\r\nResolution = 0\r\n' \
    > "$save/Quarnvale.prefs"
QV_E2E_WORK="$work" xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$program" "$archives" --inside
[ -n "${QV_E2E_KEEP:-}" ] && { mkdir -p "$QV_E2E_KEEP"; cp -r "$save"/. "$QV_E2E_KEEP"/; }

failures=0
fail() { echo "end to end: $*" >&2; failures=$((failures + 1)); }
crlf() { printf '%s\r\n' "$@"; }

[ "$(cat "$work/exit-code" 2>/dev/null)" = 0 ] || fail "exit code $(cat "$work/exit-code" 2>/dev/null) instead of 0"

# The preferences: exactly the thirteen lines, with the language and the music as set.
expected="$(printf '\xEF\xBB\xBF\r\n'; crlf '; Quarnvale Preferences' '[Settings]' 'Language = de_DE' 'Music = 0' \
    'SoundFX = 1' 'GameScreen = 1' 'Resolution = 0' 'Gamepad = 0' 'Pad = 0' 'Button = 1' 'Jump = 2' 'MusicVolume = 100')"
[ "$(cat "$save/Quarnvale.prefs")" = "$expected" ] || { fail "the preferences file:"; od -c "$save/Quarnvale.prefs" | head -20 >&2; }

# The level was given up, so every slot is still a new game.
expected="$(for s in 0 1 2; do crlf 1 0 0 0; done)"
[ "$(cat "$save/Quarnvale.scores")" = "$expected" ] || { fail "the progress file:"; od -c "$save/Quarnvale.scores" >&2; }

expected="$(for score in 1000 900 800 700 600 500 400 300 200 100; do crlf DUSKWREN "$score"; done)"
[ "$(cat "$save/Quarnvale.topten")" = "$expected" ] || { fail "the top-ten file:"; od -c "$save/Quarnvale.topten" >&2; }

logs=("$save"/Log\ *.log)
if [ "${#logs[@]}" -ne 1 ] || [ ! -f "${logs[0]}" ]; then
    fail "not one run log: ${logs[*]}"
else
    log="${logs[0]}"
    for line in 'Load language (en_GB):' 'Opening screen (Windowed):' 'Music:		OFF' 'Sounds:		ON' \
                'Load language (de_DE):'; do
        grep -q -F "$line" "$log" || fail "the run log has no line '$line'"
    done
    [ "$(grep -c -F 'Saving screenshot:		OK' "$log")" = 3 ] || fail "the run log does not show three screenshots"
    ! grep -q FAILED "$log" || fail "the run log has a failure: $(grep FAILED "$log" | head -3)"
    [ "$(grep -c -v $'\r$' "$log")" = 0 ] || fail "the run log has lines without CR LF"
fi

# Three different pictures: the menu, the play, the pause dialog.
shots=("$save"/QUARNVALE*.bmp)
if [ "${#shots[@]}" -ne 3 ]; then
    fail "${#shots[@]} screenshots instead of 3"
else
    [ "$(md5sum "${shots[@]}" | cut -d' ' -f1 | sort -u | wc -l)" = 3 ] || fail "two screenshots are the same picture"
fi
ls "$save" | grep -E '^Quarnvale\.(prefs|scores|topten)\.[A-Za-z0-9]{6}$' && fail "a temporary file was left"

if [ "$failures" -ne 0 ]; then ls -la "$save" >&2; exit 1; fi
echo "end to end: played, paused, quit, set German and the music off; the three files and the run log are right"
