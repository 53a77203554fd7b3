// The path stack of the AVL tree: links pushed on the way down, popped on the way back up.
#pragma once

#include <deque>
#include <stack>

template <typename E>
class MyStack : public std::stack<E, std::deque<E>> {
public:
    // Visits every element from bottom to top without popping, so a caller can touch each
    // node on the path and still retrace it afterwards.
    template <typename Visit>
    void for_each(Visit visit) const
    {
        for (const E& element : this->c)
            visit(element);
    }
};
