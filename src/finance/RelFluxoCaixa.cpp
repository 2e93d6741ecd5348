/*
 * Puts together the daily closing report from figures the caller already holds in CaixaDia and
 * from sums queried for the same date. prepararFluxoCaixa copies the former into DadosFluxoCaixa,
 * runs the queries in one read-only transaction, and then loads the template and registers the
 * address of each list with it. The report thus reads the caller's DadosFluxoCaixa, not a copy of
 * its own. RelatorioFluxoCaixa keeps both as locals for the length of the preview.
 */
#include "finance/RelFluxoCaixa.h"

#include "finance/untControleCaixa.h"
#include "finance/untReportControleCaixa.h"
#include "kit/impressao/ModelosRelatorio.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/report/template/ReportDesigner.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace financeiro {

using qel::Money;
using qel::report::RowSet;

namespace {

// A SUM over no rows comes back as null, which counts as zero here.
Money dinheiro(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? Money::fromDouble(v.toDouble()) : Money();
}

} // namespace

RowSet vendasPorUsuario(fb::Transaction &transacao, const QDate &dia)
{
    // The users are read to the end first, and their order by name becomes the order of the
    // report's lines.
    std::vector<std::pair<int, QString>> usuarios;
    {
        fb::Statement consulta(transacao, QStringLiteral("Select ID_USUARIO, NOME from USUARIO order by NOME"));
        fb::ResultSet r = consulta.open(transacao);
        while (r.next())
            usuarios.emplace_back(r.value(0).toInt(), r.value(1).toString());
        r.close();
    }
    // The first and the second payment, each with its own payment form.
    const QString sql = QStringLiteral(
        "Select COALESCE(SUM(V.%1),0) AS TOTAL from VENDA V left join FORMA_PAGAMENTO G on (V.%2 = G.COD_PAGAMENTO) "
        "WHERE V.ID_USUARIO =:P3 AND V.DATA >=:P1 AND V.DATA <=:P2 AND (G.DEFEITO <> :P4) AND (G.VALE_TROCA <> :P4) "
        "AND V.STATUS IS DISTINCT FROM :ORCAMENTO");
    // The two statements differ only in the amount column and the payment form column, and are run
    // again for each user with new parameters. Where the left join finds no payment form, both <>
    // tests on G are unknown, so that payment drops out of the sum.
    fb::Statement primeira(transacao, sql.arg(QStringLiteral("VALOR_PAG1"), QStringLiteral("COD_PAGAMENTO")));
    fb::Statement segunda(transacao, sql.arg(QStringLiteral("VALOR_PAG2"), QStringLiteral("COD_PAGAMENTO2")));
    std::vector<std::pair<QString, Money>> totais;
    for (const auto &[id, nome] : usuarios) {
        for (fb::Statement *consulta : {&primeira, &segunda}) {
            // Both bounds are inclusive and take the same date, so the range is that one day.
            consulta->setParam(QStringLiteral("P1"), dia);
            consulta->setParam(QStringLiteral("P2"), dia);
            consulta->setParam(QStringLiteral("P3"), id);
            consulta->setParam(QStringLiteral("P4"), QStringLiteral("S"));
            // IS DISTINCT FROM also lets through a sale whose STATUS is null, which a plain <>
            // would drop.
            consulta->setParam(QStringLiteral("ORCAMENTO"), QStringLiteral("ORÇAMENTO"));
            fb::ResultSet r = consulta->open(transacao);
            const Money total = r.next() ? dinheiro(r.value(0)) : Money();
            r.close();
            // The test is made per payment, not per user: a zero second payment adds nothing, and
            // a user with neither sum above zero gets no line.
            if (!(total > Money()))
                continue;
            // The name is the key, so 150.00 as first payment and 50.00 as second give one line of
            // 200.00, and another ID_USUARIO with the same NOME adds to it too.
            auto it = std::find_if(totais.begin(), totais.end(), [&](const auto &t) { return t.first == nome; });
            if (it != totais.end())
                it->second += total;
            else
                totais.emplace_back(nome, total);
        }
    }
    RowSet rows({QStringLiteral("NOME"), QStringLiteral("TOTAL")});
    for (const auto &[nome, total] : totais)
        rows.appendRow({nome, total.toDouble()});
    return rows;
}

