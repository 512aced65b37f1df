# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DMODEL_DIR=... -P CheckModelIncludes.cmake: fails, naming file and line, when a
# source of the model includes a Qt header or a file of the layers above it.
file(GLOB_RECURSE sources ${MODEL_DIR}/*.h ${MODEL_DIR}/*.cpp ${MODEL_DIR}/*.inc)
if(NOT sources)
  message(FATAL_ERROR "no model sources under ${MODEL_DIR}")
endif()
# Qt's headers are Q or Qt and a capital (QString, QtCore), or qt...; a name of our own
# such as Quantity.h is none of them.
set(forbidden "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*/)?(Q[A-Z][A-Za-z]*|Qt[A-Za-z]*|qt[a-z]*|render|export|app)[/>\".]")
set(found "")
foreach(source ${sources})
  file(STRINGS ${source} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "${forbidden}")
      file(RELATIVE_PATH name ${MODEL_DIR} ${source})
      string(APPEND found "\n  model/${name}:${number}: ${line}")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "the model includes Qt or a layer above it:${found}")
endif()
message(STATUS "checked ${MODEL_DIR}: no Qt, no layer above it")
