// libFuzzer target for the AVL tree: see TreeFuzz.h for how the input is read.
#include "AVLTree.h"
#include "TreeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    treefuzz::Run<AVLTree<char>>(true, data, size).all();
    return 0;
}
