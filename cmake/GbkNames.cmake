# Run as a script: cmake -DNAMES=<names file> -DHEADER=<header> [-DDEF=<.def file>] -P GbkNames.cmake
#
# NAMES holds one exported Chinese name a line (UTF-8; blank lines and lines starting with '#' are
# skipped). HEADER receives GBK_SYMBOL_<name> defined as the escaped GBK bytes of each name, for an
# asm label. DEF, when given, receives a module-definition file exporting exactly these names, in
# GBK, at ordinals 1, 2, ... in file order: it is written in UTF-8 and converted with iconv.

cmake_policy(VERSION 3.25)

function(to_gbk in out)
  execute_process(COMMAND iconv -f UTF-8 -t GBK ${in} OUTPUT_FILE ${out} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${in} holds a name that GBK cannot hold")
  endif()
endfunction()

get_filename_component(out_dir ${HEADER} DIRECTORY)
set(gbk_file ${HEADER}.gbk)
to_gbk(${NAMES} ${gbk_file})
file(STRINGS ${NAMES} utf8_lines ENCODING UTF-8)
file(READ ${gbk_file} gbk_hex HEX)
file(REMOVE ${gbk_file})
# The GBK lines as lists of hex byte pairs, split at line feeds (never inside a character: GBK's
# trail bytes start at 0x40).
string(REGEX MATCHALL ".." gbk_bytes "${gbk_hex}")
set(gbk_lines "")
set(line "")
foreach(byte ${gbk_bytes})
  if(byte STREQUAL "0a")
    list(APPEND gbk_lines "${line}")
    set(line "")
  elseif(NOT byte STREQUAL "0d")
    string(APPEND line "${byte}")
  endif()
endforeach()
if(NOT line STREQUAL "")
  list(APPEND gbk_lines "${line}")
endif()

set(header "// Generated from ${NAMES}; do not edit.\n#pragma once\n")
set(def "EXPORTS\n")
set(ordinal 0)
foreach(name hex IN ZIP_LISTS utf8_lines gbk_lines)
  if(name STREQUAL "" OR name MATCHES "^#")
    continue()
  endif()
  string(REGEX MATCHALL ".." bytes "${hex}")
  set(escaped "")
  foreach(byte ${bytes})
    # The assembler reads the label as a plain name: a GBK trail byte in the ASCII range that is not
    # a letter, a digit or '_' would break it.
    math(EXPR code "0x${byte}")
    if(code LESS 128 AND NOT (code GREATER_EQUAL 48 AND code LESS_EQUAL 57) AND
       NOT (code GREATER_EQUAL 65 AND code LESS_EQUAL 90) AND NOT code EQUAL 95 AND
       NOT (code GREATER_EQUAL 97 AND code LESS_EQUAL 122))
      message(FATAL_ERROR "the GBK bytes of ${name} hold a character the assembler refuses")
    endif()
    string(APPEND escaped "\\x${byte}")
  endforeach()
  string(APPEND header "#define GBK_SYMBOL_${name} \"${escaped}\"\n")
  math(EXPR ordinal "${ordinal} + 1")
  string(APPEND def "  \"${name}\" @${ordinal}\n")
endforeach()

file(WRITE ${HEADER} "${header}")
if(DEF)
  file(WRITE ${DEF}.utf8 "${def}")
  to_gbk(${DEF}.utf8 ${DEF})
endif()
