#pragma once
// The daily closing report ("Fluxo de Caixa") through the template
// "FluxoCaixa.fr3": the day as the cash book shows it (header and totals per
// payment form, as typed over in the window), and, read afresh, the sales
// per user, the day's expenses and the exchange and defect credits.
//
//   financeiro::DadosFluxoCaixa dados;
//   auto relatorio = financeiro::prepararFluxoCaixa(Dados->Conexao, janela.caixa(), dados);
//   relatorio->textDump();

#include "finance/CaixaDia.h"
#include "platform/report/DataSource.h"
#include "platform/report/template/TemplateReport.h"

#include <memory>

class QWidget;

namespace fb {
class Connection;
}

namespace financeiro {

// The five lists the template reads; they must outlive the report.
struct DadosFluxoCaixa {
    qel::report::RowSet cabecalho;
    qel::report::RowSet formas;
    qel::report::RowSet vendas;
    qel::report::RowSet despesas;
    qel::report::RowSet trocaDefeito;
};

// Sales per user of the day, users of one name on one line: each sale's
// first and second payment counts when its payment form exists and is
// neither a defect return nor an exchange voucher. Quotes are no sales.
qel::report::RowSet vendasPorUsuario(fb::Transaction &transacao, const QDate &dia);

std::unique_ptr<qel::report::TemplateReport> prepararFluxoCaixa(fb::Connection &conexao, const CaixaDia &caixa,
                                                               DadosFluxoCaixa &dados);
// Preview, offering the designer.
void RelatorioFluxoCaixa(fb::Connection &conexao, const CaixaDia &caixa, QWidget *parent);

} // namespace financeiro
