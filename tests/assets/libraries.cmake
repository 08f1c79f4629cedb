# The archive tool's commands are tested here too, in-process and through the program itself.
set(QV_TEST_LIBS qv_assets qv_packtool)
add_dependencies(test_assets quarnvale-pack)
