# The language files use the preferences syntax reader of the persistence library.
set(QV_TEST_LIBS qv_localisation qv_persistence)
