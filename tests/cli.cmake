# tessaro-cli as a process against simulator processes.
tessaro_add_test(NAME tst_cli LABEL integration SOURCES tst_cli.cpp LIBS tessaro_core)
add_dependencies(tst_cli tessaro-cli tessaro-sim)
# The conventions every command shares (options, standard input, confirmation, exit statuses, link errors).
tessaro_add_test(NAME tst_cliconventions LABEL integration SOURCES tst_cliconventions.cpp LIBS tessaro_testsupport_core)
add_dependencies(tst_cliconventions tessaro-cli tessaro-sim)
# The client's input files: keys given twice, oversized files.
tessaro_add_test(NAME tst_cliinput LABEL unit SOURCES tst_cliinput.cpp ${CMAKE_SOURCE_DIR}/cli/cliinput.cpp
    LIBS tessaro_core)
