# Register simulator throughput over loopback TCP (a small runner, prints commands per second).
add_executable(bench_simthroughput simthroughput.cpp)
target_link_libraries(bench_simthroughput PRIVATE tessaro_sim)
# The program's controller and TCP worker against the simulator.
add_executable(bench_simcontroller simcontroller.cpp)
target_link_libraries(bench_simcontroller PRIVATE tessaro_sim tessaro_core)
# Cash-ins queued at once against a simulator process, with or without link faults (drawer exactness, wall time).
add_executable(bench_simcashins simcashins.cpp)
target_link_libraries(bench_simcashins PRIVATE tessaro_core)
add_dependencies(bench_simcashins tessaro-sim)
