// The operations' table, one row per action, and the requests read from what a face gives (see
// Operations.h).
#include "Operations.h"

#include <charconv>
#include <iterator>
#include <utility>

#include "AVLTree.h"
#include "RBTree.h"

namespace {

using TAction = TOperation::TAction;
using TArgument = TOperationKind::TArgument;
using TNeeds = TOperationKind::TNeeds;
using steps::Listing;

// What a query's call returned, as TReturned holds it.
TReturned Found(const BSTree<char>::BinTreeNode* node)
{
    TReturned returned;
    // The other fields keep their defaults, so a find that comes up empty hands back a null node,
    // a number of 0 and no items.
    returned.node = node;
    return returned;
}

// Nothing in TReturned says which field was set: whoever reads it must know from the action that
// this answer is in number, since node stays null here.
TReturned Counted(int number)
{
    TReturned returned;
    returned.number = number;
    return returned;
}

// Taken by value and then moved, so the vector a traversal or a range returns is handed on without
// copying its items.
TReturned Written(std::vector<char> items)
{
    TReturned returned;
    returned.items = std::move(items);
    return returned;
}

// A Build's and a Clear's frames are their own (see TExplainer::Run): they have no opening.
// The listings are one per kind of tree, in the order of TTreeKind: { plain, AVL, red-black }.
constexpr TOperationKind kOperationKinds[] = {
    { TAction::NewTree, "build", nullptr, nullptr, "Build a new {kind}", "", TArgument::None, { Listing::Build, Listing::Build, Listing::Build }, false,
        TNeeds::Tree, nullptr },
    { TAction::Insert, "insert", nullptr, nullptr, "Insert {item} into the {kind}",
        "Insert {item}: search for its place from the root", TArgument::Item, { Listing::BstInsert, Listing::AvlInsert, Listing::RbInsert },
        false,
        TNeeds::AnyOrNone, [](BSTree<char>& tree, const TRequest& request) -> TReturned {
            // The row's function is a lambda without captures, since only such a lambda converts
            // to the plain pointer TRunOnTree. All it works with must therefore come in through
            // the tree and the request. An operation that changes the tree returns an empty
            // TReturned.
            tree.insert(request.item);
            return {};
        } },
    { TAction::Remove, "remove", "replacement", "predecessor", "Remove {item} from the {kind}",
        "Remove {item}: search for it from the root", TArgument::Item, { Listing::BstRemove, Listing::AvlRemove, Listing::RbRemove }, false,
        TNeeds::Tree, [](BSTree<char>& tree, const TRequest& request) -> TReturned {
            // This row stands before the other one named "remove", so FindOperation gives it when
            // the name comes without a value.
            tree.remove(request.item);
            return {};
        } },
    { TAction::RotateLeft, "rotate", "direction", "left", "Rotate left at {item}", "Rotate left at {item}",
        TArgument::Item, { Listing::RotateLeft, Listing::RotateLeft, Listing::RotateLeft }, false,
        TNeeds::Tree, [](BSTree<char>& tree, const TRequest& request) -> TReturned {
            // The direction is fixed by the row and not read from the request: 0 rotates left
            // here, 1 rotates right in the next row.
            tree.rotate(request.item, 0);
            return {};
        } },
    { TAction::RotateRight, "rotate", "direction", "right", "Rotate right at {item}", "Rotate right at {item}",
        TArgument::Item, { Listing::RotateRight, Listing::RotateRight, Listing::RotateRight }, false,
        TNeeds::Tree, [](BSTree<char>& tree, const TRequest& request) -> TReturned {
            tree.rotate(request.item, 1);
            return {};
        } },
    { TAction::Recompute, "recompute", nullptr, nullptr, "Recompute the balance factors",
        "Set every balance factor to the true difference of its subtrees' heights", TArgument::None,
        { Listing::Recompute, Listing::Recompute, Listing::Recompute }, false,
        TNeeds::TreeOfKind, [](BSTree<char>& tree, const TRequest&) -> TReturned {
            // The function gets every tree as a BSTree, so the cast finds out whether it is an AVL
            // tree. For a tree of another kind it gives null and nothing is recomputed, without an
            // error; the row states the need for an AVL tree through TreeOfKind and its last
            // field.
            if (auto* avl = dynamic_cast<AVLTree<char>*>(&tree))
                avl->recompute_balances();
            return {};
        }, TTreeKind::Avl },
    { TAction::Clear, "clear", nullptr, nullptr, "Clear", "", TArgument::None, { Listing::Clear, Listing::Clear, Listing::Clear }, false,
        TNeeds::Tree, nullptr },
    { TAction::RemoveBySuccessor, "remove", "replacement", "successor",
        "Remove {item} from the {kind}, by its successor", "Remove {item}: search for it from the root",
        TArgument::Item, { Listing::BstRemoveSuccessor, Listing::AvlRemoveSuccessor, Listing::RbRemoveSuccessor }, false,
        TNeeds::Tree, [](BSTree<char>& tree, const TRequest& request) -> TReturned {
            // It shares its name with the Remove row and differs in the value, so it is found by
            // name only when "successor" is given too. It stands here, away from that row, because
            // the table has to follow the order of TAction.
            tree.remove_by_successor(request.item);
            return {};
        } },
    { TAction::Find, "find", nullptr, nullptr, "Find {item} in the {kind}", "Find {item}: search for it from the root",
        TArgument::Item, { Listing::Find, Listing::Find, Listing::Find }, true,
        TNeeds::Tree, [](BSTree<char>& tree, const TRequest& request) -> TReturned { return Found(tree.find(request.item)); } },
    { TAction::Minimum, "minimum", nullptr, nullptr, "Minimum of the {kind}",
        "The minimum: from the root, left as far as the links go", TArgument::None, { Listing::Minimum, Listing::Minimum, Listing::Minimum }, true,
        TNeeds::Tree, [](BSTree<char>& tree, const TRequest&) -> TReturned { return Found(tree.minimum()); } },
    { TAction::Maximum, "maximum", nullptr, nullptr, "Maximum of the {kind}",
        "The maximum: from the root, right as far as the links go", TArgument::None, { Listing::Maximum, Listing::Maximum, Listing::Maximum }, true,
        TNeeds::Tree, [](BSTree<char>& tree, const TRequest&) -> TReturned { return Found(tree.maximum()); } },
    { TAction::Successor, "successor", nullptr, nullptr, "Successor of {item} in the {kind}",
        "The successor of {item}, the next larger item: search for {item} from the root", TArgument::Item,
        { Listing::Successor, Listing::Successor, Listing::Successor }, true,
        TNeeds::Tree, [](BSTree<char>& tree, const TRequest& request) -> TReturned { return Found(tree.successor(request.item)); } },
    { TAction::Predecessor, "predecessor", nullptr, nullptr, "Predecessor of {item} in the {kind}",
        "The predecessor of {item}, the next smaller item: search for {item} from the root", TArgument::Item,
        { Listing::Predecessor, Listing::Predecessor, Listing::Predecessor }, true,
        TNeeds::Tree, [](BSTree<char>& tree, const TRequest& request) -> TReturned { return Found(tree.predecessor(request.item)); } },
    { TAction::Rank, "rank", nullptr, nullptr, "Rank of {item} in the {kind}",
        "The rank of {item}: 1 + how many items are smaller, counted with the subtree sizes on the way down",
        TArgument::Item, { Listing::Rank, Listing::Rank, Listing::Rank }, true,
        TNeeds::Tree, [](BSTree<char>& tree, const TRequest& request) -> TReturned { return Counted(tree.rank(request.item)); } },
    { TAction::Select, "select", nullptr, nullptr, "Select the {k} smallest item of the {kind}",
        "The {k} smallest item: the subtree sizes on the way down tell where it is", TArgument::Number,
        { Listing::Select, Listing::Select, Listing::Select }, true,
        TNeeds::Tree, [](BSTree<char>& tree, const TRequest& request) -> TReturned { return Found(tree.select(request.number)); } },
    { TAction::PreOrder, "traverse", "order", "pre", "Pre-order traversal of the {kind}",
        "Pre-order: every node is written out before its subtrees, the left one first", TArgument::None,
        { Listing::PreOrder, Listing::PreOrder, Listing::PreOrder }, true,
        TNeeds::Tree, [](BSTree<char>& tree, const TRequest&) -> TReturned { return Written(tree.traverse(steps::Order::Pre)); } },
    { TAction::InOrder, "traverse", "order", "in", "In-order traversal of the {kind}",
        "In-order: every node is written out between its left and its right subtree, so the items come out sorted",
        TArgument::None, { Listing::InOrder, Listing::InOrder, Listing::InOrder }, true,
        TNeeds::Tree, [](BSTree<char>& tree, const TRequest&) -> TReturned { return Written(tree.traverse(steps::Order::In)); } },
    { TAction::PostOrder, "traverse", "order", "post", "Post-order traversal of the {kind}",
        "Post-order: every node is written out after its subtrees, the left one first", TArgument::None,
        { Listing::PostOrder, Listing::PostOrder, Listing::PostOrder }, true,
        TNeeds::Tree, [](BSTree<char>& tree, const TRequest&) -> TReturned { return Written(tree.traverse(steps::Order::Post)); } },
    { TAction::LevelOrder, "traverse", "order", "level", "Level-order traversal of the {kind}",
        "Level order: the nodes level by level from the root, each level from left to right, through a queue",
        TArgument::None, { Listing::LevelOrder, Listing::LevelOrder, Listing::LevelOrder }, true,
        TNeeds::Tree, [](BSTree<char>& tree, const TRequest&) -> TReturned { return Written(tree.traverse(steps::Order::Level)); } },
    { TAction::Floor, "floor", nullptr, nullptr, "Floor of {item} in the {kind}",
        "The floor of {item}, the largest item \xE2\x89\xA4 {item}: search for {item} from the root", TArgument::Item,
        { Listing::Floor, Listing::Floor, Listing::Floor }, true,
        TNeeds::Tree, [](BSTree<char>& tree, const TRequest& request) -> TReturned { return Found(tree.floor(request.item)); } },
    { TAction::Ceiling, "ceiling", nullptr, nullptr, "Ceiling of {item} in the {kind}",
        "The ceiling of {item}, the smallest item \xE2\x89\xA5 {item}: search for {item} from the root", TArgument::Item,
        { Listing::Ceiling, Listing::Ceiling, Listing::Ceiling }, true,
        TNeeds::Tree, [](BSTree<char>& tree, const TRequest& request) -> TReturned { return Found(tree.ceiling(request.item)); } },
    { TAction::Range, "range", nullptr, nullptr, "Items from {item} to {last} in the {kind}",
        "The items from {item} to {last}: an in-order walk that skips every subtree lying wholly outside them",
        TArgument::Range, { Listing::Range, Listing::Range, Listing::Range }, true,
        TNeeds::Tree, [](BSTree<char>& tree, const TRequest& request) -> TReturned {
            // The ends are passed on as they were asked for: ReadRequest does not compare them, so
            // "K-C" arrives here with K as the item and C as the last.
            return Written(tree.range(request.item, request.last));
        } },
    { TAction::CheckColouring, "check", nullptr, nullptr, "Check the colouring of the {kind}",
        "Check the colouring: the root black, no red node with a red child, and as many black nodes on every way down",
        TArgument::None, { Listing::RbCheck, Listing::RbCheck, Listing::RbCheck }, true,
        TNeeds::TreeOfKind, [](BSTree<char>& tree, const TRequest&) -> TReturned {
            TReturned returned;
            // The check exists only on RBTree, hence the cast, as for the recount of an AVL tree.
            // On a tree of another kind the number keeps its default of 0.
            if (const auto* red_black = dynamic_cast<const RBTree<char>*>(&tree))
                returned.number = red_black->check_colouring();
            return returned;
        }, TTreeKind::RedBlack },
};

// KindOf finds a row by using the action as an index, so a row out of place would quietly give one
// operation the words and the function of another. This compares each row's action with its
// position while compiling: RemoveBySuccessor, for instance, has the value 7 and must be row 7,
// counted from 0.
constexpr bool KindsInOrder()
{
    for (std::size_t i = 0; i < std::size(kOperationKinds); ++i)
        if (static_cast<std::size_t>(kOperationKinds[i].action) != i)
            return false;
    return true;
}
static_assert(KindsInOrder(), "a row for every action, in the order of TAction");

// Every operation of the table runs through its row, but a Build's and a Clear's.
constexpr bool EveryOperationRuns()
{
    // Both sides are truth values and must agree, so the check fails in two cases: when an
    // ordinary operation has no function, and when a Build or a Clear has been given one.
    for (const TOperationKind& kind : kOperationKinds)
        if ((kind.run == nullptr) != (kind.action == TAction::NewTree || kind.action == TAction::Clear))
            return false;
    return true;
}
static_assert(EveryOperationRuns(), "how to run every operation but a Build and a Clear");

// A kind of tree added to TTreeKind and not yet given its column here would find no listing.
constexpr bool EveryKindListed()
{
    // An array initialised with fewer listings than there are kinds of tree still compiles, the
    // rest being filled with zero values, so the compiler alone would not point out a short row.
    for (const TOperationKind& kind : kOperationKinds)
        for (const Listing listing : kind.listings)
            if (listing == Listing::None)
                return false;
    return true;
}
static_assert(EveryKindListed(), "a listing of every operation on every kind of tree");

} // namespace

