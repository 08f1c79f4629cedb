# The level replays start the whole game on the headless back-end (the shell tests' GameRun) and
# read the recordings with the level prover's reader.
set(QV_TEST_LIBS quarnvale_game qv_levelprove)
target_sources(test_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/shell/game_run.cpp)
if(TARGET qv_maps)
  add_dependencies(test_${name} qv_maps)
endif()
