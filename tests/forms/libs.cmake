set(test_libs forms_headless)
