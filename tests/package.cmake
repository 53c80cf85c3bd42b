# Installation: where the program finds its data and writes its logs, and the install rules of the package.
tessaro_add_test(NAME tst_appdirs LABEL unit SOURCES tst_appdirs.cpp LIBS tessaro_core)
tessaro_add_test(NAME tst_install LABEL integration SOURCES tst_install.cpp LIBS Qt5::Gui)
# The Debian layout only; the Windows installer is made and run by scripts/windows/.
if(NOT WIN32)
    target_compile_definitions(tst_install PRIVATE CMAKE_COMMAND="${CMAKE_COMMAND}"
        TESSARO_DEB_HARDENING=$<BOOL:${TESSARO_DEB_HARDENING}>)
    # Installing needs every installed file built, not only the test.
    add_dependencies(tst_install tessaro tessaro-cli tessaro-sim tessaro_icons tessaro_man tessaro-cli_man
        tessaro-cli_completion tessaro-sim_man tessaro_changelog)
endif()
