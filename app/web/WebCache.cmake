# Initial cache of the browser build (emcmake cmake -C app/web/WebCache.cmake ...; tools/web).
# C++ exceptions are caught (content errors are exceptions), by WebAssembly's own exception
# handling: the JavaScript way sends every call that may unwind through a JavaScript trampoline,
# which made the start (reading scenes and animations) half as fast again. Emscripten 3.1.6 ships
# its system libraries built for the JavaScript way only; tools/web builds the others once into
# a cache of its own. Its libc++ keeps coroutines under std::experimental (compat/coroutine),
# which its clang then calls deprecated.
set(CMAKE_CXX_FLAGS
    "-fwasm-exceptions -isystem ${CMAKE_CURRENT_LIST_DIR}/compat -Wno-deprecated-experimental-coroutine"
    CACHE STRING "" FORCE)
set(CMAKE_EXE_LINKER_FLAGS "-fwasm-exceptions" CACHE STRING "" FORCE)
set(MOFFLES_TESTS OFF CACHE BOOL "")
set(MOFFLES_BENCH OFF CACHE BOOL "")
