/*
 * Turns filter text into a tree of conditions and tests rows against it. Lexer hands out one token
 * per call. Parser is a recursive descent with one token of look-ahead: or over and over primary,
 * with parentheses recursing back to or. Field names are resolved to column indexes while parsing,
 * and each like pattern is classified once so evaluation can use a cheaper search.
 * FilterExpr::matches walks the tree with short-circuit and/or, and Condition::test picks a
 * numeric or a case-insensitive text comparison from the value's type and the literal's form.
 */
#include "platform/Filter.h"

#include <cmath>

namespace {

// pos is the 0-based index where the token starts, after any blanks. text holds the unquoted
// string, the operator, the number's characters, the field name, or for Bad the message to report.
struct Token {
    enum Kind { End, Ident, Number, String, Op, LParen, RParen, Bad } kind = End;
    QString text;
    int pos = 0;
};

class Lexer {
public:
    explicit Lexer(const QString &s) : m_s(s) {}
    // Skips whitespace and returns one token per call; at the end it keeps returning End, with pos
    // equal to the text length.
    Token next()
    {
        while (m_i < m_s.size() && m_s.at(m_i).isSpace())
            ++m_i;
        Token t;
        t.pos = m_i;
        if (m_i >= m_s.size())
            return t;
        const QChar c = m_s.at(m_i);
        // Single-quoted text: a doubled quote stands for one quote, so 'it''s' gives it's.
        // Reaching the end before the closing quote gives a Bad token.
        if (c == QLatin1Char('\'')) {
            QString out;
            ++m_i;
            for (;;) {
                if (m_i >= m_s.size()) {
                    t.kind = Token::Bad;
                    t.text = QStringLiteral("閉じられていない引用符");
                    return t;
                }
                const QChar d = m_s.at(m_i++);
                if (d == QLatin1Char('\'')) {
                    if (m_i < m_s.size() && m_s.at(m_i) == QLatin1Char('\'')) {
                        out += d;
                        ++m_i;
                        continue;
                    }
                    break;
                }
                out += d;
            }
            t.kind = Token::String;
            t.text = out;
            return t;
        }
        if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            ++m_i;
            t.kind = c == QLatin1Char('(') ? Token::LParen : Token::RParen;
            return t;
        }
        // Only <=, <> and >= are taken as two characters; "=<" lexes as "=" followed by "<", which
        // then fails as a missing value.
        if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>')) {
            QString op(c);
            ++m_i;
            if (m_i < m_s.size()) {
                const QChar d = m_s.at(m_i);
                if ((c == QLatin1Char('<') && (d == QLatin1Char('=') || d == QLatin1Char('>'))) ||
                    (c == QLatin1Char('>') && d == QLatin1Char('='))) {
                    op += d;
                    ++m_i;
                }
            }
            t.kind = Token::Op;
            t.text = op;
            return t;
        }
        // A minus or a dot starts a number only when a digit or a dot follows. Digits and dots are
        // collected without checking their form, so "1.2.3" becomes one Number token that
        // readNumber rejects later.
        if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && m_i + 1 < m_s.size() &&
                            (m_s.at(m_i + 1).isDigit() || m_s.at(m_i + 1) == QLatin1Char('.')))) {
            int j = m_i + 1;
            while (j < m_s.size() && (m_s.at(j).isDigit() || m_s.at(j) == QLatin1Char('.')))
                ++j;
            t.kind = Token::Number;
            t.text = m_s.mid(m_i, j - m_i);
            m_i = j;
            return t;
        }
        // Brackets let a field name hold spaces or symbols; everything up to the first "]" is
        // taken as the name, so "[a b]" names "a b".
        if (c == QLatin1Char('[')) {
            const int close = m_s.indexOf(QLatin1Char(']'), m_i + 1);
            if (close < 0) {
                t.kind = Token::Bad;
                t.text = QStringLiteral("閉じられていない [");
                return t;
            }
            t.kind = Token::Ident;
            t.text = m_s.mid(m_i + 1, close - m_i - 1);
            m_i = close + 1;
            return t;
        }
        // Keywords such as and, or and like also come out as Ident tokens; the parser recognises
        // them by comparing the text.
        if (c.isLetter() || c == QLatin1Char('_')) {
            int j = m_i + 1;
            while (j < m_s.size() && (m_s.at(j).isLetterOrNumber() || m_s.at(j) == QLatin1Char('_')))
                ++j;
            t.kind = Token::Ident;
            t.text = m_s.mid(m_i, j - m_i);
            m_i = j;
            return t;
        }
        // Consumes the unreadable character so the error position points at it.
        t.kind = Token::Bad;
        t.text = QStringLiteral("読めない文字 \"%1\"").arg(c);
        ++m_i;
        return t;
    }

