set(test_libs task_scenario forms_headless)
