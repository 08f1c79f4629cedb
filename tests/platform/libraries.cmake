# The platform tests build their PNG and Ogg Vorbis fixtures with the content encoders; the SDL
# back-end's tests move its window with SDL itself.
set(QV_TEST_LIBS quarnvale_platform qv_encoders PkgConfig::SDL2)
