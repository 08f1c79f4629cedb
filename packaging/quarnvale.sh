#!/bin/sh
# The quarnvale command: answers --help and --version itself and otherwise starts the game with
# its arguments unchanged. The game reads its archives from its own folder, so it is started
# from there; the install puts the path from this script to the game in place of the marker.
set -e

usage() {
  data=${XDG_DATA_HOME:-${HOME:-~}/.local/share}
  cat <<USAGE
Usage: quarnvale [/LOG] [/DEV]
       quarnvale --help | --version

Quarnvale, a pixel-art platformer: twelve levels, five lives, ten keys to every exit.

Options (letter case does not matter; other arguments are ignored):
  /LOG        write a run log, "Log <date>--<time>.log", into the save folder
  /DEV        developer mode: the settings screen also offers the screen mode and window size
  -h, --help  show this help and exit
  --version   show the version and exit

Environment:
  QUARNVALE_FRAME_PATH  how frames reach the screen: gpu, surface or cpu (chosen by itself when unset)

Save folder (settings, progress, top ten, run logs, screenshots):
  $data/duskwren game studio/Quarnvale/
  or the game's own folder when a Quarnvale.prefs is found there (a portable copy)

Controls: arrows or A/D walk, Up/W jumps, Enter chooses, Esc goes back or pauses, Delete clears a slot;
          M/N music/effects on or off, keypad +/- volume, F1 screenshot; a gamepad works too.
USAGE
}

for arg in "$@"; do
  case "$arg" in
    -h|--help) usage; exit 0 ;;
  esac
done
for arg in "$@"; do
  case "$arg" in
    --version) echo "Quarnvale 1.1.0.0"; exit 0 ;;
  esac
done

here=$(dirname "$(readlink -f "$0")")
game="$here/@QV_GAME_FROM_LAUNCHER@"
if [ ! -x "$game" ]; then
  echo "quarnvale: the game program is missing ($game)" >&2
  exit 1
fi
exec "$game" "$@"
