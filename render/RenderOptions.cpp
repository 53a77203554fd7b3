/*
 * Turns the program's arguments into a CommandLine: help, version, a usage error, or the options
 * of a run with its operations in order. A table ties each operation's option to a row that
 * FindOperation looks up, and that row decides what may follow the option. QCommandLineParser
 * reads the arguments first and settles everything whose order does not matter; a practice set is
 * then finished on a path of its own. Otherwise the raw arguments are scanned again for the order
 * of the operations, compared with what the parser found, and made into steps. The first failing
 * check ends the reading.
 */
#include "RenderOptions.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include "AnsiText.h"
#include "RandomText.h"

namespace {

// Printed after the parser's own help. The mark {kinds} is replaced there by the names in
// QuestionKinds(), so the list follows that table; the mark has to be spelt alike here and in
// ParseCommandLine. A raw string, so the backslashes of the LaTeX commands stand as they are
// printed.
const char* const kEpilogue = R"(
Operations run after the text has been built, in the order the command line gives them, as the
window's letter buttons do: --insert balances an AVL tree and mends a red-black tree's
colouring, --remove of an absent item changes nothing, and a rotation leaves the stored
balance factors and colours as they were (one that cannot be made does nothing). --remove puts
the predecessor's item into a node with two children, or with --successor-removal the
successor's.

Every picture, the DOT graph and the TikZ picture show a tree as the window does. A red-black
tree's discs are in their nodes' colours with each node's black height below, and what a bare
rotation broke is marked: a red root ringed, the link from a red node to a red child drawn
wide, a '?' after a black height whose two sides differ. --check tells each rule of the
colouring that is broken, and how many are.

Queries (--find, --min, --max, --successor, --predecessor, --rank, --select, --traverse, --floor,
--ceiling, --range) run among the operations, in the same order, and change nothing: --explain
tells how each finds its answer, and --steps draws a frame for each as for an operation.
--select k takes any integer; a k out of range is answered in words, as the tree has no k-th
item. --range a-b lists the items from a to b by an in-order walk that skips every subtree lying
wholly outside them; a > b lists none.

--random N builds from N distinct items in random order instead of TEXT: capital letters up
to 26, digits and letters of both cases beyond. The same --seed gives the same text on every
machine; without --seed one is drawn, and a line on standard error tells it, with the text.

Without any output option (--explain is one) the tree is printed as with --text. Files are
written whole or not at all, and only those asked for.

--dot and --tikz write UTF-8 text for teachers' own documents, every item escaped for the
format whatever its byte. The DOT graph is for Graphviz to lay out (dot -Tpdf tree.dot -o
tree.pdf); invisible nodes keep every left subtree left of its parent and every right subtree
right of it. The TikZ picture is the window's picture, one pixel 0.75pt: put \input{tree.tex}
in a document with \usepackage{tikz}.

--height-chart charts the text alone, as Build inserts it, without the operations after it:
the height of a tree of every kind after each insertion, the least height possible and the
greatest each balanced kind's tree can have (an AVL tree about 1.44 log2(n + 2), a red-black
tree 2 log2(n + 1) counting the empty links), and below, for each --find in order, how many
comparisons its search makes in each tree.

--explain prints every insertion of the text and every operation in turn: its title, then each
step of its algorithm numbered from 1. One that fails (a repeated item) shows its steps up to
the failure before the run stops. With --each-step, --steps draws those steps, numbered on
across operations: frame N is the N-th numbered line of --explain, the tree as that step left
it with the nodes the step is about in orange, the operation's title and the step's sentence
below. On an AVL tree, balance factors that a rotation left stale are marked on the last frame
of its operation. The empty tree the text starts from has no frame.

--explain --json prints the same lessons as data: a JSON array with one object per operation,
in order, each with its title, kind, item, listing (the pseudocode's lines), steps (each with
its kind, its line in the listing counted from 1, the nodes it is about and its sentence) and
the tree after it in the notation of --text. A query's object has its result too: the item
found, the rank as a number, the traversal's or the range's items as an array, or null for no
answer. The manual page describes every field.

--exercises KINDS makes a practice set instead of a tree: --count questions of the kinds given,
taken in turn, each on a tree of its own of --size items, plain or of the kind an option such
as --avl chooses (some kinds are always on an AVL tree); a removal's replacement is the
predecessor, or with --successor-removal the successor. KINDS is a comma list of these, or
empty for every kind:
  {kinds}
The same settings and --seed give the same questions on every machine and on the page;
without --seed one is drawn, and a line on standard error tells it. --sheet writes the
questions as a LaTeX document, numbered, each with its prompt and its tree as a TikZ picture,
and a lesson with a mistake in it step by step; --solutions writes each answer in words with
the numbered steps of the operation that give it. Both are complete documents for pdflatex
that need only the tikz package. --json prints the set as JSON: every question with its
prompt, tree, operation, answer and lesson. A setting that does not fit is bad usage.

