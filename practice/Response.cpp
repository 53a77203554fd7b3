/*
 * Turns a student's answer from text into a TResponse and back, and words it for people.
 * ReadResponse takes the first word, finds it in the table of form names and hands the rest to
 * that form's reader; ResponseText writes the same spelling again, and ResponseWords gives a
 * phrase to show. The name tables serve both directions and are indexed by enumerator, so their
 * order is part of the format. The readers check spelling alone: whether an item is in a tree, or
 * a move makes sense there, is not looked at here. Nothing is kept between calls.
 */
#include "Response.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "Texts.h"

using namespace practice_text;

namespace {

using TMoveKind = TResponse::TMove::TKind;

// In TAnswerForm's order: a name's place here is its form's value, both when a name is written and
// when one is read.
const char* const kFormNames[] = { "place", "node", "nodes", "number", "rotation", "moves", "step", "choice" };
// This compares sizes alone, with Choice as the last form. Two names swapped would still pass, so
// a new form has to keep names and enumerators in step by hand.
static_assert(std::size(kFormNames) == static_cast<std::size_t>(TAnswerForm::Choice) + 1, "a name for every form");
// In TRotationKind's order, for the same lookup in both directions.
const char* const kRotationNames[] = { "left", "right", "left-right", "right-left" };
static_assert(std::size(kRotationNames) == static_cast<std::size_t>(TRotationKind::RightLeft) + 1,
    "a name for every rotation");

// One choice in its three wordings. When node is set, the name must be followed by an item in a
// response, and the words by "at" and that item.
struct TChoiceRow {
    TChoice choice;
    const char* name;
    const char* label;
    const char* words;
    bool node;
};
// Of these rows, the broken rules (red_root, red_child, unequal_heights) take a node, as the
// answer must also say where the rule breaks.
constexpr TChoiceRow kChoices[] = {
    { TChoice::UncleRed, "uncle_red", "Case 1: the uncle is red", "case 1, the uncle red", false },
    { TChoice::InnerGrandchild, "inner_grandchild", "Case 2: the uncle is black, x an inner grandchild",
        "case 2, an inner grandchild", false },
    { TChoice::OuterGrandchild, "outer_grandchild", "Case 3: the uncle is black, x an outer grandchild",
        "case 3, an outer grandchild", false },
    { TChoice::InsertionEnds, "insertion_ends", "The loop ends", "the loop's end", false },
    { TChoice::SiblingRed, "sibling_red", "Case 1: the sibling is red", "case 1, the sibling red", false },
    { TChoice::BlackNephews, "black_nephews", "Case 2: the sibling and both its children are black",
        "case 2, the sibling's children black", false },
    { TChoice::NearRed, "near_red", "Case 3: the near child is red, the far one black", "case 3, the near child red",
        false },
    { TChoice::FarRed, "far_red", "Case 4: the far child is red", "case 4, the far child red", false },
    { TChoice::RemovalEnds, "removal_ends", "The loop ends", "the loop's end", false },
    { TChoice::Red, "red", "Red", "red", false },
    { TChoice::Black, "black", "Black", "black", false },
    { TChoice::Holds, "holds", "Yes, it is a red-black tree", "yes, a red-black tree", false },
    { TChoice::RedRoot, "red_root", "No: the root is red", "a red root", true },
    { TChoice::RedChild, "red_child", "No: a red node has a red child", "a red node with a red child", true },
    { TChoice::UnequalHeights, "unequal_heights", "No: a node's sides have unequal black heights",
        "unequal black heights", true },
};

// RowOf indexes the table without a search, so a row out of place would give another choice's name
// and words. Evaluated by the compiler in the assertion below.
constexpr bool InChoiceOrder()
{
    for (std::size_t i = 0; i < std::size(kChoices); ++i)
        if (static_cast<std::size_t>(kChoices[i].choice) != i)
            return false;
    // The loop proves that the rows present are in order; the size shows that none is left out at
    // the end.
    return std::size(kChoices) == static_cast<std::size_t>(TChoice::Count);
}
static_assert(InChoiceOrder(), "a row for every choice, in the choices' order");

// The choice must be a real one: Count, or a value past it, would index beyond the table.
const TChoiceRow& RowOf(TChoice choice)
{
    return kChoices[static_cast<std::size_t>(choice)];
}

std::string SideWord(steps::Side side)
{
    return side == steps::Side::Left ? "left" : "right";
}

// An item is exactly one character, of whatever value. On false the item keeps what it held.
bool ItemOf(const std::string& word, char& item)
{
    if (word.size() != 1)
        return false;
    item = word[0];
    return true;
}

// Reads "D left": one item, then the side in lower case. On false the parent may already have been
// written, so the place counts only after true.
bool PlaceOf(const std::string& words, TPlace& place)
{
    const std::vector<std::string> parts = Split(Trimmed(words), ' ');
    if (parts.size() != 2 || !ItemOf(parts[0], place.parent) || (parts[1] != "left" && parts[1] != "right"))
        return false;
    place.side = parts[1] == "left" ? steps::Side::Left : steps::Side::Right;
    return true;
}

// An empty rest is a valid answer of no items. Empty words between spaces are skipped, so extra
// spaces do no harm.
bool ReadItems(const std::string& rest, TResponse& response)
{
    bool read = true;
    for (const std::string& word : Split(rest, ' ')) {
        char item = '\0';
        if (word.empty())
            continue;
        // A word of two or more characters spoils the answer, but the loop runs on; what it has
        // gathered is then of no use to the caller.
        if (!ItemOf(word, item))
            read = false;
        response.items.push_back(item);
    }
    return read;
}

// Reads "left-right G": the first part is matched whole against the names, so "left" does not
// match "left-right".
bool ReadRotation(const std::string& rest, TResponse& response)
{
    const std::vector<std::string> parts = Split(Trimmed(rest), ' ');
    // With no parts there is nothing to compare, and the end of the table stands for "not found",
    // as it does after a failed search.
    const auto kind = parts.empty() ? std::end(kRotationNames)
                                    : std::find_if(std::begin(kRotationNames), std::end(kRotationNames),
                                        [&](const char* name) { return parts[0] == name; });
    if (parts.size() != 2 || kind == std::end(kRotationNames) || !ItemOf(parts[1], response.item))
        return false;
    response.rotation = static_cast<TRotationKind>(kind - std::begin(kRotationNames));
    return true;
}

// "uncle_red", or "red_child D": the node only for a choice that names one.
bool ReadChoice(const std::string& rest, TResponse& response)
{
    const std::vector<std::string> parts = Split(Trimmed(rest), ' ');
    const auto row = parts.empty() ? std::end(kChoices)
                                   : std::find_if(std::begin(kChoices), std::end(kChoices),
                                       [&](const TChoiceRow& choice) { return parts[0] == choice.name; });
    // The number of parts must fit the row exactly: "uncle_red D" fails for a node too many,
    // "red_child" for one too few.
    if (row == std::end(kChoices) || parts.size() != (row->node ? 2u : 1u))
        return false;
    response.choice = row->choice;
    return !row->node || ItemOf(parts[1], response.item);
}

// Reads moves separated by commas: "place D right, done" gives a Place and a Done. Their order and
// number are not judged, so "done" may stand anywhere or be missing. After a first failure the
// result stays false, whatever follows.
bool ReadMoves(const std::string& rest, TResponse& response)
{
    bool read = true;
    for (const std::string& part : Split(rest, ',')) {
        // Trimming takes the space after each comma, and also any at the end: a bare "recolour"
        // loses the space its prefix needs and is refused as unknown.
        const std::string move = Trimmed(part);
        TResponse::TMove made;
        if (move == "done") {
            made.kind = TMoveKind::Done;
        } else if (move.rfind("place ", 0) == 0) {
            made.kind = TMoveKind::Place;
            // The offsets here are the lengths of the matched prefixes: 6 for "place ", 9 for
            // "recolour ", 12 for "rotate left " and 13 for "rotate right ".
            read = read && PlaceOf(move.substr(6), made.place);
        } else if (move.rfind("recolour ", 0) == 0) {
            made.kind = TMoveKind::Recolour;
            read = read && ItemOf(move.substr(9), made.at);
        } else if (move.rfind("rotate left ", 0) == 0 || move.rfind("rotate right ", 0) == 0) {
            // "rotate " takes up places 0 to 6, so place 7 holds the first letter of the side.
            const bool left = move[7] == 'l';
            made.kind = left ? TMoveKind::RotateLeft : TMoveKind::RotateRight;
            // What is left must be a single item, so "rotate left F G" is refused here.
            read = read && ItemOf(move.substr(left ? 12 : 13), made.at);
        } else if (!move.empty() || rest.find(',') != std::string::npos) {
            // An unknown move, or an empty one beside a comma, as in "done,,done".
            read = false;
        } else {
            // A blank rest without a comma is a list of no moves, which is a valid answer;
            // ResponseText writes it as "moves" alone.
            continue;
        }
        response.moves.push_back(made);
    }
    return read;
}

} // namespace

