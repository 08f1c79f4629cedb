# The archive tool's commands are tested here too, in-process and through the program itself; the
# sounds played from the pack are made with the content's Ogg Vorbis encoder.
set(QV_TEST_LIBS qv_assets qv_packtool qv_encoders)
add_dependencies(test_assets quarnvale-pack)
