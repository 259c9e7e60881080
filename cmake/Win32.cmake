# The 32-bit Windows build (cmake/mingw-i686.cmake): no Qt, and the MySQL client comes from the host.

enable_language(C ASM)
option(TASK_CHECK_STACK "Check the stack pointer around every sibling service call (test builds)" ON)

# The module never links a MySQL client of its own: the connection and result handles belong to the
# host's client DLL, so the module imports the few functions it calls from that DLL, by name.
set(TASK_MYSQL_CLIENT_DLL "libmysql.dll" CACHE STRING "File name of the host's MySQL client DLL")
# The client's declarations; only a field description's first member, its name, is read from a
# client structure, so any Connector/C release's headers serve.
set(TASK_MYSQL_INCLUDE_DIR "/usr/include/mariadb" CACHE PATH "Folder of mysql.h")

set(mysql_import_dir ${CMAKE_BINARY_DIR}/mysql-import)
set(mysql_import_lib ${mysql_import_dir}/libtask_mysql_import.a)
configure_file(${CMAKE_CURRENT_LIST_DIR}/mysql-client.def.in ${mysql_import_dir}/mysql-client.def @ONLY)
add_custom_command(
  OUTPUT ${mysql_import_lib}
  # -k: the client exports its stdcall functions without the @<bytes> suffix.
  COMMAND ${CMAKE_DLLTOOL} -k -d ${mysql_import_dir}/mysql-client.def -l ${mysql_import_lib}
  DEPENDS ${mysql_import_dir}/mysql-client.def
  COMMENT "Import library for ${TASK_MYSQL_CLIENT_DLL}")
add_custom_target(task_mysql_import DEPENDS ${mysql_import_lib})
add_library(task_mysql_api INTERFACE)
add_dependencies(task_mysql_api task_mysql_import)
target_include_directories(task_mysql_api SYSTEM INTERFACE ${TASK_MYSQL_INCLUDE_DIR})
target_link_libraries(task_mysql_api INTERFACE ${mysql_import_lib})

# The client that the test host and the stand-ins link, as a host would ship it: MariaDB
# Connector/C for Windows under the client DLL name, built by scripts/win32-client.
set(TASK_WIN32_CLIENT_DIR "${PROJECT_SOURCE_DIR}/.local/win32-client" CACHE PATH
    "Folder of the Windows MySQL client (bin/, lib/, include/mariadb)")
add_library(mysql_client INTERFACE)
target_include_directories(mysql_client SYSTEM INTERFACE ${TASK_WIN32_CLIENT_DIR}/include/mariadb)
target_link_libraries(mysql_client INTERFACE ${TASK_WIN32_CLIENT_DIR}/lib/${TASK_MYSQL_CLIENT_DLL}.a)
# Beside the programs, where Windows looks first.
file(COPY ${TASK_WIN32_CLIENT_DIR}/bin/${TASK_MYSQL_CLIENT_DLL} DESTINATION ${CMAKE_BINARY_DIR}/bin)

# The C++ runtime goes inside each binary. The unwinder does not: with a copy in every DLL, an
# exception thrown in one (forms, a backend) is not caught in another (the module's exports) and ends
# the process. The one shared unwinder and the threads library it needs go beside the binaries.
add_link_options(-static-libstdc++ -shared-libgcc)
foreach(runtime libgcc_s_dw2-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                  OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${runtime_path}")
    set(runtime_path ${CMAKE_FIND_ROOT_PATH}/lib/${runtime})
  endif()
  file(COPY ${runtime_path} DESTINATION ${CMAKE_BINARY_DIR}/bin)
endforeach()
# A DLL without export declarations exports all its symbols: not those of the static libraries in it.
add_link_options(-Wl,--exclude-libs,ALL)

# The Linux build of the same tree: its skin pictures (drawn with Qt) and its texts to compare with.
set(TASK_LINUX_BUILD "${PROJECT_SOURCE_DIR}/build" CACHE PATH "The Linux build beside this one")

# Tests run the Windows programs under Wine (tests/windows/wine-run.in).
set(TASK_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TASK_WINE_RUN})