std::unique_ptr<qel::report::TemplateReport> prepararFluxoCaixa(fb::Connection &conexao, const CaixaDia &caixa,
                                                               DadosFluxoCaixa &dados)
{
    dados.cabecalho = linhasDoDia(caixa);
    // Each list is assigned anew before rows are appended, so a `dados` used before does not carry
    // old rows into this report.
    dados.formas = RowSet({QStringLiteral("DESCRICAO"), QStringLiteral("CREDITO"), QStringLiteral("DEBITO")});
    for (const TotalForma &f : caixa.formas)
        dados.formas.appendRow({f.descricao, f.credito.toDouble(), f.debito.toDouble()});

    fb::TransactionOptions opcoes;
    opcoes.readOnly = true;
    fb::Transaction transacao(conexao, opcoes);
    dados.vendas = vendasPorUsuario(transacao, caixa.dia);
    {
        // The inner join leaves out cash rows without a matching account. Equal descriptions under
        // one account are summed into one line; the sort is by account only, so the order of
        // descriptions within an account is not fixed.
        fb::Statement consulta(
            transacao,
            QStringLiteral("select C.DESCRICAO, P.DESCRICAO_PLANO, SUM(C.DEBITO) AS TOTAL from CAIXA C join PLANO_CONTA P "
                           "on P.ID_PLANO_CONTA = C.ID_PLANO_CONTA where C.DATA >= :P1 and C.DATA <= :P2 and "
                           "C.DEBITO > 0 and P.TIPO_LANCAMENTO in ('F', 'V', 'P') group by C.DESCRICAO, "
                           "P.DESCRICAO_PLANO order by P.DESCRICAO_PLANO"));
        consulta.setParam(QStringLiteral("P1"), caixa.dia);
        consulta.setParam(QStringLiteral("P2"), caixa.dia);
        fb::ResultSet r = consulta.open(transacao);
        dados.despesas = RowSet({QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO_PLANO"), QStringLiteral("TOTAL")});
        while (r.next())
            dados.despesas.appendRow({r.value(0), r.value(1), dinheiro(r.value(2)).toDouble()});
        r.close();
    }
    {
        fb::Statement consulta(transacao,
                               QStringLiteral("select SUM(C.CREDITO) AS TROCA_DEFEITO from CAIXA C join FORMA_PAGAMENTO F "
                                              "on F.COD_PAGAMENTO = C.COD_PAGAMENTO where C.DATA >= :P1 and "
                                              "C.DATA <= :P2 and (F.VALE_TROCA = 'S' or F.DEFEITO = 'S')"));
        consulta.setParam(QStringLiteral("P1"), caixa.dia);
        consulta.setParam(QStringLiteral("P2"), caixa.dia);
        fb::ResultSet r = consulta.open(transacao);
        dados.trocaDefeito = RowSet({QStringLiteral("TROCA_DEFEITO")});
        // A SUM without GROUP BY gives one row even when nothing matched, with a null that becomes
        // 0.0. The list therefore has exactly one row on any day.
        dados.trocaDefeito.appendRow({r.next() ? dinheiro(r.value(0)).toDouble() : 0.0});
        r.close();
    }
    // By now the query results have been copied into the lists, so nothing below needs the
    // transaction.
    transacao.commit();

    auto relatorio = modelos::carregar(QString::fromLatin1(kFluxoCaixa));
    // Pointers are handed over under the names of the template's datasets; renaming one here
    // without the template would cut that list off from it.
    relatorio->addDataset(QStringLiteral("frxDBCabecalho"), &dados.cabecalho);
    relatorio->addDataset(QStringLiteral("frxDBFormaPagamento"), &dados.formas);
    relatorio->addDataset(QStringLiteral("frxDBVendaUsuario"), &dados.vendas);
    relatorio->addDataset(QStringLiteral("frxDBDespesa"), &dados.despesas);
    relatorio->addDataset(QStringLiteral("frxDBTrocaDefeito"), &dados.trocaDefeito);
    return relatorio;
}

void RelatorioFluxoCaixa(fb::Connection &conexao, const CaixaDia &caixa, QWidget *parent)
{
    // Locals are destroyed in reverse order: declared first, the lists go after the report that
    // points to them.
    DadosFluxoCaixa dados;
    const auto relatorio = prepararFluxoCaixa(conexao, caixa, dados);
    qel::report::showOfferingEdit(*relatorio, parent, modelos::oferta(QString::fromLatin1(kFluxoCaixa)));
}

} // namespace financeiro
