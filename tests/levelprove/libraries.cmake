# The prover's play, its saved plays and its report, on the built archives.
set(QV_TEST_LIBS qv_levelprove quarnvale_game)
