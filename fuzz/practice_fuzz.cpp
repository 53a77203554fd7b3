// libFuzzer target for practice: a set's settings as an address gives them, and answers as a
// face writes them, all from the input. The input's lines are the six words of the settings
// (kinds, tree kind, size, count, seed, removal), then one answer per line, each graded against
// every question of the set. A question's answer key must be accepted, and whatever else comes
// graded must point at a step the lesson has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Exercise.h"

namespace {

std::vector<std::string> Lines(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(data[i]);
    }
    return lines;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> lines = Lines(data, size);
    lines.resize(std::max<std::size_t>(lines.size(), 6));
    TExerciseWords words { lines[0], lines[1], lines[2], lines[3], lines[4], lines[5] };
    // A short set keeps each run quick; the words still choose everything else.
    std::vector<TExerciseProblem> problems;
    TExerciseSettings settings = ReadExerciseSettings(words, problems);
    settings.count = std::min(settings.count, 3);
    const TExerciseSet set = MakeExerciseSet(settings);
    Check(!ExerciseSetJson(set).empty());
    for (const TQuestion& question : set.questions) {
        Check(Grade(question, question.answer).right);
        for (std::size_t i = 6; i < lines.size(); ++i) {
            TResponse response;
            std::string error;
            if (!ReadResponse(lines[i], response, error)) {
                Check(!error.empty());
                continue;
            }
            const TFeedback feedback = Grade(question, response);
            // A step answered is a frame of the lesson shown, which a lesson played with a
            // mistake has of its own.
            const std::size_t frames = question.answer.form == TAnswerForm::Step
                ? std::max(question.lesson.frames.size(), question.shown.frames.size())
                : question.lesson.frames.size();
            Check(feedback.frame < static_cast<int>(frames) && feedback.shown < static_cast<int>(frames));
            Check(!FeedbackJson(feedback).empty());
        }
    }
    return 0;
}
