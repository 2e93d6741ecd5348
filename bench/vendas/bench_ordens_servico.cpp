// The service-order search and the quote form on years of data, beside the
// plain work they stand for, in one run:
// - "Buscar O. S." with the dates cleared and "Todas": the search form
//   reading every order into memory on the search-grid engine, against the
//   same query fetched straight through the client library;
// - a locate keystroke in "Pesquisar por" on the customer's name, typed letter
//   by letter, against a plain scan of the same names for the same prefix
//   from the top (the name is the customer of the oldest order only, the last row);
// - the quote form going idle ("Cancelar"): "Busca de Produto" filled again
//   with every product description, against the raw fetch of the descriptions;
// - each keystroke typed into "Busca de Produto", completing from memory
//   (the worst keystroke, goal one frame).
//
// Usage: bench_ordens_servico [--rows N (orders; default 100000)] [--products N (default 100000)] [--rounds N] [--pasta DIR]
//        (QT_QPA_PLATFORM=offscreen)

#include "../common/Localizar.h"
#include "../common/Loja.h"
#include "../common/RawQuery.h"
#include "../common/Teclado.h"
#include "kit/documento/ListaSuspensa.h"
#include "kit/search/GradePesquisa.h"
#include "platform/firebird/BulkInsert.h"
#include "platform/firebird/Transaction.h"
#include "platform/widgets/DateEdit.h"
#include "sales/orcamento/untControleOrcamento.h"
#include "sales/os/PesquisaOSRules.h"
#include "sales/os/untPesquisaAvancadaOrdemServico.h"

#include <QApplication>
#include <QCompleter>
#include <QLineEdit>

#include <cstdio>
#include <vector>

namespace {

constexpr int kClientes = 2000;
constexpr int kPrimeiroCliente = 1001;
const QString kUltimoCliente = QStringLiteral("ZULEICA RAMOS DA ÚLTIMA ORDEM");

const char *kSobrenomes[] = {"SILVA", "SOUZA", "OLIVEIRA", "PEREIRA", "LIMA", "COSTA", "RIBEIRO", "ALMEIDA"};
const char *kPecas[] = {"PARAFUSO", "PORCA", "ARRUELA", "BUCHA", "CORREIA", "FILTRO", "ROLAMENTO", "JUNTA"};

void preencher(fb::Connection &db, int ordens, int produtos)
{
    fb::Transaction tx(db);
    {
        fb::BulkInsert clientes(tx, "CLIENTE", {"CODIGO_CLI", "NOME_CLI", "STATUS_CLI", "CGCCPF_CLI"});
        for (int c = 0; c < kClientes; ++c)
            clientes.addRow({kPrimeiroCliente + c,
                             QStringLiteral("%1 %2 DE TAL %3")
                                 .arg(QLatin1String(kSobrenomes[c % 8]), QLatin1String(kSobrenomes[(c / 8) % 8]))
                                 .arg(c),
                             QStringLiteral("S"), QVariant()});
        clientes.addRow({kPrimeiroCliente + kClientes, kUltimoCliente, QStringLiteral("S"), QVariant()});
        clientes.flush();
        fb::BulkInsert veiculos(tx, "VEICULO", {"CHAVE", "CLIENTE", "DESCRICAO", "MARCA", "MODELO"});
        for (int c = 0; c < kClientes; ++c)
            veiculos.addRow({c + 1, kPrimeiroCliente + c, QStringLiteral("TRATOR %1").arg(c), QStringLiteral("VALTRA"),
                             QStringLiteral("BL%1").arg(c % 90)});
        veiculos.flush();
        fb::BulkInsert produto(tx, "PRODUTO", {"ID_PRODUTO", "DESCRICAO_PRODUTO", "COD_GRUPO", "ATIVO"});
        for (int p = 0; p < produtos; ++p)
            produto.addRow({QStringLiteral("%1").arg(p, 7, 10, QLatin1Char('0')),
                            QStringLiteral("%1 AÇO %2 N. %3").arg(QLatin1String(kPecas[p % 8])).arg(1 + p % 16).arg(p), 1,
                            QStringLiteral("S")});
        produto.flush();
    }
    static const char *fechado[] = {"S", "N", "O"};
    fb::BulkInsert ordem(tx, "ORDESERV",
                         {"NUMOS", "DATAEMISSAO", "DATAENTREGA", "CLIENTE", "ID_VEICULO", "TOTAL", "FECHADO"});
    const QDateTime inicio(QDate(2016, 1, 1), QTime(8, 0));
    for (int o = 1; o <= ordens; ++o) {
        const int c = o == 1 ? kClientes : o % kClientes;
        ordem.addRow({o, inicio.addSecs(qint64(o) * 3000 * 86400 / ordens), inicio.date().addDays(qint64(o) * 3000 / ordens + 2),
                      kPrimeiroCliente + c, c < kClientes && o % 3 ? QVariant(c + 1) : QVariant(), 100.0 + o % 400,
                      QString::fromLatin1(fechado[o % 3])});
    }
    ordem.flush();
    tx.commit();
}

} // namespace

