#include "WebPage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "DendrixVersion.h"
#include "Exercise.h"
#include "FailureSentence.h"
#include "HeightChart.h"
#include "LessonJson.h"
#include "Visual234Tree.h"
#include "Visualbstnode.h"
#include "Visualbstree.h"
#include "Windows1252.h"

// The page's side: library.js.
extern "C" {
char* dx_read_text(int* length);
char* dx_read_argument(int* length);
char* dx_read_operation(int* length);
// The name of the tree kind chosen (TTreeKindRow::name).
char* dx_read_kind(int* length);
void dx_write_text(const char* utf8, int length);
// The check box or radio button asked about by its element's id: 1 when it is checked.
int dx_checked(const char* id);
void dx_status(int panel, const char* utf8, int length);
void dx_report_error(const char* utf8, int length);
void dx_clear_messages();
void dx_fit_surface(int handle, int width, int height, int* size);
// The size of the picture just painted on a canvas fitted for another: 1 when the canvas must be
// fitted for this one and painted again.
int dx_picture_extent(int handle, int width, int height);
void dx_visible_area(int handle, int* rect);
// The painting that dx_visible_area began has ended: what the page held back goes out now.
void dx_painted(int handle);
void dx_lesson_code(const char* title, int title_length, const char* code, int code_length, int query);
void dx_lesson_frame(const char* sentence, int length, int line, int frame, int frames);
// The largest picture among the lesson's frames, at scale 1: the one zoom that fits them all.
void dx_lesson_extent(int width, int height);
void dx_lesson_traversal(const char* output_name, int output_name_length, const char* output, int output_length,
    const char* waiting_name, int waiting_name_length, const char* waiting, int waiting_length);
void dx_compare(int pane, const char* label, int label_length, int height, int size, const char* error, int length);
// Which the side-by-side view shows: the kinds' trees (0) or the 2-3-4 tree (1); and the 2-3-4
// tree's count of nodes and its height.
void dx_compare_view(int groups);
void dx_compare_groups(int nodes, int height);
void dx_height_chart(const char* svg, int length);
char* dx_practice_word(int which, int* length);
char* dx_practice_response(int* length);
char* dx_practice_marks(int* length);
void dx_practice_set(const char* json, int length);
void dx_practice_feedback(const char* json, int json_length, const char* error, int error_length);
void dx_practice_layout(const char* layout, int layout_length);
void dx_practice_frame(const char* sentence, int length, int line, int frame, int frames);
// What the tree's picture shows: its kind's noun, what the number below each node is, and
// whether its discs are drawn in their colours (1) or all black (0).
void dx_tree_painted(const char* noun, int noun_length, const char* below, int below_length, int coloured);
// Where the nodes stand, and each node's name for a screen reader, in order, as a JSON array.
void dx_picture_colours(TColor face, TColor line, TColor highlight, TColor cursor);
void dx_tree_layout(const char* layout, int layout_length, const char* names, int names_length);
}

