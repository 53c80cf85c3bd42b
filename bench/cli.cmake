# Figures of the command-line client against simulator processes (bench/cli_figures.sh runs them).
add_executable(bench_cli_figures cli_figures.cpp)
target_link_libraries(bench_cli_figures PRIVATE tessaro_core)
target_compile_definitions(bench_cli_figures PRIVATE TESSARO_BINARY_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(bench_cli_figures tessaro-cli tessaro-sim)
