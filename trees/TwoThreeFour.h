// The 2-3-4 tree a red-black tree stands for: each black node with its red children makes one
// node of two, three or four children, its items in order. Where a colouring is broken (a red
// root, a red node under a red one), such a red node heads a node of its own, alone, so that
// every item still appears once, in order.
#pragma once

#include <cstddef>
#include <vector>

namespace two_three_four {

// One node of the 2-3-4 tree: the red-black nodes it is made of, in order, and its children,
// in order, as indices into the list groups_of returns.
template <typename Node>
struct Group {
    std::vector<const Node*> members;
    std::vector<std::size_t> children;
    int depth = 0;
};

namespace detail {

template <typename Node>
bool joins(const Node* head, const Node* child)
{
    return child != nullptr && !head->red && child->red;
}

template <typename Node>
std::size_t add_group(const Node* head, int depth, std::vector<Group<Node>>& groups)
{
    const std::size_t index = groups.size();
    groups.push_back({});
    groups[index].depth = depth;
    std::vector<const Node*> members;
    if (joins(head, head->left))
        members.push_back(head->left);
    members.push_back(head);
    if (joins(head, head->right))
        members.push_back(head->right);
    // The children lie between the members: the members' own children that are not members.
    std::vector<const Node*> below;
    for (const Node* member : members)
        for (const Node* child : { member->left, member->right })
            if (child != nullptr && (member != head || !joins(head, child)))
                below.push_back(child);
    std::vector<std::size_t> children;
    for (const Node* child : below)
        children.push_back(add_group(child, depth + 1, groups));
    groups[index].members = std::move(members);
    groups[index].children = std::move(children);
    return index;
}

} // namespace detail

// The groups in pre-order, the root's first; none for an empty tree.
template <typename Node>
std::vector<Group<Node>> groups_of(const Node* root)
{
    std::vector<Group<Node>> groups;
    if (root != nullptr)
        detail::add_group(root, 0, groups);
    return groups;
}

} // namespace two_three_four
