set(test_libs forms_headless forms_qt Qt6::Widgets)
