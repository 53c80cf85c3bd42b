# The program and the command-line client in Russian and in English, over the shipped translations.
tessaro_add_test(NAME tst_translations LABEL ui SOURCES tst_translations.cpp LIBS tessaro_testsupport_ui)
add_dependencies(tst_translations tessaro_translations)
tessaro_add_test(NAME tst_clilanguage LABEL integration SOURCES tst_clilanguage.cpp LIBS tessaro_testsupport_core)
add_dependencies(tst_clilanguage tessaro-cli tessaro_translations)
