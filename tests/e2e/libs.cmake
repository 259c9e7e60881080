set(test_libs task_testing)
# The scenarios drive the host program, which loads the module and the stand-ins by file name.
cmake_language(DEFER CALL add_dependencies test_e2e taskhost task_dispatch suite_standins)
cmake_language(DEFER CALL target_compile_definitions test_e2e PRIVATE TASKHOST="${CMAKE_BINARY_DIR}/bin/taskhost")
cmake_language(DEFER CALL target_compile_definitions test_e2e PRIVATE TASK_DISPATCH_LIBRARY="$<TARGET_FILE:task_dispatch>")
