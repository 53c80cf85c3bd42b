# Register simulator throughput over loopback TCP (a small runner, prints commands per second).
if(TARGET tessaro_sim)
    add_executable(bench_simthroughput simthroughput.cpp)
    target_link_libraries(bench_simthroughput PRIVATE tessaro_sim)
endif()
if(TARGET tessaro_sim AND EXISTS ${CMAKE_SOURCE_DIR}/src/protocol/frcommandscontroller.h)
    add_executable(bench_simcontroller simcontroller.cpp)
    target_link_libraries(bench_simcontroller PRIVATE tessaro_sim tessaro_core)
endif()
