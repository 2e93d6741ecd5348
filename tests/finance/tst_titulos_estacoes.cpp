// Two workstations on a private server working on one title at once: two
// settlements of it, and a settlement racing "Cancelar Baixa". One wins, the
// other is refused and writes nothing.

#include "data/GravacaoDocumento.h"
#include "data/untDados.h"
#include "finance/Titulos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/firebird/Transaction.h"
#include "support/DuasEstacoes.h"
#include "support/FirebirdServer.h"
#include "support/ShopSql.h"

#include <QtTest>

#include <atomic>

using financeiro::Lado;
using financeiro::Pagamento;
using financeiro::Titulo;
using financeiro::TituloRules;
using financeiro::Titulos;
using qel::Money;
using shopsql::run;
using shopsql::scalar;

namespace {

// Serves as due date and as payment date, so no payment is late and no charges disturb the
// balances.
const QDate kVencimento(2024, 3, 10);

// The editor's settlement: the title read into the principal chain, the
// settlement written into its row and saved through the data module (the
// update checks every column read). `pronto` runs once the title was read.
template <class Pronto>
data::Gravacao baixar(TDados &dados, int numero, Money valor, Pronto pronto)
{
    const Titulos titulos(Lado::Receber);
    ds::ClientDataSet &linha = *dados.ClientePrincipal;
    // The data set is closed before its query and parameter are replaced, as it may still be open
    // on an earlier title.
    linha.close();
    linha.setSql(titulos.sqlTitulo());
    linha.setParam(QStringLiteral("NR_DUPLICATA"), numero);
    linha.open();
    const Titulo lido = titulos.deLinha(linha);
    // Both workstations hold the same old balances when they pass this point, so the later save is
    // bound to work from stale ones. Called before the read, one station could simply see the
    // other's result.
    pronto();
    linha.edit();
    // The new balances are computed from the copy read earlier, not from what the database holds
    // by now. Only the column check on saving keeps the second station from overwriting the first.
    titulos.paraLinha(TituloRules::baixar(lido, Pagamento{kVencimento, Money(), Money(), Money(), valor}), linha);
    linha.post();
    return dados.Gravar(linha);
}

} // namespace

class TestTitulosEstacoes : public QObject {
    Q_OBJECT

    testdb::FirebirdServer m_servidor;
    // The stations get these parameters to open the database themselves, while m_db is the test's
    // own connection for preparing and checking rows.
    fb::ConnectionParams m_banco;
    fb::Connection m_db;

