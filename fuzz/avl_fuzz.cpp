// libFuzzer target for the AVL tree: see TreeFuzz.h for how the input is read.
#include "TreeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    treefuzz::run(treecheck::Kind::Avl, data, size);
    return 0;
}
