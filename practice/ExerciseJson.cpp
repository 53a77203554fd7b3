/*
 * Writes practice sets, single questions, feedback and laid-out trees as JSON, joined together
 * piece by piece as strings. A set's text holds its questions' texts, and a question's text holds
 * its tree: a mirror is built from the tree at the question's frame, and its nodes and empty
 * places are listed from that one mirror. Both lists come from in-order walks, so they run left to
 * right across the picture. Items are single ANSI bytes and are converted to UTF-8 before they are
 * quoted.
 */
#include "ExerciseJson.h"

#include "LessonJson.h"
#include "QuestionKinds.h"
#include "Response.h"
#include "Visualbstree.h"
#include "Windows1252.h"

namespace {

// The conversion has to come before the quoting: a byte above 127 is one ANSI character but
// several bytes of UTF-8, so 0xE9 becomes C3 A9, and left as it was it would make the JSON
// invalid.
std::string Item(char c)
{
    return JsonString(AnsiToUtf8(std::string(1, c)));
}

std::string SideWord(steps::Side side)
{
    return side == steps::Side::Left ? "left" : "right";
}

// An in-order walk: the places under the left child, the node's own empty links, then those under
// the right child. A tree of n nodes gives n + 1 places, but an empty tree gives none, since a
// place needs a parent to hang on.
void PlacesBelow(const TVisualBSTNode* node, std::vector<TEmptyPlace>& places)
{
    if (node == nullptr)
        return;
    PlacesBelow(node->left, places);
    const auto place = [&](steps::Side side) {
        // Half a column to the side and one level down: with columns 40 apart, a parent centred at
        // x = 100 has its empty places at 80 and 120.
        const int towards = side == steps::Side::Left ? -1 : 1;
        places.push_back({ { node->item->data, side }, node->centre_x() + towards * TVisualBSTNode::kColumnSpacing / 2,
            node->centre_y() + TVisualBSTNode::kLevelSpacing });
    };
    if (node->left == nullptr)
        place(steps::Side::Left);
    if (node->right == nullptr)
        place(steps::Side::Right);
    PlacesBelow(node->right, places);
}

// What a screen reader hears of a node: its size and the number below it, as the picture shows
// them ("node D, size 3, balance factor +1"), and a red-black node's colour ("node D, red, size
// 3, black height 2").
std::string NodeName(const TVisualBSTNode& node, const TTreeKindRow& kind)
{
    const auto& data = *node.item;
    const bool coloured = kind.style == TNodeStyle::RedBlack;
    // The plus is put in by hand for a balance above zero, so 1 reads "+1" while 0 has no sign; a
    // black height is a plain count.
    const std::string below = coloured ? std::to_string(node.colouring.black_height)
                                       : (data.balance > 0 ? "+" : "") + Whole(data.balance);
    return "node " + ItemName(data.data) + (coloured ? (data.red ? ", red" : ", black") : "") + ", size "
        + std::to_string(data.count) + ", " + kind.below + ' ' + below;
}

// Gives the entries without their brackets, which the caller adds, so an empty tree yields an
// empty string. The kind must be the one the mirror was built for, as it decides whether a node's
// name tells its colour and what the number below is called.
std::string NodesJson(const TVisualBSTree& mirror, TTreeKind kind)
{
    const TTreeKindRow& row = TreeKindOf(kind);
    std::string nodes;
    // A lambda cannot name itself inside its own body, so it is handed itself as `self`; the
    // parent travels down with it, for the "parent" and "side" fields.
    const auto visit = [&](const auto& self, const TVisualBSTNode* node, const TVisualBSTNode* parent) -> void {
        if (node == nullptr)
            return;
        self(self, node->left, node);
        const auto& data = *node->item;
        // An empty `nodes` marks the first entry, which takes no comma. The cast keeps "code"
        // within 0 to 255: where char is signed, the byte 0xE9 would otherwise be written as -23
        // and not 233.
        nodes += (nodes.empty() ? "" : ", ") + std::string("{\"item\": ") + Item(data.data)
            + ", \"code\": " + std::to_string(static_cast<unsigned char>(data.data))
            + ", \"parent\": " + (parent == nullptr ? std::string("null") : Item(parent->item->data))
            + ", \"side\": " + (parent == nullptr ? "null" : parent->left == node ? "\"left\"" : "\"right\"")
            + ", \"x\": " + std::to_string(node->centre_x()) + ", \"y\": " + std::to_string(node->centre_y())
            + ", \"size\": " + std::to_string(data.count) + ", \"balance\": " + std::to_string(data.balance)
            + ", \"red\": " + (data.red ? "true" : "false") + ", \"name\": " + JsonString(NodeName(*node, row)) + '}';
        self(self, node->right, node);
    };
    visit(visit, mirror.get_root(), nullptr);
    return nodes;
}

} // namespace

