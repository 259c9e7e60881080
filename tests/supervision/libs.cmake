set(test_libs task_module_testing forms_qt)
