#include "platform/format/FormatSpec.h"

#include "platform/format/DisplayFormat.h"

#include <QRegularExpression>

#include <cmath>

namespace qel::fmt {

namespace {

struct Spec {
    QString before, after;
    int width = 0;
    int decimals = -1; // not given
    QChar kind;
    bool valid = false;
};

Spec parse(const QString &spec)
{
    static const QRegularExpression pattern(QStringLiteral("%(\\d*)(?:\\.(\\d+))?([nmsNMS])"));
    Spec s;
    const QRegularExpressionMatch m = pattern.match(spec);
    if (!m.hasMatch())
        return s;
    s.before = spec.left(m.capturedStart());
    s.after = spec.mid(m.capturedEnd());
    s.width = m.captured(1).isEmpty() ? 0 : std::min(m.captured(1).toInt(), 255);
    s.decimals = m.captured(2).isEmpty() ? -1 : std::min(m.captured(2).toInt(), 18);
    s.kind = m.captured(3).at(0).toLower();
    s.valid = true;
    return s;
}

QString pattern(int decimals)
{
    return decimals > 0 ? QStringLiteral("#,0.") + QString(decimals, u'0') : QStringLiteral("#,0");
}

QString number(const Spec &s, double value)
{
    const int decimals = s.decimals < 0 ? 2 : s.decimals;
    if (s.kind == u'm') {
        const QString digits = formatFloat(pattern(decimals), std::fabs(value));
        // A value that rounds to zero has no sign.
        const bool negative = value < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
        return negative ? QStringLiteral("(R$ %1)").arg(digits) : QStringLiteral("R$") + digits;
    }
    const QString digits = formatFloat(pattern(decimals), std::fabs(value));
    const bool negative = value < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negative ? QStringLiteral("-") + digits : digits;
}

QString assemble(const Spec &s, const QString &body)
{
    return s.before + body.rightJustified(s.width, u' ') + s.after;
}

} // namespace

QString formatSpec(const QString &spec, double value)
{
    const Spec s = parse(spec);
    if (!s.valid || !std::isfinite(value))
        return spec;
    if (s.kind == u's')
        return assemble(s, formatFloat(QStringLiteral("0.##########"), value));
    return assemble(s, number(s, value));
}

QString formatSpec(const QString &spec, const QString &text)
{
    const Spec s = parse(spec);
    if (!s.valid)
        return spec;
    if (s.kind != u's') {
        const std::optional<double> value = parseNumber(text);
        return value ? assemble(s, number(s, *value)) : spec;
    }
    // "%5.3s" keeps at most three characters, as Format does.
    const QString body = s.decimals >= 0 ? text.left(s.decimals) : text;
    return assemble(s, body);
}

} // namespace qel::fmt
