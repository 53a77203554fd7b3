/*
 * Turns a failure's cause, item and place into an English sentence in UTF-8, falling back on the
 * failure's own line, converted from ANSI, where no wording here fits. One function words a failed
 * command, the other the closing sentence of a lesson.
 */
#include "FailureSentence.h"

#include "Lesson.h"
#include "Windows1252.h"

std::string FailureSentence(const TFailure& failure)
{
    using TCause = TFailure::TCause;
    const std::string item = ItemName(failure.item);
    // A Build stops at the first item that fails, so everything before it went in.
    const int place = static_cast<int>(failure.place);
    // Places count from 1, so a failure at place 4 leaves 3 items before it; at place 0 this value
    // goes unused.
    const std::string before = Whole(place - 1);
    if (failure.cause == TCause::Repeated && failure.has_item) {
        if (place > 0)
            return item + " is in the tree already: the " + Ordinal(place) + " character repeats it, so the tree holds the "
                + before + " before it";
        return item + " is in the tree already, so it is not inserted a second time";
    }
    if (failure.cause == TCause::NoMemory) {
        if (failure.has_item && place == 1)
            return "There was no memory for " + item + ", the 1st character, so the tree is empty";
        if (failure.has_item && place > 1)
            return "There was no memory for " + item + ", the " + Ordinal(place) + " character, so the tree holds the " + before
                + " before it";
        // Also reached with an item whose place is 0, since no character of a text can be named
        // then.
        return "There was no memory to finish that, so the tree is as it was";
    }
    // A repeat that carries no item ends here too, not just the other causes.
    return AnsiToUtf8(failure.line);
}

std::string StoppedSentence(const TOperation& operation)
{
    // Stays empty for a cause without a case below, so a new cause needs its own.
    std::string cause;
    switch (operation.cause) {
    case TFailureCause::Repeated:
        cause = ItemName(operation.item) + " is in the tree already";
        break;
    case TFailureCause::NoMemory:
        cause = "there was no memory to finish it";
        break;
    case TFailureCause::Other:
        cause = AnsiToUtf8(operation.error);
        break;
    }
    return "Stopped: " + cause + "; the tree is as it was before";
}
