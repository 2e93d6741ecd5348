// "&Exibir Caixa" of "Movimento de Caixa" on a cash book of many rows over
// five years with one busy day, beside its three statements (previous
// balance, the day's rows, the totals per payment form) fetched straight
// through the client library. The previous balance is one aggregate over
// the index on DATA.
//
// Usage: bench_caixa [--rows N (cash rows; default 1000000)] [--dia N (rows of
//        the busy day; default 5000)] [--rounds N]   (QT_QPA_PLATFORM=offscreen)

#include "../common/Bench.h"
#include "../common/Loja.h"
#include "../common/RawQuery.h"
#include "finance/untControleCaixa.h"
#include "platform/firebird/BulkInsert.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/widgets/DateEdit.h"

#include <QApplication>
#include <QPushButton>

#include <cstdio>

namespace {

// Day 0 of the spread in preencher. The busy day is offset 1261 from it, inside the 1825-day span,
// so the previous balance has some two thirds of the spread rows to sum.
const QDate kInicio(2020, 1, 1);
const QDate kDiaCheio(2023, 6, 15);

// Inserts the account and the payment form first, then the cash rows that refer to them, all in
// one transaction. The last doDia rows go to kDiaCheio; the others are spread evenly in ID order.
void preencher(fb::Connection &db, int linhas, int doDia)
{
    fb::Transaction tx(db);
    {
        fb::Statement conta(tx, QStringLiteral("INSERT INTO PLANO_CONTA (ID_PLANO_CONTA, COD_CONTA, DESCRICAO_PLANO, "
                                               "COD_CONTA_MASTER, TIPO_CONTA) VALUES (900, '02.001', 'DESPESAS', "
                                               "'02.000', 'D')"));
        conta.execute(tx);
        fb::Statement forma(tx, QStringLiteral("INSERT INTO FORMA_PAGAMENTO (COD_PAGAMENTO, DESCRICAO, ATIVO) VALUES "
                                               "(2, 'CARTAO', 'S')"));
        forma.execute(tx);
    }
    // Credit rows point at account 1, which is not inserted here and must already be in the fresh
    // shop database: the inner join of sqlLinhas drops a row without its account.
    const int idReceita = 1;
    fb::BulkInsert caixa(tx, "CAIXA",
                         {"ID", "DATA", "DESCRICAO", "CREDITO", "DEBITO", "ID_PLANO_CONTA", "COD_PAGAMENTO", "AUTOMATICO"});
    const int dias = 5 * 365;
    const int resto = linhas - doDia;
    for (int i = 1; i <= linhas; ++i) {
        const bool cheio = i > resto;
        // With the defaults resto is 995000: row 1 gets offset 0 and row 995000 offset 1824, since
        // dividing by resto + 1 keeps the result below dias. The qint64 keeps the product from
        // overflowing an int past row 1176703.
        const QDate dia = cheio ? kDiaCheio : kInicio.addDays(qint64(i) * dias / (resto + 1));
        // Two rows in three are credits: row 4 is a credit of 14 with payment form 1, row 3 a
        // debit of 8 with form 2. The unused side is 0, not null.
        const bool credito = i % 3 != 0;
        caixa.addRow({i, dia, QStringLiteral("LANCAMENTO %1").arg(i), credito ? QVariant(10.0 + i % 90) : QVariant(0.0),
                      credito ? QVariant(0.0) : QVariant(5.0 + i % 40), credito ? idReceita : 900, 1 + i % 2,
                      QStringLiteral("N")});
    }
    caixa.flush();
    // The raw attachment reads through transactions of its own, so it sees these rows only once
    // they are committed.
    tx.commit();
}

} // namespace

using bench::buscarBruto;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int linhas = bench::intArg(argc, argv, "--rows", 1000000);
    const int doDia = bench::intArg(argc, argv, "--dia", 5000);
    const int rounds = bench::intArg(argc, argv, "--rounds", 5);

    // Must come before the window: it sets the global Dados and attaches its connection. Declared
    // earlier, it also outlives the window.
    bench::Loja loja;
    std::printf("filling %d cash rows, %d of them on one day...\n", linhas, doDia);
    std::fflush(stdout);
    preencher(loja.dados.Conexao, linhas, doDia);
    bench::RawAttachment bruto(loja.banco);
    // The date goes into the SQL as a literal because buscarBruto binds at most one INTEGER
    // parameter.
    const QByteArray dia = kDiaCheio.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
    const QByteArray sqlAnterior = "select sum(CREDITO), sum(DEBITO) from CAIXA where DATA < '" + dia + "'";
    const QByteArray sqlLinhas =
        "select C.ID, C.DATA, C.DESCRICAO, C.ID_PLANO_CONTA, P.COD_CONTA, P.DESCRICAO_PLANO, C.COD_PAGAMENTO, "
        "F.DESCRICAO, C.CREDITO, C.DEBITO, C.AUTOMATICO, C.NUMERO_PEDIDO, C.NUM_OS, C.ID_CONTA_RECEBER, "
        "C.ID_CONTA_PAGAR from CAIXA C join PLANO_CONTA P on P.ID_PLANO_CONTA = C.ID_PLANO_CONTA "
        "join FORMA_PAGAMENTO F on F.COD_PAGAMENTO = C.COD_PAGAMENTO where C.DATA = '" + dia + "' order by C.DATA, C.ID";
    const QByteArray sqlFormas = "select F.DESCRICAO, sum(C.CREDITO), sum(C.DEBITO) from CAIXA C, FORMA_PAGAMENTO F "
                                 "where C.COD_PAGAMENTO = F.COD_PAGAMENTO and C.DATA = '" + dia + "' group by F.DESCRICAO "
                                 "order by F.DESCRICAO";
    buscarBruto(bruto, sqlAnterior.constData()); // warms the page cache
    buscarBruto(bruto, sqlLinhas.constData());

    financeiro::TfrmControleCaixa janela;
    janela.show();
    janela.dtedtData->setDate(kDiaCheio);
    // Handles the events pending from show and setDate here, so that they don't count in the first
    // timed round.
    QApplication::processEvents();
    bench::Series exibir, piso;
    bench::alternar(
        rounds, exibir, piso,
        [&] {
            QElapsedTimer t;
            t.start();
            janela.btnExibirClick();
            // Inside the clock, so the repaint the click queues is part of the figure.
            QApplication::processEvents();
            return bench::ms(t);
        },
        [&] {
            // Each call times its own transaction, prepare and fetch; the floor is the sum of the
            // three.
            return buscarBruto(bruto, sqlAnterior.constData()) + buscarBruto(bruto, sqlLinhas.constData())
                   + buscarBruto(bruto, sqlFormas.constData());
        });
    std::printf("the day: %zu rows\n", janela.caixa().linhas.size());
    // The goal is judged on the median of the per-round ratios: 12 ms over a floor of 10 ms is 1.2
    // and meets it, 14 ms misses it.
    bench::result(QStringLiteral("\"Exibir Caixa\", a day of %1 rows in %2").arg(doDia).arg(linhas), "ms", exibir, piso,
                  QStringLiteral("x<=1.3"));
    return 0;
}
