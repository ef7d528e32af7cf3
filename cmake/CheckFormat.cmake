# Checks that the code keeps the layout of .clang-format:
#   cmake -DSOURCE_DIR=<tree> -P CheckFormat.cmake
# runs clang-format-14 without changing anything and fails naming each file it
# would change. Another version lays out some constructs differently, so it
# takes version 14 only; where that is not installed it says so and the test
# is skipped (scripts/install-deps.sh installs it).
cmake_minimum_required(VERSION 3.22)

if(NOT SOURCE_DIR OR NOT EXISTS "${SOURCE_DIR}/.clang-format")
  message(FATAL_ERROR "CheckFormat: SOURCE_DIR must name the source tree (the folder of .clang-format)")
endif()

find_program(CLANG_FORMAT_14 clang-format-14)
if(NOT CLANG_FORMAT_14)
  message("SKIPPED: clang-format-14 was not found; this check needs clang-format version 14 "
          "(the Debian package clang-format-14, which scripts/install-deps.sh installs)")
  return()
endif()

# The folders that hold the code; build folders and the data stay out.
set(folders platform controls series main drill optionpack tools tests bench)
set(files)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  list(APPEND files ${found})
endforeach()
list(SORT files)

execute_process(
  COMMAND "${CLANG_FORMAT_14}" --style=file --dry-run --Werror ${files}
  WORKING_DIRECTORY "${SOURCE_DIR}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
list(LENGTH files checked)
if(NOT result EQUAL 0)
  string(REGEX MATCHALL "[^\n]+: error: code should be clang-formatted" lines "${output}")
  set(changed)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error: code should be clang-formatted$" "" file "${line}")
    list(APPEND changed "${file}")
  endforeach()
  list(REMOVE_DUPLICATES changed)
  string(REPLACE ";" "\n  " names "${changed}")
  message("${output}")
  message(FATAL_ERROR "clang-format-14 would change these files (run clang-format-14 -i on them):\n  ${names}")
endif()
message(STATUS "${checked} files keep the layout of .clang-format")
