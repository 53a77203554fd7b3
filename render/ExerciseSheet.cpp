#include "ExerciseSheet.h"

#include <cstddef>

#include "TreeFormats.h"
#include "Visualbstree.h"

namespace {

// Wide margins would squeeze the trees, which are scaled down to the text's width where they
// are wider. Words are not broken at the end of a line: a student reads an item or a number
// whole. A lesson's steps are a list with the numbers the answer names.
const char* const kPreamble = R"(\documentclass[a4paper,11pt]{article}
\usepackage{tikz}
\setlength{\textwidth}{16cm}
\setlength{\oddsidemargin}{\dimexpr(\paperwidth-\textwidth)/2-1in\relax}
\setlength{\evensidemargin}{\oddsidemargin}
\setlength{\textheight}{24cm}
\setlength{\topmargin}{\dimexpr(\paperheight-\textheight)/2-1in-\headheight-\headsep\relax}
\setlength{\parindent}{0pt}
\hyphenpenalty=10000
\exhyphenpenalty=10000
\newsavebox{\dendrixbox}
\newenvironment{dendrixtree}{\begin{lrbox}{\dendrixbox}}{\end{lrbox}\par\smallskip{\centering
  \ifdim\wd\dendrixbox>\linewidth\resizebox{\linewidth}{!}{\usebox{\dendrixbox}}\else\usebox{\dendrixbox}\fi
  \par}}
\newenvironment{dendrixsteps}{\begin{list}{}{\setlength{\leftmargin}{2.5em}\setlength{\labelwidth}{2em}%
  \setlength{\itemsep}{0pt}\setlength{\parsep}{0pt}\setlength{\topsep}{3pt}}\small\raggedright}{\end{list}}
\begin{document}
\raggedright
)";

// The list of kinds is one long word, which a line may break after any of its commas.
std::string breakable_after_commas(std::string latex)
{
    for (std::size_t comma = latex.find(','); comma != std::string::npos; comma = latex.find(',', comma + 1))
        latex.insert(comma + 1, "\\allowbreak{}");
    return latex;
}

std::string document_head(const TExerciseSet& set, const char* heading)
{
    const std::string command = ExerciseCommand(set.settings);
    return "% " + std::string(heading) + " of the practice set made by\n% " + command
        + "\n% pdflatex makes it a PDF; it needs only the tikz package.\n" + kPreamble + "\\section*{" + heading
        + "}\n{\\small Made by \\texttt{" + breakable_after_commas(LatexText(command)) + "}\\par}\n\\begin{enumerate}\n";
}

const char* const kDocumentEnd = "\\end{enumerate}\n\\end{document}\n";

// The tree a question asks about, with the empty places drawn where it asks to choose one, as
// the page draws them.
std::string question_picture(const TQuestion& question)
{
    const TTreeCopy& tree = question.lesson.frames.front().tree;
    std::vector<TikzPoint> places;
    if (AsksForAPlace(question)) {
        TVisualBSTree mirror(nullptr);
        mirror.build(tree.Root());
        for (const TEmptyPlace& place : EmptyPlaces(mirror))
            places.push_back({ place.x, place.y });
    }
    return TikzText(tree.Root(), TreeKindOf(question.tree_kind).style, places);
}

// The question's number, then `opening`, then its kind's title and its prompt.
std::string question_head(const TQuestion& question, const char* opening)
{
    return "\\item[" + std::to_string(question.number) + ".] " + opening + "\\textbf{"
        + LatexText(RowOf(question.kind).title) + "}\\enspace " + LatexText(question.prompt) + "\n";
}

} // namespace

std::string ExerciseCommand(const TExerciseSettings& settings)
{
    // Piece by piece: a separator put in front of a name is what GCC 12 at -O3 (its bug 105329)
    // warns of as an overlapping copy.
    std::string kinds;
    for (const TQuestionKind kind : settings.kinds) {
        if (!kinds.empty())
            kinds += ',';
        kinds += RowOf(kind).name;
    }
    // The plain kind is the one built when no option chooses another.
    const TTreeKindRow& tree = TreeKindOf(settings.tree);
    return "dendrix-render --exercises " + kinds + (tree.option_help != nullptr ? std::string(" --") + tree.name : "")
        + (settings.removal == TRemoval::Successor ? " --successor-removal" : "") + " --size "
        + std::to_string(settings.size) + " --count " + std::to_string(settings.count) + " --seed "
        + std::to_string(settings.seed);
}

std::string ExerciseSheetTex(const TExerciseSet& set)
{
    std::string tex = document_head(set, "Questions");
    for (const TQuestion& question : set.questions) {
        // The prompt stays with its tree on one page.
        tex += question_head(question, "\\begin{minipage}[t]{\\linewidth}\\raggedright\n");
        if (!question.lesson.frames.empty())
            tex += "\\begin{dendrixtree}\n" + question_picture(question) + "\\end{dendrixtree}\n";
        tex += "\\end{minipage}\n";
        // The first frame is the tree before the operation, which the picture shows.
        if (question.kind == TQuestionKind::Mistake && question.shown.frames.size() > 1) {
            tex += "\\begin{dendrixsteps}\n";
            for (std::size_t frame = 1; frame < question.shown.frames.size(); ++frame)
                tex += "\\item[" + std::to_string(frame) + ".] " + LatexText(question.shown.frames[frame].sentence)
                    + "\n";
            tex += "\\end{dendrixsteps}\n";
        }
        tex += "\\vspace{4\\baselineskip}\n";
    }
    return tex + kDocumentEnd;
}

std::string ExerciseSolutionsTex(const TExerciseSet& set)
{
    std::string tex = document_head(set, "Solutions");
    for (const TQuestion& question : set.questions) {
        tex += question_head(question, "") + "\\par\\textbf{Answer:} " + LatexText(question.answer_text) + "\\par\n";
        tex += "{\\small\\emph{" + LatexText(question.lesson.title) + "}:";
        for (std::size_t frame = 1; frame < question.lesson.frames.size(); ++frame) {
            const std::string number = std::to_string(frame) + ".";
            const std::string sentence = LatexText(question.lesson.frames[frame].sentence);
            const bool wrong_here = question.kind == TQuestionKind::Mistake
                && frame == static_cast<std::size_t>(question.first_wrong);
            tex += "\n\\enspace"
                + (wrong_here ? "\\textbf{" + number + "~" + sentence + "}" : "\\textbf{" + number + "}~" + sentence);
        }
        tex += "\\par}\\medskip\n";
    }
    return tex + kDocumentEnd;
}
