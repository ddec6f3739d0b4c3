# Run by CTest: the layers' arrows point one way (app -> render -> engine, app -> game ->
# engine). Fails naming every file and include that points the wrong way.
#   cmake -DSRC=<source>/src -P CheckLayers.cmake
if(NOT SRC)
  message(FATAL_ERROR "CheckLayers.cmake needs -DSRC=<the src folder>")
endif()

# layer | what its files must not include (a regular expression on the include line)
set(rules
  "engine|#include [<\"](game|render|app)/"
  "render|#include [<\"](game|app)/"
  "game|#include [<\"](render|app)/|#include [<\"](GL|GLFW)/")

set(faults "")
foreach(rule IN LISTS rules)
  string(FIND "${rule}" "|" bar)
  string(SUBSTRING "${rule}" 0 ${bar} layer)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${rule}" ${from} -1 forbidden)
  file(GLOB_RECURSE files "${SRC}/${layer}/*.h" "${SRC}/${layer}/*.cpp")
  foreach(f IN LISTS files)
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "#include " normal "${line}")
      if(normal MATCHES "${forbidden}")
        file(RELATIVE_PATH rel "${SRC}" "${f}")
        string(APPEND faults "  src/${rel}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "includes that cross the layers the wrong way:\n${faults}")
endif()
message(STATUS "layers: every include points the right way")
