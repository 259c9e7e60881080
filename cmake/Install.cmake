# Installation and the Debian package. Everything goes into one private tree shaped like the build
# tree (bin, lib, share/skin), so that the host finds the module, the module its siblings and
# skin_colors its pictures exactly as they do in the build; /usr/bin/taskhost links to the host.
include(GNUInstallDirs)
set(task_root ${CMAKE_INSTALL_LIBDIR}/task-dispatch)

install(TARGETS taskhost RUNTIME DESTINATION ${task_root}/bin)
install(TARGETS task_dispatch forms forms_headless forms_qt task_report
  base_services common_services multi_tools picker message_alerts skin_colors about_box help_viewer
  media_manager media_viewer file_transfer
  LIBRARY DESTINATION ${task_root}/lib)
install(DIRECTORY ${CMAKE_BINARY_DIR}/share/skin DESTINATION ${task_root}/share)
# The schema, grant and upgrade scripts, for the administrator to load into the suite's database.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/db/ DESTINATION ${CMAKE_INSTALL_DATADIR}/task-dispatch/db
  USE_SOURCE_PERMISSIONS PATTERN "demo*" EXCLUDE PATTERN "suite_demo.sql" EXCLUDE)
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(CREATE_LINK ../${task_root}/bin/taskhost
       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/taskhost\" SYMBOLIC)")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME task-dispatch)
set(CPACK_PACKAGE_VERSION ${TASK_RELEASE_VERSION})
set(CPACK_PACKAGE_CONTACT "task dispatch maintainers <task-dispatch@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Task dispatch module of the enterprise suite, with its host program and stand-in libraries")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_STRIP_FILES ON)
# The run-time dependencies come from the libraries the binaries link (Qt, Connector/C...); our own
# libraries are found in the private tree.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
include(CPack)
