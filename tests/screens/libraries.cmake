# The screens are tested in the running game: start-up with the real archives on the headless
# back-end, then keys, state, pixels and files. The game harness lives with the shell's tests.
set(QV_TEST_LIBS quarnvale_game qv_encoders)
target_sources(test_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/shell/game_run.cpp)
