// "Totais e Estatísticas" on the user's path beside its two raw statements:
//   project  ImprimirEstatistico over a month of sale items: the period's
//            totals and detail rows read, one row per product made in the
//            report's dataset, and the preview's page 1 laid out (the preview
//            window replaced by laying out that page);
//   floor    the same two statements (totals, then detail) fetched straight
//            through the client library into plain values.
// Sides take turns; the goal is at most 2 times the floor.
//
// Usage: bench_estatistico [--rows 100000] [--rounds 5]
//   --rows    sale items in the period (100 per sale, over 500 products)
//   --rounds  rounds, at least 1

#include "../common/Loja.h"
#include "../common/RawQuery.h"

#include "kit/impressao/FonteRelatorio.h"
#include "platform/firebird/BulkInsert.h"
#include "platform/firebird/Transaction.h"
#include "platform/report/Renderer.h"
#include "reports/untReportTotalEstatistico.h"
#include "support/ShopSql.h"

#include <QApplication>

#include <cstdio>

namespace {

constexpr int kProdutos = 500;
constexpr int kItensPorVenda = 100;

void preencher(fb::Connection &db, int itens)
{
    fb::Transaction tx(db);
    for (int f = 1; f <= 10; ++f) {
        shopsql::run(tx, "INSERT INTO FORNECEDOR (CODIGO_FOR, NOME_FOR) VALUES (?, ?)",
                     {f, QStringLiteral("FORNECEDOR %1").arg(f)});
        shopsql::run(tx, "INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (?, ?)", {f, QStringLiteral("GRUPO %1").arg(f)});
    }
    {
        fb::BulkInsert produtos(tx, QStringLiteral("PRODUTO"),
                                {QStringLiteral("ID_PRODUTO"), QStringLiteral("DESCRICAO_PRODUTO"),
                                 QStringLiteral("COD_GRUPO"), QStringLiteral("CODIGO_FOR"), QStringLiteral("PRECO_CUSTO"),
                                 QStringLiteral("PRECO_VENDA")});
        for (int p = 1; p <= kProdutos; ++p)
            produtos.addRow({QString::number(p).rightJustified(5, '0'), QStringLiteral("PRODUTO %1").arg(p), 1 + p % 10,
                             1 + p % 10, 1.5 + p % 7, 3.0 + p % 11});
        produtos.flush();
    }
    const int vendas = (itens + kItensPorVenda - 1) / kItensPorVenda;
    {
        fb::BulkInsert cabecalhos(tx, QStringLiteral("VENDA"),
                                  {QStringLiteral("ID_CONTROLE"), QStringLiteral("CODIGO_CLI"), QStringLiteral("ID_USUARIO"),
                                   QStringLiteral("COD_PAGAMENTO"), QStringLiteral("DATA"), QStringLiteral("TOTAL_VENDA")});
        for (int v = 1; v <= vendas; ++v)
            cabecalhos.addRow({v, 1, 1, 1, QDate(2024, 3, 1 + v % 31), 100.0});
        cabecalhos.flush();
        fb::BulkInsert linhas(tx, QStringLiteral("ITEM_VENDA"),
                              {QStringLiteral("ID_CONTROLE"), QStringLiteral("ID_PRODUTO"), QStringLiteral("QUANTIDADE"),
                               QStringLiteral("VALOR_UNITARIO"), QStringLiteral("TOTAL_UNITARIO"), QStringLiteral("TIPO")});
        for (int i = 0; i < itens; ++i)
            linhas.addRow({1 + i / kItensPorVenda, QString::number(1 + i % kProdutos).rightJustified(5, '0'),
                           1.0 + i % 3, 2.5, 2.5 * (1 + i % 3), QStringLiteral("N")});
        linhas.flush();
    }
    tx.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int itens = bench::intArg(argc, argv, "--rows", 100000);
    const int rounds = bench::intArg(argc, argv, "--rounds", 5);

    bench::Loja loja;
    std::printf("filling %d sale items...\n", itens);
    std::fflush(stdout);
    preencher(loja.dados.Conexao, itens);
    bench::RawAttachment bruto(loja.banco);

    TfrmReportTotalEstatistico::Filtros filtros;
    filtros.inicial = QDate(2024, 3, 1);
    filtros.final_ = QDate(2024, 3, 31);
    // The floor's texts: the same statements with the values written in.
    const auto bruta = [](relatorios::ConsultaRelatorio consulta) {
        QString sql = consulta.sql();
        for (const auto &[nome, valor] : consulta.parametros())
            sql.replace(QLatin1Char(':') + nome,
                        valor.typeId() == QMetaType::QDate ? valor.toDate().toString(QStringLiteral("''yyyy-MM-dd''"))
                                                           : QStringLiteral("'%1'").arg(valor.toString()));
        return sql.toLatin1();
    };
    const QByteArray totais = bruta(TfrmReportTotalEstatistico::consultaTotais(filtros));
    const QByteArray detalhe = bruta(TfrmReportTotalEstatistico::consultaDetalhe(filtros));

    int paginas = 0;
    relatorios::definirVisualizador([&](const qel::report::Report &r, const qel::report::ReportData &d, QWidget *) {
        qel::report::PageLayout layout(r, d);
        paginas += layout.page(1) ? 1 : 0;
    });
    size_t linhas = 0;
    bench::buscarBruto(bruto, totais.constData()); // warms the page cache
    bench::buscarBruto(bruto, detalhe.constData(), std::nullopt, &linhas);
    std::printf("%zu detail rows over %d products\n", linhas, kProdutos);

    bench::Series projeto, piso;
    bench::alternar(
        rounds, projeto, piso,
        [&] {
            QElapsedTimer t;
            t.start();
            TfrmReportTotalEstatistico relatorio;
            relatorio.ImprimirEstatistico(QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), {}, {}, {},
                                          QStringLiteral("0"), 0);
            return bench::ms(t);
        },
        [&] { return bench::buscarBruto(bruto, totais.constData()) + bench::buscarBruto(bruto, detalhe.constData()); });
    if (paginas != rounds) {
        std::printf("the report did not reach its preview (%d of %d)\n", paginas, rounds);
        return 1;
    }
    bench::result(QStringLiteral("Totais e Estatísticas %1 items: to page 1").arg(itens), "ms", projeto, piso,
                  QStringLiteral("x<=2"));
    relatorios::definirVisualizador({});
    return 0;
}
