# The shell tests start the whole game; the play runs also use the recording runner.
set(QV_TEST_LIBS qv_shell qv_replay)
# The command-line test runs the built replay program.
add_dependencies(test_${name} quarnvale-replay)
