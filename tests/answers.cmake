# Answer decoders, message tables and fixed-point numbers.
tessaro_add_test(NAME tst_fixnumber LABEL unit SOURCES tst_fixnumber.cpp LIBS tessaro_core)
tessaro_add_test(NAME tst_franswers LABEL unit SOURCES tst_franswers.cpp fuzz/answersfuzzinput.h LIBS tessaro_core)

