# Answer decoders, message tables and fixed-point numbers.
tessaro_add_test(NAME tst_fixnumber LABEL unit SOURCES tst_fixnumber.cpp LIBS tessaro_core)
tessaro_add_test(NAME tst_franswers LABEL unit SOURCES tst_franswers.cpp fuzz/answersfuzzinput.h LIBS tessaro_core)

# libFuzzer target for the answer decoders (clang only): configure a separate build directory with
#   -DCMAKE_CXX_COMPILER=clang++ -DTESSARO_FUZZ=ON
# and build the fuzz_franswers target.
if(TESSARO_FUZZ)
    add_executable(fuzz_franswers fuzz/franswers_fuzzer.cpp
        ${CMAKE_SOURCE_DIR}/src/protocol/franswers.cpp ${CMAKE_SOURCE_DIR}/src/protocol/frmessagetexts.cpp
        ${CMAKE_SOURCE_DIR}/src/core/logcategories.cpp)
    target_include_directories(fuzz_franswers PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_options(fuzz_franswers PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(fuzz_franswers PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(fuzz_franswers PRIVATE Qt5::Core)
endif()
