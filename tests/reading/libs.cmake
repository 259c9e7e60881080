set(test_libs task_module_testing task_scenario forms_qt)
