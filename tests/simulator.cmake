# Register simulator: device-side framing, command buffer, register model and its links.
tessaro_add_test(NAME tst_simframing LABEL unit SOURCES tst_simframing.cpp LIBS tessaro_sim)
tessaro_add_test(NAME tst_simbuffer LABEL unit SOURCES tst_simbuffer.cpp LIBS tessaro_sim)
tessaro_add_test(NAME tst_simregister LABEL unit SOURCES tst_simregister.cpp LIBS tessaro_sim)
tessaro_add_test(NAME tst_simprocess LABEL integration SOURCES tst_simprocess.cpp
    LIBS tessaro_sim tessaro_core Qt5::Network Qt5::SerialPort)
add_dependencies(tst_simprocess tessaro-sim)
tessaro_add_test(NAME tst_simintegration LABEL integration SOURCES tst_simintegration.cpp
    LIBS tessaro_sim tessaro_core tessaro_testsupport_core)
# The simulator fixture of the test support runs the simulator in the test process as well.
target_link_libraries(tessaro_testsupport_core PUBLIC tessaro_sim)
