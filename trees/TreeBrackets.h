// The bracket notation X(L, R) that dendrix-render writes a tree in, kept apart from the rest of
// the program: header-only and free of Qt and of the picture, so that the lessons' JSON, the
// tests and the fuzz targets write trees exactly as the program does. What stands for one node is the caller's
// choice; the notation around it is fixed here.
#pragma once

#include <string>
#include <type_traits>

namespace brackets {

// A child link as a plain pointer, whether the node holds it raw or owns it.
template <typename Link>
const auto* node_of(const Link& link)
{
    if constexpr (std::is_pointer_v<Link>)
        return link;
    else
        return link.get();
}

// X(L, R) with "." for an empty subtree and a leaf as its label alone. Any node type with
// `left` and `right` links will do; `label(out, node)` appends what stands for one node.
template <typename Node, typename Label>
void append(std::string& out, const Node* node, const Label& label)
{
    if (node == nullptr) {
        out += '.';
        return;
    }
    label(out, node);
    if (node->left == nullptr && node->right == nullptr)
        return;
    out += '(';
    append(out, node_of(node->left), label);
    out += ", ";
    append(out, node_of(node->right), label);
    out += ')';
}

template <typename Node, typename Label>
std::string text(const Node* root, const Label& label)
{
    std::string out;
    append(out, root, label);
    return out;
}

// Each node as its item, the one ANSI byte it is: what dendrix-render -t prints.
template <typename Node>
    requires std::is_same_v<std::remove_cv_t<decltype(Node::data)>, char>
std::string items(const Node* root)
{
    return text(root, [](std::string& out, const Node* node) { out += node->data; });
}

} // namespace brackets