namespace {

// The font the window's drawing surface hands its canvas before every drawing.
const TFont kSurfaceFont { "MS Sans Serif", 8, {}, clBlack };

// The gap the window leaves between its left edge and a leftmost disc, kept right of and below
// the picture too when the picture is larger than the page's area for it.
constexpr int kPictureMargin = TVisualBSTNode::kLeftMargin - TVisualBSTNode::kHalfWidth;

// A text the page hands over in UTF-8 (read by `read`, which allocates it), as 8-bit ANSI text.
template <typename Read> std::string ReadAnsi(const Read& read)
{
    int length = 0;
    const std::unique_ptr<char, decltype(&std::free)> utf8(read(&length), &std::free);
    if (!utf8)
        throw std::bad_alloc();
    return Utf8ToAnsi(std::string_view(utf8.get(), static_cast<std::size_t>(length)));
}

std::string formatted(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A picture of hundreds of nodes is many times wider than its area: only the part that can be
// scrolled to soon is painted (see TWebCanvas::SetVisible and the page's visibleArea), and at a
// scale too small to read its labels, none of them (library.js's legible).
template <typename Draw>
void PaintVisible(TWebCanvas& canvas, int width, int height, TColor face, const Draw& draw)
{
    int area[5] = { 0, 0, width, height, 0 };
    dx_visible_area(canvas.Handle(), area);
    canvas.SetVisible(TRect { area[0], area[1], area[2], area[3] }, area[4]);
    canvas.Brush.Color = face;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(TRect { 0, 0, width, height });
    canvas.Font = kSurfaceFont;
    draw();
    canvas.ClearVisible();
    dx_painted(canvas.Handle());
}

// The size of a picture of this extent, with its margin; nothing for an empty tree.
std::pair<int, int> WithMargin(const TVisualBSTree& mirror, const TRect& extent)
{
    if (mirror.get_root() == nullptr)
        return { 0, 0 };
    return { extent.Right + kPictureMargin, extent.Bottom + kPictureMargin };
}

// The size of the mirror's picture, with its margin; nothing for an empty tree.
std::pair<int, int> PictureSize(TWebCanvas& canvas, TVisualBSTree& mirror)
{
    canvas.Font = kSurfaceFont;
    if (mirror.get_root() == nullptr)
        return { 0, 0 };
    canvas.BeginMeasuring();
    mirror.draw();
    return WithMargin(mirror, canvas.EndMeasuring());
}

// The canvas made the picture's size (at least the area's), cleared, and the mirror drawn on it.
void PaintSized(TWebCanvas& canvas, TVisualBSTree& mirror, std::pair<int, int> picture)
{
    int size[2] = { 0, 0 };
    dx_fit_surface(canvas.Handle(), picture.first, picture.second, size);
    PaintVisible(canvas, size[0], size[1], mirror.palette().face, [&] { mirror.draw(); });
}

void Paint(TWebCanvas& canvas, TVisualBSTree& mirror)
{
    PaintSized(canvas, mirror, PictureSize(canvas, mirror));
}

// Nodes a picture marks, as the mirror takes them.
using TNodes = std::vector<const BSTree<char>::BinTreeNode*>;

// The tree's own picture; the page learns that it is another, of which kind, and asks where
// its nodes stand only when it needs to know (TWebPage::SendTreeLayout): writing that down for
// hundreds of nodes costs more than painting them.
// Measuring a picture walks every node as painting it does. Where its size is as good as known
// (`likely`: the same picture painted again as the view moves, or a lesson's frame, whose view
// the lesson's largest picture holds still), the canvas is fitted for the size `painted` last
// had and the picture measured in the walk that paints it; a size found to differ goes to the
// page, and only if the view moves with it (at Fit between operations, say) is the picture
// fitted and painted again. `painted` is then the size painted.
void PaintTree(TWebCanvas& canvas, TVisualBSTree& mirror, TTreeKind kind, std::pair<int, int>& painted, bool likely)
{
    if (!likely) {
        painted = PictureSize(canvas, mirror);
        PaintSized(canvas, mirror, painted);
    } else {
        int size[2] = { 0, 0 };
        dx_fit_surface(canvas.Handle(), painted.first, painted.second, size);
        TRect extent;
        PaintVisible(canvas, size[0], size[1], mirror.palette().face, [&] {
            canvas.BeginMeasuring(true);
            mirror.draw();
            extent = canvas.EndMeasuring();
        });
        const std::pair<int, int> found = WithMargin(mirror, extent);
        if (found != painted) {
            painted = found;
            if (dx_picture_extent(canvas.Handle(), found.first, found.second) != 0)
                PaintSized(canvas, mirror, found);
        }
    }
    const TTreeKindRow& row = TreeKindOf(kind);
    const std::string_view noun = row.noun;
    const std::string_view below = row.below;
    dx_tree_painted(noun.data(), static_cast<int>(noun.size()), below.data(), static_cast<int>(below.size()),
        row.style == TNodeStyle::RedBlack ? 1 : 0);
}

// Each node of the picture as a screen reader names it, in order: its item, its colour where
// the picture draws one ("node C, red, size 3, black height 2"), its size and the number below
// it as the picture writes it and the kind calls it ("node D, size 3, balance factor +1").
std::string NodeNames(const TVisualBSTree& mirror, TTreeKind kind)
{
    const std::string below = TreeKindOf(kind).below;
    std::string names;
    const auto visit = [&](const auto& self, const TVisualBSTNode* node) -> void {
        if (node == nullptr)
            return;
        self(self, node->left);
        const auto& data = *node->item;
        const bool coloured = node->style == TNodeStyle::RedBlack;
        std::string value = node->lower_label();
        // The picture's "2?" is a black height whose two sides disagree, its "+1?" a balance
        // factor out of date; a negative one takes the minus sign the lessons write.
        if (!value.empty() && value.back() == '?')
            value.replace(value.size() - 1, 1, coloured ? " (its two sides differ)" : " (out of date)");
        if (!value.empty() && value.front() == '-')
            value.replace(0, 1, "\xE2\x88\x92");
        names += (names.empty() ? "" : ", ")
            + JsonString("node " + ItemName(data.data) + (coloured ? data.red ? ", red" : ", black" : "") + ", size "
                + std::to_string(data.count) + ", " + below + ' ' + value);
        self(self, node->right);
    };
    visit(visit, mirror.get_root());
    return '[' + names + ']';
}

} // namespace

// One side of the side-by-side view: the page's text built as one kind, always, into a tree
// of its own, mirrored and drawn on its own canvas, with its height, size and the error that
// stopped it.
class TWebPage::TComparePane {
public:
    TComparePane(int index, int handle, TTreeKind kind)
        : index_(index)
        , canvas_(handle)
        , kind_(kind)
    {
    }

