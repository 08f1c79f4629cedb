# Sourced by the scripts that drive the real game under a virtual X display.
#
# qv_wait_for_window [pattern]: waits up to ten seconds for a window whose name matches the
# pattern (an xdotool regular expression; the game's own title by default), gives it the focus
# and prints its id (the last one listed when several match, so after the game re-opens its
# window this finds the new one). Returns 1, printing nothing, when no such window appears.
qv_game_title='^QUARNVALE 1\.1\.0\.0 - Larkspire Interactive'

qv_wait_for_window() {
    local pattern="${1:-$qv_game_title}"
    local w=""
    for _ in $(seq 1 100); do
        w="$(xdotool search --name "$pattern" 2>/dev/null | tail -n1 || true)"
        [ -n "$w" ] && break
        sleep 0.1
    done
    [ -n "$w" ] || return 1
    xdotool windowfocus --sync "$w" 2>/dev/null || true
    echo "$w"
}
