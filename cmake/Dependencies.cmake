# Every dependency comes from Debian's packages (scripts/install-deps); nothing is downloaded.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(Threads REQUIRED)

find_path(MBEDTLS_INCLUDE_DIR mbedtls/aes.h REQUIRED)
find_library(MBEDCRYPTO_LIBRARY mbedcrypto REQUIRED)
add_library(sh_mbedcrypto INTERFACE)
target_include_directories(sh_mbedcrypto SYSTEM INTERFACE ${MBEDTLS_INCLUDE_DIR})
target_link_libraries(sh_mbedcrypto INTERFACE ${MBEDCRYPTO_LIBRARY})

find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_TILECACHE_LIBRARY DetourTileCache REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(sh_recast INTERFACE)
target_include_directories(sh_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR}/recastnavigation)
target_link_libraries(sh_recast INTERFACE ${DETOUR_TILECACHE_LIBRARY} ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

find_path(STB_INCLUDE_DIR stb/stb_image.h REQUIRED)
add_library(sh_stb INTERFACE)
target_include_directories(sh_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR}/stb)

pkg_check_modules(GLFW3 REQUIRED IMPORTED_TARGET glfw3)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
# scripts/make-sounds: the test that the committed clips are what the script makes.
find_package(Python3 COMPONENTS Interpreter)

# Debian's libimgui-dev: headers under imgui/, one static library that already holds the GLFW
# and OpenGL 3 backends (their headers under imgui/backends/). Its font atlas uses the system
# stb_truetype and stb_rect_pack, whose implementations live in the renderer (stb_impl.cpp).
find_path(IMGUI_INCLUDE_DIR imgui/imgui.h REQUIRED)
find_library(IMGUI_LIBRARY imgui REQUIRED)
add_library(sh_imgui INTERFACE)
target_include_directories(sh_imgui SYSTEM INTERFACE ${IMGUI_INCLUDE_DIR}/imgui ${IMGUI_INCLUDE_DIR}/imgui/backends)
target_link_libraries(sh_imgui INTERFACE ${IMGUI_LIBRARY} ${CMAKE_DL_LIBS})

if(SH_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(SH_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