    void Build(const std::string& text, const TPalette& palette)
    {
        // The mirror goes before the nodes it refers to.
        mirror_.clear();
        mirror_.set_palette(palette);
        tree_.reset();
        tree_ = NewTree(kind_);
        const TFailure failure = InsertItems(*tree_, text);
        const std::string error = failure.line.empty() ? std::string() : FailureSentence(failure);
        mirror_.build(tree_.get(), TreeKindOf(kind_).style);
        mirror_.mark({}, {}, BrokenNodes(kind_, tree_->get_root()));
        Paint(canvas_, mirror_);
        const std::string_view label = TreeKindOf(kind_).label;
        dx_compare(index_, label.data(), static_cast<int>(label.size()), tree_->height(), tree_->size(), error.data(),
            static_cast<int>(error.size()));
    }

private:
    int index_;
    TWebCanvas canvas_;
    TTreeKind kind_;
    std::unique_ptr<BSTree<char>> tree_;
    TVisualBSTree mirror_ { &canvas_ };
};

TWebPage::TWebPage(int canvas_handle, int practice_handle)
    : canvas_(canvas_handle)
    , practice_canvas_(practice_handle)
{
    core_.CreateVisualTree(&canvas_);
    core_.VisualTree()->set_palette(*palette_);
    core_.SetRecording(true);
    SetStatusText(2, "Version " DENDRIX_VERSION "    " DENDRIX_RELEASE_DATE "      ");
}

TWebPage::~TWebPage() = default;

std::string TWebPage::ReadText()
{
    return ReadAnsi(dx_read_text);
}

std::string TWebPage::ReadArgument()
{
    return ReadAnsi(dx_read_argument);
}

std::string TWebPage::ReadOperation()
{
    return ReadAnsi(dx_read_operation);
}

void TWebPage::WriteText(const std::string& text)
{
    const std::string utf8 = AnsiToUtf8(text);
    dx_write_text(utf8.data(), static_cast<int>(utf8.size()));
}

TTreeKind TWebPage::Kind()
{
    const TTreeKindRow* row = FindTreeKind(ReadAnsi(dx_read_kind));
    return row != nullptr ? row->kind : TTreeKind::Plain;
}

TLetterMode TWebPage::Mode()
{
    return dx_checked("chkRotate") != 0 ? TLetterMode::Rotate : TLetterMode::Toggle;
}

TDirection TWebPage::Direction()
{
    return dx_checked("radLeft") != 0 ? TDirection::Left : TDirection::Right;
}

TRemoval TWebPage::Removal()
{
    return dx_checked("radSuccessor") != 0 ? TRemoval::Successor : TRemoval::Predecessor;
}

// The page's area for the picture has no fixed size and scrolls: the canvas grows to the
// picture's extent, measured by the painter itself, so that every node can be scrolled to.
void TWebPage::ClearCanvas()
{
    TVisualBSTree none(&canvas_, *palette_);
    PaintTree(canvas_, none, core_.Kind(), painted_size_, false);
}

void TWebPage::RefreshView()
{
    PaintCurrent(false);
}

void TWebPage::PaintCurrent(bool again)
{
    core_.VisualTree()->mark({}, {}, BrokenNodes(core_.Kind(), core_.Tree() != nullptr ? core_.Tree()->get_root() : nullptr));
    PaintTree(canvas_, *core_.VisualTree(), core_.Kind(), painted_size_, again);
    UpdateStatus();
}

// The marks of what a bare rotation broke (stale balance factors) belong to the trees between
// operations, the first and last frames: in between, the operation itself is setting them
// right.
void TWebPage::ShowStep(bool paint)
{
    if (player_.Openings() != shown_openings_) {
        shown_openings_ = player_.Openings();
        const TLesson& lesson = player_.Lesson();
        std::string code;
        for (std::size_t i = 0; i < lesson.code.size(); ++i)
            code += (i == 0 ? "" : "\n") + lesson.code[i];
        dx_lesson_code(lesson.title.data(), static_cast<int>(lesson.title.size()), code.data(),
            static_cast<int>(code.size()), lesson.answer.kind != TAnswer::TKind::NotAQuery ? 1 : 0);
    }
    if (player_.Op() < 0 || player_.Lesson().frames.empty())
        return;
    const int frame = player_.FrameIndex();
    const int last = player_.Frames();
    {
        // The words come from the lesson as opened, which holds no trees until a frame is
        // painted (Frame() makes them).
        const TLessonFrame& words = player_.Lesson().frames[static_cast<std::size_t>(frame)];
        dx_lesson_frame(words.sentence.data(), static_cast<int>(words.sentence.size()), words.line, frame, last);
        // A traversal's output so far and the nodes still waiting; no names hide them.
        const TLesson& lesson = player_.Lesson();
        const std::string output = ItemsText(lesson.Output(words));
        const std::string waiting = ItemsText(lesson.Waiting(words));
        const std::string_view output_name = lesson.output_name;
        const std::string_view waiting_name = lesson.waiting_name;
        dx_lesson_traversal(output_name.data(), static_cast<int>(output_name.size()), output.data(),
            static_cast<int>(output.size()), waiting_name.data(), static_cast<int>(waiting_name.size()),
            waiting.data(), static_cast<int>(waiting.size()));
    }
    if (!paint)
        return;
    const TLessonFrame& shown = player_.Frame();
    const TLesson& lesson = player_.Lesson();
    if (extent_openings_ != player_.Openings()) {
        extent_openings_ = player_.Openings();
        SendLessonExtent(lesson);
    }
    TVisualBSTree mirror(&canvas_, *palette_);
    mirror.build(shown.tree.Root(), TreeKindOf(lesson.kind).style);
    const bool settled = frame == 0 || frame == last;
    mirror.mark(shown.focus, lesson.Path(shown), settled ? BrokenNodes(lesson.kind, shown.tree.Root()) : TNodes {});
    PaintTree(canvas_, mirror, lesson.kind, painted_size_, true);
    SetStatusText(0, formatted("Height: %d", lesson.exists ? shown.tree.Height() : -1));
    SetStatusText(1, formatted("Size: %d", shown.tree.Size()));
    if (ShowsGroups())
        PaintGroups();
}

// A picture is as wide as its tree has nodes and as tall as it has levels (each node stands in
// its own column, at its depth): the largest of a lesson's pictures is that of its largest
// tree and that of its tallest, the two measured, not every frame.
void TWebPage::SendLessonExtent(const TLesson& lesson)
{
    const TLessonFrame* largest = nullptr;
    const TLessonFrame* tallest = nullptr;
    for (const TLessonFrame& frame : lesson.frames) {
        if (largest == nullptr || frame.tree.Size() > largest->tree.Size())
            largest = &frame;
        if (tallest == nullptr || frame.tree.Height() > tallest->tree.Height())
            tallest = &frame;
    }
    int width = 0;
    int height = 0;
    for (const TLessonFrame* frame : { largest, tallest }) {
        if (frame == nullptr)
            continue;
        TVisualBSTree mirror(&canvas_);
        mirror.build(frame->tree.Root(), TreeKindOf(lesson.kind).style);
        const auto [w, h] = PictureSize(canvas_, mirror);
        width = std::max(width, w);
        height = std::max(height, h);
    }
    dx_lesson_extent(width, height);
}

void TWebPage::Repaint()
{
    if (player_.ShowsFrame())
        ShowStep(true);
    else
        PaintCurrent(true);
}

void TWebPage::SetScheme(bool dark)
{
    palette_ = dark ? &kDarkPalette : &kLightPalette;
    core_.VisualTree()->set_palette(*palette_);
    dx_picture_colours(palette_->face, palette_->line, palette_->highlight, palette_->cursor);
}

void TWebPage::SendTreeLayout()
{
    std::string layout;
    std::string names;
    if (player_.ShowsFrame()) {
        const TLesson& lesson = player_.Lesson();
        const TLessonFrame& shown = player_.Frame();
        TVisualBSTree mirror(nullptr);
        mirror.build(shown.tree.Root(), TreeKindOf(lesson.kind).style);
        if (player_.FrameIndex() == 0)
            mirror.mark({}, {}, BrokenNodes(lesson.kind, shown.tree.Root()));
        layout = PictureLayoutJson(mirror, lesson.kind);
        names = NodeNames(mirror, lesson.kind);
    } else {
        layout = PictureLayoutJson(*core_.VisualTree(), core_.Kind());
        names = NodeNames(*core_.VisualTree(), core_.Kind());
    }
    dx_tree_layout(layout.data(), static_cast<int>(layout.size()), names.data(), static_cast<int>(names.size()));
}

TTreeKind TWebPage::ShownKind()
{
    return player_.ShowsFrame() ? player_.Lesson().kind : core_.Kind();
}

// A tree drawn in its colours is one that stands for a 2-3-4 tree.
bool TWebPage::ShowsGroups()
{
    return groups_canvas_ && TreeKindOf(ShownKind()).style == TNodeStyle::RedBlack && dx_checked("chkCompare") != 0;
}

void TWebPage::PaintGroups()
{
    TVisual234Tree groups(groups_canvas_.get(), *palette_);
    if (player_.ShowsFrame()) {
        const TLessonFrame& shown = player_.Frame();
        groups.build(shown.tree.Root());
        groups.mark(shown.focus);
    } else {
        groups.build(core_.Tree() != nullptr ? core_.Tree()->get_root() : nullptr);
    }
    int size[2] = { 0, 0 };
    dx_fit_surface(groups_canvas_->Handle(), groups.width(), groups.height(), size);
    PaintVisible(*groups_canvas_, size[0], size[1], palette_->face, [&] { groups.draw(); });
    int height = -1;
    for (const TVisual234Tree::Box& box : groups.boxes())
        height = std::max(height, (box.y - TVisual234Tree::kMargin) / TVisual234Tree::kLevelSpacing);
    dx_compare_groups(static_cast<int>(groups.boxes().size()), height);
}

void TWebPage::Compare(int first_handle)
{
    if (!panes_[0]) {
        for (const TTreeKindRow& row : TreeKinds()) {
            const int pane = static_cast<int>(row.kind);
            panes_[static_cast<std::size_t>(pane)] = std::make_unique<TComparePane>(pane, first_handle + pane, row.kind);
        }
        groups_canvas_ = std::make_unique<TWebCanvas>(first_handle + static_cast<int>(kTreeKinds));
    }
    const std::string text = ReadText();
    // The page shows the panes it is told to before they are painted, at their size.
    const bool groups = ShowsGroups();
    dx_compare_view(groups ? 1 : 0);
    if (groups)
        PaintGroups();
    else
        for (const std::unique_ptr<TComparePane>& pane : panes_)
            pane->Build(text, *palette_);
    std::string error;
    const std::optional<TRequest> find = ReadRequest(TOperation::TAction::Find, ReadArgument(), error);
    const std::string searched = find ? std::string(1, find->item) : std::string();
    const std::string svg = HeightChartSvg(MeasureHeights(text, searched));
    dx_height_chart(svg.data(), static_cast<int>(svg.size()));
}

void TWebPage::UpdateStatus()
{
    SetStatusText(0, formatted("Height: %d", core_.Height()));
    SetStatusText(1, formatted("Size: %d", core_.Size()));
}

// A keystroke writes both panels and mostly changes one of them; a frame of a lesson mostly
// neither: the page is told only of a text that changed.
void TWebPage::SetStatusText(int panel, const std::string& text)
{
    std::string& shown = status_[static_cast<std::size_t>(panel)];
    if (shown == text)
        return;
    const std::string utf8 = AnsiToUtf8(" " + text);
    dx_status(panel, utf8.data(), static_cast<int>(utf8.size()));
    shown = text;
}

void TWebPage::ReportError(const std::string& text)
{
    const std::string utf8 = AnsiToUtf8(text);
    dx_report_error(utf8.data(), static_cast<int>(utf8.size()));
}

void TWebPage::ReportFailure(const TFailure& failure)
{
    const std::string sentence = FailureSentence(failure);
    dx_report_error(sentence.data(), static_cast<int>(sentence.size()));
}

void TWebPage::ClearMessages()
{
    dx_clear_messages();
}

void TWebPage::PaintFloor(int width, int height)
{
    if (core_.Tree() == nullptr)
        return;
    TVisualBSTree visual(&canvas_, *palette_);
    visual.build(core_.Tree(), TreeKindOf(core_.Kind()).style);
    PaintVisible(canvas_, width, height, palette_->face, [&] { visual.draw(); });
}

void TWebPage::MakePractice()
{
    TExerciseWords words;
    std::string* fields[] = { &words.kinds, &words.tree, &words.size, &words.count, &words.seed, &words.removal };
    for (int i = 0; i < 6; ++i)
        *fields[i] = ReadAnsi([i](int* length) { return dx_practice_word(i, length); });
    // The old set goes first: a set of fifty questions holds every frame of fifty lessons.
    practice_.reset();
    practice_ = std::make_unique<TExerciseSet>(MakeExerciseSet(words));
    const std::string json = ExerciseSetJson(*practice_);
    dx_practice_set(json.data(), static_cast<int>(json.size()));
}

void TWebPage::EndPractice()
{
    practice_.reset();
}

void TWebPage::GradePractice(int question)
{
    if (!practice_ || question < 0 || static_cast<std::size_t>(question) >= practice_->questions.size())
        return;
    TResponse response;
    std::string error;
    std::string json;
    // The reason a response cannot be read comes in UTF-8 already, the response quoted in it.
    if (ReadResponse(ReadAnsi(dx_practice_response), response, error))
        json = FeedbackJson(Grade(practice_->questions[static_cast<std::size_t>(question)], response));
    dx_practice_feedback(json.data(), static_cast<int>(json.size()), error.data(), static_cast<int>(error.size()));
}

void TWebPage::ShowPractice(int question, int frame, bool shown, bool own_marks)
{
    if (!practice_ || question < 0 || static_cast<std::size_t>(question) >= practice_->questions.size())
        return;
    const TQuestion& asked = practice_->questions[static_cast<std::size_t>(question)];
    const TLesson& lesson = shown ? asked.shown : asked.lesson;
    if (lesson.frames.empty())
        return;
    const int last = static_cast<int>(lesson.frames.size()) - 1;
    frame = frame < 0 ? 0 : frame > last ? last : frame;
    const TLessonFrame& at = lesson.frames[static_cast<std::size_t>(frame)];
    const std::string chosen = ReadAnsi(dx_practice_marks);
    TVisualBSTree mirror(&practice_canvas_, *palette_);
    mirror.build(at.tree.Root(), TreeKindOf(lesson.kind).style);
    // The question's own picture keeps back what it asks; the real steps, once shown, mark it.
    if (asked.unmarked && !own_marks)
        HideBrokenRules(mirror);
    const bool settled = frame == 0 || frame == last;
    const std::vector<char> focus(chosen.begin(), chosen.end());
    mirror.mark(own_marks ? at.focus : focus, own_marks ? lesson.Path(at) : std::span<const char>(),
        settled ? BrokenNodes(lesson.kind, at.tree.Root()) : TNodes {});
    Paint(practice_canvas_, mirror);
    const std::string layout = TreeLayoutJson(at.tree, lesson.kind);
    dx_practice_layout(layout.data(), static_cast<int>(layout.size()));
    dx_practice_frame(at.sentence.data(), static_cast<int>(at.sentence.size()), at.line, frame, last);
}
