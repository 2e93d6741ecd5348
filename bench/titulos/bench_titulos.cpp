// The receivables list on a shop with many titles, beside the plain work it
// stands for:
// - the list opened (every title read into memory, the footer summed, the
//   overdue rows styled) against its query fetched straight through the
//   client library;
// - the status requery ("Em Aberto") against the same;
// - a locate keystroke in "Pesquisar por" on the description, typed letter by
//   letter, against a plain scan of the same descriptions; the description is
//   the last title's only.
// Every title has an observation: the list leaves it out.
//
// Usage: bench_titulos [--rows N (titles; default 100000)] [--rounds N]
//        (QT_QPA_PLATFORM=offscreen)

#include "../common/Bench.h"
#include "../common/Localizar.h"
#include "../common/Loja.h"
#include "../common/RawQuery.h"
#include "finance/ControleTitulos.h"
#include "finance/Titulos.h"
#include "kit/search/GradePesquisa.h"
#include "platform/firebird/BulkInsert.h"
#include "platform/firebird/Transaction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>

#include <cstdio>

namespace {

const char *kStatus[] = {"N", "P", "S"};

void preencher(fb::Connection &db, int titulos)
{
    fb::Transaction tx(db);
    fb::BulkInsert linhas(tx, "CONTA_RECEBER",
                          {"NR_DUPLICATA", "CODIGO_CLI", "DESCRICAO", "DOCUMENTO", "DATA_LANCAMENTO", "DATA_VENCIMENTO",
                           "VALOR", "VALOR_RESTANTE", "VALOR_PAGO", "TOTAL_PAGO", "STATUS", "OBSERVACAO"});
    const QDate inicio(2018, 1, 1);
    const QString observacao = QStringLiteral("OBSERVAÇÃO DO TÍTULO, COM ALGUMAS LINHAS DE TEXTO.\n").repeated(4);
    for (int t = 1; t <= titulos; ++t) {
        const QString st = QString::fromLatin1(kStatus[t % 3]);
        const double valor = 50.0 + t % 400;
        const double pago = st == QLatin1String("N") ? 0.0 : st == QLatin1String("P") ? valor / 2 : valor;
        linhas.addRow({t, 1, t == titulos ? QStringLiteral("ZULEICA RAMOS DO ÚLTIMO TÍTULO")
                                          : QStringLiteral("MENSALIDADE %1 DO CLIENTE %2").arg(t % 12 + 1).arg(t % 3000),
                       QStringLiteral("%1/%2").arg(t, 8, 10, QLatin1Char('0')).arg(t % 12 + 1), inicio.addDays(t % 2500),
                       inicio.addDays(t * 2900LL / titulos), valor, valor - pago, pago, pago, st, observacao});
    }
    linhas.flush();
    tx.commit();
}

} // namespace

using bench::buscarBruto;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int titulos = bench::intArg(argc, argv, "--rows", 100000);
    const int rounds = bench::intArg(argc, argv, "--rounds", 5);

    bench::Loja loja;
    std::printf("filling %d receivables...\n", titulos);
    std::fflush(stdout);
    preencher(loja.dados.Conexao, titulos);
    bench::RawAttachment bruto(loja.banco);

    const financeiro::Titulos receber(financeiro::Lado::Receber);
    const QString ordem = QStringLiteral(" ORDER BY T.DATA_VENCIMENTO ");
    const QByteArray sqlTodas = receber.sqlLista({}, ordem).toLatin1();
    const QByteArray sqlAbertas = receber.sqlLista({QStringLiteral("T.STATUS = 'N'")}, ordem).toLatin1();
    size_t linhas = 0;
    buscarBruto(bruto, sqlTodas.constData()); // warms the page cache
    const double msTodas = buscarBruto(bruto, sqlTodas.constData(), std::nullopt, &linhas);
    std::printf("the list's query: %zu titles (raw %.0f ms)\n", linhas, msTodas);

    // ---- the list opened
    bench::Series abrir, pisoAbrir;
    std::unique_ptr<financeiro::TfrmControleContaReceber> lista;
    bench::alternar(
        rounds, abrir, pisoAbrir,
        [&] {
            lista.reset();
            QElapsedTimer t;
            t.start();
            lista = std::make_unique<financeiro::TfrmControleContaReceber>();
            lista->show();
            QApplication::processEvents();
            return bench::ms(t);
        },
        [&] { return buscarBruto(bruto, sqlTodas.constData()); });
    bench::result(QStringLiteral("receivables list opened, %1 titles").arg(titulos), "ms", abrir, pisoAbrir,
                  QStringLiteral("x<=1.3"));

    // ---- the status requery
    bench::Series status, pisoStatus;
    bench::alternar(
        rounds, status, pisoStatus,
        [&] {
            lista->rdgrpExibe->button(1)->setChecked(true);
            QElapsedTimer t;
            t.start();
            lista->FiltrarSituacao();
            QApplication::processEvents();
            return bench::ms(t);
        },
        [&] { return buscarBruto(bruto, sqlAbertas.constData()); });
    bench::result(QStringLiteral("receivables list: \"Em Aberto\" requery, %1 titles").arg(titulos), "ms", status,
                  pisoStatus, QStringLiteral("x<=1.3"));

    // ---- a locate keystroke on the description
    lista->rdgrpExibe->button(0)->setChecked(true);
    lista->FiltrarSituacao();
    const bench::Localizacao localizar =
        bench::medirLocalizacao(lista->grade(), lista->edtTextoPesquisa, 1, QStringLiteral("DESCRICAO"),
                                QStringLiteral("ZULEICA RAMOS DO ÚLTIMO TÍTULO"), rounds);
    bench::result(QStringLiteral("receivables list: locate keystroke on the description, %1 titles").arg(titulos), "ms",
                  localizar.tecla, localizar.varredura, QStringLiteral("ms<=16"));
    lista.reset();
    return 0;
}
