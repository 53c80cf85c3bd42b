# Cash mode: receipts, positions with agents and suppliers, the product directory.
tessaro_add_test(NAME tst_frreceipt LABEL unit SOURCES tst_frreceipt.cpp LIBS tessaro_ui)
tessaro_add_test(NAME tst_cashdialogs LABEL ui SOURCES tst_cashdialogs.cpp LIBS tessaro_testsupport_ui)
tessaro_add_test(NAME tst_cashmodewidget LABEL integration SOURCES tst_cashmodewidget.cpp
    LIBS tessaro_testsupport_ui)
tessaro_add_test(NAME tst_frreceiptrunner LABEL integration SOURCES tst_frreceiptrunner.cpp
    LIBS tessaro_testsupport_ui)
tessaro_add_test(NAME tst_clicash LABEL integration SOURCES tst_clicash.cpp LIBS tessaro_testsupport_core)
add_dependencies(tst_clicash tessaro-cli)
