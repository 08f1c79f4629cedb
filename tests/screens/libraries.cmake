# The screens are tested in the running game: start-up with the real archives on the headless
# back-end, then keys, state, pixels and files. The game harness lives with the shell's tests.
set(QV_TEST_LIBS quarnvale_game qv_encoders)
target_sources(test_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/shell/game_run.cpp)

# The comparison of the walk's screenshots, a program of its own.
add_executable(qv-menu-walk-compare ${CMAKE_CURRENT_SOURCE_DIR}/screens/walk/menu_walk_compare.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/screens/screen_pictures.cpp ${CMAKE_CURRENT_SOURCE_DIR}/shell/game_run.cpp)
target_compile_options(qv-menu-walk-compare PRIVATE ${QV_WARNINGS})
target_link_libraries(qv-menu-walk-compare PRIVATE quarnvale_game qv_encoders qv_test_support GTest::gtest)

# The real game walked through the menus under a virtual display, its screenshots against the
# golden pictures, at 1920 x 1080 and 1024 x 576 (resolution entries 4 and 0).
find_program(QV_WALK_XVFB xvfb-run)
find_program(QV_WALK_XDOTOOL xdotool)
if(QV_WALK_XVFB AND QV_WALK_XDOTOOL AND TARGET qv_content)
  foreach(resolution 4 0)
    add_test(NAME menu_walk_${resolution}
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/screens/menu_walk.sh $<TARGET_FILE:quarnvale> $<TARGET_FILE:qv-menu-walk-compare> ${resolution})
    set_tests_properties(menu_walk_${resolution} PROPERTIES LABELS smoke TIMEOUT 120 RUN_SERIAL TRUE)
  endforeach()
endif()

# The SDL virtual controller test talks to SDL itself.
pkg_check_modules(QV_SCREENS_SDL2 REQUIRED IMPORTED_TARGET sdl2)
target_link_libraries(test_${name} PRIVATE PkgConfig::QV_SCREENS_SDL2)
