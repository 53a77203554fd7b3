// The tree library's one error type: a numeric code plus the message the window shows verbatim.
//
// What leaves a tree operation, and nothing else does:
//   insert  DuplicateValue "insert_item: Duplicate value" (plain) / "insert_item2: ..." (AVL)
//           OutOfMemory    "make_node: Out of memory", when the node or the AVL path cannot grow
//   remove  OutOfMemory    "remove_item2: Out of memory", AVL only, when its path cannot grow
//           (only on chains deeper than 64 that plain rotations made); a plain removal, like
//           rotate, clear and the queries, never throws
// Whatever is thrown, the tree is left exactly as it was.
#pragma once

#include <exception>
#include <string>
#include <utility>

class BSTException : public std::exception {
public:
    enum Code : int {
        DuplicateValue = 0,
        OutOfMemory = 1,
    };

    BSTException(int code, std::string message) : code_(code), message_(std::move(message)) {}
    ~BSTException() override = default;

    const char* what() const noexcept override { return message_.c_str(); }
    virtual int error_code() const noexcept { return code_; }

private:
    int code_;
    std::string message_;
};
