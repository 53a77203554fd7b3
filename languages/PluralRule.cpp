/*
 * Compiles the C expression of a Plural-Forms header into a flat vector of nodes, and evaluates it
 * to choose the form for a number. Read finds the two fields and gives the expression to TParser,
 * which appends operands before the node that uses them and returns the root's index. FormOf then
 * walks from that root with Evaluate. Nodes name each other by index, not by pointer, so the
 * vector can grow and a rule can be copied. In the parser a negative index means failure, and each
 * caller must pass it on.
 */
#include "PluralRule.h"

#include <cctype>
#include <charconv>

namespace {

// Deeper than any language's rule by far; a deeper one is refused rather than allowed to
// exhaust the stack.
constexpr int kDeepest = 64;

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// The value of `name=` in a header of "name=value;" fields, or nothing.
std::optional<std::string_view> Field(std::string_view header, std::string_view name)
{
    // The name is compared whole, so "plural" does not match "nplurals"; the last field needs no
    // semicolon.
    while (!header.empty()) {
        const std::size_t end = header.find(';');
        const std::string_view field = Trimmed(header.substr(0, end));
        // Only the first "=" splits the field: "plural=(n != 1)" keeps the "!=" in its value.
        const std::size_t equals = field.find('=');
        if (equals != std::string_view::npos && Trimmed(field.substr(0, equals)) == name)
            return Trimmed(field.substr(equals + 1));
        if (end == std::string_view::npos)
            break;
        header.remove_prefix(end + 1);
    }
    return std::nullopt;
}

} // namespace

// Recursive descent over C's precedence, lowest first: ?:, ||, &&, == !=, < > <= >=, + -,
// * / %, unary !, then n, a number or a bracketed expression.
class TPluralRule::TParser {
public:
    TParser(std::string_view text, std::vector<TNode>& nodes) : text_(text), nodes_(nodes) {}

    int Whole(std::string& error)
    {
        // A complete expression may still leave text behind, as "n 1" does, so anything but white
        // space after it is an error.
        const int root = Choice(0);
        Skip();
        if (root >= 0 && at_ != text_.size())
            Fail("unexpected \"" + std::string(text_.substr(at_, 1)) + "\"");
        if (!error_.empty()) {
            error = error_;
            return -1;
        }
        return root;
    }

private:
    int Choice(int depth)
    {
        // The depth grows with each bracket, each branch of a "?:" and each "!". Binary passes it
        // on unchanged, as its own recursion ends after kLevels steps.
        if (depth > kDeepest)
            return Fail("the rule is nested too deeply");
        const int condition = Binary(0, depth);
        if (condition < 0 || !Take("?"))
            return condition;
        const int then = Choice(depth + 1);
        if (then < 0)
            return -1;
        if (!Take(":"))
            return Fail("\"?\" without its \":\"");
        // Parsing the last branch as a whole choice groups to the right: "a ? 0 : b ? 1 : 2" is
        // read as "a ? 0 : (b ? 1 : 2)".
        const int otherwise = Choice(depth + 1);
        return otherwise < 0 ? -1 : Node(TOp::Choice, condition, then, otherwise);
    }

    // The binary operators by their level, 0 the loosest.
    int Binary(int level, int depth)
    {
        if (level == kLevels)
            return Unary(depth);
        // Operands come from the next tighter level, and the loop folds them to the left: "n - 2 -
        // 1" becomes (n - 2) - 1, which is 2 for n = 5, not 4.
        int left = Binary(level + 1, depth);
        while (left >= 0) {
            const auto op = Operator(level);
            if (!op)
                break;
            const int right = Binary(level + 1, depth);
            if (right < 0)
                return -1;
            left = Node(*op, left, right);
        }
        return left;
    }

    int Unary(int depth)
    {
        Skip();
        if (Take("!")) {
            // Checked here too, because a run of "!" recurses without passing through Choice.
            if (depth > kDeepest)
                return Fail("the rule is nested too deeply");
            // Takes only a unary operand, so "!n == 0" means (!n) == 0.
            const int operand = Unary(depth + 1);
            return operand < 0 ? -1 : Node(TOp::Not, operand);
        }
        if (Take("(")) {
            // Brackets make no node of their own: the grouping is already in the shape of the
            // tree.
            const int inner = Choice(depth + 1);
            if (inner < 0)
                return -1;
            return Take(")") ? inner : Fail("\"(\" without its \")\"");
        }
        if (Take("n"))
            return Node(TOp::N);
        if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
            std::uint64_t value = 0;
            // Reads digits up to the first other character and needs no NUL at the end; a value
            // beyond 64 bits is reported as a failure.
            const auto [end, failure] = std::from_chars(text_.data() + at_, text_.data() + text_.size(), value);
            if (failure != std::errc())
                return Fail("a number too large");
            at_ = static_cast<std::size_t>(end - text_.data());
            const int node = Node(TOp::Number);
            nodes_[static_cast<std::size_t>(node)].value = value;
            return node;
        }
        return Fail(at_ < text_.size() ? "unexpected \"" + std::string(text_.substr(at_, 1)) + "\"" : "the rule ends too soon");
    }

    // One more than the highest level in the table below; a new level must raise it, or Binary
    // would never ask for that level's operators.
    static constexpr int kLevels = 6;
    std::optional<TOp> Operator(int level)
    {
        // Two-character operators first, so that "<=" is not read as "<".
        struct TSpelling {
            int level;
            std::string_view text;
            TOp op;
        };
        static constexpr TSpelling kSpellings[] = {
            { 0, "||", TOp::Or }, { 1, "&&", TOp::And }, { 2, "==", TOp::Equal }, { 2, "!=", TOp::NotEqual },
            { 3, "<=", TOp::LessEqual }, { 3, ">=", TOp::GreaterEqual }, { 3, "<", TOp::Less }, { 3, ">", TOp::Greater },
            { 4, "+", TOp::Add }, { 4, "-", TOp::Subtract }, { 5, "*", TOp::Multiply }, { 5, "/", TOp::Divide },
            { 5, "%", TOp::Remainder },
        };
        // The level is compared first, as Take consumes what it matches. In "n%10==1" level 5
        // takes the "%", levels 5 to 3 then leave "==" alone, and level 2 takes it.
        for (const TSpelling& spelling : kSpellings)
            if (spelling.level == level && Take(spelling.text))
                return spelling.op;
        return std::nullopt;
    }

    void Skip()
    {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
            ++at_;
    }

    bool Take(std::string_view token)
    {
        // White space is consumed even when the token does not match, which later reads would skip
        // anyway.
        Skip();
        if (text_.substr(at_, token.size()) != token)
            return false;
        at_ += token.size();
        return true;
    }

    int Node(TOp op, int a = -1, int b = -1, int c = -1)
    {
        // Returns the new node's index, which stays valid when the vector reallocates.
        nodes_.push_back(TNode { op, 0, a, b, c });
        return static_cast<int>(nodes_.size()) - 1;
    }

    int Fail(const std::string& why)
    {
        // The first error is kept, as it is nearest to the cause; later ones come from unwinding.
        if (error_.empty())
            error_ = why;
        return -1;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::vector<TNode>& nodes_;
    std::string error_;
};

