if(benchmark_FOUND)
    add_executable(bench_ptransport31 bench_ptransport31.cpp)
    target_link_libraries(bench_ptransport31 PRIVATE tessaro_core benchmark::benchmark)
endif()
