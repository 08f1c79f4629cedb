set(QV_TEST_LIBS qv_artgen_pictures)