std::vector<TEmptyPlace> EmptyPlaces(const TVisualBSTree& mirror)
{
    std::vector<TEmptyPlace> places;
    PlacesBelow(mirror.get_root(), places);
    return places;
}

void HideBrokenRules(const TVisualBSTree& mirror)
{
    // The mirror lends out its root read-only, but its nodes are its own, made by build, and
    // what they mark of a colouring is theirs to forget.
    const auto forget = [](const auto& self, TVisualBSTNode* node) -> void {
        if (node == nullptr)
            return;
        // The black height itself is not cleared, so NodeName still tells it after the marks are
        // gone.
        node->colouring.red_root = false;
        node->colouring.red_child = false;
        node->colouring.unequal_sides = false;
        self(self, node->left);
        self(self, node->right);
    };
    forget(forget, const_cast<TVisualBSTNode*>(mirror.get_root()));
}

bool AsksForAPlace(const TQuestion& question)
{
    // The answer rests on the form in the kind's row, so a new kind with either form is covered
    // without a change here.
    const TAnswerForm form = RowOf(question.kind).form;
    return form == TAnswerForm::Place || form == TAnswerForm::Moves;
}

std::string TreeLayoutJson(const TTreeCopy& tree, TTreeKind kind)
{
    // The mirror lives only for this call. It is built in the style of the same kind that
    // PictureLayoutJson then names the nodes by, so the two have to be given one kind.
    TVisualBSTree mirror(nullptr);
    mirror.build(tree.Root(), TreeKindOf(kind).style);
    return PictureLayoutJson(mirror, kind);
}

std::string PictureLayoutJson(const TVisualBSTree& mirror, TTreeKind kind)
{
    std::string places;
    for (const TEmptyPlace& at : EmptyPlaces(mirror))
        places += (places.empty() ? "" : ", ") + std::string("{\"parent\": ") + Item(at.place.parent) + ", \"side\": \""
            + SideWord(at.place.side) + "\", \"x\": " + std::to_string(at.x) + ", \"y\": " + std::to_string(at.y)
            + ", \"name\": " + JsonString("empty place " + SideWord(at.place.side) + " of " + ItemName(at.place.parent)) + '}';
    return "{\"nodes\": [" + NodesJson(mirror, kind) + "], \"places\": [" + places + "]}";
}

