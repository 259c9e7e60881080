find_package(ZLIB REQUIRED)
set(test_libs task_core forms_headless forms_qt Qt6::Gui Qt6::Widgets ZLIB::ZLIB)
