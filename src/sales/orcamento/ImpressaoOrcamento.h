#pragma once
// What the printing of a stand-alone quote or order reads and prints: the
// quote's rows (one per item, the header and the company's columns on each),
// the text printout of kind "0" on the port (48 columns) or the text printer
// (50), and the page form of kind "1".
//
//   const LinhasImpressao linhas = lerOrcamento(Dados->Conexao, "12", OrdemOrcamento::Texto);
//   writeRaw("LPT1", bytesPorta(linhasOrcamentoPorta(linhas), true), portas);

#include "kit/documento/LinhasImpressao.h"
#include "platform/report/ReportModel.h"
#include "platform/textprint/LinePrinter.h"

#include <QStringList>

namespace fb {
class Connection;
}

namespace vendas {

enum class OrdemOrcamento {
    Texto,     // kinds "0" and "1": by the item column DESCRICAO_PRODUTO, which nothing fills
    Descricao, // kind "2": by DESCRICAO_PROD
};

// Every column of ORCAMENTO and of its ITEM_ORCAMENTO rows, with the company's
// RAZAO, VALIDADE_ORCAMENTO, ENDERECO, CEP, CIDADE, ESTADO, BAIRRO and
// TELEFONE1 (from one company row). A number that is not a whole number, or
// a quote without items, gives no rows.
documento::LinhasImpressao lerOrcamento(fb::Connection &conexao, const QString &numero, OrdemOrcamento ordem);
// The rows of the order template: the quote's and its items' columns, the
// company's VALIDADE_ORCAMENTO and RAZAO, and the marks PED ("X" for an order,
// TIPO_ORCAMENTO "P") and ORCA ("X" for a quote, "O"), by DESCRICAO_PROD.
documento::LinhasImpressao lerPedido(fb::Connection &conexao, const QString &numero);
// Line breaks of the old program's memos (CR LF) as a page prints them (LF),
// in the descriptions and the closing message; the port keeps CR LF.
void quebrasParaPagina(documento::LinhasImpressao &linhas);
// The single company row, every column (the templates' "frxDBDataset3").
documento::LinhasImpressao lerEmpresa(fb::Connection &conexao);

// Kind "0" on the port: the lines, without line ends.
QStringList linhasOrcamentoPorta(const documento::LinhasImpressao &linhas);
// Kind "0" on the text printer: centred heading, bold rules, page eject.
qel::textprint::LineDocument documentoOrcamento(const documento::LinhasImpressao &linhas);

// Kind "1": the page form over the quote's rows, its header and title bands
// reading the first row as the source "Orcamento". The caller sets the page.
qel::report::Report layoutOrcamento();

} // namespace vendas