    // Status, balance and total paid as one text, such as "P 40 60". The casts drop the decimals,
    // so the tests use whole amounts.
    QString titulo(int n)
    {
        return scalar(m_db, "SELECT STATUS || ' ' || CAST(VALOR_RESTANTE AS INTEGER) || ' ' || CAST(TOTAL_PAGO AS "
                            "INTEGER) FROM CONTA_RECEBER WHERE NR_DUPLICATA = ?",
                      {n})
            .toString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_servidor.start(), qPrintable(m_servidor.errorString()));
        m_banco = m_servidor.createDatabase(QStringLiteral("titulos"), true);
        m_db.attach(m_banco);
    }
    void cleanupTestCase()
    {
        // The connection is closed while the server is still running.
        m_db.detach();
        m_servidor.stop();
    }
    void init()
    {
        run(m_db, "DELETE FROM CONTA_RECEBER");
        run(m_db, "DELETE FROM CAIXA");
    }

    void duasBaixasDoMesmoTitulo()
    {
        const int n = shopsql::insertReturning(m_db,
                                               "INSERT INTO CONTA_RECEBER (CODIGO_CLI, DESCRICAO, DATA_VENCIMENTO, VALOR, "
                                               "VALOR_RESTANTE, STATUS, TOTAL_PAGO, TOTAL_JUROS) VALUES (1, 'T', ?, 100, "
                                               "100, 'N', 0, 0) RETURNING NR_DUPLICATA",
                                               {kVencimento})
                          .toInt();
        // Atomic because both stations may count at the same moment.
        std::atomic<int> gravadas = 0;
        // Builds the work of one station. The amount is captured by value, as the parameter is
        // gone once the outer lambda has returned; the title number and the counter outlive both
        // stations and are taken by reference.
        auto estacao = [&](double valor) {
            return [&, valor](TDados &dados, auto largada) {
                if (baixar(dados, n, Money::fromDouble(valor), largada) == data::Gravacao::Gravado)
                    ++gravadas;
            };
        };
        const testkit::Falhas falhas = testkit::emDuasEstacoes(m_banco, estacao(60), estacao(30));
        // Errors inside a station come back as text and are checked here, once both have finished.
        QVERIFY2(falhas.a.isEmpty(), qPrintable(falhas.a));
        QVERIFY2(falhas.b.isEmpty(), qPrintable(falhas.b));
        QCOMPARE(int(gravadas), 1);
        // One settlement, never the second on stale balances.
        const QString t = titulo(n);
        // Either station may win: 100 - 60 leaves 40, or 100 - 30 leaves 70. Any mixture, such as
        // a balance of 10 with 90 paid, means both were applied.
        QVERIFY2(t == QLatin1String("P 40 60") || t == QLatin1String("P 70 30"), qPrintable(t));
    }

    void baixaContraCancelarBaixa()
    {
        // Partly paid, its settlement in the cash book: one workstation
        // settles the rest, the other cancels the settlement.
        const int n = shopsql::insertReturning(m_db,
                                               "INSERT INTO CONTA_RECEBER (CODIGO_CLI, DESCRICAO, DATA_VENCIMENTO, VALOR, "
                                               "VALOR_RESTANTE, STATUS, VALOR_PAGO, TOTAL_PAGO, TOTAL_JUROS, DATA_PAG) "
                                               "VALUES (1, 'T', ?, 100, 60, 'P', 40, 40, 0, ?) RETURNING NR_DUPLICATA",
                                               {kVencimento, kVencimento})
                          .toInt();
        // The cash row of the 40 already paid, which the cancelling station has to remove together
        // with the settlement.
        run(m_db, "INSERT INTO CAIXA (ID_PLANO_CONTA, COD_PAGAMENTO, ID_CONTA_RECEBER, CREDITO, AUTOMATICO) VALUES "
                  "(1, 1, ?, 40, 'N')",
                  {n});
        std::atomic<bool> baixou = false, cancelou = false;
        const testkit::Falhas falhas = testkit::emDuasEstacoes(
            m_banco,
            [&](TDados &dados, auto largada) {
                baixou = baixar(dados, n, Money::fromWhole(60), largada) == data::Gravacao::Gravado;
            },
            [&](TDados &dados, auto largada) {
                const Titulos titulos(Lado::Receber);
                Titulo listado;
                {
                    // The read has its own transaction, committed before the start signal, so the
                    // cancel begins with nothing but the listed copy, like a user acting on a
                    // list.
                    fb::Transaction tx(dados.Conexao);
                    listado = *titulos.ler(tx, n);
                    tx.commit();
                }
                largada();
                data::GravacaoDocumento gravacao(dados);
                // The step reports success whenever the reopen returns; a title changed meanwhile
                // makes it throw, and the save then does not end as Gravado.
                gravacao.depois([&](ds::UnitOfWork &unidade) {
                    titulos.cancelarBaixa(unidade.transaction(), listado);
                    return true;
                });
                cancelou = gravacao.gravar() == data::Gravacao::Gravado;
            });
        QVERIFY2(falhas.a.isEmpty(), qPrintable(falhas.a));
        QVERIFY2(falhas.b.isEmpty(), qPrintable(falhas.b));
        // Exactly one may succeed. Two winners would leave a title both settled and reopened, and
        // none would mean a needless refusal.
        QVERIFY2(baixou != cancelou, baixou ? "both won" : "neither won");
        const int linhasCaixa = scalar(m_db, "SELECT COUNT(*) FROM CAIXA").toInt();
        // If the settlement won, 40 + 60 makes 100 paid and the old cash row must remain. It stays
        // a single row because this station's settlement writes the title only.
        if (baixou) {
            QCOMPARE(titulo(n), QStringLiteral("S 0 100"));
            QCOMPARE(linhasCaixa, 1);
        } else {
            // If the cancel won, the whole 100 is owed again and the cash row has gone with it.
            QCOMPARE(titulo(n), QStringLiteral("N 100 0"));
            QCOMPARE(linhasCaixa, 0);
        }
    }
};

// An application object without a user interface is enough here, as no window is opened.
QTEST_GUILESS_MAIN(TestTitulosEstacoes)
#include "tst_titulos_estacoes.moc"
