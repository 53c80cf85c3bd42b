# Reports and registration: the registration form, the report and registration pages.
tessaro_add_test(NAME tst_frregistrationform LABEL unit SOURCES tst_frregistrationform.cpp LIBS tessaro_core)
foreach(subject reportmodewidget registrationwidget)
    tessaro_add_test(NAME tst_${subject} LABEL integration SOURCES tst_${subject}.cpp support/registrationfixture.h
        LIBS tessaro_testsupport_ui)
endforeach()
tessaro_add_test(NAME tst_registrationcommands LABEL integration SOURCES tst_registrationcommands.cpp
    support/registrationfixture.h LIBS tessaro_testsupport_core)
add_dependencies(tst_registrationcommands tessaro-cli)
