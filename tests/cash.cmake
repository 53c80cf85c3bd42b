# Cash mode: receipts, positions with agents and suppliers, the product directory.
tessaro_add_test(NAME tst_frreceipt LABEL unit SOURCES tst_frreceipt.cpp LIBS tessaro_ui)
tessaro_add_test(NAME tst_cashdialogs LABEL ui SOURCES tst_cashdialogs.cpp LIBS tessaro_testsupport)
tessaro_add_test(NAME tst_cashmodewidget LABEL integration SOURCES tst_cashmodewidget.cpp shellfixture.h
    LIBS tessaro_testsupport)
if(TARGET tessaro-sim)
    add_dependencies(tst_cashmodewidget tessaro-sim)
endif()
tessaro_add_test(NAME tst_frreceiptrunner LABEL integration SOURCES tst_frreceiptrunner.cpp shellfixture.h
    LIBS tessaro_testsupport)
if(TARGET tessaro-sim)
    add_dependencies(tst_frreceiptrunner tessaro-sim)
endif()
if(TARGET tessaro-cli)
    tessaro_add_test(NAME tst_clicash LABEL integration SOURCES tst_clicash.cpp LIBS tessaro_testsupport)
    add_dependencies(tst_clicash tessaro-cli tessaro-sim)
endif()
