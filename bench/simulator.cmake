# Register simulator throughput over loopback TCP (a small runner, prints commands per second).
if(TARGET tessaro_sim)
    add_executable(bench_simthroughput simthroughput.cpp)
    target_link_libraries(bench_simthroughput PRIVATE tessaro_sim)
endif()
