# The font generator's tests: its library, and FreeType to render the finished font the way the
# game's text drawing does. They read the glyph sources and the staged font file.
pkg_check_modules(QV_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
set(QV_TEST_LIBS qv_fontgen PkgConfig::QV_FREETYPE)
if(TARGET qv_font)
  add_dependencies(test_fontgen qv_font)
endif()
