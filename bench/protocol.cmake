# Command round trip over loopback TCP against a register that answers at once.
add_executable(bench_frroundtrip bench_frroundtrip.cpp)
target_link_libraries(bench_frroundtrip PRIVATE tessaro_testsupport_core)
