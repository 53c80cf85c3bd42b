# The program and the command-line client in Russian and in English, over the shipped translations.
tessaro_add_test(NAME tst_translations LABEL ui SOURCES tst_translations.cpp LIBS tessaro_testsupport_ui)
add_dependencies(tst_translations tessaro_translations)
tessaro_add_test(NAME tst_clilanguage LABEL integration SOURCES tst_clilanguage.cpp LIBS tessaro_testsupport_core)
add_dependencies(tst_clilanguage tessaro-cli tessaro_translations)

# Fails when a source text is missing from a .ts file, an entry is left unfinished, or one has vanished from
# the sources: run scripts/update-translations.sh, then translate what it marks unfinished.
add_test(NAME tst_translationfiles
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/update-translations.sh --check $<TARGET_FILE:Qt5::lupdate>)
set_tests_properties(tst_translationfiles PROPERTIES LABELS unit TIMEOUT 300)
