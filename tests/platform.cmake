# What differs by platform: the spellings of a serial port name.
tessaro_add_test(NAME tst_serialportname LABEL unit SOURCES tst_serialportname.cpp LIBS tessaro_core)
