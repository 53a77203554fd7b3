#include "FailingAllocator.h"

#include <cstdint>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

#include <dlfcn.h>

#include "SoundUnwinding.h"

// Plain malloc and free underneath, so that AddressSanitizer still sees every block: it
// intercepts malloc, and the blocks it hands out carry its red zones as its own new would.

namespace {

std::atomic<bool> counting{false};
std::atomic<long> failAt{0};
std::atomic<long> seen{0};
std::atomic<bool> delivered{false};
std::atomic<long> live{0};
std::thread::id armedThread;
failalloc::Scope armedScope = failalloc::Scope::Everything;
std::uintptr_t armedFrame = 0; // the frame of arm()'s caller, where the failure is caught

// Our code is linked into the test binary itself; the C++ library allocates on its behalf (the
// strings of the tree's exceptions, for one). Everything else is a system library, Qt above all.
bool ownCaller(const void* caller)
{
    static const void* const executable = [] {
        Dl_info info{};
        return dladdr(reinterpret_cast<const void*>(&ownCaller), &info) != 0 ? info.dli_fbase : nullptr;
    }();
    Dl_info info{};
    if (dladdr(caller, &info) == 0)
        return false;
    return info.dli_fbase == executable ||
           (info.dli_fname != nullptr && std::strstr(info.dli_fname, "libstdc++") != nullptr);
}

// Counts the allocation if it is one of the armed scope; true when it is the one that must fail.
// A throwing allocation counts only where its std::bad_alloc would unwind soundly back to the
// one who armed: thrown through a library built without exception support, it would leave that
// library broken, a fault of the test and not of the code under test.
bool failNow(const void* caller, bool throws)
{
    if (!counting.load(std::memory_order_relaxed) || std::this_thread::get_id() != armedThread)
        return false;
    if (armedScope == failalloc::Scope::OwnCode && !ownCaller(caller))
        return false;
    if (throws && !failalloc::UnwindsSoundly(armedFrame))
        return false;
    if (++seen != failAt.load())
        return false;
    // What follows a failure is the code under test recovering from it, which would only be
    // slowed down by asking dladdr about each of its allocations.
    counting = false;
    delivered = true;
    return true;
}

void* allocate(std::size_t size, std::size_t alignment, const void* caller, bool throws = false)
{
    if (failNow(caller, throws))
        return nullptr;
    if (size == 0)
        size = 1;
    void* block = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
        block = std::malloc(size);
    } else if (posix_memalign(&block, alignment, size) != 0) {
        block = nullptr;
    }
    if (block != nullptr)
        ++live;
    return block;
}

void release(void* block)
{
    if (block == nullptr)
        return;
    --live;
    std::free(block);
}

void* allocateOrThrow(std::size_t size, std::size_t alignment, const void* caller)
{
    void* block = allocate(size, alignment, caller, true);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

constexpr std::size_t kPlain = alignof(std::max_align_t);

} // namespace

namespace failalloc {

__attribute__((noinline)) void arm(long n, Scope scope)
{
    counting = false;
    armedFrame = CallerFrame();
    armedThread = std::this_thread::get_id();
    armedScope = scope;
    delivered = false;
    seen = 0;
    failAt = n < 1 ? 0 : n;
    counting = true;
}

bool disarm()
{
    counting = false;
    return delivered.exchange(false);
}

long allocationsSinceArming() { return seen.load(); }

long liveAllocations() { return live.load(); }

} // namespace failalloc

void* operator new(std::size_t size) { return allocateOrThrow(size, kPlain, __builtin_return_address(0)); }
void* operator new[](std::size_t size) { return allocateOrThrow(size, kPlain, __builtin_return_address(0)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size, kPlain, __builtin_return_address(0));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size, kPlain, __builtin_return_address(0));
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocateOrThrow(size, static_cast<std::size_t>(alignment), __builtin_return_address(0));
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocateOrThrow(size, static_cast<std::size_t>(alignment), __builtin_return_address(0));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocate(size, static_cast<std::size_t>(alignment), __builtin_return_address(0));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocate(size, static_cast<std::size_t>(alignment), __builtin_return_address(0));
}

void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete(void* block, std::align_val_t) noexcept { release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { release(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { release(block); }
