set(test_libs task_sheets)
