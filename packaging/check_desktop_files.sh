#!/usr/bin/env bash
# The desktop entry passes desktop-file-validate, and the AppStream data passes appstreamcli
# validate with no error and no warning (infos and pedantic hints are allowed).
# Usage: check_desktop_files.sh <desktop entry> <metainfo file>
set -euo pipefail
desktop="$1" metainfo="$2"
if command -v desktop-file-validate >/dev/null 2>&1; then
  out="$(desktop-file-validate "$desktop" 2>&1)" || { echo "$out" >&2; exit 1; }
  [ -z "$out" ] || { echo "desktop entry: $out" >&2; exit 1; }
else
  echo "desktop-file-validate not installed: desktop entry not checked"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  out="$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1)" || { echo "$out" >&2; exit 1; }
  if grep -qE '^[EW]: ' <<<"$out"; then echo "$out" >&2; exit 1; fi
  echo "$out"
else
  echo "appstreamcli not installed: AppStream data not checked"
fi
echo "desktop files: OK"
