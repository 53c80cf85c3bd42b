tessaro_add_test(NAME tst_ptransport31 LABEL unit SOURCES tst_ptransport31.cpp LIBS tessaro_testsupport_core)
tessaro_add_test(NAME tst_abstractworker LABEL unit SOURCES tst_abstractworker.cpp LIBS tessaro_core)
tessaro_add_test(NAME tst_registerlock LABEL unit SOURCES tst_registerlock.cpp LIBS tessaro_core)
tessaro_add_test(NAME tst_childprocess LABEL unit SOURCES tst_childprocess.cpp LIBS Qt5::Core)

# The ThreadSanitizer build's model of Qt's synchronisation: quiet on hand-overs, still loud on races.
if(TESSARO_TSAN)
    tessaro_add_test(NAME tst_threadsanitizer LABEL unit SOURCES tst_threadsanitizer.cpp LIBS tessaro_core)
endif()
