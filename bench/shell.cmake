# Start-up and memory of the configurator against a bare QMainWindow program: see shell_startup.sh.
add_executable(shell_bare_mainwindow ${CMAKE_CURRENT_LIST_DIR}/shell_bare_mainwindow.cpp)
target_link_libraries(shell_bare_mainwindow PRIVATE Qt5::Widgets)

find_package(X11 QUIET)
if(X11_FOUND)
    enable_language(C)
    add_executable(shell_mapwatch ${CMAKE_CURRENT_LIST_DIR}/shell_mapwatch.c)
    target_include_directories(shell_mapwatch PRIVATE ${X11_INCLUDE_DIR})
    target_link_libraries(shell_mapwatch PRIVATE ${X11_LIBRARIES})
endif()
# A flood of link frames into the protocol trace with its dock shown: the window thread's lateness.
add_executable(bench_trace_flood ${CMAKE_CURRENT_LIST_DIR}/trace_flood.cpp)
target_link_libraries(bench_trace_flood PRIVATE tessaro_ui)