std::span<const TOperationKind> OperationKinds()
{
    // The span looks straight at the constant table, which lasts as long as the program, so
    // callers may keep it, and pointers to its rows, without copying.
    return kOperationKinds;
}

const TOperationKind& KindOf(TOperation::TAction action)
{
    // The index is not checked, so the action must be one of TAction's own values, not a number
    // cast to it. The reference stays valid for the whole run.
    return kOperationKinds[static_cast<std::size_t>(action)];
}

// The first row that fits wins, which makes the table's order matter for shared names: "traverse"
// alone gives the pre-order row, "traverse" with "level" the level-order one. A value given for an
// operation that has none, such as "find" with "left", matches nothing.
const TOperationKind* FindOperation(std::string_view name, std::string_view value)
{
    // The row's value is tested for null before it is compared, because the comparison would build
    // a string_view from it, and that may not be done from a null pointer.
    for (const TOperationKind& kind : kOperationKinds)
        if (name == kind.name && (value.empty() || (kind.value != nullptr && value == kind.value)))
            return &kind;
    return nullptr;
}

bool HasItem(TOperation::TAction action)
{
    // A range does not count here, although its lower end travels in the request's item too; a
    // caller that wants both has to ask HasRange as well.
    return KindOf(action).argument == TArgument::Item;
}

