// Finding stored sales on years of data, beside the plain work they stand for,
// in one run:
// - the counter's F9 with the dates cleared (every sale, status "Todas"): the
//   search form reading both lists into memory (sales on the search-grid
//   engine, lines indexed by sale) against the same two queries fetched
//   straight through the client library into plain vectors;
// - a cursor move to another sale: the lines shown change and the window is
//   repainted, with no query (the worst of 50 moves per round, goal one frame);
// - a locate keystroke in "Pesquisar por" on the customer's name, typed letter
//   by letter (the cursor moves, the grid scrolls), against a plain scan of the
//   same names for the same prefix from the top; the name is the buyer of the
//   oldest sale only, the last row;
// - the purchase history of a customer with 5,000 documents against the two
//   procedures fetched through the client library.
//
// Usage: bench_pesquisa_venda [--rows N (sales, 4 lines each; default 100000)] [--rounds N] [--pasta DIR]
//        (QT_QPA_PLATFORM=offscreen)

#include "../common/Bench.h"
#include "../common/Localizar.h"
#include "../common/Loja.h"
#include "../common/RawQuery.h"
#include "kit/search/GradePesquisa.h"
#include "master/untHistoricoCompraVenda.h"
#include "platform/firebird/BulkInsert.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/DateEdit.h"
#include "sales/balcao/PesquisaVendaRules.h"
#include "sales/balcao/untPesquisaAvancadaOrcamento.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kLinhasPorVenda = 4;
constexpr int kClientes = 2000;
constexpr int kProdutos = 5000;
constexpr int kDocumentosHistorico = 5000;
// Above the seeded rows (the counter customer); the history customer is the first.
constexpr int kPrimeiroCliente = 1001;

const char *kSobrenomes[] = {"SILVA", "SOUZA", "OLIVEIRA", "PEREIRA", "LIMA", "COSTA", "RIBEIRO", "ALMEIDA"};

QString nomeCliente(int i)
{
    return QStringLiteral("%1 %2 DE TAL %3").arg(QLatin1String(kSobrenomes[i % 8]), QLatin1String(kSobrenomes[(i / 8) % 8])).arg(i);
}

// Every 20th sale (at 100,000) is the history customer's.
int clienteDaVenda(int venda, int vendas)
{
    const int passo = std::max(2, vendas / kDocumentosHistorico);
    return kPrimeiroCliente + (venda % passo == 0 ? 0 : 1 + venda % (kClientes - 1));
}

void preencher(fb::Connection &db, int vendas)
{
    fb::Transaction tx(db);
    {
        fb::BulkInsert usuarios(tx, "USUARIO", {"ID_USUARIO", "NOME", "ADMINISTRADOR"});
        for (int u = 1; u <= 10; ++u)
            usuarios.addRow({1000 + u, QStringLiteral("VENDEDOR %1").arg(u), QStringLiteral("N")});
        usuarios.flush();
        fb::BulkInsert clientes(tx, "CLIENTE", {"CODIGO_CLI", "NOME_CLI", "STATUS_CLI"});
        for (int c = 0; c < kClientes; ++c)
            clientes.addRow({kPrimeiroCliente + c, nomeCliente(c), QStringLiteral("S")});
        // The buyer of the oldest sale only: the name typed in the locate
        // measure is found at the end of the list.
        clientes.addRow({kPrimeiroCliente + kClientes, QStringLiteral("ZULEICA RAMOS DA ÚLTIMA VENDA"), QStringLiteral("S")});
        clientes.flush();
        fb::BulkInsert produtos(tx, "PRODUTO", {"ID_PRODUTO", "DESCRICAO_PRODUTO", "REFERENCIA", "COD_GRUPO"});
        for (int p = 0; p < kProdutos; ++p)
            produtos.addRow({QStringLiteral("%1").arg(p, 6, 10, QLatin1Char('0')),
                             QStringLiteral("PRODUTO %1 DE TESTE").arg(p), QStringLiteral("REF-%1").arg(p % 700), 1});
        produtos.flush();
    }
    static const char *status[] = {"FINALIZADO", "ABERTO", "ORÇAMENTO"};
    fb::BulkInsert venda(tx, "VENDA",
                         {"ID_CONTROLE", "CODIGO_CLI", "ID_USUARIO", "COD_PAGAMENTO", "DATA", "HORA", "DESCONTO",
                          "TOTAL_VENDA", "STATUS", "DATA_FINALIZADO"});
    // Quote lines move no stock: the fill does not pay for the stock triggers.
    fb::BulkInsert itens(tx, "ITEM_VENDA",
                         {"ID_CONTROLE", "ID_PRODUTO", "DESCRICAO_PROD", "QUANTIDADE", "VALOR_UNITARIO",
                          "DESCONTO_UNITARIO", "ACRESCIMO_UNITARIO", "TOTAL_UNITARIO", "TIPO", "ORCAMENTO"});
    const QDate inicio(2016, 1, 1);
    for (int v = 1; v <= vendas; ++v) {
        const QDate dia = inicio.addDays(v * 3000LL / vendas);
        const QString st = QString::fromUtf8(status[v % 3]);
        venda.addRow({v, v == 1 ? kPrimeiroCliente + kClientes : clienteDaVenda(v, vendas), 1001 + v % 10, 1, dia, QTime(8 + v % 10, v % 60), 0.0,
                      40.0 + v % 100, st,
                      v % 3 == 0 ? QVariant(QDateTime(dia, QTime(18, 0))) : QVariant()});
        for (int l = 0; l < kLinhasPorVenda; ++l) {
            const int p = (v * 7 + l * 131) % kProdutos;
            itens.addRow({v, QStringLiteral("%1").arg(p, 6, 10, QLatin1Char('0')),
                          QStringLiteral("PRODUTO %1 DE TESTE").arg(p), 1.0 + l, 10.0, 0.0, 0.0, 10.0 * (1 + l),
                          QStringLiteral("N"), QStringLiteral("S")});
        }
    }
    venda.flush();
    itens.flush();
    tx.commit();
}

