# tessaro-cli as a process against simulator processes.
tessaro_add_test(NAME tst_cli LABEL integration SOURCES tst_cli.cpp LIBS tessaro_core)
add_dependencies(tst_cli tessaro-cli tessaro-sim)
