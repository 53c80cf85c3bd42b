# Download throughput of HttpFileLoader against curl from a local nginx (a runner; prints MiB/s and the ratio).
if(TARGET tessaro_testsupport)
    add_executable(bench_httpfileloader ${CMAKE_CURRENT_LIST_DIR}/bench_httpfileloader.cpp)
    target_link_libraries(bench_httpfileloader PRIVATE tessaro_testsupport tessaro_core)
endif()
