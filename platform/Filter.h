#pragma once
// The record-set filter language: "field op value" conditions joined by and /
// or (and binds tighter; parentheses group). Operators =, <, >, <=, >=, <>
// and like. Values are numbers or single-quoted texts (a quote inside is
// written twice). "like" patterns use "*" (or "%") for any run of characters;
// without a wildcard like means equality. Text compares ignore letter case.
// A quoted text compared with a number field is read as a number (blanks
// around the digits ignored); Null never matches.
#include <QString>
#include <QStringMatcher>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class FilterExpr {
public:
    // Resolves a field name to its column index, -1 when unknown.
    using FieldResolver = std::function<int(const QString &)>;

    // Parses text; on failure returns nullptr and sets *error.
    static std::shared_ptr<FilterExpr> parse(const QString &text, const FieldResolver &resolve, QString *error);
    bool matches(const std::vector<QVariant> &row) const;

    enum class Op { Eq, Lt, Gt, Le, Ge, Ne, Like };
    enum class LikeKind { Equals, Contains, StartsWith, EndsWith, Pattern };
    struct Condition {
        int field = -1;
        Op op = Op::Eq;
        bool literalIsNumber = false; // unquoted number
        QString text;                 // literal as text (quotes removed)
        bool hasNumber = false;       // literal readable as a number
        double number = 0;
        LikeKind likeKind = LikeKind::Equals;
        QString likeText; // text between the wildcards
        std::shared_ptr<QStringMatcher> matcher;
        bool test(const QVariant &v) const;
    };
    struct Node {
        enum Kind { Cond, And, Or } kind = Cond;
        Condition cond;
        std::vector<Node> children;
        bool eval(const std::vector<QVariant> &row) const;
    };

private:
    Node m_root;
};

// Wildcard match ("*" and "%" any run), ignoring letter case.
bool likeMatch(const QString &text, const QString &pattern);
