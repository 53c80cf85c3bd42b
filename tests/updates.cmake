# Software updates: gzip bodies, update information, downloads, the update panel and dialog.
tessaro_add_test(NAME tst_gzipstreamwrapper LABEL unit SOURCES tst_gzipstreamwrapper.cpp
    LIBS tessaro_testsupport_core ZLIB::ZLIB)
tessaro_add_test(NAME tst_updateshelper LABEL unit SOURCES tst_updateshelper.cpp
    LIBS tessaro_testsupport_core)
tessaro_add_test(NAME tst_httpfileloader LABEL integration SOURCES tst_httpfileloader.cpp
    LIBS tessaro_testsupport_core)
tessaro_add_test(NAME tst_updatesloader LABEL integration SOURCES tst_updatesloader.cpp
    LIBS tessaro_testsupport_core)
tessaro_add_test(NAME tst_updatesdialogs LABEL ui SOURCES tst_updatesdialogs.cpp
    LIBS tessaro_testsupport_ui)
add_dependencies(tst_updatesdialogs tessaro_translations)
tessaro_add_test(NAME tst_updatesignature LABEL unit SOURCES tst_updatesignature.cpp
    LIBS tessaro_testsupport_core)
target_compile_definitions(tst_updatesignature PRIVATE TESSARO_UPDATE_SIGN_TOOL="$<TARGET_FILE:tessaro-update-sign>")
add_dependencies(tst_updatesignature tessaro-update-sign)