Items are 8-bit characters (Windows-1252); a character the code page lacks becomes '?'. A text
read from standard input loses its final line break.

Exit status: 0 done; 1 a tree error (a repeated item, out of memory): its message goes to
standard error, nothing after it is applied, and the tree as it stands is still written;
2 bad usage, or an output file that cannot be written (then none is written).

Examples:
  dendrix-render --avl --png tree.png DIGPENSTUOCHLY
  dendrix-render -t -d --orders --remove I --rotate-left D DIGPENSTUOCHLY
  dendrix-render --dot tree.dot --tikz tree.tex DIGPENSTUOCHLY
  echo DIGPENSTUOCHLY | dendrix-render --avl --svg tree.svg --steps frames/step -
  dendrix-render --avl --explain --steps frames/step --each-step ABC
  dendrix-render --rb --explain --rotate-right D --check --png tree.png ABCDEFGH
  dendrix-render --explain --select 5 --successor H --traverse in DIGPENSTUOCHLY
  dendrix-render --random 20 --seed 7 --height-chart heights.svg --find Q
  dendrix-render --exercises search,rotation,mistake --avl --seed 7 --sheet sheet.tex --solutions key.tex
)";

// An operation's option: the row of the operation it asks for, by the row's name and, where
// the option itself tells its rows apart, the value of their field (--rotate-left is "rotate"
// "left"). What the option takes after it is what the row's operation is about, or, for rows told
// apart by the value given (--traverse's order), that value; a removal's replacement is the
// setting of --successor-removal.
struct OperationOption {
    // Has to name a row that FindOperation knows, with the value below where there is one: the
    // lookups by these two fields use the row without testing for null.
    const char* operation;
    const char* value; // null: the row of the first or of the value given
    // The long name stands last in the option's list of names, because messages and a step's
    // origin take names().constLast() and put "--" before it.
    QCommandLineOption option;
};

// What the option takes after it.
enum class Takes { Nothing, Item, Number, Range, Value };

// Read from the operation's row, not from the option, so the table of operations stays the one
// place that says what an operation is about. The row's argument is looked at before its field:
// --remove has a row for a replacement too, yet what follows it is an item.
Takes takes_of(const OperationOption& operation)
{
    const TOperationKind* kind = FindOperation(operation.operation, operation.value ? operation.value : "");
    switch (kind->argument) {
    case TOperationKind::TArgument::Item:
        return Takes::Item;
    case TOperationKind::TArgument::Number:
        return Takes::Number;
    case TOperationKind::TArgument::Range:
        return Takes::Range;
    case TOperationKind::TArgument::None:
        break;
    }
    // Reached by rows without an argument. --traverse fixes no value itself, so the word after it
    // has to choose the row; --min has nothing to choose and takes nothing. An option that fixes
    // its own value never asks for one here.
    return kind->field != nullptr && operation.value == nullptr ? Takes::Value : Takes::Nothing;
}

// The values of the field that tells the option's rows apart, as its message lists them:
// "pre, in, post or level".
QString values_of(const char* operation)
{
    // Expects at least two rows of this name with a value: takeLast needs a list that is not
    // empty, and the "or" needs something on its left.
    QStringList values;
    // Wrapped in QLatin1String so that the characters are compared; a bare == on the two const
    // char pointers would compare addresses.
    for (const TOperationKind& kind : OperationKinds())
        if (QLatin1String(kind.name) == QLatin1String(operation) && kind.value != nullptr)
            values.append(QString::fromLatin1(kind.value));
    const QString last = values.takeLast();
    return values.join(QLatin1String(", ")) + QStringLiteral(" or ") + last;
}

