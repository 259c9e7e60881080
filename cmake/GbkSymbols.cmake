# Exported functions of the module and of the stand-in suite carry their Chinese names as GBK bytes
# in the symbol table. gbk_symbols(<target> <names-file> [ORDINALS]) generates a header
# "<target>_symbols.h" that defines GBK_SYMBOL_<name> as the escaped GBK bytes of each name; the
# header is used with EXPORT_AS() from src/store/Export.h. With ORDINALS, a Windows DLL exports
# exactly these names, at ordinals 1, 2, ... in the order of the file, through a generated .def.
function(gbk_symbols target names_file)
  cmake_parse_arguments(PARSE_ARGV 2 arg "ORDINALS" "" "")
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/gbk_symbols)
  set(header ${out_dir}/${target}_symbols.h)
  set(outputs ${header})
  set(def_option "")
  if(arg_ORDINALS AND WIN32)
    set(def ${out_dir}/${target}.def)
    list(APPEND outputs ${def})
    set(def_option -DDEF=${def})
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${CMAKE_COMMAND} -DNAMES=${names_file} -DHEADER=${header} ${def_option}
            -P ${PROJECT_SOURCE_DIR}/cmake/GbkNames.cmake
    DEPENDS ${names_file} ${PROJECT_SOURCE_DIR}/cmake/GbkNames.cmake
    COMMENT "GBK export names for ${target}")
  target_sources(${target} PRIVATE ${outputs})
  target_include_directories(${target} PRIVATE ${out_dir})
endfunction()
