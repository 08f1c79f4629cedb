#!/usr/bin/env bash
# Installs a built quarnvale .deb with dpkg -i into an empty root folder (a dpkg database of its
# own, the libraries it depends on taken from this machine), then checks the command there: it
# answers --version, and the game starts from the installed layout — its window appears on the
# X display in DISPLAY (or a private Xvfb when there is none) — and quits with exit code 0 at a
# termination request, having written its preferences file into the save folder.
# Usage: packaging/check_deb.sh ../quarnvale_1.1.0.0_amd64.deb ../quarnvale-data_1.1.0.0_all.deb
set -euo pipefail
debs=()
for deb in "$@"; do debs+=("$(readlink -f "$deb")"); done
work="$(mktemp -d)"
xvfb=""
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "deb: $*" >&2; exit 1; }

root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-not-root --log=/dev/null -i "${debs[@]}" >"$work/dpkg.log" 2>&1 ||
  { cat "$work/dpkg.log" >&2; fail "dpkg -i failed"; }
dpkg --root="$root" -L quarnvale quarnvale-data >"$work/files"
command=/usr/games/quarnvale
for f in $command /usr/libexec/quarnvale/quarnvale /usr/share/quarnvale/Quarnvale.data \
    /usr/share/man/man6/quarnvale.6.gz /usr/share/applications/quarnvale.desktop \
    /usr/share/metainfo/games.duskwren.Quarnvale.metainfo.xml /usr/share/icons/hicolor/48x48/apps/quarnvale.png; do
  grep -qx "$f" "$work/files" || fail "the package does not hold $f"
done
[ "$("$root$command" --version)" = "Quarnvale 1.1.0.0" ] || fail "--version does not answer"

if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null 2>&1 || fail "no DISPLAY and no Xvfb to start the game on"
  export DISPLAY=":$((40 + RANDOM % 60))"
  Xvfb "$DISPLAY" -screen 0 1280x720x24 >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
fi
save="$work/data/duskwren game studio/Quarnvale"
XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy "$root$command" >"$work/game.log" 2>&1 &
game=$!
window=""
for _ in $(seq 1 200); do
  window="$(xdotool search --pid "$game" --name '^QUARNVALE ' 2>/dev/null | head -n1 || true)"
  [ -n "$window" ] && break
  kill -0 "$game" 2>/dev/null || { cat "$work/game.log" >&2; fail "the game ended before its window appeared"; }
  sleep 0.1
done
[ -n "$window" ] || { kill "$game"; fail "no game window appeared"; }
sleep 1
kill -TERM "$game"
rc=0
wait "$game" || rc=$?
[ "$rc" = 0 ] || fail "the game ended with exit code $rc"
[ -s "$save/Quarnvale.prefs" ] || fail "the game wrote no preferences into $save"
echo "deb: installed into a clean root, started and quit: OK"
