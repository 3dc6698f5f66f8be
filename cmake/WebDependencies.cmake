# The web build's libraries: built with Emscripten from Debian's source packages into
# FIELDFIRE_WEB_DEPS (tools/web/build-deps), with the header-only ones linked in beside them.
# The same target names as the desktop build's, so the modules link the same way.
set(FIELDFIRE_WEB_DEPS "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH "Prefix of the web build's libraries")
set(web_include "${FIELDFIRE_WEB_DEPS}/include")
set(web_lib "${FIELDFIRE_WEB_DEPS}/lib")
if(NOT EXISTS "${web_lib}/libSDL2.a")
  message(FATAL_ERROR "no web libraries in ${FIELDFIRE_WEB_DEPS}: run tools/web/build-deps first")
endif()

# Emscripten's C++ library lacks a few C++20 pieces; engine/web/compat fills them in. Its
# headers come before the library's, and -I (not -isystem) puts every folder here ahead of
# Emscripten's own SDL 1.2 headers, which its compiler adds to every command.
include_directories(BEFORE ${CMAKE_SOURCE_DIR}/engine/web/compat)

# web_library(TARGET [SYSTEM] LIBS... INCLUDES dir...): an interface target over the prefix's
# archives; SYSTEM keeps the library's own warnings out of the build's.
function(web_library target)
  cmake_parse_arguments(W "SYSTEM" "" "LIBS;INCLUDES" ${ARGN})
  string(REPLACE "::" "_" name "${target}")
  add_library(${name} INTERFACE)
  if(NOT target STREQUAL name)
    add_library(${target} ALIAS ${name})
  endif()
  set(paths)
  foreach(lib ${W_LIBS})
    list(APPEND paths "${web_lib}/lib${lib}.a")
  endforeach()
  target_link_libraries(${name} INTERFACE ${paths})
  if(W_SYSTEM)
    target_include_directories(${name} SYSTEM INTERFACE ${W_INCLUDES})
  else()
    target_include_directories(${name} INTERFACE ${W_INCLUDES})
  endif()
endfunction()

add_library(Threads::Threads INTERFACE IMPORTED)
web_library(SDL2::SDL2 LIBS SDL2 INCLUDES ${web_include}/SDL2)
web_library(SDL2_mixer::SDL2_mixer LIBS SDL2_mixer INCLUDES ${web_include}/SDL2)
web_library(glm::glm SYSTEM INCLUDES ${web_include})
web_library(nlohmann_json::nlohmann_json SYSTEM INCLUDES ${web_include})
web_library(SQLite::SQLite3 SYSTEM LIBS sqlite3 INCLUDES ${web_include})
web_library(PkgConfig::BULLET SYSTEM LIBS BulletDynamics BulletCollision LinearMath INCLUDES ${web_include}/bullet)
web_library(stb SYSTEM INCLUDES ${web_include}/stb)
foreach(lib Recast Detour DetourCrowd DetourTileCache DebugUtils)
  web_library(RecastNavigation::${lib} SYSTEM LIBS ${lib} INCLUDES ${web_include}/recastnavigation)
endforeach()

# Exceptions are caught (scene files and scenarios report bad input by throwing); the browser
# gives WebGL 2, which is OpenGL ES 3.0.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Emscripten's clang 14 takes the coroutines from std::experimental (engine/web/compat) with a
# notice on every routine, and takes a routine that starts itself again for endless recursion.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-infinite-recursion)
