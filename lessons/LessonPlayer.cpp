#include "LessonPlayer.h"

// The words come first: after a command only its last frame's sentence is shown, and the
// trees of every frame cost far more than the words.
void TLessonPlayer::Open(int op, bool at_end)
{
    op_ = op;
    ++openings_;
    lesson_ = op >= 0 ? LessonOf(core_, static_cast<std::size_t>(op), false) : TLesson {};
    frames_ = lesson_.frames.empty() ? 0 : static_cast<int>(lesson_.frames.size()) - 1;
    frame_ = at_end ? frames_ : 0;
}

const TLessonFrame& TLessonPlayer::Frame()
{
    // A query's frames all share the one tree it asked about (see TTreeCopy), so its trees cost
    // no more than the others'.
    if (!lesson_.trees && op_ >= 0)
        lesson_ = LessonOf(core_, static_cast<std::size_t>(op_), true);
    return lesson_.frames.at(static_cast<std::size_t>(frame_));
}

bool TLessonPlayer::Follow(std::size_t applied_before, bool play)
{
    const std::size_t applied = core_.Applied();
    const bool added = applied > applied_before && core_.HistorySize() == applied;
    if (added && play && core_.GoTo(applied_before + 1, false)) {
        Open(static_cast<int>(applied_before), false);
        return true;
    }
    Open(static_cast<int>(applied) - 1, true);
    return false;
}

bool TLessonPlayer::Forward()
{
    if (op_ >= 0 && frame_ < frames_) {
        ++frame_;
        return true;
    }
    if (!GoTo(static_cast<std::size_t>(op_ + 2)))
        return false;
    Open(op_ + 1, false);
    return true;
}

bool TLessonPlayer::Back()
{
    if (op_ >= 0 && frame_ > 0) {
        --frame_;
        return true;
    }
    // Before the first frame: the end of the operation before, the shown one taken back.
    if (op_ < 0 || !GoTo(static_cast<std::size_t>(op_)))
        return false;
    Open(op_ - 1, true);
    return true;
}

bool TLessonPlayer::ToStart()
{
    if (op_ < 0)
        return false;
    frame_ = 0;
    return true;
}

bool TLessonPlayer::ToEnd()
{
    if (op_ < 0)
        return false;
    frame_ = frames_;
    return true;
}

bool TLessonPlayer::Undo()
{
    std::size_t point = 0;
    if (!core_.UndoPoint(static_cast<std::size_t>(op_ + 1), point) || !GoTo(point))
        return false;
    Open(static_cast<int>(point) - 1, true);
    return true;
}

bool TLessonPlayer::Redo()
{
    std::size_t point = 0;
    if (!core_.RedoPoint(static_cast<std::size_t>(op_ + 1), point) || !GoTo(point))
        return false;
    Open(static_cast<int>(point) - 1, true);
    return true;
}

bool TLessonPlayer::CanUndo() const
{
    std::size_t point = 0;
    return op_ >= 0 && core_.UndoPoint(static_cast<std::size_t>(op_ + 1), point);
}

bool TLessonPlayer::CanRedo() const
{
    std::size_t point = 0;
    return core_.RedoPoint(static_cast<std::size_t>(op_ + 1), point);
}

bool TLessonPlayer::Rewind()
{
    if (op_ < 0 || frame_ < frames_ || core_.Applied() < core_.HistorySize())
        return false;
    frame_ = 0;
    return true;
}
