// The libFuzzer harness shared by the tree kinds: the input goes to the same tree-and-model
// oracle that the differential test drives (TreeOracle.h says how the bytes are read). The
// first disagreement prints what went wrong, with the operations so far and the tree, and traps,
// so libFuzzer keeps the input as a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "TreeChecker.h"
#include "TreeKind.h"
#include "TreeOracle.h"

namespace treefuzz {

inline void run(treecheck::Kind kind, const std::uint8_t* data, std::size_t size)
{
    oracle::Differential<char> tree(kind, [data, size](std::size_t operation, const std::string& what) {
        std::fprintf(stderr, "\n== %s\n== operations so far:", what.c_str());
        for (std::size_t at = 0; at + 1 < size && at / 2 <= operation; at += 2) {
            const oracle::Op done = oracle::decode(data[at]);
            if (done == oracle::Op::Clear)
                std::fprintf(stderr, " | clear");
            else
                std::fprintf(stderr, " | %s %s", oracle::op_name(done),
                             treecheck::item_text(static_cast<char>(data[at + 1])).c_str());
        }
        std::fprintf(stderr, "\n");
        __builtin_trap();
    });
    oracle::feed(tree, data, size);
}

} // namespace treefuzz
