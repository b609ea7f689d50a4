// What the C++ runtime needs and this toolchain's libc++abi leaves out: there is no unwinder for
// WebAssembly here, so a throw cannot be caught. Throwing prints the exception's type and stops the module
// (the page reports that the game stopped); handlers compiled into the code are never reached.
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

extern "C" {

void* __cxa_allocate_exception(size_t size) noexcept {
    return std::malloc(size);
}

[[noreturn]] void __cxa_throw(void*, std::type_info* type, void (*)(void*)) {
    std::fprintf(stderr, "inkling: stopped by an exception of type %s\n", type ? type->name() : "unknown");
    std::abort();
}

}  // extern "C"

extern "C" {

// One thread that lives as long as the page: its thread_local objects (the level reader's parser) are
// destroyed only when the module is, which the page never asks for.
int __cxa_thread_atexit(void (*)(void*), void*, void*) noexcept {
    return 0;
}

}  // extern "C"
