// libFuzzer target for the red-black tree: see TreeFuzz.h for how the input is read; the oracle
// holds the tree to the book's own red-black tree after every operation.
#include "TreeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    treefuzz::run(treecheck::Kind::RedBlack, data, size);
    return 0;
}
