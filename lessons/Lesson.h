// Lessons: what a tree did during one operation, step by step, in words a student reads.
//
// While recording, the core attaches a step log (TreeStepLog) to its tree for each operation
// and keeps the steps the tree writes down (TTreeStep), nothing more: a few bytes per step.
// The trees a lesson shows are made only when it is shown, by replaying those steps on a copy
// of the tree before the operation (TTreeCopy), and the steps are the tree's own, reported from
// inside its algorithms, so the pictures cannot disagree with what the tree did.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "DendrixCore.h"
#include "Operations.h"
#include "Speech.h"
#include "TreeCopy.h"

// What the student sees of one step: the sentence, the line of the pseudocode it runs (its
// place in the listing from 0, -1 for none, and the line itself), the kind of step (a tree
// step's kind name, or the lesson's own for the frames before and after the steps), the nodes it
// is about, and the tree as the step left it. Texts are UTF-8; each item stands as itself, a
// space or control character as its control picture.
//
// The nodes the search has passed, and a traversal's output so far and the nodes still waiting
// (the open calls of the recursion, the root's first, or the queue, its front first), are the
// frame's share of sequences its lesson keeps once: TLesson::Path, Output and Waiting read them.
// A 256-node traversal has 770 frames, and a copy of each in every frame cost more than all
// their sentences.
struct TLessonFrame {
    std::string sentence;
    int line = -1;
    steps::Line code_line = steps::Line::None;
    const char* kind = "";
    // A red-black fix-up's case ("uncle_red") or the rule a colouring breaks ("red_children").
    const char* detail = nullptr;
    std::vector<char> focus;
    TTreeCopy tree;
    std::size_t path_length = 0;
    std::size_t output_length = 0;
    std::size_t waiting_from = 0;
    std::size_t waiting_count = 0;
};

// What a query answered, as its last step (Answered) reported it: an item, a number (a rank),
// the sequence of a traversal, or nothing (an absent item, a k out of range, no successor).
struct TAnswer {
    enum class TKind : unsigned char { NotAQuery, Item, Number, Sequence, None };
    TKind kind = TKind::NotAQuery;
    char item = '\0';
    int number = 0;
    std::vector<char> sequence;
};

struct TLesson {
    std::string title;              // "Insert C into the AVL tree"
    std::vector<std::string> code;  // the pseudocode, one line each
    steps::Listing listing = steps::Listing::None;
    TTreeKind kind = TTreeKind::Plain;
    bool exists = false;            // whether there is a tree to show at all
    // The tree before the operation, then one frame per step; the last is the tree after it.
    std::vector<TLessonFrame> frames;
    bool faithful = true;           // false if a step did not fit its tree (never, unless broken)
    bool trees = true;              // whether the frames hold their trees (see Explain)
    bool traversal = false;         // whether the frames hold an output and the nodes waiting
    // What a face calls a traversal's output and the nodes still waiting: "Output", and
    // "Waiting (calls)" for the open calls of a recursive order or "Queue" for the level
    // order's; empty for other lessons.
    const char* output_name = "";
    const char* waiting_name = "";
    TAnswer answer;                 // a query's

    // The frame's path, and its output and nodes waiting (empty but in a traversal's lesson),
    // valid while the lesson is.
    std::span<const char> Path(const TLessonFrame& frame) const
    {
        return std::span<const char>(path_items).first(frame.path_length);
    }
    std::span<const char> Output(const TLessonFrame& frame) const
    {
        return std::span<const char>(output_items).first(frame.output_length);
    }
    std::span<const char> Waiting(const TLessonFrame& frame) const
    {
        return std::span<const char>(waiting_items).subspan(frame.waiting_from, frame.waiting_count);
    }

    // What those are cut from. A search's path and a traversal's output only grow, so a frame's
    // is the beginning of the lesson's. The nodes waiting are a stretch of waiting_items: a queue
    // leaves at its front and joins at the end; a call stack's returns shorten it, and a call
    // after a return goes on from a copy of the open calls at the end (TExplainer::Wait).
    std::vector<char> path_items;
    std::vector<char> output_items;
    std::vector<char> waiting_items;
};

// Without trees, the frames' trees are left empty: the words alone cost far less.
TLesson Explain(const TOperation& operation, const TTreeState& before, bool trees = true);
// The same with the tree before taken over (the replayed state of LessonOf, which no one else
// holds): without trees, the steps then change it in place instead of a copy of it.
TLesson Explain(const TOperation& operation, TTreeState&& before, bool trees = true);
// What operation `index` of the core's history did, step by step (none past its end).
TLesson LessonOf(const TDendrixCore& core, std::size_t index, bool trees = true);

// A traversal's frame in words, for a face that shows them as text: its output so far
// ("Output: D C I"), and the nodes waiting, the open calls root first ("Waiting (calls): D I")
// or the level order's queue front first ("Queue: G P").
std::string OutputLine(const TLesson& lesson, const TLessonFrame& frame);
std::string WaitingLine(const TLesson& lesson, const TLessonFrame& frame);

// The item as the lesson's texts write it.
std::string ItemName(char item);
// The items as the lesson's texts write them, a space between each two ("D C I").
std::string ItemsText(std::span<const char> items);
