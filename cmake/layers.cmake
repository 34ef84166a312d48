# One folder of src/ as the static library pomvex_<name>. USES names all that it may call.
function(pomvex_add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "SOURCES;USES")
  add_library(pomvex_${name} STATIC ${layer_SOURCES})
  target_include_directories(pomvex_${name}
    PUBLIC ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(pomvex_${name} PUBLIC ${layer_USES})
endfunction()

# Makes a file's bytes available to `target` as "<file name>.inc", the body of an array.
function(pomvex_embed target file)
  get_filename_component(name ${file} NAME)
  file(READ ${file} bytes HEX)
  string(REGEX REPLACE "(..)" "0x\\1," bytes "${bytes}")
  file(CONFIGURE OUTPUT embedded/${name}.inc CONTENT "${bytes}\n")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/embedded)
endfunction()
