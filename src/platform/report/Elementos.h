#pragma once
// The text elements the built-in layouts are drawn with: Arial at the size
// the layout asks for, plain, bold, or a framed cell centred in its height.
//
//   band.add(negrito(0, 0, 40, 5, QStringLiteral("Cliente :")))
//       .add(texto(40, 0, 100, 5, QStringLiteral("[NOME_CLI]")))
//       .add(celula(140, 0, 30, 5, QStringLiteral("[TOTAL]")).format(QStringLiteral("#,0.00")).alignRight());

#include "platform/report/ReportModel.h"

namespace qel::report {

inline Element texto(double x, double y, double w, double h, const QString &t, double tamanho = 8)
{
    Element e = Element::textAt(x, y, w, h, t);
    e.font.family = QStringLiteral("Arial");
    e.font.pointSize = tamanho;
    return e;
}

inline Element negrito(double x, double y, double w, double h, const QString &t, double tamanho = 8)
{
    return texto(x, y, w, h, t, tamanho).bold();
}

inline Element celula(double x, double y, double w, double h, const QString &t, double tamanho = 8)
{
    return texto(x, y, w, h, t, tamanho).middle().framed();
}

} // namespace qel::report
