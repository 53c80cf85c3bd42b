# Logger: record format, daily and category files, clean-up and archives.
tessaro_add_test(NAME tst_loggermanager LABEL unit SOURCES tst_loggermanager.cpp LIBS tessaro_core)
