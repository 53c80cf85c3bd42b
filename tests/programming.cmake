# Programming page: the table editors, the date/time editor and their tab container, against the simulator.
foreach(name tst_cachiereditorwidget tst_sectionseditorwidget tst_discountaddeditorwidget
        tst_programmingmodetabswidget)
    tessaro_add_test(NAME ${name} LABEL integration SOURCES ${name}.cpp support/programmingfixture.h
        LIBS tessaro_testsupport_ui)
endforeach()
