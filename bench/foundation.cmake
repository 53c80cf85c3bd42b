if(benchmark_FOUND)
    add_executable(bench_ptransport31 bench_ptransport31.cpp)
    target_link_libraries(bench_ptransport31 PRIVATE tessaro_core benchmark::benchmark)
endif()
# Settings import of a file at the entry limit, every entry valid (prints milliseconds).
add_executable(bench_settingsimport bench_settingsimport.cpp)
target_link_libraries(bench_settingsimport PRIVATE tessaro_core)
