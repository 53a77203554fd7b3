// A replacement of the global allocation functions that can be told to fail one allocation: the
// Nth one, counted from the moment it is armed, on the thread that armed it. Linking
// FailingAllocator.cpp into a test binary replaces every form of operator new and delete in the
// whole process, Qt's included.
#pragma once

#include <cstddef>

namespace failalloc {

enum class Scope {
    Everything, // every allocation counts, Qt's own included
    OwnCode,    // only those made by our code, directly or through the C++ library
};

// The Nth allocation from now (1 = the very next one) of the scope fails: the throwing forms
// throw std::bad_alloc, the nothrow forms return nullptr. Only one allocation fails per arming.
void arm(long n, Scope scope = Scope::Everything);

// Stops counting; true if the armed failure was delivered.
bool disarm();

// Allocations and deallocations made through operator new and delete so far, on every thread.
long liveAllocations();

} // namespace failalloc
