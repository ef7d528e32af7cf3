# Checks every include of the tree against the layers of the code:
#   cmake -DSOURCE_DIR=<tree> -DQT_WIDGETS_DIR=<QtWidgets include folder> -P CheckLayering.cmake
# fails and names each include that breaks a rule. The map in
# docs/ARCHITECTURE.md (section 1) draws the same layers: the two change together.
cmake_minimum_required(VERSION 3.22)

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "CheckLayering: SOURCE_DIR must name the source tree")
endif()
if(NOT QT_WIDGETS_DIR OR NOT IS_DIRECTORY "${QT_WIDGETS_DIR}")
  message(FATAL_ERROR "CheckLayering: QT_WIDGETS_DIR must name the include folder of QtWidgets")
endif()

# ---- the map ----------------------------------------------------------------------
# The layers, the more specific folder first: a file belongs to the first layer
# whose folder holds it. A layer includes its own folder and what its list
# names; an entry ending in "/" is a folder, any other one header.
set(layers drill/logic platform controls series drill main optionpack tools)
set(may_platform)
set(may_controls platform/)
set(may_series platform/)
set(may_drill_logic series/ platform/)
# The question windows see the menu through its seam and use main's shared
# state and its helpers that have no window of their own.
set(may_drill main/MenuSeam.h main/Globals.h main/CustomFont.h main/Textbook.h main/Browser.h controls/ series/
              platform/)
# The menu sees the question windows through their seam alone; their plain
# rules have no window and are open to it.
set(may_main drill/QuestionWindows.h drill/logic/ controls/ series/ platform/)
set(may_optionpack series/ platform/)
set(may_tools controls/ series/ platform/)
# The plain rules of the question windows reach no widget and no message box,
# through whatever header.
set(windowless_layer drill/logic)
set(message_box platform/MsgBox.h)
# The one file that includes the database engine's header.
set(database_engine_owner platform/Database.cpp)
# Folders whose files are read: the layers, and the tests and benchmarks, to
# which only the rule of the database engine's header applies.
set(scanned_folders ${layers} tests bench)
set(project_folder_pattern "^(platform|controls|series|main|drill|optionpack|tools)/")

# ---- reading the includes ----------------------------------------------------------
# include_items(<file>) sets includes_<id of file> to its includes, each as
# "P:<path from SOURCE_DIR>" for a file of the tree or "E:<name as written>"
# for any other header (Qt, the standard library, system headers).
function(include_items file)
  string(MAKE_C_IDENTIFIER "${file}" id)
  if(DEFINED includes_${id})
    return()
  endif()
  set(items)
  if(EXISTS "${SOURCE_DIR}/${file}")
    file(STRINGS "${SOURCE_DIR}/${file}" lines ENCODING UTF-8 REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    get_filename_component(dir "${file}" DIRECTORY)
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
        continue()
      endif()
      set(quote "${CMAKE_MATCH_1}")
      set(name "${CMAKE_MATCH_2}")
      if(quote STREQUAL "\"" AND dir AND EXISTS "${SOURCE_DIR}/${dir}/${name}")
        # Beside the including file, as the compiler looks first.
        cmake_path(SET path NORMALIZE "${dir}/${name}")
        list(APPEND items "P:${path}")
      elseif(name MATCHES "${project_folder_pattern}")
        list(APPEND items "P:${name}")
      else()
        list(APPEND items "E:${name}")
      endif()
    endforeach()
  endif()
  set(includes_${id} "${items}" PARENT_SCOPE)
endfunction()

function(layer_of file out)
  foreach(layer IN LISTS layers)
    string(FIND "${file}" "${layer}/" at)
    if(at EQUAL 0)
      set(${out} "${layer}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

function(allowed layer path out)
  string(MAKE_C_IDENTIFIER "${layer}" id)
  foreach(entry IN ITEMS "${layer}/" ${may_${id}})
    string(FIND "${path}" "${entry}" at)
    if((entry MATCHES "/$" AND at EQUAL 0) OR path STREQUAL entry)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

function(is_widget_header name out)
  if(name MATCHES "^QtWidgets(/|$)" OR EXISTS "${QT_WIDGETS_DIR}/${name}")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# ---- the check ----------------------------------------------------------------------
set(files)
foreach(folder IN LISTS scanned_folders)
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  list(APPEND files ${found})
endforeach()
list(REMOVE_DUPLICATES files)
list(SORT files)

set(faults)
foreach(file IN LISTS files)
  include_items("${file}")
  string(MAKE_C_IDENTIFIER "${file}" id)
  layer_of("${file}" layer)

  foreach(item IN LISTS includes_${id})
    string(SUBSTRING "${item}" 2 -1 name)
    if(name MATCHES "(^|/)sqlite3\\.h$" AND NOT file STREQUAL database_engine_owner)
      list(APPEND faults "${file} includes ${name}: only ${database_engine_owner} includes the database engine's header")
    endif()
    if(layer AND item MATCHES "^P:")
      allowed("${layer}" "${name}" ok)
      if(NOT ok)
        string(MAKE_C_IDENTIFIER "${layer}" layer_id)
        string(REPLACE ";" ", " may "${layer}/;${may_${layer_id}}")
        list(APPEND faults "${file} includes ${name}: ${layer}/ may include only ${may}")
      endif()
    endif()
  endforeach()

  # Everything a file of the windowless layer reaches, header by header.
  if(layer STREQUAL windowless_layer)
    set(queue "${file}")
    set(seen "${file}")
    while(queue)
      list(POP_FRONT queue current)
      include_items("${current}")
      string(MAKE_C_IDENTIFIER "${current}" current_id)
      foreach(item IN LISTS includes_${current_id})
        string(SUBSTRING "${item}" 2 -1 name)
        if(item MATCHES "^E:")
          is_widget_header("${name}" widget)
          if(widget)
            string(CONCAT fault "${file} reaches the widget header <${name}> (included by ${current}): "
                                "${windowless_layer}/ has no widget")
            list(APPEND faults "${fault}")
          endif()
        elseif(name STREQUAL message_box)
          string(CONCAT fault "${file} reaches the message box ${name} (included by ${current}): "
                              "${windowless_layer}/ shows no message")
          list(APPEND faults "${fault}")
        elseif(NOT name IN_LIST seen)
          list(APPEND seen "${name}")
          list(APPEND queue "${name}")
        endif()
      endforeach()
    endwhile()
  endif()
endforeach()

list(LENGTH files checked)
if(faults)
  list(REMOVE_DUPLICATES faults)
  list(LENGTH faults count)
  string(REPLACE ";" "\n  " text "${faults}")
  message(FATAL_ERROR "${count} include(s) break the layers (see docs/ARCHITECTURE.md):\n  ${text}")
endif()
message(STATUS "The includes of ${checked} files keep to the layers")
