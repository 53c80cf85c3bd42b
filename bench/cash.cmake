# One receipt against the register simulator, timed (bench/receipt_timing.sh compares it with the wire time).
add_executable(bench_receipt bench_receipt.cpp)
target_link_libraries(bench_receipt PRIVATE tessaro_core)
