tessaro_add_test(NAME tst_ptransport31 LABEL unit SOURCES tst_ptransport31.cpp LIBS tessaro_testsupport_core)
tessaro_add_test(NAME tst_abstractworker LABEL unit SOURCES tst_abstractworker.cpp LIBS tessaro_core)
tessaro_add_test(NAME tst_registerlock LABEL unit SOURCES tst_registerlock.cpp LIBS tessaro_core)
tessaro_add_test(NAME tst_childprocess LABEL unit SOURCES tst_childprocess.cpp LIBS Qt5::Core)

# libFuzzer target for the frame reader (clang only), built like the other fuzz targets:
#   -DCMAKE_CXX_COMPILER=clang++ -DTESSARO_FUZZ=ON, target fuzz_ptransport31.
if(TESSARO_FUZZ)
    add_executable(fuzz_ptransport31 fuzz/ptransport31_fuzzer.cpp ${CMAKE_SOURCE_DIR}/src/protocol/ptransport31.cpp
        ${CMAKE_SOURCE_DIR}/src/protocol/frlogmask.cpp ${CMAKE_SOURCE_DIR}/src/core/logbytes.cpp
        ${CMAKE_SOURCE_DIR}/src/core/logcategories.cpp)
    target_include_directories(fuzz_ptransport31 PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_options(fuzz_ptransport31 PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(fuzz_ptransport31 PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(fuzz_ptransport31 PRIVATE Qt5::Core Qt5::SerialPort)
endif()

# The ThreadSanitizer build's model of Qt's synchronisation: quiet on hand-overs, still loud on races.
if(TESSARO_TSAN)
    tessaro_add_test(NAME tst_threadsanitizer LABEL unit SOURCES tst_threadsanitizer.cpp LIBS tessaro_core)
endif()
