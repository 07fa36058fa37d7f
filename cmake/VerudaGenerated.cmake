# veruda_compiled_table(TARGET GENERATOR INPUT OUTPUT COMMENT): builds the generator from
# its source, runs it at build time to turn INPUT (a data file) into the C++ source OUTPUT
# in the build tree, and adds that source to TARGET. The generators refuse a malformed table.
function(veruda_compiled_table target generator_source input output comment)
  get_filename_component(name ${generator_source} NAME_WE)
  set(generator veruda_${name})
  add_executable(${generator} ${generator_source})
  target_include_directories(${generator} PRIVATE ${PROJECT_SOURCE_DIR}/tools)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${output})
  add_custom_command(
    OUTPUT ${generated}
    COMMAND ${generator} ${input} ${generated}
    DEPENDS ${generator} ${input}
    COMMENT "${comment}"
    VERBATIM)
  target_sources(${target} PRIVATE ${generated})
endfunction()
