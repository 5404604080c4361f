# plexa_add_plugin(NAME OBJECTS <object libraries> RESOURCES <json>)
# A plug-in is a shared library that exports only GetPlugIn, installed in build/plugins
# with its resource definitions beside it as <NAME>.resources.json.
function(plexa_add_plugin name)
  cmake_parse_arguments(P "" "RESOURCES" "OBJECTS" ${ARGN})
  set(objs)
  foreach(o ${P_OBJECTS})
    list(APPEND objs $<TARGET_OBJECTS:${o}>)
  endforeach()
  add_library(${name} MODULE ${objs})
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${PLEXA_PLUGIN_DIR})
  target_link_libraries(${name} PRIVATE plexahost)
  target_link_options(${name} PRIVATE
    -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/plugin-exports.map -Wl,--no-undefined)
  # The plug-in's own folder (its log goes there) and its resources beside the library.
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PLEXA_PLUGIN_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${P_RESOURCES} ${PLEXA_PLUGIN_DIR}/${name}.resources.json)
endfunction()

# Sources of a plug-in: compiled once, linked into the plug-in and into the tests.
function(plexa_add_plugin_objects name)
  add_library(${name} OBJECT ${ARGN})
  target_link_libraries(${name} PUBLIC plexahost nlohmann_json::nlohmann_json Boost::headers)
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()
