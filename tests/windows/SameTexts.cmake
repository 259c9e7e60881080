# Run as a script: cmake -DLINUX_HOST=<taskhost of the Linux build> -DWINDOWS_HOST=<wine-run>
#                        -DTEST_HOST=<test_host.exe> -DWINDOWS_TASKHOST=<taskhost.exe> -P SameTexts.cmake
# The Windows DLL returns the version and interface texts byte for byte as the Linux library does,
# and the two host programs print them alike (the texts hold CR LF, which stay as they are).
cmake_policy(VERSION 3.25)
execute_process(COMMAND ${LINUX_HOST} --version-info --interface-info OUTPUT_FILE linux-texts.utf8
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${LINUX_HOST} could not print the texts")
endif()
execute_process(COMMAND iconv -f UTF-8 -t GBK linux-texts.utf8 OUTPUT_FILE linux-texts.gbk RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the Linux texts are not GBK text")
endif()
execute_process(COMMAND ${WINDOWS_HOST} ${TEST_HOST} --texts OUTPUT_FILE windows-texts.gbk RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the Windows test host failed")
endif()
file(SHA256 linux-texts.gbk linux)
file(SHA256 windows-texts.gbk windows)
file(SIZE windows-texts.gbk size)
if(NOT linux STREQUAL windows OR size LESS 100)
  message(FATAL_ERROR "the texts differ: compare linux-texts.gbk and windows-texts.gbk in ${CMAKE_CURRENT_BINARY_DIR}")
endif()
message(STATUS "version and interface texts: ${size} bytes, the same on both builds")

execute_process(COMMAND ${WINDOWS_HOST} ${WINDOWS_TASKHOST} --version-info --interface-info
                OUTPUT_FILE windows-texts.utf8 RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "taskhost.exe could not print the texts")
endif()
file(SHA256 linux-texts.utf8 linux)
file(SHA256 windows-texts.utf8 windows)
if(NOT linux STREQUAL windows)
  message(FATAL_ERROR "the host programs print different texts: compare linux-texts.utf8 and windows-texts.utf8 in ${CMAKE_CURRENT_BINARY_DIR}")
endif()
message(STATUS "the Windows host prints the texts as the Linux host does")