const char* AnswerFormName(TAnswerForm form)
{
    return kFormNames[static_cast<int>(form)];
}

const char* RotationKindName(TRotationKind kind)
{
    return kRotationNames[static_cast<int>(kind)];
}

const char* ChoiceName(TChoice choice)
{
    return RowOf(choice).name;
}

const char* ChoiceLabel(TChoice choice)
{
    return RowOf(choice).label;
}

const char* ChoiceWords(TChoice choice)
{
    return RowOf(choice).words;
}

bool ChoiceNamesNode(TChoice choice)
{
    return RowOf(choice).node;
}

// The form's name runs to the first space and the rest goes to its reader. Text without a space is
// all name, so "nodes" reads as an empty list, while "node" fails for want of an item.
bool ReadResponse(const std::string& text, TResponse& response, std::string& error)
{
    // The list readers append to the response, so one used before must be emptied first.
    response = TResponse {};
    const std::size_t space = text.find(' ');
    const std::string form = text.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : text.substr(space + 1);
    const auto known = std::find_if(std::begin(kFormNames), std::end(kFormNames), [&](const char* name) { return form == name; });
    if (known == std::end(kFormNames)) {
        error = "An answer starts with place, node, nodes, number, rotation, moves, step or choice, not " + Quoted(form)
            + ".";
        return false;
    }
    // The distance from the table's start is the form's value: "rotation" is at 4, and so is its
    // enumerator.
    response.form = static_cast<TAnswerForm>(known - std::begin(kFormNames));
    long long number = 0;
    bool read = false;
    switch (response.form) {
    case TAnswerForm::Place:
        read = PlaceOf(rest, response.place);
        break;
    case TAnswerForm::Node:
        read = ItemOf(rest, response.item);
        break;
    case TAnswerForm::Nodes:
        read = ReadItems(rest, response);
        break;
    case TAnswerForm::Number:
    case TAnswerForm::Step:
        // A step is read as a number is, into the same field. The bounds keep the value well
        // inside an int for the cast below.
        read = ReadWhole(Trimmed(rest), -1000000, 1000000, number);
        response.number = static_cast<int>(number);
        break;
    case TAnswerForm::Rotation:
        read = ReadRotation(rest, response);
        break;
    case TAnswerForm::Moves:
        read = ReadMoves(rest, response);
        break;
    case TAnswerForm::Choice:
        read = ReadChoice(rest, response);
        break;
    }
    // By now the form and some fields may be set, so after false the caller has only the error to
    // go by.
    if (!read) {
        error = "That is not an answer of the form " + form + ": " + Quoted(text) + ".";
        return false;
    }
    return true;
}

