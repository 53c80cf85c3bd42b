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