// A whole number written as digits alone, with a sign if signed.
bool is_whole_number(const QString& text, bool signed_number)
{
    // Judges the spelling alone, not the size: "99999999999" passes, and the callers find out from
    // toInt or toUInt whether it fits. The patterns are static so that they are compiled once.
    static const QRegularExpression unsigned_digits(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression signed_digits(QStringLiteral("^[+-]?[0-9]+$"));
    return (signed_number ? signed_digits : unsigned_digits).match(text).hasMatch();
}

// QCommandLineParser keeps the order of one option's values but not that between different
// options, so the operations are read once more from the arguments themselves, with the
// parser's own rules: "--name=value" or "--name value"; short options may be run together
// ("-ti B"), a short option's value may follow it directly ("-iB", "-i=B"); "--" ends options.
std::vector<std::pair<QString, QString>> option_values_in_order(
    const QStringList& arguments, const QHash<QString, bool>& takes_value)
{
    std::vector<std::pair<QString, QString>> found;
    // Starts at 1 because the first argument is the program's name, which the parser skips too. An
    // argument that is neither an option nor an option's value falls through both branches below:
    // it belongs to the text and has no place in the order.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Seen only where an option may begin. After an option that waits for a value, "--" has
        // already been taken as that value by the steps below.
        if (argument == QLatin1String("--"))
            break;
        if (argument.startsWith(QLatin1String("--"))) {
            QString name = argument.mid(2);
            QString value;
            // Split at the first '=' only, so "--find==" is a search for the item '='. The '=' is
            // looked for before the next argument is considered, so "--find=A B" leaves B alone as
            // the text.
            if (const qsizetype assign = name.indexOf(QLatin1Char('=')); assign >= 0) {
                value = name.mid(assign + 1);
                name.truncate(assign);
            } else if (takes_value.value(name) && i + 1 < arguments.size()) {
                // Moves i past the value, so a value that begins with a hyphen is not read as an
                // option on the next round: in "--insert - ABC" the hyphen is the item and ABC the
                // text.
                value = arguments[++i];
            }
            found.emplace_back(name, value);
        } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            // Walks a run of short options letter by letter. In "-ti B" the t takes no value and
            // is noted with an empty one, then i is the last letter and takes the next argument,
            // B. A lone "-" is too short to come here; it stands for standard input as the text.
            for (qsizetype pos = 1; pos < argument.size(); ++pos) {
                const QString name = argument.mid(pos, 1);
                if (!takes_value.value(name)) {
                    found.emplace_back(name, QString());
                    continue;
                }
                QString value;
                // The rest of the argument is the value, less one '=' directly after the letter:
                // "-iB" and "-i=B" both give B, while "-it" inserts the item t and does not turn
                // on -t.
                if (pos + 1 < argument.size())
                    value = argument.mid(argument.at(pos + 1) == QLatin1Char('=') ? pos + 2 : pos + 1);
                else if (i + 1 < arguments.size())
                    value = arguments[++i];
                found.emplace_back(name, value);
                // The value has used up the rest of this argument, so none of its letters may be
                // read as further options.
                break;
            }
        }
    }
    return found;
}

// The same file however it is spelt: "tree.dot", "./tree.dot", "out/../tree.dot".
bool same_file(const QString& first, const QString& second)
{
    // Compares the absolute paths as text, after "." and ".." are resolved, so neither file has to
    // exist yet. An empty second path means that output was not asked for and matches nothing; the
    // caller tests the first path for that itself.
    return !second.isEmpty()
        && QDir::cleanPath(QFileInfo(first).absoluteFilePath())
        == QDir::cleanPath(QFileInfo(second).absoluteFilePath());
}

// The step one operation's option asks for, with the value given after it: its row (the option's
// own, the one of the value given, or a removal's by the setting of --successor-removal) and
// what the row's operation is about. A value that does not fit gives the usage error instead.
std::variant<CommandStep, QString> read_operation(
    const OperationOption& operation, const QString& value_text, bool by_successor, std::string& searched)
{
    // Names the variant's type, so a message leaves as its QString alternative, by which the
    // caller tells a refusal from a step.
    const auto refused = [](QString message) { return std::variant<CommandStep, QString>(std::move(message)); };
    const QString long_name = operation.option.names().constLast();
    const Takes takes = takes_of(operation);
    // The row: the option's own, the one of the value given, or a removal's by the setting.
    std::string value = operation.value != nullptr ? operation.value : "";
    // For --traverse the word given picks the row. For a removal the first lookup only tells that
    // the action is Remove; with --successor-removal the value then becomes "successor" and the
    // lookup below finds the row of that replacement. Other operations ignore the setting.
    if (takes == Takes::Value)
        value = value_text.toStdString();
    else if (FindOperation(operation.operation, value)->action == TOperation::TAction::Remove && by_successor)
        value = "successor";
    const TOperationKind* kind = FindOperation(operation.operation, value);
    if (kind == nullptr)
        return refused(QStringLiteral("--%1 takes %2, not '%3'.").arg(long_name, values_of(operation.operation), value_text));
    // The origin begins with the long name whichever spelling was used, so "-i B" becomes
    // "--insert B" once the value is added at the end.
    CommandStep step { { kind->action }, "--" + long_name.toStdString() };
    switch (takes) {
    case Takes::Nothing:
    case Takes::Value:
        break;
    case Takes::Item: {
        // QString counts UTF-16 units, and a character outside the Basic Multilingual Plane takes
        // two, the first a high surrogate. Such a pair passes as one character; "AB" also has two
        // units but no surrogate, and is refused like an empty value.
        const bool one_character = value_text.size() == 1 || (value_text.size() == 2 && value_text.at(0).isHighSurrogate());
        if (!one_character)
            return refused(QStringLiteral("--%1 takes one character, not '%2'.").arg(long_name, value_text));
        const std::string item = ToAnsi(value_text);
        // An item is one byte, so only the first of the converted text is kept; the '?' stands in
        // for a conversion that gives nothing, where front() would have no character to return.
        step.request.item = item.empty() ? '?' : item.front();
        // Gathers the items of every --find in command-line order, repeats included, for the
        // height chart's comparison of searches. It comes after the check above, so a refused
        // value adds nothing.
        if (kind->action == TOperation::TAction::Find)
            searched += step.request.item;
        break;
    }
    case Takes::Range: {
        // Both ends one character each, whichever they are, a hyphen too.
        std::string why;
        // Converted to one byte per character first, so each end of the range is a single char.
        // The reason put into why is not used, since the message below names the option as well.
        const std::optional<TRequest> range = ReadRequest(kind->action, ToAnsi(value_text), why);
        if (!range)
            return refused(QStringLiteral("--%1 takes two characters with a hyphen between them, such as C-K, not '%2'.")
                            .arg(long_name, value_text));
        step.request = *range;
        break;
    }
    case Takes::Number: {
        bool fits = false;
        // The conversion comes first but the spelling is judged before its result: "abc" is told
        // that an integer is needed, while "99999999999" is spelt well and is told the limits
        // instead. Zero and negative numbers pass, as a k outside the tree is answered by the
        // query itself.
        step.request.number = value_text.toInt(&fits);
        if (!is_whole_number(value_text, true))
            return refused(QStringLiteral("--%1 takes an integer, not '%2'.").arg(long_name, value_text));
        if (!fits)
            return refused(QStringLiteral("--%1 takes an integer from %2 to %3, not '%4'.")
                            .arg(long_name)
                            .arg(INT_MIN)
                            .arg(INT_MAX)
                            .arg(value_text));
        break;
    }
    }
    // An item and a range's ends are written from the request, so they appear as converted, a '?'
    // for a character the code page lacks; a number or an order is repeated as it was typed.
    // "--range C-K" is put together again from the two ends.
    if (takes == Takes::Item)
        step.origin += { ' ', step.request.item };
    else if (takes == Takes::Range)
        step.origin += { ' ', step.request.item, '-', step.request.last };
    else if (takes != Takes::Nothing)
        step.origin += ' ' + value_text.toStdString();
    return step;
}

} // namespace

