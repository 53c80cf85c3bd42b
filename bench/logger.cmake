# Logging throughput: records per second into the log file from 1 and 4 threads.
if(benchmark_FOUND)
    add_executable(bench_logger ${CMAKE_CURRENT_LIST_DIR}/bench_logger.cpp)
    target_link_libraries(bench_logger PRIVATE tessaro_core benchmark::benchmark)
endif()
