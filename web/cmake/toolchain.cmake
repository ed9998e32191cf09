# Compiles for WebAssembly with Debian's emscripten package. The header-only libraries the
# layers use (Eigen, nlohmann/json, fast_float, {fmt}) come from the host's /usr/include, but
# only their own folders: a -isystem /usr/include would put glibc's headers before
# Emscripten's libc. The package files in packages/ make find_package give targets that
# point at a folder of links to just those folders.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

foreach(package Eigen3 nlohmann_json FastFloat fmt)
  set(${package}_DIR ${CMAKE_CURRENT_LIST_DIR}/packages CACHE PATH "" FORCE)
endforeach()

# The libraries throw and catch (a fault in a pasted matrix, a cancelled comparison):
# Emscripten catches exceptions only when asked, at compile and at link time. WebAssembly's
# own exceptions, not Emscripten's emulation in JavaScript, which sends every call that may
# throw through JavaScript and made a large comparison about a third slower and the module
# larger.
set(CMAKE_CXX_FLAGS_INIT -fwasm-exceptions)
set(CMAKE_EXE_LINKER_FLAGS_INIT -fwasm-exceptions)
