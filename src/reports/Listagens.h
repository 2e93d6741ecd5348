#pragma once
// The shape the master-data listings share: the page header, a row of
// column heads, one line per row and a summary with the count of rows.
//
//   Report r = listagens::colunas(QStringLiteral("Listagem de Clientes"),
//       {{QStringLiteral("Nome do Cliente"), QStringLiteral("[NOME_CLI]"), 90}, ...},
//       QStringLiteral("Total de Clientes Listados :"));

#include "platform/report/ReportModel.h"

#include <QList>
#include <QString>

namespace listagens {

inline constexpr double kLargura = 190; // A4 portrait less 10 mm each side

struct Coluna {
    QString titulo;
    QString texto; // the template printed in each line
    double largura = 30;
    QString formato = {};
    bool direita = false;
};

// `total` is followed by the count of rows.
qel::report::Report colunas(const QString &titulo, const QList<Coluna> &colunas, const QString &total);

// A group head "rotulo [texto]" per change of `chave`, above the lines.
void agruparPor(qel::report::Report &relatorio, const QString &chave, const QString &texto);

} // namespace listagens
