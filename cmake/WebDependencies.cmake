# The browser build (the web preset, Debian's emscripten). The same targets as the desktop's
# Dependencies.cmake, so the libraries' own CMakeLists do not know which build they are in:
# GLFW, WebGL2 and OpenAL come with emscripten; Mbed TLS, Recast/Detour and Dear ImGui from
# scripts/build-web-deps (Debian's source packages compiled once into SH_WEB_DEPS); the
# header-only libraries through the links that script puts beside them.
set(SH_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH "Prefix made by scripts/build-web-deps")
if(NOT EXISTS "${SH_WEB_DEPS}/.done")
  message(FATAL_ERROR "The browser build's libraries are not built: run scripts/build-web-deps ${SH_WEB_DEPS} "
                      "(./test --web and ./run --web do it)")
endif()

function(sh_web_interface name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${SH_WEB_DEPS}/include ${ARGN})
endfunction()

sh_web_interface(nlohmann_json::nlohmann_json)
sh_web_interface(glm::glm)
sh_web_interface(fmt::fmt)
# Debian's libfmt is a compiled library; the page takes the same headers in header-only mode.
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)

add_library(sh_mbedcrypto INTERFACE)
target_include_directories(sh_mbedcrypto SYSTEM INTERFACE ${SH_WEB_DEPS}/include)
target_link_libraries(sh_mbedcrypto INTERFACE ${SH_WEB_DEPS}/lib/libmbedcrypto.a)

add_library(sh_recast INTERFACE)
target_include_directories(sh_recast SYSTEM INTERFACE ${SH_WEB_DEPS}/include/recastnavigation)
target_link_libraries(sh_recast INTERFACE
  ${SH_WEB_DEPS}/lib/libDetourTileCache.a ${SH_WEB_DEPS}/lib/libDetourCrowd.a
  ${SH_WEB_DEPS}/lib/libDetour.a ${SH_WEB_DEPS}/lib/libRecast.a)

add_library(sh_stb INTERFACE)
target_include_directories(sh_stb SYSTEM INTERFACE ${SH_WEB_DEPS}/include/stb)

add_library(sh_imgui INTERFACE)
target_include_directories(sh_imgui SYSTEM INTERFACE ${SH_WEB_DEPS}/include
  ${SH_WEB_DEPS}/include/imgui ${SH_WEB_DEPS}/include/imgui/backends)
target_link_libraries(sh_imgui INTERFACE ${SH_WEB_DEPS}/lib/libimgui.a)

# emscripten's own ports: GLFW 3 over the canvas, WebGL2, and its built-in OpenAL.
add_library(PkgConfig::GLFW3 INTERFACE IMPORTED GLOBAL)
target_link_options(PkgConfig::GLFW3 INTERFACE -sUSE_GLFW=3)
add_library(OpenGL::GL INTERFACE IMPORTED GLOBAL)
target_link_options(OpenGL::GL INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(PkgConfig::OPENAL INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::OPENAL INTERFACE openal)
