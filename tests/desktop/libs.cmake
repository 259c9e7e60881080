# Real X input on the display that scripts/test starts (TASK_TEST_DISPLAY), against the host program
# in its own process; the tests take the display one at a time.
find_package(X11 REQUIRED)
set(test_libs task_core X11::X11 X11::Xtst Qt6::Gui)
set(test_properties RESOURCE_LOCK x_display)
cmake_language(DEFER CALL add_dependencies test_desktop taskhost task_dispatch suite_standins)
cmake_language(DEFER CALL target_compile_definitions test_desktop PRIVATE TASKHOST="${CMAKE_BINARY_DIR}/bin/taskhost")
