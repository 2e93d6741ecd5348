#pragma once
// The Format() specs the dot-matrix printouts are written with, printed under
// the shop's regional settings:
//   "%8.2n"  a number with thousands "." and decimal ",": "1.234,50"
//   "%7.2m"  money, "R$" before without a blank: "R$1.234,50"; negative
//            amounts in parentheses with a blank: "(R$ 1.234,50)"
//   "%5s"    a text
// The number before the point is the least width: shorter results get
// blanks on the left, longer ones are never cut. The number after it is the
// count of decimals (2 when left out), rounded as formatFloat rounds. Text
// around the spec is kept ("Valor : %6.2m").

#include <QString>

namespace qel::fmt {

QString formatSpec(const QString &spec, double value);
QString formatSpec(const QString &spec, const QString &text);

} // namespace qel::fmt
