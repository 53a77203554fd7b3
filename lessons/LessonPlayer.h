// Where the steps panel stands in the core's history, and how it moves: operation `op` of the
// history (the current tree has had it and those before it, and no other), at frame `frame`,
// from 0 (the tree before its first step) to `frames` (the tree after its last). Stepping back
// from frame 0 takes the operation back; stepping on from its last frame makes the next one
// again. The page and dendrix-render both walk the history through this one player; they only
// show what it says.
#pragma once

#include <cstddef>

#include "DendrixCore.h"
#include "Lesson.h"

class TLessonPlayer {
public:
    explicit TLessonPlayer(TDendrixCore& core) : core_(core) {}
    TLessonPlayer(const TLessonPlayer&) = delete;
    TLessonPlayer& operator=(const TLessonPlayer&) = delete;

    // -1 while no operation is shown (an empty history, or every operation taken back).
    int Op() const { return op_; }
    int FrameIndex() const { return frame_; }
    int Frames() const { return frames_; }
    // The lesson shown: its title and pseudocode, and its frames' words.
    const TLesson& Lesson() const { return lesson_; }
    // How many lessons have been opened so far: a face that shows the title and pseudocode
    // writes them again only when this has changed (a command may open another lesson at the
    // same place in the history).
    unsigned Openings() const { return openings_; }
    // The frame shown, with its tree (made when first asked for). Only while Op() >= 0.
    const TLessonFrame& Frame();
    // Whether the picture is one of the lesson's frames rather than the current tree as it stands
    // between operations (the end of an operation is that tree).
    bool ShowsFrame() const { return op_ >= 0 && frame_ < frames_; }

    // After a command: its operations are the history's last, from `applied_before` on. To play
    // them, the panel goes to the start of the first, the tree to the state after it (true);
    // otherwise it stands at the end of the last, which the command has drawn (false).
    bool Follow(std::size_t applied_before, bool play);

    // One frame on or back, across operations at their ends; false when there is nowhere to go.
    bool Forward();
    bool Back();
    // The shown operation's start or end; false while no operation is shown.
    bool ToStart();
    bool ToEnd();
    // The last change up to the shown operation taken back, or the next change made again,
    // shown at its end; queries on the way are passed over (see TDendrixCore::Undo).
    bool Undo();
    bool Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    // Playing from the very end has nothing to play: it starts at the shown operation's start
    // (true), and anywhere else stays where it is (false).
    bool Rewind();

private:
    void Open(int op, bool at_end);
    // The tree after `count` operations; the caller shows a frame of its own, except after none.
    bool GoTo(std::size_t count) { return core_.GoTo(count, count == 0); }

    TDendrixCore& core_;
    TLesson lesson_;
    int op_ = -1;
    int frame_ = 0;
    int frames_ = 0;
    unsigned openings_ = 0;
};
