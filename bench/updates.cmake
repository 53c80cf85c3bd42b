# Download throughput of HttpFileLoader against curl from a local nginx (a runner; prints MiB/s and the ratio).
add_executable(bench_httpfileloader bench_httpfileloader.cpp)
target_link_libraries(bench_httpfileloader PRIVATE tessaro_testsupport_core)
