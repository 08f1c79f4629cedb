#!/usr/bin/env bash
# Installs the build into a scratch folder and checks that the game, its three archives, the
# desktop entry and the icon land where a desktop expects them, and that the command on PATH leads
# to the program next to its archives.
# Usage: install_check.sh <build folder>
set -euo pipefail
build="$1"
dest="$(mktemp -d)"
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
for f in usr/libexec/quarnvale/quarnvale usr/libexec/quarnvale/Quarnvale.data \
         usr/libexec/quarnvale/Quarnvale.maps usr/libexec/quarnvale/Quarnvale.languages \
         usr/share/applications/quarnvale.desktop usr/share/icons/hicolor/256x256/apps/quarnvale.png; do
    [ -s "$dest/$f" ] || { echo "install: $f is missing" >&2; exit 1; }
done
[ "$(readlink -f "$dest/usr/bin/quarnvale")" = "$(readlink -f "$dest/usr/libexec/quarnvale/quarnvale")" ] ||
    { echo "install: bin/quarnvale does not point at the program" >&2; exit 1; }
grep -q '^Exec=quarnvale' "$dest/usr/share/applications/quarnvale.desktop" ||
    { echo "install: the desktop entry does not start quarnvale" >&2; exit 1; }
echo "install: layout OK"
