# The level replays play the recordings with the headless runner of input recordings (the real
# game, its frame loop and the built archives).
set(QV_TEST_LIBS qv_replay quarnvale_game)
if(TARGET qv_maps)
  add_dependencies(test_${name} qv_maps)
endif()
