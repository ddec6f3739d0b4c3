# The browser page: sushi-harbor linked as build/web/page/index.html with its .js, .wasm and
# .data (the assets folder and the two fonts cut down to the game's characters, packed for the
# page's memory file system at /assets and /fonts).
#
# The web preset compiles with -fwasm-exceptions, WebAssembly's own exceptions (the "-except"
# runtime libraries of Debian's emscripten). Its older JavaScript exceptions (-fexceptions)
# send every call that may throw through a JavaScript trampoline and back, and make a larger
# page. For names in a profile of the page (scripts/web-browser profile), configure with
# -DCMAKE_EXE_LINKER_FLAGS="-fwasm-exceptions --profiling-funcs".
set(SH_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set(SH_PAGE_FONTS ${CMAKE_BINARY_DIR}/page-fonts)
set(SH_PAGE_SHELL ${CMAKE_SOURCE_DIR}/src/app/web/shell.html)
file(GLOB_RECURSE SH_PAGE_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
  OUTPUT ${SH_PAGE_FONTS}/cjk.ttf ${SH_PAGE_FONTS}/latin.ttf
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/subset-fonts ${CMAKE_SOURCE_DIR}/assets ${SH_PAGE_FONTS}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/subset-fonts ${SH_PAGE_ASSETS}
  COMMENT "Cutting the fonts down to the game's characters")
add_custom_target(sh_page_fonts DEPENDS ${SH_PAGE_FONTS}/cjk.ttf ${SH_PAGE_FONTS}/latin.ttf)
add_dependencies(sushi-harbor sh_page_fonts)

set_target_properties(sushi-harbor PROPERTIES
  OUTPUT_NAME index
  SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${SH_PAGE_DIR}
  LINK_DEPENDS "${SH_PAGE_SHELL};${SH_PAGE_ASSETS};${SH_PAGE_FONTS}/cjk.ttf;${SH_PAGE_FONTS}/latin.ttf")
target_link_options(sushi-harbor PRIVATE
  --shell-file ${SH_PAGE_SHELL}
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${SH_PAGE_FONTS}@/fonts"
  -sMINIFY_HTML=0
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -lidbfs.js)
