# tessaro-cli as a process against simulator processes.
tessaro_add_test(NAME tst_cli LABEL integration SOURCES tst_cli.cpp LIBS tessaro_core)
add_dependencies(tst_cli tessaro-cli tessaro-sim)
# Dry runs and the differences the writing commands report; fleet runs (JSON lines, --fail-fast, CSV values).
tessaro_add_test(NAME tst_clidiff LABEL integration SOURCES tst_clidiff.cpp LIBS tessaro_testsupport_core)
tessaro_add_test(NAME tst_clifleet LABEL integration SOURCES tst_clifleet.cpp LIBS tessaro_testsupport_core)
add_dependencies(tst_clidiff tessaro-cli)
add_dependencies(tst_clifleet tessaro-cli)

# The Ansible module (contrib/ansible) through its example playbook, with Debian's ansible-core against a simulator.
add_test(NAME tst_ansible
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/with-temp-home.sh ${CMAKE_CURRENT_SOURCE_DIR}/tst_ansible.sh ${CMAKE_SOURCE_DIR}
        $<TARGET_FILE:tessaro-cli> $<TARGET_FILE:tessaro-sim>)
set_tests_properties(tst_ansible PROPERTIES LABELS integration TIMEOUT 600)
# The conventions every command shares (options, standard input, confirmation, exit statuses, link errors).
tessaro_add_test(NAME tst_cliconventions LABEL integration SOURCES tst_cliconventions.cpp LIBS tessaro_testsupport_core)
add_dependencies(tst_cliconventions tessaro-cli tessaro-sim)
# The client's input files: keys given twice, oversized files.
tessaro_add_test(NAME tst_cliinput LABEL unit SOURCES tst_cliinput.cpp ${CMAKE_SOURCE_DIR}/cli/cliinput.cpp
    LIBS tessaro_core)
# The search for registers: JSON lines, the plain output read back as a hosts file, refused arguments.
tessaro_add_test(NAME tst_clidiscover LABEL integration SOURCES tst_clidiscover.cpp
    ${CMAKE_SOURCE_DIR}/cli/clihostsfile.cpp ${CMAKE_SOURCE_DIR}/cli/cliinput.cpp ${CMAKE_SOURCE_DIR}/cli/clioptions.cpp
    LIBS tessaro_testsupport_core)
add_dependencies(tst_clidiscover tessaro-cli tessaro-sim)
# Every run that changes the register proves the mode password.
tessaro_add_test(NAME tst_climodepassword LABEL integration SOURCES tst_climodepassword.cpp LIBS tessaro_testsupport_core)
add_dependencies(tst_climodepassword tessaro-cli)
# Outcomes the client cannot confirm: refused read-backs, signals, unwritable output, dry runs that would be refused.
tessaro_add_test(NAME tst_clioutcome LABEL integration SOURCES tst_clioutcome.cpp LIBS tessaro_testsupport_core)
add_dependencies(tst_clioutcome tessaro-cli)
