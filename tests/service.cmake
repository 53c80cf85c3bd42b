# Service pages: register network and modem, OFD server, common page, firmware test, hardware checks.
tessaro_add_test(NAME tst_frservicesettings LABEL unit SOURCES tst_frservicesettings.cpp LIBS tessaro_core)
tessaro_add_test(NAME tst_servicepages LABEL integration SOURCES tst_servicepages.cpp LIBS tessaro_testsupport_ui)
tessaro_add_test(NAME tst_frfirmwaretest LABEL integration SOURCES tst_frfirmwaretest.cpp
    LIBS tessaro_testsupport_ui)
tessaro_add_test(NAME tst_servicecommands LABEL integration SOURCES tst_servicecommands.cpp
    LIBS tessaro_testsupport_core)
add_dependencies(tst_servicecommands tessaro-cli)
