#pragma once
// Layouts from one column list: the heads, the detail row and the totals
// laid under their columns, from the left margin.

#include "platform/report/Report.h"

#include <QList>
#include <QString>

namespace relatorios {

// "Período : 01/03/2024 até 31/03/2024", the texts as typed; the sales and
// purchase reports write "Período " without the colon.
QString textoPeriodo(const QString &inicial, const QString &final_, bool doisPontos = true);

// One column of a report: its heading and what its detail cell prints.
struct Coluna {
    QString titulo;
    QString campo; // template: "[NR_DUPLICATA]"
    double largura = 20;
    QString formato = {};
    bool direita = false;
};
// A money column ("R$ #,0.00", right aligned).
Coluna moeda(const QString &titulo, const QString &campo, double largura);

// The column heads (a ColumnHeader band with its rule) and the detail row of
// `colunas`, laid side by side from the left margin.
void adicionarColunas(qel::report::Report &relatorio, const QList<Coluna> &colunas);
// The detail row alone (layouts whose heads differ from their cells).
qel::report::Band &linhaDetalhe(qel::report::Report &relatorio, const QList<Coluna> &colunas);
// A bold text laid over column `indice` as its cells are (totals under their
// column), with the column's format and alignment.
qel::report::Element sobColuna(const QList<Coluna> &colunas, int indice, double y, const QString &texto);
// The label of a total, ending where column `indice` begins.
qel::report::Element rotuloAntes(const QList<Coluna> &colunas, int indice, double y, const QString &texto);
// A group on `chave` (a template such as "[CODIGO_FOR]") headed by `cabecalho`.
qel::report::Band &grupo(qel::report::Report &relatorio, const QString &chave, const QString &cabecalho,
                         double largura);

} // namespace relatorios
