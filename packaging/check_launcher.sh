#!/usr/bin/env bash
# The quarnvale command: --help, -h and --version answer on standard output with exit code 0 and
# never start the game; any other arguments reach the game unchanged. The game is a stand-in that
# records what it was given, laid out where the launcher looks for the real one. The manual page
# must render without a warning and name the same options.
# Usage: check_launcher.sh <configured launcher> <manual page>
set -euo pipefail
launcher="$1" manpage="$2"
# Where the launcher looks for the game, from its own folder.
game_rel="$(sed -n 's|^game="$here/\(.*\)"$|\1|p' "$launcher")"
case "$game_rel" in ""|*@*) echo "launcher: $launcher names no game" >&2; exit 1 ;; esac
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
cp "$launcher" "$work/bin/quarnvale"
chmod +x "$work/bin/quarnvale"
game="$work/bin/$game_rel"
mkdir -p "$(dirname "$game")"
cat >"$game" <<STUB
#!/bin/sh
for a in "\$@"; do printf '%s\n' "\$a"; done >"$work/started"
STUB
chmod +x "$game"
fail() { echo "launcher: $*" >&2; exit 1; }

for flag in --help -h; do
  out="$(XDG_DATA_HOME=/data/home "$work/bin/quarnvale" $flag)" || fail "$flag exited non-zero"
  [ ! -e "$work/started" ] || fail "$flag started the game"
  for want in "Usage: quarnvale" "/LOG" "/DEV" "QUARNVALE_FRAME_PATH" \
      "/data/home/duskwren game studio/Quarnvale/" "Quarnvale.prefs" "Controls:" "F1 screenshot"; do
    grep -qF -- "$want" <<<"$out" || fail "$flag does not mention \"$want\""
  done
done
# The controls take the last two lines.
"$work/bin/quarnvale" --help | tail -n 2 >"$work/controls"
grep -q '^Controls: ' <(head -n 1 "$work/controls") && grep -q '^   .*gamepad' <(tail -n 1 "$work/controls") ||
  fail "the controls are not the last two lines"

out="$("$work/bin/quarnvale" /LOG --version)" || fail "--version exited non-zero"
[ "$out" = "Quarnvale 1.1.0.0" ] || fail "--version printed \"$out\""
[ ! -e "$work/started" ] || fail "--version started the game"

"$work/bin/quarnvale" /LOG "two words" /dev -x || fail "the game's exit code was not passed on"
[ "$(cat "$work/started")" = "$(printf '/LOG\ntwo words\n/dev\n-x')" ] ||
  fail "the game got other arguments: $(cat "$work/started")"
# Started through a link on PATH, as a package manager's alternatives would.
rm "$work/started"
ln -s "$work/bin/quarnvale" "$work/link"
"$work/link" /DEV && [ "$(cat "$work/started")" = "/DEV" ] || fail "through a link the game did not start"

if command -v man >/dev/null 2>&1; then
  page="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manpage" 2>"$work/man.err")" || fail "man failed"
  [ ! -s "$work/man.err" ] || fail "the manual page has warnings: $(cat "$work/man.err")"
  for want in "/LOG" "/DEV" "--help" "--version" "QUARNVALE_FRAME_PATH" "duskwren game studio/Quarnvale" "F1"; do
    grep -qF -- "$want" <<<"$page" || fail "the manual page does not mention \"$want\""
  done
fi
echo "launcher: OK"
