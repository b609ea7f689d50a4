# Cross-compiles to WebAssembly for the browser with Debian's clang-16, lld-16, the wasm32 builds of libc++
# and libc++abi, and wasi-libc. The result is a WASI reactor: the page's script calls its exports for every
# frame and event, and provides the few WASI calls and our own imports it needs (web/site/host.js).
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang-16)
set(CMAKE_CXX_COMPILER clang++-16)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_SYSROOT /usr)
# Without this CMake test-links an executable with the host's libraries.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

set(INKLING_WASM_LIBCXX /usr/lib/llvm-16/include/wasm32-wasi/c++/v1)
# No exceptions (libc++abi has no wasm unwinder here): try blocks compile, their handlers are never
# reached, and a throw stops the program with its type (web/runtime/wasm_runtime.cpp). No threads.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-fuse-ld=lld -nostdlib++ -L/usr/lib/llvm-16/lib/wasm32-wasi -mexec-model=reactor -Wl,--strip-all")
