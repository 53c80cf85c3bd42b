tessaro_add_test(NAME tst_ptransport31 LABEL unit SOURCES tst_ptransport31.cpp LIBS tessaro_core tessaro_testsupport)
tessaro_add_test(NAME tst_abstractworker LABEL unit SOURCES tst_abstractworker.cpp LIBS tessaro_core)
