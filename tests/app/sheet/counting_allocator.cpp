/*
 * Keeps a running total of the heap bytes the process holds, and the highest total reached. A
 * PeakSince takes the total at its making and resets the high mark to it, so bytes() reports the
 * peak above that start. Under AddressSanitizer, the sanitizer's malloc and free hooks feed the
 * count. Otherwise this file defines malloc, free and their relatives over glibc's __libc_
 * functions, counting each block's usable size.
 */
#include "counting_allocator.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <malloc.h>

namespace counting_allocator {

namespace {

std::atomic<long long> held{0};
std::atomic<long long> most{0};

void count(long long bytes) {
    // now is the total after this change. The loop raises most to now unless another thread has
    // already stored a higher value; a failed exchange reloads seen, so it retries until most is
    // at least now.
    const long long now = held.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    long long seen = most.load(std::memory_order_relaxed);
    while (now > seen && !most.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
}

} // namespace

PeakSince::PeakSince() : start_(held.load(std::memory_order_relaxed)) {
    // Overwriting most drops any earlier peak, so the measure starts from what is held at this
    // moment.
    most.store(start_, std::memory_order_relaxed);
}

std::size_t PeakSince::bytes() const {
    // For example, a start of 1000 and a peak of 5000 give 4000.
    return static_cast<std::size_t>(most.load(std::memory_order_relaxed) - start_);
}

} // namespace counting_allocator

#if defined(__SANITIZE_ADDRESS__)
#define GJ_COUNT_BY_SANITIZER_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GJ_COUNT_BY_SANITIZER_HOOKS 1
#endif
#endif

#ifdef GJ_COUNT_BY_SANITIZER_HOOKS

extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                              void (*onFree)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* pointer);
}

namespace {

void onMalloc(const volatile void* /*pointer*/, std::size_t size) {
    counting_allocator::count(static_cast<long long>(size));
}

void onFree(const volatile void* pointer) {
    // The free hook receives no size, so it subtracts the size the sanitizer reports for the
    // block.
    counting_allocator::count(-static_cast<long long>(__sanitizer_get_allocated_size(pointer)));
}

// Initialising this constant installs the hooks during static initialisation, before main runs.
[[maybe_unused]] const int installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);

} // namespace

#else

// glibc's own allocator under its other names; the definitions below take the usual ones for
// the whole process, shared libraries included.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);
}

namespace {

long long sizeOf(void* pointer) {
    // A null pointer counts as 0, so free(nullptr) and failed allocations leave the total
    // unchanged.
    return pointer == nullptr ? 0 : static_cast<long long>(malloc_usable_size(pointer));
}

void* counted(void* pointer) {
    counting_allocator::count(sizeOf(pointer));
    return pointer;
}

} // namespace

extern "C" {

void* malloc(std::size_t size) noexcept {
    return counted(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    return counted(__libc_calloc(count, size));
}

void* realloc(void* pointer, std::size_t size) noexcept {
    // The old size is read first, because realloc may free or move the block. A block growing from
    // 24 to 40 usable bytes counts +16.
    const long long before = sizeOf(pointer);
    void* moved = __libc_realloc(pointer, size);
    // A failed realloc keeps the block; one to size 0 frees it.
    if (moved != nullptr || size == 0) {
        counting_allocator::count(sizeOf(moved) - before);
    }
    return moved;
}

void free(void* pointer) noexcept {
    counting_allocator::count(-sizeOf(pointer));
    __libc_free(pointer);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    return counted(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    return counted(__libc_memalign(alignment, size));
}

int posix_memalign(void** pointer, std::size_t alignment, std::size_t size) noexcept {
    // For example, with 8-byte pointers an alignment of 24 is rejected and 32 is accepted.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    *pointer = counted(__libc_memalign(alignment, size));
    // ENOMEM is returned only when a nonzero size got no block.
    return *pointer == nullptr && size != 0 ? ENOMEM : 0;
}

} // extern "C"

#endif
