set(QV_TEST_LIBS qv_artgen_pictures qv_tilegen)
# The catalogue test reads the staged pictures, so they must be drawn first.
if(TARGET qv_pictures)
  add_dependencies(test_${name} qv_pictures)
endif()
