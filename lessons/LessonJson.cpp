/*
 * Builds one JSON object by appending to a single string, field by field in a fixed order. The
 * operation's kind decides which fields about its arguments appear; the listing, the steps and the
 * tree follow, then a query's result and an error where there is one. Single items and the tree
 * are converted to UTF-8 on the way, while the title, listing lines and sentences go in as the
 * UTF-8 they already are.
 */
#include "LessonJson.h"

#include <cstdio>
#include <span>
#include <string_view>

#include "TreeBrackets.h"
#include "Windows1252.h"

std::string JsonString(const std::string& utf8)
{
    std::string out = "\"";
    for (const char c : utf8) {
        const auto code = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (code < 0x20 || code == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

namespace {

std::string Item(char item)
{
    return JsonString(AnsiToUtf8(std::string(1, item)));
}

std::string Items(std::span<const char> items)
{
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i == 0 ? "" : ", ") + Item(items[i]);
    return out + ']';
}

// A query's answer: the item, the number, the sequence of items, or null.
std::string Result(const TAnswer& answer)
{
    switch (answer.kind) {
    case TAnswer::TKind::Item:
        return Item(answer.item);
    case TAnswer::TKind::Number:
        return std::to_string(answer.number);
    case TAnswer::TKind::Sequence:
        return Items(answer.sequence);
    // None and NotAQuery both end here, but LessonJson leaves the field out for NotAQuery, so a
    // null result means a query that found no answer.
    default:
        return "null";
    }
}

} // namespace

std::string LessonJson(const TOperation& operation, const TLesson& lesson, const std::string& tree)
{
    const TOperationKind& kind = KindOf(operation.action);
    std::string out = "{\"title\": " + JsonString(lesson.title) + ", \"kind\": \"" + kind.name + '"';
    if (HasItem(operation.action))
        out += ", \"item\": " + Item(operation.item);
    if (HasNumber(operation.action))
        out += ", \"k\": " + std::to_string(operation.number);
    if (HasRange(operation.action))
        out += ", \"from\": " + Item(operation.item) + ", \"to\": " + Item(operation.last);
    if (kind.field != nullptr)
        out += std::string(", \"") + kind.field + "\": \"" + kind.value + '"';
    out += std::string(", \"tree_kind\": \"") + TreeKindOf(lesson.kind).name + '"';
    out += ", \"listing\": [";
    for (std::size_t i = 0; i < lesson.code.size(); ++i)
        out += (i == 0 ? "" : ", ") + JsonString(lesson.code[i]);
    out += "], \"steps\": [";
    // The first frame is the tree before the operation, which no step made.
    for (std::size_t i = 1; i < lesson.frames.size(); ++i) {
        const TLessonFrame& frame = lesson.frames[i];
        out += i == 1 ? "" : ", ";
        out += "{\"kind\": " + JsonString(frame.kind);
        // The string_view makes this a comparison of the text; two bare C strings would compare
        // their addresses.
        if (frame.detail != nullptr)
            out += std::string(frame.kind == std::string_view("violation") ? ", \"rule\": \"" : ", \"case\": \"")
                + frame.detail + '"';
        out += ", \"line\": ";
        out += frame.line >= 0 ? std::to_string(frame.line + 1) : std::string("null");
        out += ", \"nodes\": [";
        for (std::size_t n = 0; n < frame.focus.size(); ++n)
            out += (n == 0 ? "" : ", ") + Item(frame.focus[n]);
        out += "], \"sentence\": " + JsonString(frame.sentence);
        if (lesson.traversal)
            out += ", \"output\": " + Items(lesson.Output(frame)) + ", \"waiting\": " + Items(lesson.Waiting(frame));
        out += '}';
    }
    // The tree is converted here, so the caller passes it in the ANSI code page; text already in
    // UTF-8 would be converted twice.
    out += "], \"tree\": " + JsonString(AnsiToUtf8(tree));
    if (lesson.answer.kind != TAnswer::TKind::NotAQuery)
        out += ", \"result\": " + Result(lesson.answer);
    if (!operation.error.empty())
        out += ", \"error\": " + JsonString(AnsiToUtf8(operation.error));
    return out + '}';
}

std::string LessonJson(const TOperation& operation, const TLesson& lesson)
{
    // The last frame is the tree after the operation. A lesson with no frames has no last one to
    // read, so it gets a lone dot.
    const std::string tree = lesson.frames.empty() ? std::string(".") : brackets::items(lesson.frames.back().tree.Root());
    return LessonJson(operation, lesson, tree);
}
