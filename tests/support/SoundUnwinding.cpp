#include "SoundUnwinding.h"

#include <array>
#include <cstring>

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>
#include <unwind.h>

// Everything here runs inside operator new: it allocates nothing through it, only on the stack.

namespace {

// Whether the ELF file carries exception tables: code built with exception support has a
// .gcc_except_table section wherever it has a clean-up or a handler to run.
bool hasExceptionTables(const char* path)
{
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    bool found = false;
    Elf64_Ehdr header{};
    if (pread(file, &header, sizeof header, 0) == sizeof header && std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
        header.e_ident[EI_CLASS] == ELFCLASS64 && header.e_shstrndx < header.e_shnum) {
        Elf64_Shdr names{};
        pread(file, &names, sizeof names, static_cast<off_t>(header.e_shoff + header.e_shstrndx * sizeof names));
        for (unsigned i = 0; i < header.e_shnum && !found; ++i) {
            Elf64_Shdr section{};
            if (pread(file, &section, sizeof section, static_cast<off_t>(header.e_shoff + i * sizeof section)) !=
                sizeof section)
                break;
            char name[32] = {};
            pread(file, name, sizeof name - 1, static_cast<off_t>(names.sh_offset + section.sh_name));
            found = std::strcmp(name, ".gcc_except_table") == 0;
        }
    }
    close(file);
    return found;
}

struct Module {
    const void* base = nullptr;
    bool sound = false;
};

// A process loads a few dozen modules; what each one is, is looked up once.
std::array<Module, 512> modules;
std::size_t moduleCount = 0;

bool soundModule(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0)
        return false;
    for (std::size_t i = 0; i < moduleCount; ++i)
        if (modules[i].base == info.dli_fbase)
            return modules[i].sound;
    // The program itself has no name of its own in the loader's list.
    const char* path = info.dli_fname != nullptr && info.dli_fname[0] != '\0' ? info.dli_fname : "/proc/self/exe";
    const bool sound = hasExceptionTables(path);
    if (moduleCount < modules.size())
        modules[moduleCount++] = {info.dli_fbase, sound};
    return sound;
}

struct Walk {
    std::uintptr_t boundary = 0;
    int skip = 0;               // frames of this file's own functions
    std::uintptr_t frame = 0;   // CallerFrame's answer
    bool sound = true;
};

_Unwind_Reason_Code findCaller(_Unwind_Context* context, void* argument)
{
    auto* walk = static_cast<Walk*>(argument);
    if (walk->skip-- > 0)
        return _URC_NO_REASON;
    walk->frame = _Unwind_GetCFA(context);
    return _URC_END_OF_STACK;
}

_Unwind_Reason_Code checkFrame(_Unwind_Context* context, void* argument)
{
    auto* walk = static_cast<Walk*>(argument);
    if (walk->skip-- > 0)
        return _URC_NO_REASON;
    if (_Unwind_GetCFA(context) >= walk->boundary)
        return _URC_END_OF_STACK;
    // The return address lies just past the call, which may be the last byte of its function.
    const auto address = reinterpret_cast<const void*>(_Unwind_GetIP(context) - 1);
    if (!soundModule(address)) {
        walk->sound = false;
        return _URC_END_OF_STACK;
    }
    return _URC_NO_REASON;
}

} // namespace

namespace failalloc {

// Frame 0 is this function, frame 1 its caller, frame 2 the caller's caller.
__attribute__((noinline)) std::uintptr_t CallerFrame()
{
    Walk walk;
    walk.skip = 2;
    _Unwind_Backtrace(findCaller, &walk);
    return walk.frame;
}

__attribute__((noinline)) bool UnwindsSoundly(std::uintptr_t boundary)
{
    Walk walk;
    walk.boundary = boundary;
    walk.skip = 1;
    _Unwind_Backtrace(checkFrame, &walk);
    return walk.sound;
}

} // namespace failalloc
