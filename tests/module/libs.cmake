set(test_libs task_module_testing ${CMAKE_DL_LIBS})
# By full path: under the sanitizers dlopen ignores the program's RUNPATH for bare names.
cmake_language(DEFER CALL target_compile_definitions test_module PRIVATE TASK_DISPATCH_LIBRARY="$<TARGET_FILE:task_dispatch>")
