// Whether an exception thrown here could unwind soundly. A library built without exception
// support (Debian builds Qt's GUI and widget libraries, their plug-ins and the C libraries under
// them that way) has no clean-ups for an exception to run: one that passes through it leaves
// its locks held and its flags set (a widget marked as painting for ever, say), and nothing
// can be trusted afterwards. Qt makes no promise for that case, so a test that fails
// allocations may only fail those whose exception meets nothing but code built for it.
#pragma once

#include <cstdint>

namespace failalloc {

// The frame of the caller of the function that calls this one (arm's caller, when arm asks):
// the operation that caller then starts runs in frames below it on the stack, and its handler
// catches there.
std::uintptr_t CallerFrame();

// True when every frame from the caller of this function up to (not including) the frame
// `boundary` belongs to a module built with exception support.
bool UnwindsSoundly(std::uintptr_t boundary);

} // namespace failalloc