// `question.at` must be the index of a frame in the lesson, as it is used unchecked. Fields that
// not every question has are left out altogether rather than written as null, so a reader has to
// test for them. The kind, form and tree names go between quotes without escaping and so must hold
// no quote or backslash.
std::string QuestionJson(const TQuestion& question)
{
    const TQuestionKindRow& row = RowOf(question.kind);
    std::string out = "{\"number\": " + std::to_string(question.number) + ", \"kind\": \"" + row.name
        + "\", \"title\": " + JsonString(row.title) + ", \"form\": \"" + AnswerFormName(row.form) + "\", \"tree_kind\": \""
        + TreeKindOf(question.tree_kind).name + "\", \"text\": " + JsonString(AnsiToUtf8(question.text))
        + ", \"prompt\": " + JsonString(question.prompt) + ", \"below\": " + JsonString(TreeKindOf(question.tree_kind).below)
        + ", \"frame\": " + std::to_string(question.at)
        + ", \"tree\": " + TreeLayoutJson(question.lesson.frames[static_cast<std::size_t>(question.at)].tree, question.tree_kind);
    // The zero character stands for "about no single item".
    if (question.about != '\0')
        out += ", \"about\": " + Item(question.about);
    if (question.recolours)
        out += ", \"recolours\": true";
    if (!question.turns.empty()) {
        std::string turns;
        // A turn reads as its direction and its node: a left turn at D is "left D".
        for (const TTurn& turn : question.turns)
            turns += (turns.empty() ? "" : ", ") + JsonString((turn.left ? "left " : "right ") + AnsiToUtf8(std::string(1, turn.at)));
        out += ", \"turns\": [" + turns + ']';
    }
    if (!question.options.empty()) {
        std::string options;
        for (const TChoice choice : question.options)
            options += (options.empty() ? "" : ", ") + std::string("{\"name\": \"") + ChoiceName(choice) + "\", \"label\": "
                + JsonString(ChoiceLabel(choice)) + ", \"node\": " + (ChoiceNamesNode(choice) ? "true" : "false") + '}';
        out += ", \"options\": [" + options + ']';
    }
    out += ", \"answer\": " + JsonString(AnsiToUtf8(ResponseText(question.answer)))
        + ", \"answer_text\": " + JsonString(question.answer_text)
        + ", \"operation\": " + LessonJson(question.Operation(), question.lesson);
    // A question of this form carries two lessons under the same operation: "operation" from
    // `lesson` and "shown" from `shown`.
    if (row.form == TAnswerForm::Step)
        out += ", \"mistake\": " + JsonString(question.mistake) + ", \"mistake_text\": " + JsonString(question.mistake_text)
            + ", \"first_wrong\": " + std::to_string(question.first_wrong)
            + ", \"shown\": " + LessonJson(question.Operation(), question.shown);
    return out + '}';
}

std::string ExerciseSetJson(const TExerciseSet& set)
{
    // For a set from MakeExerciseSet these are the settings after its filling in and clamping, so
    // they can differ from what was asked for.
    const TExerciseSettings& settings = set.settings;
    std::string kinds;
    // The first name brings its opening quote, later ones a comma as well, and each closes its
    // own.
    for (const TQuestionKind kind : settings.kinds)
        kinds += (kinds.empty() ? "\"" : ", \"") + std::string(RowOf(kind).name) + '"';
    std::string out = "{\"settings\": {\"kinds\": [" + kinds + "], \"tree_kind\": \""
        + TreeKindOf(settings.tree).name + "\", \"size\": " + std::to_string(settings.size)
        + ", \"count\": " + std::to_string(settings.count) + ", \"seed\": " + std::to_string(settings.seed)
        + ", \"removal\": \"" + (settings.removal == TRemoval::Successor ? "successor" : "predecessor") + "\"}, \"problems\": [";
    for (std::size_t i = 0; i < set.problems.size(); ++i)
        out += (i == 0 ? "" : ", ") + JsonString(set.problems[i].Text());
    out += "], \"questions\": [";
    for (std::size_t i = 0; i < set.questions.size(); ++i)
        out += (i == 0 ? "\n" : ",\n") + QuestionJson(set.questions[i]);
    return out + "\n]}";
}

std::string FeedbackJson(const TFeedback& feedback)
{
    // A negative number means "none" and becomes null; 0 is a real frame and is kept.
    const auto number = [](int value) { return value < 0 ? std::string("null") : std::to_string(value); };
    return std::string("{\"right\": ") + (feedback.right ? "true" : "false") + ", \"mistake\": "
        + (feedback.mistake.empty() ? std::string("null") : JsonString(feedback.mistake)) + ", \"sentence\": "
        + JsonString(feedback.sentence) + ", \"frame\": " + number(feedback.frame)
        + ", \"line\": " + (feedback.line < 0 ? std::string("null") : std::to_string(feedback.line + 1))
        + ", \"complete\": " + (feedback.complete ? "true" : "false") + ", \"shown\": " + number(feedback.shown)
        + ", \"given\": " + JsonString(feedback.given) + '}';
}
