# Settings store: typed settings classes and the connection password.
tessaro_add_test(NAME tst_frportsettings LABEL unit SOURCES tst_frportsettings.cpp LIBS tessaro_core)
tessaro_add_test(NAME tst_tessarosettings LABEL unit SOURCES tst_tessarosettings.cpp LIBS tessaro_core)

# The connection password, once with no session bus (settings store fallback) and once with a keyring.
tessaro_add_test(NAME tst_securesettingsstore LABEL unit SOURCES tst_securesettingsstore.cpp LIBS tessaro_core)
add_test(NAME tst_securesettingsstore_keyring
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/with-temp-home.sh ${CMAKE_SOURCE_DIR}/scripts/with-keyring.sh
            $<TARGET_FILE:tst_securesettingsstore>)
set_tests_properties(tst_securesettingsstore_keyring PROPERTIES LABELS unit TIMEOUT 120
    ENVIRONMENT "${TESSARO_TEST_ENVIRONMENT}")

# The mode password reaches a mode change without holding up the GUI thread: with no keyring, and beside a
# keyring that never answers.
tessaro_add_test(NAME tst_frmodepassword LABEL integration SOURCES tst_frmodepassword.cpp
    LIBS tessaro_testsupport_core)
add_test(NAME tst_frmodepassword_hungkeyring
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/with-temp-home.sh ${CMAKE_SOURCE_DIR}/scripts/with-keyring.sh --hang
            $<TARGET_FILE:tst_frmodepassword>)
set_tests_properties(tst_frmodepassword_hungkeyring PROPERTIES LABELS integration TIMEOUT 120
    ENVIRONMENT "${TESSARO_TEST_ENVIRONMENT}")
