// The question kinds, as data: one entry per kind holds everything the kind is. Its name (the
// one an address and a command line use), title and form of answer, the kind of tree it is
// always on, if any; how a set draws its tree and operation; what it asks of the operation's steps and
// the answer read from them, with all a grade compares against; how a response is graded; and
// the mistakes its grader recognises, each named for the feedback.
//
// A new kind is its enumerator in TQuestionKind (after the others, so that a set drawn from a
// seed stays what it was), its functions and mistakes in a family's file (SearchKinds,
// ChangeKinds, QueryKinds, ColourKinds, Mistakes, FixUpMistakes) and its entry in the table
// (QuestionKinds.cpp); the set, the JSON, the sheets, the page and the fuzzer take it from
// there by its form. A form of named choices offers the question's own options (TChoice).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>

#include "ExerciseSet.h"
#include "Question.h"

// A mistake a grader recognises: its name as the feedback, the JSON and the page give it
// ("wrong_side"), and what the feedback says of it before the sentence of the step the answer
// departs at, its placeholders in braces filled by the grader.
struct TMistakeRow {
    unsigned char mistake;
    const char* name;
    const char* words;
};

// A kind's mistakes, looked up by the kind's own enum: a grader cannot name another kind's.
template <typename E>
struct TMistakeTable {
    std::span<const TMistakeRow> rows;
    const TMistakeRow& operator[](E mistake) const { return rows[static_cast<std::size_t>(mistake)]; }
};

// The table of E's mistakes, checked where it is made: a row for every enumerator, in their
// order (E's last enumerator is Count). A table that is not fails to compile.
template <typename E, std::size_t N>
consteval TMistakeTable<E> MistakeTable(const TMistakeRow (&rows)[N])
{
    if (N != static_cast<std::size_t>(E::Count))
        throw "a row for every mistake";
    for (std::size_t i = 0; i < N; ++i)
        if (rows[i].mistake != i)
            throw "the rows in the mistakes' order";
    return { rows };
}
template <typename E>
constexpr TMistakeRow Said(E mistake, const char* name, const char* words)
{
    return { static_cast<unsigned char>(mistake), name, words };
}

// The draws of a set for one question: a new tree of the set's size and the items that could
// join it, then numbers from the set's engine, in the order the kind asks for them.
class TDraw {
public:
    TDraw(const TExerciseSettings& settings, std::mt19937& engine, TMistakeKind mistake);

    const std::string& Tree() const { return tree_; }
    const std::string& Spare() const { return spare_; }
    int Size() const { return settings_.size; }
    // The set's way of removing, and the mistake whose turn it is.
    TOperation::TAction Removal() const;
    TMistakeKind Mistake() const { return mistake_; }

    std::uint32_t Below(std::size_t bound);
    char AnyOf(const std::string& items) { return items[Below(items.size())]; }
    // The items from a place of the draw's on, and round.
    std::string Turned(const std::string& items);

    // What to ask of the kind on the drawn tree: of the set's tree kind unless the kind is AVL only.
    TQuestionAsk Ask(TQuestionKind kind) const;
    // The question asked about the first of the candidates that gives one.
    static std::optional<TQuestion> Try(TQuestionAsk ask, const std::string& candidates);

private:
    const TExerciseSettings& settings_;
    std::mt19937& engine_;
    TMistakeKind mistake_;
    std::string tree_;
    std::string spare_;
};

struct TQuestionKindRow {
    TQuestionKind kind;
    const char* name;
    const char* title;
    TAnswerForm form;
    // The kind of tree it is always asked on (an AVL tree for the questions about
    // rebalancing), or none: the set's kind.
    std::optional<TTreeKind> only;
    // A balance factor: a number answered is written with its sign, as the pictures write it.
    bool signed_answer;
    // One question of the kind on a tree of the draw's, or none when the tree has none to give.
    std::optional<TQuestion> (*draw)(TDraw& draw);
    // The question's prompt, its answer read from the real steps and its key; false when the
    // operation gives no such question.
    bool (*ask)(TQuestion& question, const TQuestionAsk& ask);
    // A response of the kind's form, right or wrong; reads the question and the response alone.
    TFeedback (*grade)(const TQuestion& question, const TResponse& response);
    std::span<const TMistakeRow> mistakes;
};
const TQuestionKindRow& RowOf(TQuestionKind kind);
std::span<const TQuestionKindRow> QuestionKinds();

// None when the operation gives no such question: no rotation where one is asked about (or
// more than one rebalancing, which no one rotation mends), no node with two children removed,
// an item already there for a place, an unchanged node asked about, a mistake that has nothing
// to be made in.
std::optional<TQuestion> MakeQuestion(const TQuestionAsk& ask);

// The response graded against the question: a function of the two alone, which runs no tree.
TFeedback Grade(const TQuestion& question, const TResponse& response);
