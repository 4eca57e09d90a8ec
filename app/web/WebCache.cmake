# Initial cache of the browser build (emcmake cmake -C app/web/WebCache.cmake ...; tools/web).
# C++ exceptions are caught (content errors are exceptions); Emscripten 3.1.6 ships its system
# libraries built for the JavaScript way of throwing only. Its libc++ keeps coroutines under
# std::experimental (compat/coroutine), which its clang then calls deprecated.
set(CMAKE_CXX_FLAGS
    "-fexceptions -isystem ${CMAKE_CURRENT_LIST_DIR}/compat -Wno-deprecated-experimental-coroutine"
    CACHE STRING "")
set(CMAKE_EXE_LINKER_FLAGS "-fexceptions" CACHE STRING "")
set(MOFFLES_TESTS OFF CACHE BOOL "")
set(MOFFLES_BENCH OFF CACHE BOOL "")
