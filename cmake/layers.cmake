# The layers of tools/layers.txt, kept by the compiler and the linker as well as by layer_check:
#
# - each layer's library compiles against a view of the tree that holds only its own folder and
#   the folders it may include (symbolic links under build/layer_views), so an include across a
#   forbidden line finds no file;
# - each layer's library is also linked alone, as a shared object with -Wl,--no-undefined,
#   against the same layers linked alone: a call across a forbidden line is an undefined
#   reference, even where the static link of the whole game would resolve it.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/layers.txt)
set(GOSTOP_VIEWS ${CMAKE_BINARY_DIR}/layer_views)

# GOSTOP_SEES_<folder>: what tools/layers.txt lets the folder include ("*" for everything).
file(STRINGS ${CMAKE_SOURCE_DIR}/tools/layers.txt _lines)
foreach(_line ${_lines})
  string(REGEX REPLACE "#.*" "" _line "${_line}")
  if(_line MATCHES "^([^:]+):(.*)$")
    string(STRIP "${CMAKE_MATCH_1}" _folder)
    string(STRIP "${CMAKE_MATCH_2}" _sees)
    if(NOT _folder STREQUAL "tests")
      separate_arguments(_sees UNIX_COMMAND "${_sees}")
      set(GOSTOP_SEES_${_folder} ${_sees})
      set(GOSTOP_LISTED_${_folder} TRUE)
      list(APPEND GOSTOP_LAYER_FOLDERS ${_folder})
    endif()
  endif()
endforeach()

# Compiles target against the view of folder: its own folder and what it may include.
function(gostop_view target folder)
  if(NOT GOSTOP_LISTED_${folder})
    message(FATAL_ERROR "${folder} has no line in tools/layers.txt")
  endif()
  if("*" IN_LIST GOSTOP_SEES_${folder})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    return()
  endif()
  string(REPLACE "/" "_" name ${folder})
  set(dir ${GOSTOP_VIEWS}/${name})
  set(wanted ${folder} ${GOSTOP_SEES_${folder}})
  # A nested folder comes with its parent's link (engine/headless within engine).
  set(links)
  foreach(f ${wanted})
    set(covered FALSE)
    foreach(g ${wanted})
      string(FIND "${f}" "${g}/" at)
      if(at EQUAL 0)
        set(covered TRUE)
      endif()
    endforeach()
    if(NOT covered)
      list(APPEND links ${f})
    endif()
  endforeach()
  # Links left from an earlier layers.txt go (file(REMOVE) takes the link, never what it names).
  file(GLOB_RECURSE old LIST_DIRECTORIES true ${dir}/*)
  foreach(o ${old})
    if(IS_SYMLINK ${o})
      file(RELATIVE_PATH rel ${dir} ${o})
      if(NOT rel IN_LIST links)
        file(REMOVE ${o})
      endif()
    endif()
  endforeach()
  foreach(f ${links})
    if(NOT IS_SYMLINK ${dir}/${f})
      get_filename_component(parent ${dir}/${f} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${f} ${dir}/${f} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${dir})
endfunction()

# The library of folder, linked alone (<target>_alone) against the layers folder may use.
file(WRITE ${CMAKE_BINARY_DIR}/layer_alone.cpp "// nothing of its own: a layer's library linked alone\n")
function(gostop_link_alone target folder)
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  # As position-independent as a shared object needs, and inlined as in the executable.
  target_compile_options(${target} PRIVATE -fno-semantic-interposition)
  set_property(GLOBAL PROPERTY GOSTOP_TARGET_OF_${folder} ${target})
  add_library(${target}_alone SHARED ${CMAKE_BINARY_DIR}/layer_alone.cpp)
  add_dependencies(${target}_alone ${target})
  gostop_alone_deps(deps ${folder})
  target_link_libraries(${target}_alone PRIVATE
    -Wl,--whole-archive $<TARGET_FILE:${target}> -Wl,--no-whole-archive ${deps} ${ARGN})
  target_link_options(${target}_alone PRIVATE -Wl,--no-undefined)
endfunction()

# The layers linked alone that folder may use.
function(gostop_alone_deps out folder)
  set(deps)
  foreach(f ${GOSTOP_SEES_${folder}})
    get_property(t GLOBAL PROPERTY GOSTOP_TARGET_OF_${f})
    if(t)
      list(APPEND deps ${t}_alone)
    endif()
  endforeach()
  set(${out} ${deps} PARENT_SCOPE)
endfunction()

# A file planted in folder, built (on request only) as that folder's files are: against its
# view, and linked alone against what it may use.
function(gostop_plant name folder source)
  add_library(${name} SHARED EXCLUDE_FROM_ALL ${source})
  gostop_view(${name} ${folder})
  gostop_alone_deps(deps ${folder})
  target_link_libraries(${name} PRIVATE ${deps})
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
endfunction()
