# The map tests build archives with the map compiler and the archive builder, and tile pictures
# with the PNG encoder; the sky-join test draws the maps in a started game (the replay runner's).
set(QV_TEST_LIBS qv_levels qv_gameplay qv_mapc qv_tilegen qv_encoders qv_replay quarnvale_game)
# The command-line test runs the built compiler.
add_dependencies(test_${name} quarnvale-mapc)
# The shipped-maps tests read the built archive (absent in the sanitizer build, which skips them).
if(TARGET qv_maps)
  add_dependencies(test_${name} qv_maps)
endif()
