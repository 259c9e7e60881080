# Exported functions of the module and of the stand-in suite carry their Chinese names as GBK bytes
# in the symbol table. gbk_symbols(<target> <names-file>) generates a header "<target>_symbols.h" that
# defines GBK_SYMBOL_<name> as the escaped GBK bytes of each name; the header is used with
# EXPORT_AS() from src/store/Export.h.
function(gbk_symbols target names_file)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/gbk_symbols)
  set(out ${out_dir}/${target}_symbols.h)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND gbk_symbol_header ${names_file} ${out}
    DEPENDS gbk_symbol_header ${names_file}
    COMMENT "GBK export names for ${target}")
  target_sources(${target} PRIVATE ${out})
  target_include_directories(${target} PRIVATE ${out_dir})
endfunction()
