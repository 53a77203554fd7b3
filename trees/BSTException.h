// The tree library's one error type: a numeric code plus the message the window shows verbatim.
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
