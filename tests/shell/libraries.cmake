# The shell tests start the whole game; the play runs also use the recording runner.
set(QV_TEST_LIBS qv_shell qv_replay)
# The command-line test runs the built replay program.
add_dependencies(test_${name} quarnvale-replay)

# The whole game end to end under a virtual X display: menus, a level, the pause dialog, the
# settings, and the files and run log it leaves (xvfb-run and xdotool come with ./test's set-up).
find_program(QV_E2E_XVFB xvfb-run)
find_program(QV_E2E_XDOTOOL xdotool)
if(QV_E2E_XVFB AND QV_E2E_XDOTOOL AND TARGET qv_content)
  add_test(NAME end_to_end COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/shell/end_to_end.sh $<TARGET_FILE:quarnvale> ${QV_BIN_DIR})
  set_tests_properties(end_to_end PROPERTIES LABELS smoke TIMEOUT 180 RUN_SERIAL TRUE)
endif()