TPluralRule::TPluralRule()
{
    // plural=(n != 1)
    nodes_ = { TNode { TOp::N }, TNode { TOp::Number, 1 }, TNode { TOp::NotEqual, 0, 0, 1 } };
    // Node 2 compares node 0 (n) with node 1 (the number 1): n = 1 gives form 0, n = 5 gives 1.
    root_ = 2;
}

std::optional<TPluralRule> TPluralRule::Read(std::string_view header, std::string& error)
{
    const std::optional<std::string_view> forms = Field(header, "nplurals");
    const std::optional<std::string_view> plural = Field(header, "plural");
    if (!forms || !plural) {
        error = "Plural-Forms needs both nplurals= and plural=";
        return std::nullopt;
    }
    TPluralRule rule;
    const auto [end, failure] = std::from_chars(forms->data(), forms->data() + forms->size(), rule.forms_);
    // The number must fill the whole field, so "2x" is refused although its start can be read.
    if (failure != std::errc() || end != forms->data() + forms->size() || rule.forms_ < 1 || rule.forms_ > 6) {
        error = "nplurals must be a number from 1 to 6, not \"" + std::string(*forms) + "\"";
        return std::nullopt;
    }
    // The constructor filled in the default rule; its nodes go before the parser appends its own.
    rule.nodes_.clear();
    std::string why;
    rule.root_ = TParser(*plural, rule.nodes_).Whole(why);
    if (rule.root_ < 0) {
        error = "the plural rule \"" + std::string(*plural) + "\" cannot be read: " + why;
        return std::nullopt;
    }
    return rule;
}

int TPluralRule::FormOf(std::uint64_t n) const
{
    const std::uint64_t form = Evaluate(root_, n);
    // Compared before narrowing, so a huge result cannot turn negative. A form beyond the declared
    // count becomes the first: with nplurals=2 and plural=n, n = 5 gives 0.
    return form < static_cast<std::uint64_t>(forms_) ? static_cast<int>(form) : 0;
}

std::uint64_t TPluralRule::Evaluate(int index, std::uint64_t n) const
{
    const TNode& node = nodes_[static_cast<std::size_t>(index)];
    // Operands are evaluated only when called, so "&&", "||" and "?:" skip what C would skip.
    // Values are unsigned 64-bit: n - 1 wraps to the greatest value for n = 0.
    const auto a = [&] { return Evaluate(node.a, n); };
    const auto b = [&] { return Evaluate(node.b, n); };
    switch (node.op) {
    case TOp::Number:
        return node.value;
    case TOp::N:
        return n;
    case TOp::Not:
        return a() == 0;
    case TOp::Multiply:
        return a() * b();
    case TOp::Divide: {
        const std::uint64_t left = a();
        const std::uint64_t right = b();
        // A zero divisor gives 0, here and for the remainder, as dividing by it is undefined in
        // C++.
        return right == 0 ? 0 : left / right;
    }
    case TOp::Remainder: {
        const std::uint64_t left = a();
        const std::uint64_t right = b();
        return right == 0 ? 0 : left % right;
    }
    case TOp::Add:
        return a() + b();
    case TOp::Subtract:
        return a() - b();
    case TOp::Less:
        return a() < b();
    case TOp::Greater:
        return a() > b();
    case TOp::LessEqual:
        return a() <= b();
    case TOp::GreaterEqual:
        return a() >= b();
    case TOp::Equal:
        return a() == b();
    case TOp::NotEqual:
        return a() != b();
    case TOp::And:
        return a() != 0 && b() != 0;
    case TOp::Or:
        return a() != 0 || b() != 0;
    case TOp::Choice:
        // For "n%10==1 ? 0 : 1", n = 21 leaves remainder 1 and takes the first branch, form 0; n =
        // 12 takes the second, form 1.
        return a() != 0 ? b() : Evaluate(node.c, n);
    }
    return 0;
}
