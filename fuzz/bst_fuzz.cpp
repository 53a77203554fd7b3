// libFuzzer target for the plain tree: see TreeFuzz.h for how the input is read.
#include "TreeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    treefuzz::run(treecheck::Kind::Plain, data, size);
    return 0;
}
