# Run as a script: cmake -DLINUX_HOST=<taskhost of the Linux build> -DWINDOWS_HOST=<wine-run>
#                        -DTEST_HOST=<test_host.exe> -P SameTexts.cmake
# The Windows DLL returns the version and interface texts byte for byte as the Linux library does.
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
