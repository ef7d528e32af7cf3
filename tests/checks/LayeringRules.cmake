# The layering check on small trees built here: a tree that keeps the layers
# passes, and each planted include that breaks a rule fails it with that
# include named.
#   cmake -DCHECK_SCRIPT=<CheckLayering.cmake> -DQT_WIDGETS_DIR=<dir> -DWORK_DIR=<scratch folder> -P LayeringRules.cmake
cmake_minimum_required(VERSION 3.22)

# A tree in which every layer uses what it may: "<file>|<include>|<include>..."
set(tree
    "platform/Database.cpp|<sqlcipher/sqlite3.h>|platform/Database.h"
    "platform/Database.h|<QString>"
    "platform/MsgBox.h|<QString>"
    "platform/Forms.h|<QWidget>"
    "controls/Button.h|platform/Forms.h"
    "series/Hantei.h|platform/Database.h"
    "series/Hantei.cpp|series/Hantei.h"
    "drill/logic/Rules.h|series/Hantei.h|<vector>"
    "drill/logic/Rules.cpp|drill/logic/Rules.h|platform/Database.h"
    "drill/QuestionWindows.h|<QString>"
    "drill/frmQuestion.cpp|drill/QuestionWindows.h|drill/logic/Rules.h|main/MenuSeam.h|main/Globals.h|main/Browser.h|controls/Button.h|platform/MsgBox.h"
    "main/MenuSeam.h|<QString>"
    "main/Globals.h|<QString>"
    "main/Browser.h|<QString>"
    "main/frmMenu.h|platform/Forms.h"
    "main/frmMenu.cpp|main/frmMenu.h|drill/QuestionWindows.h|drill/logic/Rules.h|controls/Button.h|series/Hantei.h"
    "optionpack/frmOp.cpp|series/Hantei.h|platform/MsgBox.h"
    "tools/art/Art.h|<QImage>"
    "tools/art/main.cpp|\"Art.h\"|controls/Button.h|series/Hantei.h"
    "tests/main/test_menu.cpp|main/frmMenu.h|drill/frmQuestion.h|platform/Database.h"
    "bench/bench_menu.cpp|main/frmMenu.h")

function(write_tree root)
  file(REMOVE_RECURSE "${root}")
  foreach(entry IN LISTS tree)
    string(REPLACE "|" ";" parts "${entry}")
    list(POP_FRONT parts file)
    set(text "")
    foreach(include IN LISTS parts)
      if(include MATCHES "^[<\"]")
        string(APPEND text "#include ${include}\n")
      else()
        string(APPEND text "#include \"${include}\"\n")
      endif()
    endforeach()
    file(WRITE "${root}/${file}" "${text}")
  endforeach()
endfunction()

function(run_check root result_var output_var)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${root} -DQT_WIDGETS_DIR=${QT_WIDGETS_DIR} -P "${CHECK_SCRIPT}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${result_var} "${result}" PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

set(failures)

write_tree("${WORK_DIR}/clean")
run_check("${WORK_DIR}/clean" result output)
if(NOT result EQUAL 0)
  list(APPEND failures "a tree that keeps the layers failed the check:\n${output}")
endif()

# Each case: the file, the include planted into it, and what the check must say.
set(cases
    "optionpack/frmOp.cpp|#include \"main/frmMenu.h\"|optionpack/frmOp.cpp includes main/frmMenu.h"
    "optionpack/frmOp.cpp|#include \"drill/logic/Rules.h\"|optionpack/frmOp.cpp includes drill/logic/Rules.h"
    "series/Hantei.h|#include \"drill/QuestionWindows.h\"|series/Hantei.h includes drill/QuestionWindows.h"
    "platform/Database.h|#include \"controls/Button.h\"|platform/Database.h includes controls/Button.h"
    "controls/Button.h|#include \"main/Globals.h\"|controls/Button.h includes main/Globals.h"
    "controls/Button.h|#include <series/Hantei.h>|controls/Button.h includes series/Hantei.h"
    "drill/logic/Rules.cpp|#include \"drill/QuestionWindows.h\"|drill/logic/Rules.cpp includes drill/QuestionWindows.h"
    "drill/logic/Rules.cpp|#include <QMessageBox>|drill/logic/Rules.cpp reaches the widget header <QMessageBox>"
    "drill/logic/Rules.h|#include <QtWidgets/QLabel>|drill/logic/Rules.cpp reaches the widget header <QtWidgets/QLabel> (included by drill/logic/Rules.h)"
    "drill/logic/Rules.cpp|#include \"platform/Forms.h\"|drill/logic/Rules.cpp reaches the widget header <QWidget> (included by platform/Forms.h)"
    "drill/logic/Rules.cpp|#include \"platform/MsgBox.h\"|drill/logic/Rules.cpp reaches the message box platform/MsgBox.h"
    "drill/frmQuestion.cpp|#include \"main/frmMenu.h\"|drill/frmQuestion.cpp includes main/frmMenu.h"
    "main/frmMenu.cpp|#include \"drill/frmQuestion.h\"|main/frmMenu.cpp includes drill/frmQuestion.h"
    "tools/art/main.cpp|#include \"main/Globals.h\"|tools/art/main.cpp includes main/Globals.h"
    "series/Hantei.cpp|#include <sqlcipher/sqlite3.h>|series/Hantei.cpp includes sqlcipher/sqlite3.h"
    "tests/main/test_menu.cpp|#include <sqlite3.h>|tests/main/test_menu.cpp includes sqlite3.h"
    "bench/bench_menu.cpp|  #  include \"sqlite3.h\"|bench/bench_menu.cpp includes sqlite3.h")

set(n 0)
foreach(case IN LISTS cases)
  math(EXPR n "${n} + 1")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 planted)
  list(GET parts 2 expected)
  set(root "${WORK_DIR}/case${n}")
  write_tree("${root}")
  file(APPEND "${root}/${file}" "${planted}\n")
  run_check("${root}" result output)
  string(FIND "${output}" "${expected}" at)
  if(result EQUAL 0 OR at EQUAL -1)
    list(APPEND failures "'${planted}' in ${file}: expected a failure saying \"${expected}\", got (exit ${result}):\n${output}")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
if(failures)
  string(REPLACE ";" "\n\n" text "${failures}")
  message(FATAL_ERROR "${text}")
endif()