// The search as the counter's F9 opens it: last search's dates cleared, every status.
void limparPeriodo(TfrmPesquisaAvancadaOrcamento &form)
{
    form.dtedtDataInicial->setText(QStringLiteral("  /  /    "));
    form.dtedtDataFinal->setText(QStringLiteral("  /  /    "));
    form.selecionarStatus(0);
}

} // namespace

using bench::buscarBruto;

int main(int argc, char **argv)
{
    bench::usarPasta(argc, argv);
    QApplication app(argc, argv);
    const int vendas = bench::intArg(argc, argv, "--rows", 100000);
    const int rounds = bench::intArg(argc, argv, "--rounds", 5);

    bench::Loja loja;
    std::printf("filling %d sales with %d lines...\n", vendas, vendas * kLinhasPorVenda);
    std::fflush(stdout);
    preencher(loja.dados.Conexao, vendas);
    bench::RawAttachment bruto(loja.banco);

    const vendas::ConsultaPesquisaVenda consulta =
        vendas::montarPesquisaVenda({QStringLiteral("  /  /    "), QStringLiteral("  /  /    "), 0, {}});
    const QByteArray sqlVendas = consulta.sqlVendas.toLatin1();
    const QByteArray sqlItens = consulta.sqlItens.toLatin1();
    size_t linhasVendas = 0, linhasItens = 0;
    buscarBruto(bruto, sqlVendas.constData(), std::nullopt); // warms the page cache
    buscarBruto(bruto, sqlItens.constData(), std::nullopt);
    const double msVendas = buscarBruto(bruto, sqlVendas.constData(), std::nullopt, &linhasVendas);
    const double msItens = buscarBruto(bruto, sqlItens.constData(), std::nullopt, &linhasItens);
    std::printf("F9 with the dates cleared: %zu sales (raw %.0f ms), %zu lines (raw %.0f ms)\n", linhasVendas, msVendas,
                linhasItens, msItens);

    TfrmPesquisaAvancadaOrcamento form;
    form.resize(1000, 700);
    form.show();
    QApplication::processEvents();

    // ---- both lists into memory
    bench::Series projeto, piso;
    bench::alternar(
        rounds, projeto, piso,
        [&] {
            limparPeriodo(form);
            QElapsedTimer t;
            t.start();
            form.Pesquisar();
            return bench::ms(t);
        },
        [&] {
            return buscarBruto(bruto, sqlVendas.constData(), std::nullopt)
                + buscarBruto(bruto, sqlItens.constData(), std::nullopt);
        });
    bench::result(QStringLiteral("F9, dates cleared: both lists into memory, %1 sales").arg(vendas), "ms", projeto,
                  piso, bench::meta("vendas.f9"));

    // ---- a cursor move to another sale
    bench::Series movimento;
    const int total = form.vendas().quantidade();
    for (int i = 0; i < rounds; ++i) {
        double pior = 0;
        for (int k = 0; k < 50; ++k) {
            const int linha = int((qint64(k) * 7919 + i * 104729) % total);
            QElapsedTimer t;
            t.start();
            form.vendas().definirLinhaAtual(linha);
            form.repaint();
            QApplication::processEvents();
            pior = std::max(pior, bench::ms(t));
        }
        movimento.add(pior);
    }
    bench::result(QStringLiteral("F9: cursor to another sale, lines shown and painted, worst of 50"), "ms", movimento,
                  {}, bench::meta("vendas.f9.cursor"));

    // ---- locating a customer's name as it is typed
    const bench::Localizacao localizar = bench::medirLocalizacao(
        form.vendas(), form.edtTextoPesquisa, 5, QStringLiteral("NOME_CLI"), QStringLiteral("ZULEICA RAMOS DA ÚLTIMA VENDA"), rounds);
    bench::result(QStringLiteral("F9: locate keystroke on the customer's name, %1 sales").arg(vendas), "ms",
                  localizar.tecla, localizar.varredura, bench::meta("vendas.localizar"));
    form.hide();

    // ---- the purchase history of a customer with 5,000 documents
    size_t documentos = 0;
    buscarBruto(bruto, "Select * from HISTORICO_VENDA(?) ORDER BY DATA_VENDA DESC", kPrimeiroCliente, &documentos);
    std::printf("history of customer %d: %zu documents\n", kPrimeiroCliente, documentos);
    TfrmHistoricoCompraVenda historico;
    bench::Series abrir, procedimentos;
    bench::alternar(
        rounds, abrir, procedimentos,
        [&] {
            QElapsedTimer t;
            t.start();
            historico.MostraHistorico(QStringLiteral("C"), QString::number(kPrimeiroCliente));
            return bench::ms(t);
        },
        [&] {
            return buscarBruto(bruto, "Select * from HISTORICO_VENDA(?) ORDER BY DATA_VENDA DESC", kPrimeiroCliente)
                + buscarBruto(bruto, "Select * from HISTORICO_ITEM_VENDA(?)", kPrimeiroCliente);
        });
    bench::result(QStringLiteral("history of a customer with %1 documents").arg(documentos), "ms", abrir,
                  procedimentos, bench::meta("vendas.historico"));
    return 0;
}
