# The screens are tested in the running game: start-up with the real archives on the headless
# back-end, then keys, state, pixels and files. The game harness lives with the shell's tests.
set(QV_TEST_LIBS quarnvale_game qv_encoders)
target_sources(test_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/shell/game_run.cpp)

# The real game walked through the menus under a virtual display, its screenshots against the
# golden pictures, at 1920 x 1080 and 1024 x 576 (resolution entries 4 and 0).
find_program(QV_WALK_XVFB xvfb-run)
find_program(QV_WALK_XDOTOOL xdotool)
if(QV_WALK_XVFB AND QV_WALK_XDOTOOL AND TARGET qv_content)
  foreach(resolution 4 0)
    add_test(NAME menu_walk_${resolution}
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/screens/menu_walk.sh $<TARGET_FILE:quarnvale> $<TARGET_FILE:test_screens> ${resolution})
    set_tests_properties(menu_walk_${resolution} PROPERTIES LABELS smoke TIMEOUT 120 RUN_SERIAL TRUE)
  endforeach()
endif()
