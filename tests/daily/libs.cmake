set(test_libs task_core)
# The job runs through the host program, which loads the module and the stand-ins by file name.
cmake_language(DEFER CALL add_dependencies test_daily taskhost task_dispatch suite_standins)
cmake_language(DEFER CALL target_compile_definitions test_daily PRIVATE TASKHOST="${CMAKE_BINARY_DIR}/bin/taskhost")
cmake_language(DEFER CALL target_compile_definitions test_daily PRIVATE TASK_DISPATCH_LIBRARY="$<TARGET_FILE:task_dispatch>")