// Takes the whole argument list, the program's name first, and neither prints nor exits: help,
// version and errors come back in the result for the caller to act on. The order of the checks
// decides which of several mistakes is reported.
CommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Builds a binary search tree, or a tree of the kind an option below chooses, from TEXT exactly\n"
                       "as Dendrix's Build does (every character one item, inserted in order), applies the\n"
                       "operations given, and draws the picture the window would draw, whole, into PNG or SVG\n"
                       "files, writes the tree as DOT or TikZ for documents, or prints the tree as text."));
    // Lets short options run together, so "-td" is -t and -d. option_values_in_order splits
    // arguments by this same rule; with another mode the two readings would part.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);

    // Every kind of tree but the plain one has an option of its name that chooses it (--avl).
    std::vector<std::pair<TTreeKind, QCommandLineOption>> kind_options;
    // The kinds come from the table, so a new row with an option_help gets its option without a
    // change here. The letter goes first and the name last, as the messages expect.
    for (const TTreeKindRow& row : TreeKinds())
        if (row.option_help != nullptr)
            kind_options.emplace_back(row.kind,
                QCommandLineOption({ QString::fromLatin1(row.option_letter), QString::fromLatin1(row.name) },
                    QString::fromLatin1(row.option_help)));
    // The last argument names the value in the help, and its presence is also what makes the
    // option take one. An option declared without it, such as --explain, is a plain switch.
    const QCommandLineOption png({ "o", "png" }, "Write the picture as a PNG image to <file>.", "file");
    const QCommandLineOption svg("svg", "Write the picture as an SVG drawing, its labels as text, to <file>.", "file");
    const QCommandLineOption dot("dot",
        "Write the tree as a Graphviz DOT graph to <file>, for Graphviz to lay out: one node per item "
        "with its count and balance factor (a red-black tree's: colour and black height) beside it, left "
        "and right kept apart.",
        "file");
    const QCommandLineOption tikz("tikz",
        "Write the picture as a TikZ picture to <file>, at the window's positions, to \\input in a "
        "LaTeX document that loads the tikz package.",
        "file");
    const QCommandLineOption steps({ "s", "steps" },
        "Write one PNG per insertion and operation, numbered in order and all of "
        "one size: <prefix>-001.png, <prefix>-002.png, ...",
        "prefix");
    const QCommandLineOption each_step("each-step",
        "With --steps, write one PNG per step of the algorithms instead, each with its marks "
        "and its sentence below the tree, as --explain numbers them.");
    const QCommandLineOption explain("explain",
        "Print every insertion and operation step by step, in the sentences of the page's "
        "steps panel.");
    const QCommandLineOption json("json",
        "With --explain, print the lessons as JSON instead: one object per operation, each "
        "step with its kind, pseudocode line, nodes and sentence. With --exercises, print the "
        "practice set as JSON.");
    const QCommandLineOption text({ "t", "text" },
        "Print the tree as X(L, R): '.' stands for an empty subtree, a leaf is its "
        "item alone, an empty tree is '.'.");
    const QCommandLineOption details({ "d", "details" },
        "Print the tree as --text does with [count,balance] after every item (its "
        "subtree size and balance factor), then the tree's height and size.");
    const QCommandLineOption orders("orders",
        "Print the in-order, pre-order, post-order and level-order sequences, each "
        "as one string of items.");
    const QCommandLineOption height_chart("height-chart",
        "Write to <file> an SVG chart of the tree's height after each insertion of the text, for a "
        "tree of every kind, beside the least height possible and the greatest each balanced kind's "
        "tree can have; each --find adds what its search costs in each.",
        "file");
    // A setting and not an operation: it is missing from the table below, and its place on the
    // command line does not matter. It holds for removals written before it as well.
    const QCommandLineOption successor_removal("successor-removal",
        "Let every --remove put the successor's item into a node with two children, not the "
        "predecessor's.");
    const QCommandLineOption random("random",
        QStringLiteral("Build from <count> distinct items in random order (1 to %1) instead of TEXT.")
            .arg(kRandomTextMost),
        "count");
    const QCommandLineOption seed("seed",
        "With --random, draw the items from <seed> (0 to 4294967295): the same seed makes the same text; "
        "with --exercises, the questions.",
        "seed");
    const QCommandLineOption exercises("exercises",
        "Make a practice set instead of a tree: questions of the comma-separated <kinds>, each on a "
        "tree of its own, for --sheet, --solutions and --json.",
        "kinds");
    // Made only to read the defaults from, so the numbers in the help are those a practice set
    // really starts with.
    const TExerciseSettings exercise_defaults;
    const QCommandLineOption tree_size("size",
        QStringLiteral("With --exercises, give every tree <count> items (%1 to %2, %3 if not given).")
            .arg(TExerciseSettings::kSmallest)
            .arg(TExerciseSettings::kLargest)
            .arg(exercise_defaults.size),
        "count");
    const QCommandLineOption question_count("count",
        QStringLiteral("With --exercises, ask <number> questions (1 to %1, %2 if not given), the kinds taken in turn.")
            .arg(TExerciseSettings::kMostQuestions)
            .arg(exercise_defaults.count),
        "number");
    const QCommandLineOption sheet("sheet",
        "With --exercises, write the questions to <file> as a LaTeX document, each with its tree as a "
        "TikZ picture.",
        "file");
    const QCommandLineOption solutions("solutions",
        "With --exercises, write the answers to <file> as a LaTeX document, each with the steps that "
        "give it.",
        "file");
    // The order of the rows sets their order in the help and in the checks, not the order in which
    // operations run. An option whose row takes something needs a value name here, and one whose
    // row takes nothing must have none: the comparison of the two readings further down relies on
    // the parser and takes_of agreeing.
    const std::array<OperationOption, 16> operation_options { {
        { "insert", nullptr, QCommandLineOption({ "i", "insert" }, "Then insert <item>.", "item") },
        { "remove", nullptr, QCommandLineOption({ "r", "remove" }, "Then remove <item>.", "item") },
        { "rotate", "left", QCommandLineOption("rotate-left", "Then rotate left at the node holding <item>.", "item") },
        { "rotate", "right",
            QCommandLineOption("rotate-right", "Then rotate right at the node holding <item>.", "item") },
        { "find", nullptr,
            QCommandLineOption("find", "Then search for <item> (and chart the search with --height-chart).", "item") },
        { "minimum", nullptr, QCommandLineOption("min", "Then look for the smallest item.") },
        { "maximum", nullptr, QCommandLineOption("max", "Then look for the largest item.") },
        { "successor", nullptr,
            QCommandLineOption("successor", "Then look for the successor of <item>, the next larger item.", "item") },
        { "predecessor", nullptr,
            QCommandLineOption(
                "predecessor", "Then look for the predecessor of <item>, the next smaller item.", "item") },
        { "rank", nullptr,
            QCommandLineOption("rank", "Then count the rank of <item>: 1 + how many items are smaller.", "item") },
        { "select", nullptr, QCommandLineOption("select", "Then look for the <k>-th smallest item, k an integer.", "k") },
        { "floor", nullptr,
            QCommandLineOption("floor", "Then look for the floor of <item>, the largest item not above it.", "item") },
        { "ceiling", nullptr,
            QCommandLineOption("ceiling", "Then look for the ceiling of <item>, the smallest item not below it.", "item") },
        { "range", nullptr,
            QCommandLineOption("range",
                "Then list the items from <a-b>, a to b inclusive, two characters with a hyphen between.", "a-b") },
        { "traverse", nullptr,
            QCommandLineOption("traverse", "Then traverse the tree in <order>: pre, in, post or level.", "order") },
        { "check", nullptr,
            QCommandLineOption("check",
                "Then check the colouring of a red-black tree (--rb): the root black, no red node with a red "
                "child, and as many black nodes on every way down.") },
    } };
    // Declared like the others, not through the parser's ready-made help and version options, so
    // that they are known to the second scan too and are answered by the code below.
    const QCommandLineOption help({ "h", "help" }, "Show this help and exit.");
    const QCommandLineOption version({ "v", "version" }, "Show the version and exit.");

    // Tells option_values_in_order, for short and long names alike, whether a value follows.
    // Options are to be added through add, which fills this map and the parser together: one
    // missing here would have its value looked at as an argument of its own, and a value such as
    // "--min" would then count as an operation.
    QHash<QString, bool> takes_value;
    const auto add = [&](const QCommandLineOption& option) {
        parser.addOption(option);
        for (const QString& name : option.names())
            takes_value.insert(name, !option.valueName().isEmpty());
    };
    for (const auto& [kind, option] : kind_options)
        add(option);
    // The help lists options in the order they are added, so this sequence is the one the reader
    // sees.
    for (const QCommandLineOption* option : { &random, &seed, &png, &svg, &dot, &tikz, &height_chart, &steps,
             &each_step, &explain, &json, &text, &details, &orders, &successor_removal, &exercises, &tree_size, &question_count,
             &sheet, &solutions })
        add(*option);
    for (const OperationOption& operation : operation_options)
        add(operation.option);
    add(help);
    add(version);
    // Serves the help text only; the parser does not check how many texts there are, which is left
    // to the end of this function.
    parser.addPositionalArgument(QStringLiteral("TEXT"),
        QStringLiteral("The items, one per character; - reads them from standard input. None with --random."));

    CommandLine result;
    // Returns a copy of the result with whatever options were filled in so far, so they mean
    // nothing once the action is Fail.
    const auto fail = [&result](QString message) {
        result.action = CommandLine::Fail;
        result.error = std::move(message);
        return result;
    };

    // parse() reports a mistake and returns, where process() would print it and exit. Unknown
    // options and missing values end here, even beside --help, so the code below meets known names
    // only. Line breaks become spaces to keep the message on one line.
    if (!parser.parse(arguments))
        return fail(parser.errorText().replace(QLatin1Char('\n'), QLatin1Char(' ')) + QStringLiteral(" Try --help."));
    // Answered before any check of how the options fit together, so --help needs no text and
    // tolerates contradictions. It wins over --version when both are given.
    if (parser.isSet(help)) {
        result.action = CommandLine::ShowHelp;
        QStringList kinds;
        for (const TQuestionKindRow& kind : QuestionKinds())
            kinds.append(QString::fromLatin1(kind.name));
        result.help = parser.helpText()
            + QString::fromUtf8(kEpilogue).replace(QLatin1String("{kinds}"), kinds.join(QLatin1String(",")));
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::ShowVersion;
        return result;
    }

    // A reference into the result, so everything set from here on is part of what is returned.
    RenderOptions& options = result.options;
    // Points into kind_options, which has to stay unchanged from here on: another emplace_back
    // could move its elements.
    const QCommandLineOption* chosen_kind = nullptr;
    // Giving the same kind twice is accepted, since isSet does not count; two different kinds are
    // refused. With no such option, options.kind keeps its initial value.
    for (const auto& [kind, option] : kind_options) {
        if (!parser.isSet(option))
            continue;
        if (chosen_kind != nullptr)
            return fail(QStringLiteral("--%1 and --%2 choose two kinds of tree: give one.")
                            .arg(chosen_kind->names().constLast(), option.names().constLast()));
        chosen_kind = &option;
        options.kind = kind;
    }
    // An option that was not given leaves its path empty, and an empty path stands for "not asked
    // for" from here on. Of a repeated option the last value counts: "--png a.png --png b.png"
    // writes b.png.
    options.png_path = parser.value(png);
    options.svg_path = parser.value(svg);
    options.dot_path = parser.value(dot);
    options.tikz_path = parser.value(tikz);
    options.steps_prefix = parser.value(steps);
    options.height_chart_path = parser.value(height_chart);
    options.each_step = parser.isSet(each_step);
    options.explain = parser.isSet(explain);
    options.json = parser.isSet(json);
    options.details = parser.isSet(details);
    options.orders = parser.isSet(orders);
    // True when asked for, when --details needs it, or when nothing else would be put out: "ABC"
    // alone prints the tree, "--orders ABC" prints only the sequences. The outputs of a practice
    // set are not in the list, so it comes out true there as well and says nothing about what was
    // asked.
    options.text = parser.isSet(text) || options.details
        || (options.png_path.isEmpty() && options.svg_path.isEmpty() && options.dot_path.isEmpty()
            && options.tikz_path.isEmpty() && options.height_chart_path.isEmpty() && options.steps_prefix.isEmpty()
            && !options.orders && !options.explain);

    options.sheet_path = parser.value(sheet);
    options.solutions_path = parser.value(solutions);
    // A modifier without the option it modifies is refused, not ignored. --json has two it can go
    // with, so either will do.
    if (options.json && !options.explain && !parser.isSet(exercises))
        return fail(QStringLiteral("--json changes what --explain or --exercises prints: give one of them too."));
    if (options.each_step && !parser.isSet(steps))
        return fail(QStringLiteral("--each-step changes the frames of --steps: give --steps <prefix> too."));

    // Because an empty path means the output was not asked for, --png "" would otherwise be
    // dropped without a word. isSet tells an empty name from an absent option.
    for (const QCommandLineOption* option : { &png, &svg, &dot, &tikz, &height_chart, &steps, &sheet, &solutions })
        if (parser.isSet(*option) && parser.value(*option).isEmpty())
            return fail(QStringLiteral("--%1 needs a file name, not an empty one.").arg(option->names().constLast()));
    // Two outputs into one file would leave only the one committed last.
    const std::array<std::pair<const QCommandLineOption*, const QString*>, 7> files { {
        { &png, &options.png_path },
        { &svg, &options.svg_path },
        { &dot, &options.dot_path },
        { &tikz, &options.tikz_path },
        { &height_chart, &options.height_chart_path },
        { &sheet, &options.sheet_path },
        { &solutions, &options.solutions_path },
    } };
    // Looks at each pair once, and never at a file with itself, as second starts one after first.
    // With "--dot a.tex --tikz ./a.tex" the message quotes a.tex, the first spelling.
    for (auto first = files.begin(); first != files.end(); ++first)
        for (auto second = first + 1; second != files.end(); ++second)
            if (!first->second->isEmpty() && same_file(*first->second, *second->second))
                return fail(
                    QStringLiteral("'%1' is given both to --%2 and to --%3.")
                        .arg(*first->second, first->first->names().constLast(), second->first->names().constLast()));

    // --seed and --successor-removal are not in this list, because they have a use without a
    // practice set too.
    for (const QCommandLineOption* option : { &tree_size, &question_count, &sheet, &solutions })
        if (parser.isSet(*option) && !parser.isSet(exercises))
            return fail(QStringLiteral("--%1 goes with --exercises: give --exercises <kinds> too.")
                            .arg(option->names().constLast()));
    // This branch ends in a return, so no text is asked for and no operation is read on this path.
    if (parser.isSet(exercises)) {
        // A practice set makes trees of its own: nothing that builds, changes or draws the
        // text's tree has one to work on.
        QStringList tree_options;
        // Left out are the options a practice set does use: the kind of tree, --seed, --json and
        // --successor-removal.
        for (const QCommandLineOption* option :
            { &random, &png, &svg, &dot, &tikz, &height_chart, &steps, &each_step, &explain, &text, &details, &orders })
            if (parser.isSet(*option))
                tree_options.append(option->names().constLast());
        for (const OperationOption& operation : operation_options)
            if (parser.isSet(operation.option))
                tree_options.append(operation.option.names().constLast());
        // Names the first in the order of the lists above, not of the command line: with "--min
        // --png a.png" it is --png.
        if (!tree_options.isEmpty())
            return fail(QStringLiteral("--exercises makes trees of its own: --%1 has no tree to work on.")
                            .arg(tree_options.front()));
        if (!parser.positionalArguments().isEmpty())
            return fail(QStringLiteral("--exercises makes trees of its own: give no text."));
        if (options.sheet_path.isEmpty() && options.solutions_path.isEmpty() && !options.json)
            return fail(QStringLiteral(
                "--exercises writes its questions with --sheet <file>, --solutions <file> or --json: give one."));
        // The values are handed on as the words that were typed, with the numbers unread, so
        // ReadExerciseSettings does the checking of counts, sizes and seed. The kind of tree and
        // the replacement go as names like the rest.
        const TExerciseWords words { parser.value(exercises).toStdString(), TreeKindOf(options.kind).name,
            parser.value(tree_size).toStdString(), parser.value(question_count).toStdString(), parser.value(seed).toStdString(),
            parser.isSet(successor_removal) ? "successor" : "predecessor" };
        std::vector<TExerciseProblem> problems;
        options.exercises = ReadExerciseSettings(words, problems);
        if (!problems.empty()) {
            QStringList sentences;
            // All the problems are told in one message, each as a sentence, so that several wrong
            // settings can be mended in one go.
            for (const TExerciseProblem& problem : problems)
                sentences.append(QString::fromStdString(problem.wrong + '.'));
            return fail(sentences.join(QLatin1Char(' ')));
        }
        // The settings may be dereferenced because a reading with problems has returned above. The
        // seed is copied only when it was given, so options.seed does not pass off any other seed
        // as the user's.
        if (parser.isSet(seed))
            options.seed = options.exercises->seed;
        return result;
    }

    if (parser.isSet(random)) {
        const QString count = parser.value(random);
        // The digits are tested first, so "+5" and "-5" are refused. A number too large for int
        // makes toInt return 0, which the lower limit catches together with a typed 0.
        if (!is_whole_number(count, false) || count.toInt() < 1 || count.toInt() > kRandomTextMost)
            return fail(QStringLiteral("--random takes a count of items from 1 to %1, not '%2'.")
                            .arg(kRandomTextMost)
                            .arg(count));
        // From here on a count above zero is the sign that the text is drawn; the test of the
        // positional arguments below relies on it.
        options.random_count = count.toInt();
    }
    if (parser.isSet(seed)) {
        // A practice set has returned by now, so --random is the only thing left that a seed could
        // serve.
        if (!parser.isSet(random))
            return fail(QStringLiteral("--seed chooses the items of --random: give --random <count> too."));
        bool fits = false;
        // 4294967295 is the largest value that fits; 4294967296 clears the flag and is refused,
        // and "-1" fails the test for digits.
        const std::uint32_t value = parser.value(seed).toUInt(&fits);
        if (!is_whole_number(parser.value(seed), false) || !fits)
            return fail(QStringLiteral("--seed takes a whole number from 0 to %1, not '%2'.")
                            .arg(UINT32_MAX)
                            .arg(parser.value(seed)));
        options.seed = value;
    }

    // A disagreement with the parser would mean an argument read differently from how it
    // checked it; better to refuse than to apply operations in a wrong order.
    const auto scanned = option_values_in_order(arguments, takes_value);
    // Holds a name for every time an option was met, so repeats can be counted.
    const QStringList parsed_names = parser.optionNames();
    for (const OperationOption& operation : operation_options) {
        const QStringList& names = operation.option.names();
        QStringList values;
        for (const auto& [name, value] : scanned)
            if (names.contains(name))
                values.append(value);
        // An option without a value has none to compare: how often the parser met it must do.
        QStringList parsed;
        // "--min --min" gives two empty strings here and two from the scan, so the lists agree
        // when the counts do.
        if (takes_of(operation) == Takes::Nothing) {
            for (const QString& name : parsed_names)
                if (names.contains(name))
                    parsed.append(QString());
        } else {
            // The values of this option under any of its names, in the order given: "-i A --insert
            // B" gives A and B, as the scan has to.
            parsed = parser.values(operation.option);
        }
        // Compares number, content and order, for one operation at a time. The order between
        // different operations is what the parser cannot confirm, and it is taken from the scan.
        if (values != parsed) {
            const QString value_name = operation.option.valueName();
            return fail(QStringLiteral("cannot tell the order of the operations; give each as --%1%2.")
                            .arg(names.constLast(), value_name.isEmpty() ? QString() : " <" + value_name + '>'));
        }
    }
    // An operation for one kind of tree only would find no tree of its kind to run on.
    for (const OperationOption& operation : operation_options) {
        // Runs after options.kind is settled, so the place of the kind's option does not matter:
        // "--check --rb" is fine, while "--check" alone or with --avl is refused and told to give
        // --rb.
        const TOperationKind* row = FindOperation(operation.operation, operation.value ? operation.value : "");
        if (parser.isSet(operation.option) && row->needs == TOperationKind::TNeeds::TreeOfKind
            && row->of != options.kind)
            return fail(QStringLiteral("--%1 is for the %2 alone: give --%3 too.")
                            .arg(operation.option.names().constLast(), QString::fromLatin1(TreeKindOf(row->of).noun),
                                QString::fromLatin1(TreeKindOf(row->of).name)));
    }
    const bool by_successor = parser.isSet(successor_removal);
    // Walks the scan, not the table, which is what puts the steps in command-line order. Options
    // that are no operation match no row and are passed over: "--remove I --png t.png --insert B"
    // gives two steps, the removal and then the insertion.
    for (const auto& [name, value_text] : scanned) {
        for (const OperationOption& operation : operation_options) {
            if (!operation.option.names().contains(name))
                continue;
            auto step = read_operation(operation, value_text, by_successor, options.searched);
            // Tested before the step is taken out, as std::get would throw on the variant's other
            // alternative. One bad value fails the whole command line, so nothing runs with part
            // of its operations.
            if (auto* message = std::get_if<QString>(&step))
                return fail(std::move(*message));
            options.operations.push_back(std::move(std::get<CommandStep>(step)));
        }
    }

    const QStringList positional = parser.positionalArguments();
    // A text beside --random is refused, "-" for standard input included, because the drawn items
    // take its place.
    if (options.random_count > 0) {
        if (!positional.isEmpty())
            return fail(QStringLiteral("--random makes the text: give either a text or --random <count>, not both."));
        return result;
    }
    // Asks whether an argument is there, not whether it holds anything: a quoted empty text counts
    // as one and passes.
    if (positional.isEmpty())
        return fail(QStringLiteral(
            "no text given: give it as the last argument, - to read standard input, or --random <count>."));
    if (positional.size() > 1)
        return fail(
            QStringLiteral("one text expected, got %1; quote a text that holds spaces.").arg(positional.size()));
    // Kept as it was typed; a "-" is not replaced by standard input here, as this function reads
    // nothing but its arguments.
    options.text_argument = positional.front();
    return result;
}
