# Sourced by the scripts that run the real game. The game runs in a process group of its own, and
# however the script ends (done, failed, stopped by a signal) the EXIT trap ends that whole group:
# the game and every process it started, such as a D-Bus session or a sound server launched on
# demand, or a child stuck between its fork and its exec. So no test leaves a process behind.
#   start_game COMMAND ARGS...   sets game_pid
#   end_games                    kills every group start_game made (put it in the EXIT trap)
game_pids=()
start_game() {
    setsid "$@" &
    game_pid=$!
    game_pids+=("$game_pid")
}
end_games() {
    local p
    for p in "${game_pids[@]}"; do
        kill -KILL -- "-$p" 2>/dev/null || true
        kill -KILL "$p" 2>/dev/null || true
    done
    return 0
}