using bench::buscarBruto;

int main(int argc, char **argv)
{
    bench::usarPasta(argc, argv);
    QApplication app(argc, argv);
    const int ordens = bench::intArg(argc, argv, "--rows", 100000);
    const int produtos = bench::intArg(argc, argv, "--products", 100000);
    const int rounds = bench::intArg(argc, argv, "--rounds", 5);

    bench::Loja loja;
    std::printf("filling %d service orders, %d customers, %d products...\n", ordens, kClientes + 1, produtos);
    std::fflush(stdout);
    preencher(loja.dados.Conexao, ordens, produtos);
    bench::RawAttachment bruto(loja.banco);

    // ---- every order into memory
    const QString branco = QStringLiteral("  /  /    ");
    const vendas::ConsultaPesquisaOS consulta =
        vendas::PesquisaOSRules::montar({branco, branco, {}, vendas::PesquisaOSRules::Todas});
    const QByteArray sql = consulta.sql.toLatin1();
    size_t linhas = 0;
    buscarBruto(bruto, sql.constData()); // warms the page cache
    const double msBruto = buscarBruto(bruto, sql.constData(), std::nullopt, &linhas);
    std::printf("Buscar O. S., dates cleared, Todas: %zu orders (raw %.0f ms)\n", linhas, msBruto);

    TfrmPesquisaAvancadaOrdemServico form;
    form.resize(1000, 600);
    form.show();
    QApplication::processEvents();
    bench::Series projeto, piso;
    bench::alternar(
        rounds, projeto, piso,
        [&] {
            form.dtedtDataInicial->setText(branco);
            form.dtedtDataFinal->setText(branco);
            form.selecionarStatus(vendas::PesquisaOSRules::Todas);
            QElapsedTimer t;
            t.start();
            form.Pesquisar();
            return bench::ms(t);
        },
        [&] { return buscarBruto(bruto, sql.constData()); });
    bench::result(QStringLiteral("Buscar O. S., dates cleared: every order into memory, %1 orders").arg(ordens), "ms",
                  projeto, piso, bench::meta("ordens.buscar"));

    // ---- locating a customer's name as it is typed
    const bench::Localizacao localizar = bench::medirLocalizacao(form.ordens(), form.edtTextoPesquisa, 4,
                                                                 QStringLiteral("NOME_CLI"), kUltimoCliente, rounds);
    bench::result(QStringLiteral("Buscar O. S.: locate keystroke on the customer's name, %1 orders").arg(ordens), "ms",
                  localizar.tecla, localizar.varredura, bench::meta("ordens.localizar"));
    form.hide();

    // ---- the quote form going idle: every description read again
    const char *sqlDescricoes =
        "select DESCRICAO_PRODUTO from PRODUTO where DESCRICAO_PRODUTO is not null order by DESCRICAO_PRODUTO";
    buscarBruto(bruto, sqlDescricoes);
    TfrmControleOrcamento orcamento;
    orcamento.resize(1000, 700);
    orcamento.show();
    QApplication::processEvents();
    bench::Series ocioso, descricoes;
    bench::alternar(
        rounds, ocioso, descricoes,
        [&] {
            QElapsedTimer t;
            t.start();
            orcamento.Cancelar();
            return bench::ms(t);
        },
        [&] { return buscarBruto(bruto, sqlDescricoes); });
    bench::result(QStringLiteral("quote form idle: Busca de Produto refilled, %1 products").arg(orcamento.cmbbxProduto->quantidade()),
                  "ms", ocioso, descricoes, bench::meta("orcamento.ocioso"));

    // ---- typing in "Busca de Produto"
    orcamento.Novo();
    QLineEdit *edit = orcamento.cmbbxProduto->lineEdit();
    edit->setFocus();
    QApplication::processEvents();
    const QString digitado = QStringLiteral("rolamento aço 7 n. 9");
    bench::Series digitacao;
    for (int i = 0; i < rounds; ++i) {
        edit->clear();
        QApplication::processEvents();
        double pior = 0;
        for (const QChar c : digitado)
            pior = std::max(pior, bench::teclar(edit, c));
        digitacao.add(pior);
    }
    std::printf("  \"%s\": %d suggestions\n", qPrintable(edit->text()),
                orcamento.cmbbxProduto->completar()->completionCount());
    bench::result(QStringLiteral("quote form: worst keystroke in Busca de Produto, %1 products").arg(produtos), "ms",
                  digitacao, {}, bench::meta("orcamento.tecla"));
    return 0;
}
