# The synthesizer's tests drive its library directly; the check of the finished sound files
# also needs them rendered and the game's own Ogg reader.
set(QV_TEST_LIBS qv_synth quarnvale_platform)
if(TARGET qv_sounds)
  add_dependencies(test_synth qv_sounds)
  target_compile_definitions(test_synth PRIVATE QV_SOUNDS_STAGED=1)
endif()
