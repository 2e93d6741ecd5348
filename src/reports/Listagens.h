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

// A line of text above the column heads, on every page (the period).
void linhaAcima(qel::report::Report &relatorio, const QString &texto);

// A listing of one block per row: the page header and an empty detail
// band "Detalhe" kept on one page, for `campo` and `secao` to fill.
qel::report::Report blocos(const QString &titulo);
// The block's detail band.
qel::report::Band &bloco(qel::report::Report &relatorio);

inline constexpr double kLinha = 4.5;

// A caption in bold, then its value, on one line of a block.
void campo(qel::report::Band &banda, double x, double y, double larguraRotulo, const QString &rotulo, double largura,
           const QString &valor, const QString &formato = {});
// A section title of a block, underlined.
void secao(qel::report::Band &banda, double y, const QString &titulo);

// A group head "rotulo [texto]" per change of `chave`, above the lines.
void agruparPor(qel::report::Report &relatorio, const QString &chave, const QString &texto);

} // namespace listagens
