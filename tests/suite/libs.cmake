set(test_libs task_suite forms_headless)
# The tests reach the stand-in libraries by dlopen only, so they are built first without being linked.
cmake_language(DEFER CALL add_dependencies test_suite suite_standins)
