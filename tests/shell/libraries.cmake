# The shell tests start the whole game; the play runs also use the recording runner.
set(QV_TEST_LIBS qv_shell qv_replay)
