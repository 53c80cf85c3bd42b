# Application shell: start-up, main window, waiting screens, state and link pages.
tessaro_add_test(NAME tst_singleinstanceguard LABEL unit SOURCES tst_singleinstanceguard.cpp LIBS tessaro_ui)