private:
    QString m_s;
    int m_i = 0;
};

bool readNumber(const QString &s, double *out)
{
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    if (ok)
        *out = v;
    return ok;
}

class Parser {
public:
    // Reads the first token up front so every parse step starts with m_tok current. The resolver
    // is held by reference and has to outlive the parser.
    Parser(const QString &text, const FilterExpr::FieldResolver &resolve) : m_lex(text), m_resolve(resolve)
    {
        m_tok = m_lex.next();
    }

    // Anything left after a complete expression, as in "a = 1 b", is an error.
    bool parseAll(FilterExpr::Node *out)
    {
        if (!parseOr(out))
            return false;
        if (m_tok.kind != Token::End)
            return fail(QStringLiteral("余分な語句"));
        return true;
    }
    QString error;

private:
    // Keeps only the first message, so the innermost failure is reported; the position is the
    // current token's offset counted from 1.
    bool fail(const QString &why)
    {
        if (error.isEmpty())
            error = QStringLiteral("%1 (位置 %2)").arg(why).arg(m_tok.pos + 1);
        return false;
    }
    bool isWord(const char *w) const
    {
        return m_tok.kind == Token::Ident && m_tok.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    void advance() { m_tok = m_lex.next(); }

    // A single operand is returned as itself rather than wrapped, so an Or node always has two or
    // more children. parseAnd follows the same rule.
    bool parseOr(FilterExpr::Node *out)
    {
        FilterExpr::Node first;
        if (!parseAnd(&first))
            return false;
        if (!isWord("or")) {
            *out = std::move(first);
            return true;
        }
        out->kind = FilterExpr::Node::Or;
        out->children.push_back(std::move(first));
        while (isWord("or")) {
            advance();
            FilterExpr::Node n;
            if (!parseAnd(&n))
                return false;
            out->children.push_back(std::move(n));
        }
        return true;
    }
    bool parseAnd(FilterExpr::Node *out)
    {
        FilterExpr::Node first;
        if (!parsePrimary(&first))
            return false;
        if (!isWord("and")) {
            *out = std::move(first);
            return true;
        }
        out->kind = FilterExpr::Node::And;
        out->children.push_back(std::move(first));
        while (isWord("and")) {
            advance();
            FilterExpr::Node n;
            if (!parsePrimary(&n))
                return false;
            out->children.push_back(std::move(n));
        }
        return true;
    }
    bool parsePrimary(FilterExpr::Node *out)
    {
        if (m_tok.kind == Token::Bad)
            return fail(m_tok.text);
        // Each nesting level raises m_depth only while its inner expression is parsed.
        if (m_tok.kind == Token::LParen) {
            // Every level costs stack frames here and in the evaluation; a
            // filter nested beyond any the program builds is refused before
            // the stack runs out.
            if (m_depth >= kMaxNesting)
                return fail(QStringLiteral("括弧の入れ子が深すぎます (%1 段まで)").arg(kMaxNesting));
            advance();
            ++m_depth;
            const bool ok = parseOr(out);
            --m_depth;
            if (!ok)
                return false;
            if (m_tok.kind != Token::RParen)
                return fail(QStringLiteral(") がありません"));
            advance();
            return true;
        }
        if (m_tok.kind != Token::Ident)
            return fail(QStringLiteral("フィールド名がありません"));
        FilterExpr::Condition c;
        // Resolving here means an unknown field fails at parse time. eval then indexes the row
        // without any check, so every row must reach the highest resolved index.
        c.field = m_resolve(m_tok.text);
        if (c.field < 0)
            return fail(QStringLiteral("フィールド \"%1\" がありません").arg(m_tok.text));
        advance();
        // like has to be tested before Op because the lexer delivers it as an Ident.
        if (isWord("like")) {
            c.op = FilterExpr::Op::Like;
        } else if (m_tok.kind == Token::Op) {
            static const struct {
                const char *t;
                FilterExpr::Op op;
            } ops[] = {{"=", FilterExpr::Op::Eq},  {"<", FilterExpr::Op::Lt},  {">", FilterExpr::Op::Gt},
                       {"<=", FilterExpr::Op::Le}, {">=", FilterExpr::Op::Ge}, {"<>", FilterExpr::Op::Ne}};
            // The lexer only produces these six operator texts, so one entry always matches.
            for (const auto &o : ops)
                if (m_tok.text == QLatin1String(o.t))
                    c.op = o.op;
        } else {
            return fail(QStringLiteral("演算子がありません"));
        }
        advance();
        // An unquoted number must parse or the filter is refused. A quoted text may or may not
        // read as a number: ' 12 ' sets hasNumber with 12, 'abc' leaves hasNumber false.
        if (m_tok.kind == Token::Number) {
            c.literalIsNumber = true;
            c.text = m_tok.text;
            c.hasNumber = readNumber(m_tok.text, &c.number);
            if (!c.hasNumber)
                return fail(QStringLiteral("数値が読めません"));
        } else if (m_tok.kind == Token::String) {
            c.text = m_tok.text;
            c.hasNumber = readNumber(m_tok.text, &c.number);
        } else {
            return fail(m_tok.kind == Token::Bad ? m_tok.text : QStringLiteral("値がありません"));
        }
        advance();
        if (c.op == FilterExpr::Op::Like)
            prepareLike(&c);
        out->kind = FilterExpr::Node::Cond;
        out->cond = std::move(c);
        return true;
    }

    // Japanese keywords have no letter case: no other character folds to
    // theirs, so the much faster exact search finds the same rows. Whether a
    // character has a case partner is decided by the folding itself, not by
    // its category: small roman numerals and circled letters are no letters,
    // yet their capitals fold to them.
    static bool hasCasedLetter(const QString &s)
    {
        // Built once, the first time it is needed: it marks every character of the first plane
        // whose case folding changes it, and also the folded result. 'A' folds to 'a', so both are
        // marked.
        static const std::vector<bool> folds = [] {
            std::vector<bool> marked(0x10000, false);
            for (char32_t u = 0; u < 0x10000; ++u) {
                const char32_t f = QChar::toCaseFolded(u);
                if (f != u) {
                    marked[u] = true;
                    if (f < 0x10000)
                        marked[f] = true;
                }
            }
            return marked;
        }();
        for (QChar ch : s) {
            // Surrogates: characters beyond the first plane take the search
            // that ignores case, which is right for them whatever they are.
            if (ch.isSurrogate() || folds[ch.unicode()])
                return true;
        }
        return false;
    }

    static bool isWild(QChar ch) { return ch == QLatin1Char('*') || ch == QLatin1Char('%'); }

    // Classifies the pattern by where its wildcards sit: "*abc*" gives Contains, "abc*"
    // StartsWith, "*abc" EndsWith, "a*c" Pattern and "abc" Equals. likeText keeps the text between
    // the end wildcards.
    static void prepareLike(FilterExpr::Condition *c)
    {
        const QString &p = c->text;
        const bool lead = !p.isEmpty() && isWild(p.front());
        // trail needs two characters or more, so a lone "*" is not counted both as leading and as
        // trailing.
        const bool trail = p.size() > 1 && isWild(p.back());
        const QString inner = p.mid(lead ? 1 : 0, p.size() - (lead ? 1 : 0) - (trail ? 1 : 0));
        bool innerWild = false;
        for (QChar ch : inner)
            innerWild = innerWild || isWild(ch);
        if (innerWild)
            c->likeKind = FilterExpr::LikeKind::Pattern;
        else if (lead && trail)
            c->likeKind = FilterExpr::LikeKind::Contains;
        else if (lead)
            c->likeKind = FilterExpr::LikeKind::EndsWith;
        else if (trail)
            c->likeKind = FilterExpr::LikeKind::StartsWith;
        else
            c->likeKind = FilterExpr::LikeKind::Equals;
        // "**" also ends up as Contains with an empty likeText, so it matches any non-null value
        // too.
        if (p.size() == 1 && lead) { // "*" alone matches any text
            c->likeKind = FilterExpr::LikeKind::Contains;
            c->likeText.clear();
        } else {
            c->likeText = inner;
        }
        // Only Contains gets a matcher. test reads the matcher's case sensitivity to decide
        // between containsExact and the matcher's search.
        if (c->likeKind == FilterExpr::LikeKind::Contains)
            c->matcher = std::make_shared<QStringMatcher>(c->likeText, hasCasedLetter(c->likeText) ? Qt::CaseInsensitive
                                                                                                   : Qt::CaseSensitive);
    }

    static constexpr int kMaxNesting = 200;

    Lexer m_lex;
    const FilterExpr::FieldResolver &m_resolve;
    Token m_tok;
    int m_depth = 0;
};

bool isNumeric(const QVariant &v)
{
    const int t = v.typeId();
    return t == QMetaType::LongLong || t == QMetaType::Int || t == QMetaType::Double || t == QMetaType::Bool ||
           t == QMetaType::ULongLong || t == QMetaType::UInt;
}

// Every operator is derived from == and < alone. Like yields false here because test handles it
// before any call.
template <class T> bool compareWith(FilterExpr::Op op, const T &a, const T &b)
{
    switch (op) {
    case FilterExpr::Op::Eq:
        return a == b;
    case FilterExpr::Op::Lt:
        return a < b;
    case FilterExpr::Op::Gt:
        return b < a;
    case FilterExpr::Op::Le:
        return !(b < a);
    case FilterExpr::Op::Ge:
        return !(a < b);
    case FilterExpr::Op::Ne:
        return !(a == b);
    case FilterExpr::Op::Like:
        break;
    }
    return false;
}

int foldedCompare(const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive); }

