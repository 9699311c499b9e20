# The layout rules that tests/layout checks (cmake/CheckLayout.cmake). Every folder
# whose CMakeLists.txt makes targets is a unit. A source file may include
#   - any header of its own unit;
#   - a public header of a unit that its unit links: directly, or through what those
#     link publicly (the usage requirements a compiler would see);
#   - in a test folder, any header of the library under test, and the helpers of the
#     test folders of the libraries it links.
# A test binary links the library it tests and nothing else of the project (what
# that library links comes with it).
# A public header itself includes only public headers of its own unit. A library lists
# its public headers with morvane_public_headers; a unit without a list has every
# header public.
#
# At the end of the configuration, the units, what each reaches, their public headers,
# the library each test folder tests and what its test binaries link are written to
# ${MORVANE_LAYOUT_MANIFEST}.

set(MORVANE_LAYOUT_MANIFEST ${PROJECT_BINARY_DIR}/layout/manifest.cmake)

# morvane_public_headers(<target> <header>... [GENERATED <header>...]): the headers of
# the target's folder (relative to it) that other folders may include; those after
# GENERATED are written by the build and found only on the include path.
function(morvane_public_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 headers "" "" "GENERATED")
  set_property(TARGET ${target} APPEND PROPERTY MORVANE_PUBLIC_HEADERS ${headers_UNPARSED_ARGUMENTS}
                                                                       ${headers_GENERATED})
  set_property(TARGET ${target} APPEND PROPERTY MORVANE_GENERATED_HEADERS ${headers_GENERATED})
endfunction()

# morvane_tests_of(<test target> <library>): the test binary tests that library.
function(morvane_tests_of target library)
  set_property(TARGET ${target} PROPERTY MORVANE_TESTS_OF ${library})
endfunction()

function(morvane_layout_targets folder out)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    morvane_layout_targets(${subfolder} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The unit (source folder relative to the project) of a target of the project; empty
# for an imported target or a name that is no target.
function(morvane_layout_unit target out)
  set(unit "")
  if(TARGET ${target})
    get_target_property(imported ${target} IMPORTED)
    get_target_property(folder ${target} SOURCE_DIR)
    if(NOT imported AND folder)
      file(RELATIVE_PATH unit ${PROJECT_SOURCE_DIR} ${folder})
    endif()
  endif()
  set(${out} "${unit}" PARENT_SCOPE)
endfunction()

# The units of those of the names that are targets of the project.
function(morvane_layout_units_of out)
  set(found "")
  foreach(name IN LISTS ARGN)
    morvane_layout_unit("${name}" unit)
    if(NOT unit STREQUAL "")
      list(APPEND found ${unit})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The targets that linking `target` brings with its usage requirements: itself and,
# recursively, what it links publicly.
function(morvane_layout_usage target out)
  set(found ${target})
  get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  foreach(link IN LISTS links)
    # $<LINK_ONLY:x> is a private dependency of a static library: linked, not seen.
    if(link MATCHES "^\\$<" OR NOT TARGET ${link})
      continue()
    endif()
    morvane_layout_usage(${link} more)
    list(APPEND found ${more})
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(morvane_write_layout_manifest)
  morvane_layout_targets(${PROJECT_SOURCE_DIR} targets)
  set(units "")
  foreach(target IN LISTS targets)
    morvane_layout_unit(${target} unit)
    if(unit STREQUAL "" OR unit MATCHES "^\\.\\.")
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|INTERFACE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    list(APPEND units ${unit})
    # What the target's own sources see: what it links, with their usage requirements.
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    foreach(link IN LISTS links)
      if(link MATCHES "^\\$<" OR NOT TARGET ${link})
        continue()
      endif()
      morvane_layout_usage(${link} used)
      morvane_layout_units_of(usedUnits ${used})
      list(APPEND reach_${unit} ${usedUnits})
    endforeach()
    get_target_property(public ${target} MORVANE_PUBLIC_HEADERS)
    if(public)
      list(APPEND public_${unit} ${public})
    endif()
    get_target_property(generated ${target} MORVANE_GENERATED_HEADERS)
    if(generated)
      list(APPEND generated_${unit} ${generated})
    endif()
    get_target_property(tested ${target} MORVANE_TESTS_OF)
    if(tested)
      morvane_layout_unit(${tested} subject_${unit})
      morvane_layout_units_of(linkedUnits ${links})
      list(APPEND testLinks_${unit} ${linkedUnits})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES units)
  list(SORT units)

  set(text "# Written by cmake/MorvaneLayout.cmake; read by cmake/CheckLayout.cmake.\n")
  string(APPEND text "set(LAYOUT_UNITS \"${units}\")\n")
  foreach(unit IN LISTS units)
    set(reach ${unit} ${reach_${unit}})
    list(REMOVE_DUPLICATES reach)
    list(SORT reach)
    string(APPEND text "set(LAYOUT_REACH_${unit} \"${reach}\")\n")
    if(DEFINED public_${unit})
      list(REMOVE_DUPLICATES public_${unit})
      string(APPEND text "set(LAYOUT_PUBLIC_${unit} \"${public_${unit}}\")\n")
      string(APPEND text "set(LAYOUT_GENERATED_${unit} \"${generated_${unit}}\")\n")
    else()
      string(APPEND text "set(LAYOUT_ALL_PUBLIC_${unit} ON)\n")
    endif()
    if(DEFINED subject_${unit})
      string(APPEND text "set(LAYOUT_SUBJECT_${unit} \"${subject_${unit}}\")\n")
      list(REMOVE_DUPLICATES testLinks_${unit})
      string(APPEND text "set(LAYOUT_TEST_LINKS_${unit} \"${testLinks_${unit}}\")\n")
    endif()
  endforeach()
  file(WRITE ${MORVANE_LAYOUT_MANIFEST} "${text}")
endfunction()

cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL morvane_write_layout_manifest)
