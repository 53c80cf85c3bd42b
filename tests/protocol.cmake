# Link workers, command controller and command catalogue.
tessaro_add_test(NAME tst_frcommandcatalogue LABEL unit
    SOURCES tst_frcommandcatalogue.cpp LIBS tessaro_testsupport_core)
tessaro_add_test(NAME tst_frcommandscontroller LABEL unit
    SOURCES tst_frcommandscontroller.cpp LIBS tessaro_testsupport_core)
tessaro_add_test(NAME tst_hostrs232worker LABEL unit
    SOURCES tst_hostrs232worker.cpp LIBS tessaro_testsupport_core)
tessaro_add_test(NAME tst_hosttcpworker LABEL unit
    SOURCES tst_hosttcpworker.cpp LIBS tessaro_testsupport_core)
tessaro_add_test(NAME tst_frtracemodel LABEL unit SOURCES tst_frtracemodel.cpp LIBS tessaro_core)
tessaro_add_test(NAME tst_frcodecs LABEL unit SOURCES tst_frcodecs.cpp LIBS tessaro_core)
tessaro_add_test(NAME tst_fiscaltags LABEL unit SOURCES tst_fiscaltags.cpp LIBS tessaro_core)
# The core procedures, against the simulator in the test process.
foreach(subject frmodeswitcher frcellbatch frrequisitesender froperationrunner)
    tessaro_add_test(NAME tst_${subject} LABEL integration SOURCES tst_${subject}.cpp support/simlinkfixture.h
        LIBS tessaro_testsupport_core tessaro_sim)
endforeach()
# The search for registers on serial ports and loopback addresses, against simulators in the test process.
tessaro_add_test(NAME tst_frdiscovery LABEL integration SOURCES tst_frdiscovery.cpp
    LIBS tessaro_testsupport_core tessaro_sim)