// Exact substring search driven by the vectorised search for the needle's
// first character: keywords and the empty-slot placeholder start with
// characters that are rare in question texts.
bool containsExact(const QString &hay, const QString &needle)
{
    const qsizetype n = needle.size();
    // The needle must not be empty; test returns early for an empty likeText before calling this.
    const QChar first = needle.front();
    const QStringView rest = QStringView(needle).mid(1);
    const QStringView h(hay);
    qsizetype from = 0;
    while (from + n <= h.size()) {
        const qsizetype i = h.indexOf(first, from);
        // Stops when the first character no longer occurs, or when it occurs too near the end for
        // the whole needle to fit.
        if (i < 0 || i + n > h.size())
            return false;
        if (h.mid(i + 1, n - 1) == rest)
            return true;
        from = i + 1;
    }
    return false;
}

} // namespace

bool likeMatch(const QString &text, const QString &pattern)
{
    // Iterative wildcard match with back-tracking to the last star.
    int t = 0, p = 0, starP = -1, starT = 0;
    // Characters match when they are equal or when their case-folded forms are equal.
    const auto eq = [](QChar a, QChar b) { return a == b || a.toCaseFolded() == b.toCaseFolded(); };
    const auto wild = [](QChar ch) { return ch == QLatin1Char('*') || ch == QLatin1Char('%'); };
    while (t < text.size()) {
        if (p < pattern.size() && wild(pattern.at(p))) {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && eq(pattern.at(p), text.at(t))) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Trailing stars match empty text, so "abc*" matches "abc".
    while (p < pattern.size() && wild(pattern.at(p)))
        ++p;
    return p == pattern.size();
}

bool FilterExpr::Condition::test(const QVariant &v) const
{
    // An invalid or null value fails every operator, <> included.
    if (!v.isValid() || v.isNull())
        return false;
    if (op == Op::Like) {
        const QString s = v.toString();
        switch (likeKind) {
        case LikeKind::Contains:
            if (likeText.isEmpty())
                return true;
            if (matcher->caseSensitivity() == Qt::CaseSensitive)
                return containsExact(s, likeText);
            return matcher->indexIn(s) >= 0;
        case LikeKind::Equals:
            return foldedCompare(s, likeText) == 0;
        case LikeKind::StartsWith:
            return s.startsWith(likeText, Qt::CaseInsensitive);
        case LikeKind::EndsWith:
            return s.endsWith(likeText, Qt::CaseInsensitive);
        case LikeKind::Pattern:
            // Pattern matching uses the whole original text, wildcards and all, not likeText.
            return likeMatch(s, text);
        }
        return false;
    }
    if (isNumeric(v)) {
        // For a numeric field, a literal that does not read as a number fails every operator.
        if (!hasNumber)
            return false;
        return compareWith(op, v.toDouble(), number);
    }
    const QString s = v.toString();
    // For a text field compared with an unquoted number, the field's text is read as a number, and
    // unreadable text fails.
    if (literalIsNumber) {
        double fv = 0;
        if (!readNumber(s, &fv))
            return false;
        return compareWith(op, fv, number);
    }
    // Otherwise the case-insensitive order decides: Lt holds when s sorts before the literal, so
    // the compare result is below 0.
    const int c = foldedCompare(s, text);
    return compareWith(op, c, 0);
}

// And stops at the first false child and Or at the first true one, so later conditions are not
// evaluated.
bool FilterExpr::Node::eval(const std::vector<QVariant> &row) const
{
    switch (kind) {
    case Cond:
        return cond.test(row[size_t(cond.field)]);
    case And:
        for (const Node &n : children)
            if (!n.eval(row))
                return false;
        return true;
    case Or:
        for (const Node &n : children)
            if (n.eval(row))
                return true;
        return false;
    }
    return false;
}

// The expression is built before parsing; on failure it is discarded, nullptr is returned and
// *error gets the first message, if error is not null.
std::shared_ptr<FilterExpr> FilterExpr::parse(const QString &text, const FieldResolver &resolve, QString *error)
{
    Parser p(text, resolve);
    auto expr = std::make_shared<FilterExpr>();
    if (!p.parseAll(&expr->m_root)) {
        if (error)
            *error = p.error;
        return nullptr;
    }
    return expr;
}

bool FilterExpr::matches(const std::vector<QVariant> &row) const { return m_root.eval(row); }
