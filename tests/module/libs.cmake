set(test_libs task_module_testing ${CMAKE_DL_LIBS})
