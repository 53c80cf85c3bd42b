# Application shell: start-up, main window, waiting screens, state and link pages.
tessaro_add_test(NAME tst_singleinstanceguard LABEL unit SOURCES tst_singleinstanceguard.cpp LIBS tessaro_ui)
tessaro_add_test(NAME tst_settingsexchange LABEL unit SOURCES tst_settingsexchange.cpp LIBS tessaro_core)
tessaro_add_test(NAME tst_linkwidgets LABEL ui SOURCES tst_linkwidgets.cpp LIBS tessaro_ui)
