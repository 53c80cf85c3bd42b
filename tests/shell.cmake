# Application shell: start-up, main window, waiting screens, state and link pages.
tessaro_add_test(NAME tst_singleinstanceguard LABEL unit SOURCES tst_singleinstanceguard.cpp LIBS tessaro_ui)
tessaro_add_test(NAME tst_settingsexchange LABEL unit SOURCES tst_settingsexchange.cpp LIBS tessaro_core)
tessaro_add_test(NAME tst_supportbundle LABEL unit SOURCES tst_supportbundle.cpp LIBS tessaro_core)
tessaro_add_test(NAME tst_linkwidgets LABEL ui SOURCES tst_linkwidgets.cpp LIBS tessaro_ui)
tessaro_add_test(NAME tst_waitcommandwidget LABEL integration SOURCES tst_waitcommandwidget.cpp
    LIBS tessaro_testsupport_ui)
tessaro_add_test(NAME tst_servicefrstatewidget LABEL integration SOURCES tst_servicefrstatewidget.cpp
    LIBS tessaro_testsupport_ui)
tessaro_add_test(NAME tst_mainwindow LABEL ui SOURCES tst_mainwindow.cpp LIBS tessaro_testsupport_ui)

set(SHELL_TEST_TS data/tshellone_ru.ts data/tshellone_de.ts data/tshelltwo_ru.ts)
list(TRANSFORM SHELL_TEST_TS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
set_source_files_properties(${SHELL_TEST_TS} PROPERTIES OUTPUT_LOCATION ${CMAKE_CURRENT_BINARY_DIR}/shell-translations)
qt5_add_translation(SHELL_TEST_QM ${SHELL_TEST_TS})
add_custom_target(shell_test_translations DEPENDS ${SHELL_TEST_QM})
tessaro_add_test(NAME tst_tessaroroot LABEL integration SOURCES tst_tessaroroot.cpp LIBS tessaro_testsupport_ui)
add_dependencies(tst_tessaroroot shell_test_translations)
# The search for registers from the window: the dialog against simulators on loopback and a pseudo-terminal.
tessaro_add_test(NAME tst_frdiscoverydialog LABEL ui SOURCES tst_frdiscoverydialog.cpp
    LIBS tessaro_ui tessaro_testsupport_core tessaro_sim)
