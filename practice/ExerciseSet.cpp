/*
 * Makes a practice set in two stages: the words of a request are read into settings, and the
 * questions are then drawn from the settings one by one. A word that cannot be used does not stop
 * the work; it adds a problem saying what is wrong and what holds instead. All questions of a set
 * draw on one random engine seeded from the settings, so adding, dropping or reordering a draw can
 * change the questions that follow.
 */
#include "ExerciseSet.h"

#include <algorithm>
#include <random>
#include <type_traits>

#include "QuestionKinds.h"
#include "RandomText.h"
#include "Texts.h"

using namespace practice_text;

namespace {

// A tree that gives no question of the kind (one without a node of two children, say) is
// followed by another; every kind finds one within a few trees of the smallest size, and a
// search, which any tree has, is the end of the line should one not.
constexpr int kAttempts = 256;

// Kinds keep the order in which they were named, and a kind named twice is taken once.
void ReadKinds(const std::string& words, TExerciseSettings& settings, std::vector<TExerciseProblem>& problems)
{
    // "all" has this meaning only as the whole text; within a list it is looked up as the name of
    // a kind.
    if (!words.empty() && words != "all") {
        for (const std::string& part : Split(words, ',')) {
            const std::span<const TQuestionKindRow> kinds = QuestionKinds();
            const auto row = std::find_if(kinds.begin(), kinds.end(), [&](const TQuestionKindRow& kind) { return part == kind.name; });
            if (row == kinds.end()) {
                std::string known;
                for (const TQuestionKindRow& kind : kinds)
                    known += (known.empty() ? "" : ", ") + std::string(kind.name);
                problems.push_back({ "No kind of question is called " + Quoted(part) + "; the kinds are " + known,
                    "it is left out" });
            } else if (std::find(settings.kinds.begin(), settings.kinds.end(), row->kind) == settings.kinds.end()) {
                settings.kinds.push_back(row->kind);
            }
        }
    }
    // Reached with nothing chosen, be it for no words, for "all" or for a list of unknown names
    // alone: every kind is then taken.
    if (settings.kinds.empty())
        for (const TQuestionKindRow& kind : QuestionKinds())
            settings.kinds.push_back(kind.kind);
}

// The question of the kind from the set's engine; the mistakes taken in turn from a drawn one.
TQuestion Make(const TExerciseSettings& settings, std::mt19937& engine, TQuestionKind kind, int number)
{
    // Drawn once for each question, whatever its kind. Were there five mistakes and the draw gave
    // 3, the attempts would take 3, 4, 0, 1 and so on.
    const auto first = static_cast<int>(RandomBelow(engine, static_cast<std::uint32_t>(kMistakeKinds)));
    // The loop has no limit of its own and ends only with a question: attempts 0 to 255 ask for
    // the wanted kind, later ones for a search.
    for (int attempt = 0;; ++attempt) {
        const auto mistake = static_cast<TMistakeKind>((first + attempt) % kMistakeKinds);
        TDraw draw(settings, engine, mistake);
        if (std::optional<TQuestion> question = RowOf(attempt < kAttempts ? kind : TQuestionKind::Search).draw(draw)) {
            question->number = number;
            return std::move(*question);
        }
    }
}

} // namespace

TExerciseSettings ReadExerciseSettings(const TExerciseWords& words, std::vector<TExerciseProblem>& problems)
{
    TExerciseSettings settings;
    ReadKinds(words.kinds, settings, problems);
    // An unknown word leaves the default tree, which the problem names; an empty word means that
    // nothing was asked and passes in silence.
    if (const TTreeKindRow* kind = FindTreeKind(words.tree))
        settings.tree = kind->kind;
    else if (!words.tree.empty())
        problems.push_back({ "The kind of tree " + Quoted(words.tree) + " is neither " + TreeKindNames(" nor "),
            std::string(TreeKindOf(settings.tree).noun) + "s it is" });
    // Reads one number into a setting of whatever integer type. A number out of range is refused,
    // not clamped: a count of 0 leaves the default and adds a problem. The bounds must fit the
    // setting's type, since the cast does not check.
    const auto whole = [&](const std::string& text, long long low, long long high, const std::string& what,
                           const std::string& instead, auto& value) {
        long long read = 0;
        if (text.empty())
            return;
        if (ReadWhole(text, low, high, read))
            value = static_cast<std::remove_reference_t<decltype(value)>>(read);
        else
            problems.push_back({ what + " " + Quoted(text) + " is not a whole number from " + std::to_string(low) + " to "
                    + std::to_string(high),
                instead });
    };
    // The text for `instead` is put together before the call, while the setting still holds its
    // default, so it names the value that stays on failure.
    whole(words.size, TExerciseSettings::kSmallest, TExerciseSettings::kLargest, "The size",
        "trees of " + std::to_string(settings.size) + " items it is", settings.size);
    whole(words.count, 1, TExerciseSettings::kMostQuestions, "The number of questions",
        std::to_string(settings.count) + " questions it is", settings.count);
    whole(words.seed, 0, 4294967295LL, "The seed", "the seed " + std::to_string(settings.seed) + " it is", settings.seed);
    // "predecessor" is accepted without an assignment, as it leaves the setting as it started.
    if (words.removal == "successor")
        settings.removal = TRemoval::Successor;
    else if (!words.removal.empty() && words.removal != "predecessor")
        problems.push_back({ "The removal " + Quoted(words.removal) + " is neither predecessor nor successor",
            "the predecessor takes a removed node's place" });
    return settings;
}

TExerciseSet MakeExerciseSet(const TExerciseSettings& settings)
{
    TExerciseSet set;
    set.settings = settings;
    // Settings can come straight from a caller, without ReadExerciseSettings, so they are put in
    // order again here. The kinds must not be empty below, where the remainder is taken by their
    // number.
    if (set.settings.kinds.empty())
        for (const TQuestionKindRow& kind : QuestionKinds())
            set.settings.kinds.push_back(kind.kind);
    set.settings.size = std::clamp(set.settings.size, TExerciseSettings::kSmallest, TExerciseSettings::kLargest);
    set.settings.count = std::clamp(set.settings.count, 1, TExerciseSettings::kMostQuestions);
    std::mt19937 engine(set.settings.seed);
    set.questions.reserve(static_cast<std::size_t>(set.settings.count));
    // The kinds take turns: with three kinds and seven questions, the first kind comes three times
    // and the others twice. Questions are numbered from 1.
    for (int i = 0; i < set.settings.count; ++i)
        set.questions.push_back(
            Make(set.settings, engine, set.settings.kinds[static_cast<std::size_t>(i) % set.settings.kinds.size()], i + 1));
    return set;
}

TExerciseSet MakeExerciseSet(const TExerciseWords& words)
{
    // Gathered apart, because the set is made only once the settings have been read.
    std::vector<TExerciseProblem> problems;
    TExerciseSet set = MakeExerciseSet(ReadExerciseSettings(words, problems));
    set.problems = std::move(problems);
    return set;
}
