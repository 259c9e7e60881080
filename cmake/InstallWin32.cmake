# The Windows release folder and its ZIP: the module, the stand-ins and the host in one folder, as
# the suite keeps its libraries beside its program, with the client DLL they import, the skin
# pictures that skin_colors finds in share/skin beside itself, the database scripts and a short
# install text. The C++ runtime is linked into each binary; the one shared unwinder and its threads
# library go beside them (cmake/Win32.cmake).
set(task_windows_libraries task_dispatch forms forms_headless task_report
  base_services common_services multi_tools picker message_alerts skin_colors about_box help_viewer
  media_manager media_viewer file_transfer)
if(TARGET forms_win32)
  list(APPEND task_windows_libraries forms_win32)
endif()
install(TARGETS taskhost ${task_windows_libraries} RUNTIME DESTINATION .)
install(FILES ${TASK_WIN32_CLIENT_DIR}/bin/${TASK_MYSQL_CLIENT_DLL} ${CMAKE_BINARY_DIR}/bin/libgcc_s_dw2-1.dll
              ${CMAKE_BINARY_DIR}/bin/libwinpthread-1.dll DESTINATION .)
install(DIRECTORY ${CMAKE_BINARY_DIR}/share/skin DESTINATION share)
install(FILES ${PROJECT_SOURCE_DIR}/db/schema.sql ${PROJECT_SOURCE_DIR}/db/suite_schema.sql
              ${PROJECT_SOURCE_DIR}/db/app_grants.sql ${PROJECT_SOURCE_DIR}/db/calendar_2027.csv DESTINATION db)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/db/upgrade DESTINATION db USE_SOURCE_PERMISSIONS)
configure_file(${CMAKE_CURRENT_LIST_DIR}/INSTALL-windows.txt.in ${CMAKE_BINARY_DIR}/INSTALL.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/INSTALL.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME task-dispatch)
set(CPACK_PACKAGE_VERSION ${TASK_RELEASE_VERSION})
set(CPACK_SYSTEM_NAME win32)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
include(CPack)
