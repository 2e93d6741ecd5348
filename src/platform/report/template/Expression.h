#pragma once
// Plain expressions inside the brackets of a template text. No script: a
// small grammar of our own, evaluated over names the caller resolves.
//
//   literals   12  3.5  'text' ('' for a quote)  true  false
//   names      FIELD   dataset.FIELD   Variable
//   operators  + - * /  (+ joins texts when either side is text)
//              = <> < > <= >=   and or not   ( )
//   functions  IIF(c, a, b)  FormatFloat(pattern, n)  FormatDateTime(pattern, d)
//              UpperCase LowerCase Trim Copy(s, start, count) Length Pos(sub, s)
//              IntToStr FloatToStr DateToStr Round(n[, decimals]) Abs
//              Date() Now() Time()
//              SUM(dataset.FIELD) AVG MIN MAX COUNT(dataset): over every row
//              of a dataset, not running totals.
// Anything else (unknown functions, statements, assignments) does not parse,
// and the caller prints the text as written. Nesting (parentheses, calls,
// signs, "not", chains of operators) is limited to kMaxDepth levels.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace qel::report {

enum class DatasetAggregate { Sum, Average, Minimum, Maximum, Count };

// What an expression can ask of the world around it.
class ExpressionScope {
public:
    virtual ~ExpressionScope() = default;
    // A field (qualifier = dataset, may be empty) or a variable; nullopt when unknown.
    virtual std::optional<QVariant> resolve(const QString &qualifier, const QString &name) const = 0;
    virtual QVariant aggregate(DatasetAggregate function, const QString &dataset, const QString &field) const;
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
};

struct ExpressionName {
    QString qualifier;
    QString name;
};

class Expression {
public:
    struct Node;

    static constexpr int kMaxDepth = 256;

    // nullopt (with the reason in `error`) when the text is not an expression;
    // `tooDeep` tells that it was refused for nesting beyond kMaxDepth.
    static std::optional<Expression> parse(const QString &text, QString *error = nullptr, bool *tooDeep = nullptr);

    QVariant evaluate(const ExpressionScope &scope) const;
    // Every name the expression reads (aggregates excluded).
    std::vector<ExpressionName> names() const;

private:
    std::shared_ptr<const Node> m_root;
};

// True for a single name ("FIELD", "dataset.FIELD"): the engine resolves those itself.
bool isPlainReference(const QString &text);

// The old forms' date patterns: dd mm yyyy yy hh nn ss, mmmm (month name), mmm, ddd.
QString formatDateTime(const QString &pattern, const QDateTime &value);

// Truth of a value: false for null, "", "0", "false" and zero.
bool isTrue(const QVariant &value);

} // namespace qel::report
