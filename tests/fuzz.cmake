# libFuzzer targets for every parser of outside input, and the replay of their kept inputs.
#
#   tessaro_add_fuzzer(NAME updateinfo SOURCES fuzz/updateinfo_fuzzer.cpp LIBS tessaro_core)
#
# With -DTESSARO_FUZZ=ON (clang) this builds fuzz_<NAME>, run by scripts/fuzz.sh with the seeds in
# tests/fuzz/<NAME>-corpus and, when it exists, the dictionary tests/fuzz/<NAME>.dict. In every build the same
# entry is linked with a small replay main as tst_replay_<NAME>, which runs every kept input of that corpus:
# the seeds and each input that once found a fault. NO_REPLAY: the area's own test replays the kept inputs.
# Every target links whole libraries (the core, the simulator, the client's commands), never a list of their
# sources, so that a source moving between files cannot break a target that nothing else builds.
function(tessaro_add_fuzzer)
    cmake_parse_arguments(F "NO_REPLAY" "NAME" "SOURCES;LIBS;DEFINITIONS" ${ARGN})
    if(TESSARO_FUZZ)
        add_executable(fuzz_${F_NAME} ${F_SOURCES})
        target_compile_options(fuzz_${F_NAME} PRIVATE -fsanitize=fuzzer)
        target_link_options(fuzz_${F_NAME} PRIVATE -fsanitize=fuzzer)
        target_link_libraries(fuzz_${F_NAME} PRIVATE ${F_LIBS})
        target_compile_definitions(fuzz_${F_NAME} PRIVATE ${F_DEFINITIONS})
    endif()
    if(F_NO_REPLAY)
        return()
    endif()
    set(test tst_replay_${F_NAME})
    add_executable(${test} ${F_SOURCES} fuzz/replaymain.cpp)
    target_link_libraries(${test} PRIVATE ${F_LIBS})
    target_compile_definitions(${test} PRIVATE ${F_DEFINITIONS})
    add_test(NAME ${test} COMMAND ${CMAKE_SOURCE_DIR}/scripts/with-temp-home.sh $<TARGET_FILE:${test}>
        ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${F_NAME}-corpus)
    set(environment "QT_QPA_PLATFORM=offscreen")
    if(TESSARO_SANITIZE OR TESSARO_FUZZ)
        # Leak stacks unwound in full, through Qt's frames, so that the suppressions can match them (the fuzz
        # build has AddressSanitizer too).
        list(APPEND environment "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan.supp:print_suppressions=0"
            "ASAN_OPTIONS=fast_unwind_on_malloc=0")
    endif()
    set_tests_properties(${test} PROPERTIES LABELS unit TIMEOUT 300 ENVIRONMENT "${environment}")
endfunction()

# The host's frame reader.
tessaro_add_fuzzer(NAME ptransport31 SOURCES fuzz/ptransport31_fuzzer.cpp LIBS tessaro_core)
# The answer decoders and the field decoders under them; tst_franswers replays answers-corpus, every prefix of
# each input.
tessaro_add_fuzzer(NAME franswers SOURCES fuzz/franswers_fuzzer.cpp LIBS tessaro_core NO_REPLAY)
# Update information, as the update server publishes it.
tessaro_add_fuzzer(NAME updateinfo SOURCES fuzz/updateinfo_fuzzer.cpp LIBS tessaro_core)
# gzip and zlib bodies of HTTP answers.
tessaro_add_fuzzer(NAME gzip SOURCES fuzz/gzip_fuzzer.cpp LIBS tessaro_core)
# A settings file chosen for import.
tessaro_add_fuzzer(NAME settingsimport SOURCES fuzz/settingsimport_fuzzer.cpp LIBS tessaro_core)
# Requisite records read back from the fiscal storage, into the registration form and the client's output.
tessaro_add_fuzzer(NAME requisites SOURCES fuzz/requisites_fuzzer.cpp LIBS tessaro_core)
# The simulator: its device-side frame parser, its command buffer with every command handler, its HTTP server.
tessaro_add_fuzzer(NAME simframing SOURCES fuzz/simframing_fuzzer.cpp LIBS tessaro_sim)
tessaro_add_fuzzer(NAME simcommands SOURCES fuzz/simcommands_fuzzer.cpp LIBS tessaro_sim)
tessaro_add_fuzzer(NAME simhttp SOURCES fuzz/simhttp_fuzzer.cpp LIBS tessaro_sim)
# The command-line client's JSON files, through the commands that read them.
foreach(kind receipt register network ofd)
    tessaro_add_fuzzer(NAME cli${kind} SOURCES fuzz/clijson_fuzzer.cpp LIBS tessaro_cli
        DEFINITIONS CLI_FUZZ_KIND="${kind}")
endforeach()
# The hosts file of a fleet run (plain or CSV) and the filling of its values into arguments and JSON files.
tessaro_add_fuzzer(NAME clihosts SOURCES fuzz/clihosts_fuzzer.cpp LIBS tessaro_cli)
