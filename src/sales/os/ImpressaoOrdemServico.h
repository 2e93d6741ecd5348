#pragma once
// The printout of a stored service order, by its number alone: what the
// template is given (the header row and the three kinds of lines), which
// template the company's MODELO_FORM_OS chooses, the preview, and "Editar
// Relatorio". It always prints what is stored, never what a form shows.
//
//   vendas::ImprimirOrdemServico(this, "57");
//   vendas::EditarRelatorioOrdemServico(this);

#include "kit/documento/LinhasImpressao.h"
#include "platform/report/template/TemplateReport.h"

#include <QString>

#include <memory>

class QWidget;

namespace fb {
class Connection;
}

namespace vendas {

struct DadosOrdemServico {
    documento::LinhasImpressao cabecalho; // frxDBCabecalho: the order's one row, or none
    documento::LinhasImpressao produtos;  // frxDBProduto: lines with TIPO "P", by ORDEM
    documento::LinhasImpressao servicos;  // frxDBServico: "S"
    documento::LinhasImpressao terceiros; // frxDBDTerceiro: "A"
    QString imagem;            // the variable IMAGEM: IMAGEM_OS trimmed
};

// "OrdemServico2.fr3" for MODELO_FORM_OS "1", "OrdemServico.fr3" for any other value.
QString arquivoOrdemServico(const QString &modeloFormOS);

// The order with its customer, vehicle, payment form, company vehicle and
// the company's columns (all outer joins), and its lines. A number that is
// not a whole number, or no stored order, gives no header row.
DadosOrdemServico lerOrdemServico(fb::Connection &conexao, const QString &numero);

// The template the header row's MODELO_FORM_OS chooses, loaded from the
// report folder (the built-in layout when the file is missing or not ours,
// with the catalogue's message in `mensagem`), given the data. The data must
// outlive the report.
std::unique_ptr<qel::report::TemplateReport> prepararOrdemServico(const DadosOrdemServico &dados,
                                                                 QString *mensagem = nullptr);

// Reads the stored order and shows its printout in the preview.
void ImprimirOrdemServico(QWidget *parent, const QString &numero);
// The designer on the template the company row's MODELO_FORM_OS chooses.
void EditarRelatorioOrdemServico(QWidget *parent);

} // namespace vendas
