// main.cpp - the program's entry: runs the interpreter on a thread with a
// large stack, so that deep but legitimate recursion works, and arms the
// evaluator's guard well before that stack is exhausted.
#include <pthread.h>
#include <sys/mman.h>

#include <cstddef>
#include <initializer_list>

#include "core/core.h"

namespace {

// Room kept below the guard for work that does not pass through eval.
constexpr size_t STACK_RESERVE = size_t{64} << 20;

int status;

void* run(void* arg) {
    size_t size = *static_cast<size_t*>(arg);
    const char* here = static_cast<const char*>(__builtin_frame_address(0));
    setStackLimit(here - (size - STACK_RESERVE));
    status = tanpopoMain();
    return nullptr;
}

}  // namespace

int main() {
    for (size_t size : {size_t{4} << 30, size_t{1} << 30, size_t{256} << 20}) {
        void* stack = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
        if (stack == MAP_FAILED) continue;
        pthread_attr_t attr;
        pthread_attr_init(&attr);
        pthread_t thread;
        if (pthread_attr_setstack(&attr, stack, size) == 0 &&
            pthread_create(&thread, &attr, run, &size) == 0) {
            pthread_join(thread, nullptr);
            return status;
        }
        pthread_attr_destroy(&attr);
        munmap(stack, size);
    }
    // No large stack to be had: run on this one without a guard.
    return tanpopoMain();
}
