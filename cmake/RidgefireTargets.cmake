# How the build is put together: the library folders (each must exist), the role of
# targets that are not part of the game (test doubles, tools), and the manifest of
# every target that scripts/check-layering.py reads to check each file's includes
# against the targets its own target links.

# Adds each listed folder of the source tree. A folder that is listed but missing
# stops the configure: the list says what the build is made of.
function(ridgefire_add_folders)
  foreach(dir IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt does not exist: "
                          "add the folder or take it off the list in ${CMAKE_CURRENT_LIST_FILE}")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()

# Marks a target that the game itself must not link: `test_double` (linked only by
# tests and benchmarks) or `tool` (linked only by the executable, tests and benchmarks).
function(ridgefire_target_role target role)
  if(NOT role MATCHES "^(test_double|tool)$")
    message(FATAL_ERROR "ridgefire_target_role(${target} ${role}): the role is test_double or tool")
  endif()
  set_property(TARGET ${target} PROPERTY RIDGEFIRE_ROLE ${role})
endfunction()

# Declares headers of a target that only the target's own files may include
# (its internals, e.g. the private side of a library that hides a third-party API).
# Headers in an internal/ folder of a target are private without being named here.
function(ridgefire_private_headers target)
  foreach(header IN LISTS ARGN)
    get_filename_component(path ${header} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(TARGET ${target} APPEND PROPERTY RIDGEFIRE_PRIVATE_HEADERS ${path})
  endforeach()
endfunction()

function(_ridgefire_json_list out)
  set(items "")
  foreach(item IN LISTS ARGN)
    string(REPLACE "\\" "\\\\" item "${item}")
    string(REPLACE "\"" "\\\"" item "${item}")
    list(APPEND items "\"${item}\"")
  endforeach()
  list(JOIN items ", " joined)
  set(${out} "[${joined}]" PARENT_SCOPE)
endfunction()

function(_ridgefire_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _ridgefire_collect_targets(${sub} sub_targets)
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Writes every target of the build with its folder, sources, links (all of them and
# the ones its users inherit), role and private headers, as JSON.
function(ridgefire_write_target_manifest path)
  _ridgefire_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(entries "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(sources "")
    get_target_property(raw_sources ${target} SOURCES)
    foreach(source IN LISTS raw_sources)
      if(source AND NOT source MATCHES "\\$<")
        get_filename_component(source ${source} ABSOLUTE BASE_DIR ${source_dir})
        list(APPEND sources ${source})
      endif()
    endforeach()
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    get_target_property(interface_links ${target} INTERFACE_LINK_LIBRARIES)
    get_target_property(role ${target} RIDGEFIRE_ROLE)
    get_target_property(private_headers ${target} RIDGEFIRE_PRIVATE_HEADERS)
    foreach(var links interface_links role private_headers)
      if(NOT ${var})
        set(${var} "")
      endif()
    endforeach()
    _ridgefire_json_list(sources_json ${sources})
    _ridgefire_json_list(links_json ${links})
    _ridgefire_json_list(interface_json ${interface_links})
    _ridgefire_json_list(private_json ${private_headers})
    string(CONCAT entry "  \"${target}\": {\"type\": \"${type}\", \"dir\": \"${source_dir}\", \"role\": \"${role}\",\n"
                        "    \"sources\": ${sources_json},\n    \"links\": ${links_json},\n"
                        "    \"interface_links\": ${interface_json},\n    \"private_headers\": ${private_json}}")
    list(APPEND entries "${entry}")
  endforeach()
  list(JOIN entries ",\n" body)
  file(WRITE ${path} "{\"root\": \"${PROJECT_SOURCE_DIR}\", \"targets\": {\n${body}\n}}\n")
endfunction()
