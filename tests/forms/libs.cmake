set(test_libs forms_headless forms_qt Qt6::Widgets)
# The Windows build's factory goes into its own test program (tests/windows).
list(FILTER sources EXCLUDE REGEX "/Win32Factory\\.cpp$")