bool HasNumber(TOperation::TAction action)
{
    return KindOf(action).argument == TArgument::Number;
}

bool HasRange(TOperation::TAction action)
{
    return KindOf(action).argument == TArgument::Range;
}

bool IsQuery(TOperation::TAction action)
{
    return KindOf(action).query;
}

steps::Listing ListingOf(TOperation::TAction action, TTreeKind kind)
{
    // The kind of tree picks the column: an Insert on an AVL tree takes the second entry,
    // AvlInsert. The index is unchecked, so the kind must be one of those the array was sized for.
    return KindOf(action).listings[static_cast<std::size_t>(kind)];
}

std::string OperationName(TOperation::TAction action)
{
    // A copy, so that the capital below does not touch the table's own text. Rows that share a
    // name give the same result: both rotations come out as "Rotate".
    std::string name = KindOf(action).name;
    // This arithmetic holds only for a name that starts with a small ASCII letter, as every row's
    // does: 'f' is 102, less 97 plus 65 is 70, which is 'F'. A new row's name must keep to that
    // and must not be empty.
    name.front() = static_cast<char>(name.front() - 'a' + 'A');
    return name;
}

// The error is written only when the result is empty. On success it keeps whatever it held before,
// so callers must go by the returned optional and not by the text.
std::optional<TRequest> ReadRequest(TOperation::TAction action, const std::string& text, std::string& error)
{
    // Only the action is set here; the fields the operation does not use keep their defaults, a
    // zero character or 0.
    TRequest request { action };
    const std::string name = OperationName(action);
    switch (KindOf(action).argument) {
    case TArgument::None:
        return request;
    case TArgument::Item:
        // The size counts bytes, which are characters in an 8-bit text; a letter written as two
        // UTF-8 bytes would be refused here.
        if (text.size() == 1) {
            request.item = text[0];
            return request;
        }
        // The count is added only when something was given: "AB" for an insertion ends in "one
        // character, not 2", while an empty text ends at "one character".
        error = name + " needs one item, one character";
        if (!text.empty())
            error += ", not " + std::to_string(text.size());
        return std::nullopt;
    case TArgument::Range:
        // The hyphen is looked for at the middle place only, so it can be an end itself: "--A"
        // runs from '-' to 'A'. Spaces count as characters here, so "C - K", with five of them, is
        // refused.
        if (text.size() == 3 && text[1] == '-') {
            request.item = text[0];
            request.last = text[2];
            return request;
        }
        error = name + " needs its two ends with a hyphen between them, such as C-K";
        return std::nullopt;
    case TArgument::Number:
        break;
    }
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    // A text that is empty or all spaces has no first or last place, and both pointers then go to
    // its end, leaving an empty stretch to read. For " 12 " the places are 1 and 2, so begin is at
    // offset 1 and end at offset 3, one past the last digit.
    const char* const begin = text.data() + (first == std::string::npos ? text.size() : first);
    const char* const end = text.data() + (last == std::string::npos ? text.size() : last + 1);
    // from_chars skips no leading spaces, which is why they were cut off above, and it accepts a
    // minus sign but no plus. It stops at the first character that does not belong to the number
    // and reports where.
    const auto [stop, failure] = std::from_chars(begin, end, request.number);
    // Reading a number is not enough, it must also use up the text: "3x" yields 3 but stops at the
    // x and is refused. Zero and negative numbers pass, so whether the tree has such a k is not
    // settled here.
    if (begin != end && stop == end && failure == std::errc())
        return request;
    // When the digits are too many for an int, from_chars still moves past all of them, so stop ==
    // end tells a plain but huge number from one with other characters after it. 99999999999 gets
    // the first message, 99999999999x the second.
    error = failure == std::errc::result_out_of_range && stop == end
        ? name + " needs a smaller k: no tree holds that many items"
        : name + " needs k, a whole number such as 3: the k-th smallest item is asked for";
    return std::nullopt;
}
