#!/usr/bin/env bash
# Installs the build into a scratch folder and checks that the game, its three archives, the
# desktop entry, the AppStream data, the manual page and the icons land where a desktop expects
# them, that the program finds its archives in its own folder, and that the command on PATH is
# the launcher that answers --version.
# Usage: install_check.sh <build folder>
set -euo pipefail
build="$1"
dest="$(mktemp -d)"
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
for f in usr/libexec/quarnvale/quarnvale usr/libexec/quarnvale/Quarnvale.data \
         usr/libexec/quarnvale/Quarnvale.maps usr/libexec/quarnvale/Quarnvale.languages \
         usr/share/quarnvale/Quarnvale.data usr/share/quarnvale/Quarnvale.maps \
         usr/share/quarnvale/Quarnvale.languages usr/share/man/man6/quarnvale.6 \
         usr/share/metainfo/games.duskwren.Quarnvale.metainfo.xml \
         usr/share/applications/quarnvale.desktop; do
    [ -s "$dest/$f" ] || { echo "install: $f is missing" >&2; exit 1; }
done
for size in 32 48 64 128 256; do
    [ -s "$dest/usr/share/icons/hicolor/${size}x${size}/apps/quarnvale.png" ] ||
        { echo "install: the ${size} x ${size} icon is missing" >&2; exit 1; }
done
[ "$("$dest/usr/bin/quarnvale" --version)" = "Quarnvale 1.1.0.0" ] ||
    { echo "install: bin/quarnvale is not the launcher" >&2; exit 1; }
grep -q '^Exec=quarnvale' "$dest/usr/share/applications/quarnvale.desktop" ||
    { echo "install: the desktop entry does not start quarnvale" >&2; exit 1; }
echo "install: layout OK"
