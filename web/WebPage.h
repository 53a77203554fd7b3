// The browser edition's face of the core: the page's controls, read for the commands, and its
// canvas, on which the core's picture is drawn, through the small JS library beside it
// (library.js). The page's script calls the commands through the entry points in main.cpp.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "DendrixCore.h"
#include "LessonPlayer.h"
#include "Palette.h"
#include "WebCanvas.h"

struct TExerciseSet;

class TWebPage : public TDendrixFace {
public:
    // The handles are the page's numbers for the canvas the tree is drawn on and for the
    // practice's.
    explicit TWebPage(int canvas_handle, int practice_handle);
    ~TWebPage() override;
    TWebPage(const TWebPage&) = delete;
    TWebPage& operator=(const TWebPage&) = delete;

    TDendrixCore& Core() { return core_; }
    // Where the steps panel stands; the page moves it and then shows where it landed.
    TLessonPlayer& Player() { return player_; }

    // What the page's controls say: the data items box's text as 8-bit ANSI text, the tree
    // kind (the plain one for a name the core does not know), the letters' mode, the rotations' direction, which item a removal takes, and the
    // queries' box for x or k, as 8-bit ANSI text.
    std::string ReadText();
    TTreeKind Kind();
    TLetterMode Mode();
    TDirection Direction();
    TRemoval Removal();
    std::string ReadArgument();
    // The operation a button asks for, its row's name and the value of the field that
    // tells it from the rows of that name, a space between ("find", "traverse in").
    std::string ReadOperation();

    void WriteText(const std::string& text) override;
    void ClearCanvas() override;
    void RefreshView() override;
    void UpdateStatus() override;
    void ReportError(const std::string& text) override;
    // In the page's own words (FailureSentence), where the window shows the library's line.
    void ReportFailure(const TFailure& failure) override;
    void ClearMessages() override;

    // What the benchmark compares the page against: the current tree mirrored anew and painted
    // on the same canvas as it stands (width x height), as much of it as the page paints, with
    // no control read, no status written and nothing else done.
    void PaintFloor(int width, int height);

    // The steps panel as the player stands: the title and pseudocode go to the page when the
    // player has opened another lesson since they were last sent, then the shown frame's
    // sentence and lit line; with `paint`, the frame is painted with its marks. A command's end
    // is shown without: its last frame is the tree the command has just drawn.
    void ShowStep(bool paint);
    // The picture drawn again as it stands: the frame shown, or the tree between operations.
    void Repaint();
    // The pictures' colours from now on, the light row or the dark as the page's scheme is;
    // the page learns those it draws over the pictures itself. The caller paints again.
    void SetScheme(bool dark);
    // Where the painter puts the nodes of the picture as it stands, handed to the page as JSON
    // (see PictureLayoutJson).
    void SendTreeLayout();

    // Side by side: the text built as every kind of tree, each on a canvas of its own (the
    // handles from `first_handle` on, in the order of TTreeKind), with its height and size, and
    // the chart of the trees' heights as the text goes in, with the cost of a search for the
    // item the queries' box holds, if it holds one. Beside a red-black tree, the 2-3-4 tree it
    // stands for instead of the kinds' trees, on the canvas after theirs, following the steps
    // panel frame by frame.
    void Compare(int first_handle);

    // Practice, on a canvas of its own: a set made from the words of the page's address (see
    // MakeExerciseSet), handed to the page as JSON; the response the page writes for question
    // `question`, graded; and that question's tree painted as it stands at `frame` of its real
    // lesson, or of the lesson it shows with a mistake in it (`shown`), with the frame's own
    // marks or with the nodes the page names in focus, and where the painter put each node and
    // each empty place.
    void MakePractice();
    void GradePractice(int question);
    void ShowPractice(int question, int frame, bool shown, bool own_marks);
    // The set let go of, once the student leaves the practice.
    void EndPractice();

private:
    class TComparePane;

    void SetStatusText(int panel, const std::string& text);
    // The tree between operations painted, `again` when it is the picture painted last (the view
    // moved, the area or the scheme changed).
    void PaintCurrent(bool again);
    // The size of the largest of the lesson's pictures, for the zoom that fits every frame.
    void SendLessonExtent(const TLesson& lesson);
    // The kind of the tree the picture shows: the lesson's while the panel shows one of its
    // frames, the current tree's between operations.
    TTreeKind ShownKind();
    // Whether the side-by-side view is open on a tree that stands for a 2-3-4 tree, and that
    // 2-3-4 tree painted as the picture stands (the frame shown, with its focus, or the tree
    // between operations).
    bool ShowsGroups();
    void PaintGroups();

    const TPalette* palette_ = &kLightPalette;
    TWebCanvas canvas_;
    std::pair<int, int> painted_size_ { 0, 0 }; // the size of the picture last painted on canvas_
    TDendrixCore core_ { *this };
    TLessonPlayer player_ { core_ };
    unsigned shown_openings_ = 0;  // the player's count of lessons when the title was last sent
    unsigned extent_openings_ = 0; // and when the lesson's largest picture was last sent
    std::unique_ptr<TComparePane> panes_[kTreeKinds];
    std::unique_ptr<TWebCanvas> groups_canvas_;  // the 2-3-4 tree's, once the view has opened
    TWebCanvas practice_canvas_;
    std::unique_ptr<TExerciseSet> practice_;
    std::string status_[3];  // what each panel of the status bar was last given
};
