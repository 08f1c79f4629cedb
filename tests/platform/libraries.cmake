# The platform tests build their PNG and Ogg Vorbis fixtures with the content encoders.
set(QV_TEST_LIBS quarnvale_platform qv_encoders)
