// A replacement of the global allocation functions that counts what is live and can be told to
// fail one allocation: the Nth one, counted from the moment it is armed, on the thread that
// armed it. Linking FailingAllocator.cpp (the dendrix_failing_allocator target) into a test
// binary replaces every form of operator new and delete in the whole process, Qt's included,
// so it must not share a binary with tests that do not expect it.
#pragma once

namespace failalloc {

enum class Scope {
    Everything, // every allocation counts, Qt's own included
    OwnCode,    // only those made by our code, directly or through the C++ library
};

// The Nth allocation from now (1 = the very next one) of the scope fails: the throwing forms
// throw std::bad_alloc, the nothrow forms return nullptr. Only one allocation fails per arming;
// with n < 1 none does, and the allocations are only counted. A throwing allocation counts only
// where its exception would meet nothing but code built with exception support on its way
// back to the caller of arm(), which is where it must be caught (see SoundUnwinding.h).
void arm(long n, Scope scope = Scope::Everything);

// Stops counting; true if the armed failure was delivered.
bool disarm();

// Allocations of the scope on the armed thread counted since the last arm(), up to disarm() or to
// the failed one, which is the last counted: fewer than N after a run means the run never
// reached the allocation meant to fail.
long allocationsSinceArming();

// Allocations made through operator new and not yet deleted, on every thread, armed or not.
long liveAllocations();

} // namespace failalloc
