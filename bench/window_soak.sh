#!/usr/bin/env bash
# A long run of random keys in a real window (the release build under a virtual X display): menus,
# settings, dialogs and play, the way an impatient player hits the keyboard. The game's resident
# memory is sampled every ten seconds; when a key ends the game (Esc on the main menu, YES on the
# quit box) it is started again and the run goes on. Prints one line per sample and, per run of the
# game, its resident memory after its first ten seconds and at its last sample.
#
#   bench/window_soak.sh GAME SECONDS OUT_FOLDER [DISPLAY_NUMBER]
set -euo pipefail
game=${1:?usage: window_soak.sh GAME SECONDS OUT_FOLDER [DISPLAY]}
seconds=${2:?}
out=${3:?}
display=${4:-$((40 + RANDOM % 60))}
mkdir -p "$out"
out=$(cd "$out" && pwd)
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy
Xvfb "$DISPLAY" -screen 0 1920x1080x24 >"$out/xvfb.log" 2>&1 &
xvfb=$!
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT
sleep 1

runs=0
start_game() {
    runs=$((runs + 1))
    XDG_DATA_HOME="$out/data" "$game" /LOG >>"$out/game.out" 2>&1 &
    pid=$!
    started=$(date +%s)
    first_rss=""
    echo "run $runs: pid $pid" >>"$out/runs.txt"
}
rss_of() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null || true; }

# Menu keys mostly, arrows held in play, and seldom the keys that end or pause the game.
keys=(Return Return Return Down Down Down Up Up Left Right Right Right Right space Escape m n Delete KP_Add KP_Subtract
      a d w s)
end=$(( $(date +%s) + seconds ))
next_sample=0
start_game
last_rss=""
while [ "$(date +%s)" -lt "$end" ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" || true
        echo "run $runs ended after $(( $(date +%s) - started )) s: first ${first_rss:-?} KiB, last ${last_rss:-?} KiB" >>"$out/runs.txt"
        start_game
        sleep 2
        continue
    fi
    now=$(date +%s)
    if [ "$now" -ge "$next_sample" ]; then
        rss=$(rss_of "$pid")
        if [ -n "$rss" ]; then
            last_rss=$rss
            [ -z "$first_rss" ] && [ $((now - started)) -ge 10 ] && first_rss=$rss
            echo "$now run=$runs age=$((now - started)) rss_kib=$rss" >>"$out/rss.txt"
        fi
        next_sample=$((now + 10))
    fi
    window=$(xdotool search --name '^QUARNVALE' 2>/dev/null | head -n1 || true)
    [ -z "$window" ] && { sleep 0.2; continue; }
    key=${keys[$((RANDOM % ${#keys[@]}))]}
    # Escape ends the game from the main menu: only one Esc in four goes through.
    if [ "$key" = Escape ] && [ $((RANDOM % 4)) -ne 0 ]; then key=Right; fi
    if [ "$key" = Right ] || [ "$key" = Left ] || [ "$key" = Up ]; then
        # Held as in play, for up to a second.
        xdotool keydown --window "$window" "$key" 2>/dev/null || true
        sleep "0.$((RANDOM % 10))"
        xdotool keyup --window "$window" "$key" 2>/dev/null || true
    else
        xdotool key --window "$window" "$key" 2>/dev/null || true
        sleep "0.$((RANDOM % 4))"
    fi
done
echo "run $runs still going after $(( $(date +%s) - started )) s: first ${first_rss:-?} KiB, last ${last_rss:-?} KiB" >>"$out/runs.txt"
echo "runs: $runs"
cat "$out/runs.txt"
