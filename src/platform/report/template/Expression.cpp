#include "platform/report/template/Expression.h"

#include "platform/format/DisplayFormat.h"
#include "platform/report/Renderer.h"

#include <QRegularExpression>
#include <cmath>

namespace qel::report {

QVariant ExpressionScope::aggregate(DatasetAggregate, const QString &, const QString &) const
{
    return {};
}

struct Expression::Node {
    enum Kind { Literal, Name, Unary, Binary, Call };
    Kind kind = Literal;
    QVariant value;
    QString op;        // operator or function name (upper case)
    QString qualifier; // Name
    QString name;
    std::vector<std::shared_ptr<const Node>> args;
    int height = 1; // levels below and including this node
};

namespace {

using NodePtr = std::shared_ptr<const Expression::Node>;
using Node = Expression::Node;

struct Token {
    enum Kind { End, Number, Text, Ident, Op } kind = End;
    QString text;
    QVariant value;
};

bool tokenize(const QString &src, QList<Token> &out, QString *error)
{
    qsizetype i = 0;
    const qsizetype n = src.size();
    while (i < n) {
        const QChar c = src.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        if (c.isDigit()) {
            qsizetype j = i;
            while (j < n && src.at(j).isDigit())
                ++j;
            if (j + 1 < n && src.at(j) == u'.' && src.at(j + 1).isDigit()) {
                ++j;
                while (j < n && src.at(j).isDigit())
                    ++j;
            }
            t.kind = Token::Number;
            t.text = src.mid(i, j - i);
            if (t.text.contains(u'.'))
                t.value = t.text.toDouble();
            else
                t.value = t.text.toLongLong();
            i = j;
        } else if (c == u'\'') {
            QString s;
            qsizetype j = i + 1;
            bool closed = false;
            while (j < n) {
                if (src.at(j) == u'\'') {
                    if (j + 1 < n && src.at(j + 1) == u'\'') {
                        s += u'\'';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                s += src.at(j++);
            }
            if (!closed) {
                if (error)
                    *error = QStringLiteral("texto sem aspa final");
                return false;
            }
            t.kind = Token::Text;
            t.value = s;
            i = j;
        } else if (c.isLetter() || c == u'_') {
            qsizetype j = i;
            while (j < n && (src.at(j).isLetterOrNumber() || src.at(j) == u'_'))
                ++j;
            t.kind = Token::Ident;
            t.text = src.mid(i, j - i);
            i = j;
        } else {
            static const QStringList two = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
            const QString pair = src.mid(i, 2);
            if (two.contains(pair)) {
                t.kind = Token::Op;
                t.text = pair;
                i += 2;
            } else if (QStringLiteral("+-*/(),.=<>").contains(c)) {
                t.kind = Token::Op;
                t.text = c;
                ++i;
            } else {
                if (error)
                    *error = QStringLiteral("caractere inesperado: %1").arg(c);
                return false;
            }
        }
        out.append(t);
    }
    out.append(Token());
    return true;
}

struct FunctionInfo {
    const char *name;
    int minArgs;
    int maxArgs;
};

const FunctionInfo kFunctions[] = {
    {"IIF", 3, 3},       {"FORMATFLOAT", 2, 2}, {"FORMATDATETIME", 2, 2}, {"UPPERCASE", 1, 1},
    {"LOWERCASE", 1, 1}, {"TRIM", 1, 1},        {"COPY", 2, 3},           {"LENGTH", 1, 1},
    {"POS", 2, 2},       {"INTTOSTR", 1, 1},    {"FLOATTOSTR", 1, 1},     {"DATETOSTR", 1, 1},
    {"ROUND", 1, 2},     {"ABS", 1, 1},         {"DATE", 0, 0},           {"NOW", 0, 0},
    {"TIME", 0, 0},      {"SUM", 1, 1},         {"AVG", 1, 1},            {"MIN", 1, 1},
    {"MAX", 1, 1},       {"COUNT", 1, 1},
};

const FunctionInfo *findFunction(const QString &name)
{
    const QString upper = name.toUpper();
    for (const FunctionInfo &f : kFunctions)
        if (upper == QLatin1String(f.name))
            return &f;
    return nullptr;
}

bool isAggregateName(const QString &op)
{
    return op == u"SUM" || op == u"AVG" || op == u"MIN" || op == u"MAX" || op == u"COUNT";
}

class Parser {
public:
    explicit Parser(const QList<Token> &tokens) : m_tokens(tokens) {}

    NodePtr parseAll()
    {
        NodePtr root = parseOr();
        if (root && peek().kind != Token::End)
            return fail(QStringLiteral("sobra texto depois da expressão"));
        return root;
    }
    QString error() const { return m_error; }
    bool tooDeep() const { return m_tooDeep; }

private:
    const Token &peek() const { return m_tokens.at(m_pos); }
    bool isOp(const char *op) const { return peek().kind == Token::Op && peek().text == QLatin1String(op); }
    bool isWord(const char *word) const
    {
        return peek().kind == Token::Ident && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    NodePtr fail(const QString &message)
    {
        if (m_error.isEmpty())
            m_error = message;
        return nullptr;
    }
    // Parsing, evaluating and freeing a tree recurse once per level: a fixed
    // limit keeps a hostile template from exhausting the stack.
    NodePtr failTooDeep()
    {
        m_tooDeep = true;
        return fail(QStringLiteral("expressão aninhada demais (mais de %1 níveis)").arg(Expression::kMaxDepth));
    }
    // One level of nesting while a parenthesis, call, sign or "not" is read.
    class Nesting {
    public:
        explicit Nesting(Parser &parser) : m_parser(parser) { ++m_parser.m_depth; }
        ~Nesting() { --m_parser.m_depth; }
        Nesting(const Nesting &) = delete;
        Nesting &operator=(const Nesting &) = delete;
        bool tooDeep() const { return m_parser.m_depth > Expression::kMaxDepth; }

    private:
        Parser &m_parser;
    };
    NodePtr withHeight(std::shared_ptr<Node> node)
    {
        for (const NodePtr &arg : node->args)
            node->height = std::max(node->height, arg->height + 1);
        if (node->height > Expression::kMaxDepth)
            return failTooDeep();
        return node;
    }
    NodePtr binary(const QString &op, NodePtr a, NodePtr b)
    {
        auto node = std::make_shared<Node>();
        node->kind = Node::Binary;
        node->op = op;
        node->args = {std::move(a), std::move(b)};
        return withHeight(std::move(node));
    }

    NodePtr parseOr()
    {
        NodePtr left = parseAnd();
        while (left && isWord("or")) {
            ++m_pos;
            NodePtr right = parseAnd();
            if (!right)
                return nullptr;
            left = binary(QStringLiteral("OR"), left, right);
        }
        return left;
    }
    NodePtr parseAnd()
    {
        NodePtr left = parseNot();
        while (left && isWord("and")) {
            ++m_pos;
            NodePtr right = parseNot();
            if (!right)
                return nullptr;
            left = binary(QStringLiteral("AND"), left, right);
        }
        return left;
    }
    NodePtr parseNot()
    {
        if (isWord("not")) {
            ++m_pos;
            const Nesting nesting(*this);
            if (nesting.tooDeep())
                return failTooDeep();
            NodePtr operand = parseNot();
            if (!operand)
                return nullptr;
            auto node = std::make_shared<Node>();
            node->kind = Node::Unary;
            node->op = QStringLiteral("NOT");
            node->args = {operand};
            return withHeight(std::move(node));
        }
        return parseComparison();
    }
    NodePtr parseComparison()
    {
        NodePtr left = parseAdditive();
        if (!left)
            return nullptr;
        for (const char *op : {"=", "<>", "<=", ">=", "<", ">"}) {
            if (isOp(op)) {
                ++m_pos;
                NodePtr right = parseAdditive();
                if (!right)
                    return nullptr;
                return binary(QLatin1String(op), left, right);
            }
        }
        return left;
    }
    NodePtr parseAdditive()
    {
        NodePtr left = parseMultiplicative();
        while (left && (isOp("+") || isOp("-"))) {
            const QString op = peek().text;
            ++m_pos;
            NodePtr right = parseMultiplicative();
            if (!right)
                return nullptr;
            left = binary(op, left, right);
        }
        return left;
    }
    NodePtr parseMultiplicative()
    {
        NodePtr left = parseUnary();
        while (left && (isOp("*") || isOp("/"))) {
            const QString op = peek().text;
            ++m_pos;
            NodePtr right = parseUnary();
            if (!right)
                return nullptr;
            left = binary(op, left, right);
        }
        return left;
    }
    NodePtr parseUnary()
    {
        if (isOp("-") || isOp("+")) {
            const QString op = peek().text;
            ++m_pos;
            const Nesting nesting(*this);
            if (nesting.tooDeep())
                return failTooDeep();
            NodePtr operand = parseUnary();
            if (!operand)
                return nullptr;
            if (op == u"+")
                return operand;
            auto node = std::make_shared<Node>();
            node->kind = Node::Unary;
            node->op = QStringLiteral("-");
            node->args = {operand};
            return withHeight(std::move(node));
        }
        return parsePrimary();
    }
    NodePtr parsePrimary()
    {
        const Token t = peek();
        if (t.kind == Token::Number || t.kind == Token::Text) {
            ++m_pos;
            auto node = std::make_shared<Node>();
            node->value = t.value;
            return node;
        }
        if (isOp("(")) {
            ++m_pos;
            const Nesting nesting(*this);
            if (nesting.tooDeep())
                return failTooDeep();
            NodePtr inner = parseOr();
            if (!inner)
                return nullptr;
            if (!isOp(")"))
                return fail(QStringLiteral("falta \")\""));
            ++m_pos;
            return inner;
        }
        if (t.kind != Token::Ident)
            return fail(QStringLiteral("expressão incompleta"));
        ++m_pos;
        if (t.text.compare(u"true", Qt::CaseInsensitive) == 0 || t.text.compare(u"false", Qt::CaseInsensitive) == 0) {
            auto node = std::make_shared<Node>();
            node->value = t.text.compare(u"true", Qt::CaseInsensitive) == 0;
            return node;
        }
        for (const char *word : {"and", "or", "not", "begin", "end", "if", "then", "else", "var", "procedure",
                                 "function", "while", "for", "do", "repeat", "until", "div", "mod"})
            if (t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
                return fail(QStringLiteral("palavra reservada: %1").arg(t.text));
        if (isOp("("))
            return parseCall(t.text);
        auto node = std::make_shared<Node>();
        node->kind = Node::Name;
        node->name = t.text;
        if (isOp(".")) {
            ++m_pos;
            if (peek().kind != Token::Ident)
                return fail(QStringLiteral("falta o campo depois de \".\""));
            node->qualifier = t.text;
            node->name = peek().text;
            ++m_pos;
        }
        return node;
    }
    NodePtr parseCall(const QString &name)
    {
        const FunctionInfo *info = findFunction(name);
        if (!info)
            return fail(QStringLiteral("função desconhecida: %1").arg(name));
        ++m_pos; // "("
        const Nesting nesting(*this);
        if (nesting.tooDeep())
            return failTooDeep();
        auto node = std::make_shared<Node>();
        node->kind = Node::Call;
        node->op = QString::fromLatin1(info->name);
        if (!isOp(")")) {
            for (;;) {
                NodePtr arg = parseOr();
                if (!arg)
                    return nullptr;
                node->args.push_back(arg);
                if (isOp(",")) {
                    ++m_pos;
                    continue;
                }
                break;
            }
        }
        if (!isOp(")"))
            return fail(QStringLiteral("falta \")\""));
        ++m_pos;
        const int count = int(node->args.size());
        if (count < info->minArgs || count > info->maxArgs)
            return fail(QStringLiteral("número de argumentos errado em %1").arg(name));
        if (isAggregateName(node->op) && node->args.front()->kind != Node::Name)
            return fail(QStringLiteral("%1 pede um campo de um conjunto de dados").arg(name));
        return withHeight(std::move(node));
    }

    const QList<Token> &m_tokens;
    qsizetype m_pos = 0;
    int m_depth = 0;
    bool m_tooDeep = false;
    QString m_error;
};

bool isNumberType(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

std::optional<double> numberOf(const QVariant &v)
{
    if (isNull(v))
        return 0.0;
    if (isNumberType(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return 0.0;
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (ok)
            return d;
        return fmt::parseNumber(s);
    }
    return std::nullopt;
}

double toNumber(const QVariant &v)
{
    return numberOf(v).value_or(0.0);
}

QString toText(const QVariant &v)
{
    return formatValue(v);
}

QDateTime toDateTime(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return v.toDate().startOfDay();
    case QMetaType::QTime: return QDateTime(QDate(1899, 12, 30), v.toTime());
    default: break;
    }
    if (auto d = fmt::parseDate(v.toString().trimmed()))
        return d->startOfDay();
    return {};
}

bool isDateType(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

QVariant compare(const QString &op, const QVariant &a, const QVariant &b)
{
    int order = 0;
    if (isDateType(a) && isDateType(b)) {
        const QDateTime x = toDateTime(a), y = toDateTime(b);
        order = x < y ? -1 : (y < x ? 1 : 0);
    } else if ((isNumberType(a) || isNumberType(b) || (isNull(a) != isNull(b))) && numberOf(a) && numberOf(b)
               && !(isNull(a) && b.typeId() == QMetaType::QString) && !(isNull(b) && a.typeId() == QMetaType::QString)) {
        const double x = *numberOf(a), y = *numberOf(b);
        order = x < y ? -1 : (y < x ? 1 : 0);
    } else {
        order = toText(a).compare(toText(b));
        order = order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    if (op == u"=") return order == 0;
    if (op == u"<>") return order != 0;
    if (op == u"<") return order < 0;
    if (op == u">") return order > 0;
    if (op == u"<=") return order <= 0;
    return order >= 0;
}

QVariant arithmetic(const QString &op, const QVariant &a, const QVariant &b)
{
    if (op == u"+") {
        const bool text = (!isNull(a) && !isNumberType(a)) || (!isNull(b) && !isNumberType(b));
        if (text)
            return toText(a) + toText(b);
    }
    const bool integral = (a.typeId() == QMetaType::Int || a.typeId() == QMetaType::LongLong || isNull(a))
                          && (b.typeId() == QMetaType::Int || b.typeId() == QMetaType::LongLong || isNull(b));
    const double x = toNumber(a), y = toNumber(b);
    if (op == u"+") return integral ? QVariant(qint64(x) + qint64(y)) : QVariant(x + y);
    if (op == u"-") return integral ? QVariant(qint64(x) - qint64(y)) : QVariant(x - y);
    if (op == u"*") return integral ? QVariant(qint64(x) * qint64(y)) : QVariant(x * y);
    if (y == 0)
        return {}; // a division by zero prints empty rather than stopping the report
    return x / y;
}

QVariant evaluateNode(const Node &node, const ExpressionScope &scope);

QVariant callFunction(const Node &node, const ExpressionScope &scope)
{
    const QString &f = node.op;
    const auto arg = [&](int i) { return evaluateNode(*node.args.at(i), scope); };
    if (f == u"IIF")
        return isTrue(arg(0)) ? arg(1) : arg(2);
    if (isAggregateName(f)) {
        const Node &ref = *node.args.front();
        static const QHash<QString, DatasetAggregate> kinds = {
            {QStringLiteral("SUM"), DatasetAggregate::Sum}, {QStringLiteral("AVG"), DatasetAggregate::Average},
            {QStringLiteral("MIN"), DatasetAggregate::Minimum}, {QStringLiteral("MAX"), DatasetAggregate::Maximum},
            {QStringLiteral("COUNT"), DatasetAggregate::Count}};
        if (f == u"COUNT" && ref.qualifier.isEmpty())
            return scope.aggregate(DatasetAggregate::Count, ref.name, QString());
        return scope.aggregate(kinds.value(f), ref.qualifier, ref.name);
    }
    if (f == u"FORMATFLOAT")
        return fmt::formatFloat(toText(arg(0)), toNumber(arg(1)));
    if (f == u"FORMATDATETIME") {
        const QDateTime dt = toDateTime(arg(1));
        return dt.isValid() ? formatDateTime(toText(arg(0)), dt) : QString();
    }
    if (f == u"UPPERCASE") return toText(arg(0)).toUpper();
    if (f == u"LOWERCASE") return toText(arg(0)).toLower();
    if (f == u"TRIM") return toText(arg(0)).trimmed();
    if (f == u"COPY") {
        const QString s = toText(arg(0));
        const qint64 start = std::max<qint64>(1, qint64(toNumber(arg(1))));
        const qint64 count = node.args.size() > 2 ? qint64(toNumber(arg(2))) : s.size();
        return count <= 0 ? QString() : s.mid(start - 1, count);
    }
    if (f == u"LENGTH") return qint64(toText(arg(0)).size());
    if (f == u"POS") return qint64(toText(arg(1)).indexOf(toText(arg(0))) + 1);
    if (f == u"INTTOSTR") return QString::number(std::llround(toNumber(arg(0))));
    if (f == u"FLOATTOSTR") return formatValue(QVariant(toNumber(arg(0))));
    if (f == u"DATETOSTR") {
        const QDateTime dt = toDateTime(arg(0));
        return dt.isValid() ? fmt::formatDate(dt.date()) : QString();
    }
    if (f == u"ROUND") {
        const double scale = std::pow(10.0, node.args.size() > 1 ? int(toNumber(arg(1))) : 0);
        const double rounded = std::nearbyint(toNumber(arg(0)) * scale) / scale;
        return node.args.size() > 1 ? QVariant(rounded) : QVariant(qint64(rounded));
    }
    if (f == u"ABS") {
        const QVariant v = arg(0);
        return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int ? QVariant(std::llabs(v.toLongLong()))
                                                                                  : QVariant(std::fabs(toNumber(v)));
    }
    if (f == u"DATE") return scope.now().date();
    if (f == u"NOW") return scope.now();
    if (f == u"TIME") return scope.now().time();
    return {};
}

QVariant evaluateNode(const Node &node, const ExpressionScope &scope)
{
    switch (node.kind) {
    case Node::Literal:
        return node.value;
    case Node::Name:
        return scope.resolve(node.qualifier, node.name).value_or(QVariant());
    case Node::Unary: {
        const QVariant v = evaluateNode(*node.args.front(), scope);
        if (node.op == u"NOT")
            return !isTrue(v);
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            return -v.toLongLong();
        return -toNumber(v);
    }
    case Node::Binary: {
        if (node.op == u"AND")
            return isTrue(evaluateNode(*node.args[0], scope)) && isTrue(evaluateNode(*node.args[1], scope));
        if (node.op == u"OR")
            return isTrue(evaluateNode(*node.args[0], scope)) || isTrue(evaluateNode(*node.args[1], scope));
        const QVariant a = evaluateNode(*node.args[0], scope);
        const QVariant b = evaluateNode(*node.args[1], scope);
        if (node.op == u"+" || node.op == u"-" || node.op == u"*" || node.op == u"/")
            return arithmetic(node.op, a, b);
        return compare(node.op, a, b);
    }
    case Node::Call:
        return callFunction(node, scope);
    }
    return {};
}

void collectNames(const Node &node, std::vector<ExpressionName> &out)
{
    if (node.kind == Node::Name)
        out.push_back({node.qualifier, node.name});
    if (node.kind == Node::Call && isAggregateName(node.op))
        return;
    for (const NodePtr &child : node.args)
        collectNames(*child, out);
}

} // namespace

std::optional<Expression> Expression::parse(const QString &text, QString *error, bool *tooDeep)
{
    if (tooDeep)
        *tooDeep = false;
    QList<Token> tokens;
    if (!tokenize(text, tokens, error))
        return std::nullopt;
    Parser parser(tokens);
    NodePtr root = parser.parseAll();
    if (!root) {
        if (error)
            *error = parser.error();
        if (tooDeep)
            *tooDeep = parser.tooDeep();
        return std::nullopt;
    }
    Expression e;
    e.m_root = root;
    return e;
}

QVariant Expression::evaluate(const ExpressionScope &scope) const
{
    return m_root ? evaluateNode(*m_root, scope) : QVariant();
}

std::vector<ExpressionName> Expression::names() const
{
    std::vector<ExpressionName> out;
    if (m_root)
        collectNames(*m_root, out);
    return out;
}

bool isPlainReference(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral("^\\s*[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?\\s*$"));
    return plain.match(text).hasMatch();
}

bool isTrue(const QVariant &value)
{
    if (isNull(value))
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (isNumberType(value))
        return value.toDouble() != 0;
    if (isDateType(value))
        return true;
    const QString s = value.toString().trimmed();
    if (s.isEmpty() || s == u"0" || s.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    const auto n = fmt::parseNumber(s);
    return !(n && *n == 0);
}

QString formatDateTime(const QString &pattern, const QDateTime &value)
{
    static const char *months[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho",
                                   "agosto", "setembro", "outubro", "novembro", "dezembro"};
    static const char *days[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                 "sexta-feira", "sábado", "domingo"};
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool afterHour = false;
    const QString lower = pattern.toLower();
    qsizetype i = 0;
    const auto run = [&](QChar c) {
        qsizetype j = i;
        while (j < lower.size() && lower.at(j) == c)
            ++j;
        return j - i;
    };
    while (i < pattern.size()) {
        const QChar c = lower.at(i);
        if (c == u'\'' || c == u'"') {
            const qsizetype end = pattern.indexOf(pattern.at(i), i + 1);
            out += pattern.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        const qsizetype n = (c == u'y' || c == u'm' || c == u'd' || c == u'h' || c == u'n' || c == u's') ? run(c) : 0;
        if (n == 0) {
            out += pattern.at(i++);
            continue;
        }
        switch (c.unicode()) {
        case 'y': out += n <= 2 ? QString::number(d.year() % 100).rightJustified(2, u'0') : QString::number(d.year()); break;
        case 'm':
            if (afterHour && n <= 2) {
                out += n == 2 ? QString::number(t.minute()).rightJustified(2, u'0') : QString::number(t.minute());
            } else if (n >= 4) {
                out += QString::fromUtf8(months[d.month() - 1]);
            } else if (n == 3) {
                out += QString::fromUtf8(months[d.month() - 1]).left(3);
            } else {
                out += n == 2 ? QString::number(d.month()).rightJustified(2, u'0') : QString::number(d.month());
            }
            break;
        case 'd':
            if (n >= 4)
                out += QString::fromUtf8(days[d.dayOfWeek() - 1]);
            else if (n == 3)
                out += QString::fromUtf8(days[d.dayOfWeek() - 1]).left(3);
            else
                out += n == 2 ? QString::number(d.day()).rightJustified(2, u'0') : QString::number(d.day());
            break;
        case 'h': out += n >= 2 ? QString::number(t.hour()).rightJustified(2, u'0') : QString::number(t.hour()); break;
        case 'n': out += n >= 2 ? QString::number(t.minute()).rightJustified(2, u'0') : QString::number(t.minute()); break;
        case 's': out += n >= 2 ? QString::number(t.second()).rightJustified(2, u'0') : QString::number(t.second()); break;
        default: break;
        }
        afterHour = c == u'h' || (afterHour && c != u'd' && c != u'y' && c != u'm');
        if (c == u'm')
            afterHour = false;
        i += n;
    }
    return out;
}

} // namespace qel::report