// Writes the spelling ReadResponse accepts, so an answer can go out as text and be read in again.
std::string ResponseText(const TResponse& response)
{
    const auto place = [](const TPlace& at) { return std::string(1, at.parent) + ' ' + SideWord(at.side); };
    std::string text = AnswerFormName(response.form);
    switch (response.form) {
    case TAnswerForm::Place:
        return text + ' ' + place(response.place);
    case TAnswerForm::Node:
        return text + ' ' + response.item;
    case TAnswerForm::Nodes:
        for (const char item : response.items)
            text += std::string(" ") + item;
        return text;
    case TAnswerForm::Number:
    case TAnswerForm::Step:
        return text + ' ' + std::to_string(response.number);
    case TAnswerForm::Rotation:
        return text + ' ' + RotationKindName(response.rotation) + ' ' + response.item;
    case TAnswerForm::Moves:
        for (std::size_t i = 0; i < response.moves.size(); ++i) {
            const TResponse::TMove& move = response.moves[i];
            // The name and the first move are parted by a space, later moves by a comma and a
            // space: "moves rotate left F, done".
            text += i == 0 ? " " : ", ";
            switch (move.kind) {
            case TMoveKind::Place:
                text += "place " + place(move.place);
                break;
            case TMoveKind::RotateLeft:
            case TMoveKind::RotateRight:
                text += std::string(move.kind == TMoveKind::RotateLeft ? "rotate left " : "rotate right ") + move.at;
                break;
            case TMoveKind::Done:
                text += "done";
                break;
            case TMoveKind::Recolour:
                text += std::string("recolour ") + move.at;
                break;
            }
        }
        return text;
    case TAnswerForm::Choice:
        return text + ' ' + ChoiceName(response.choice) + (ChoiceNamesNode(response.choice) ? std::string(" ") + response.item : "");
    }
    return text;
}

// Phrases for display, which are not meant to be read in again: "left of D" here is "place D left"
// in ResponseText.
std::string ResponseWords(const TResponse& response, bool signed_number)
{
    switch (response.form) {
    case TAnswerForm::Place:
        return SideWord(response.place.side) + " of " + ItemName(response.place.parent);
    case TAnswerForm::Node:
        return ItemName(response.item);
    case TAnswerForm::Nodes:
        return response.items.empty() ? std::string("none") : ItemsText(response.items);
    case TAnswerForm::Number:
        // The plus is added to positive numbers only: zero has no sign, and a negative number has
        // its own from Whole.
        return (signed_number && response.number > 0 ? "+" : "") + Whole(response.number);
    case TAnswerForm::Rotation:
        return std::string(RotationKindName(response.rotation)) + " rotation at " + ItemName(response.item);
    case TAnswerForm::Moves: {
        // The moves read well enough as they are written, so the form's name is cut off, then the
        // space after it: "moves rotate left F, done" becomes "rotate left F, done". With no moves
        // nothing is left after the name, and the cut of a space would have nothing to take.
        const std::string words = ResponseText(response).substr(std::string_view("moves").size());
        return words.empty() ? std::string("no move") : words.substr(1);
    }
    case TAnswerForm::Step:
        return "step " + std::to_string(response.number);
    case TAnswerForm::Choice:
        return ChoiceWords(response.choice) + (ChoiceNamesNode(response.choice) ? " at " + ItemName(response.item) : "");
    }
    return {};
}
