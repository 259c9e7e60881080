set(test_libs task_module_testing forms_qt)
# The client calls that ClientProbes.cpp defines stand in for the library's also for the stand-in
# siblings, which the module loads at run time.
set(test_link_options -Wl,--export-dynamic)
