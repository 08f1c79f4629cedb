# The creature tests draw their own sprites with the PNG encoder, and read the built menu map.
set(QV_TEST_LIBS qv_gameplay qv_encoders)
if(TARGET qv_maps)
  add_dependencies(test_${name} qv_maps)
endif()
