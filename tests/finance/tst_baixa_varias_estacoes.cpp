// Two workstations on a private server: A lists three titles of a customer
// for a run, B settles one of them fully meanwhile; A's run passes that one
// over (and says so) and settles the other two, one cash row each. And the
// two at once: whichever commits first, the title is paid once.

#include "data/GravacaoDocumento.h"
#include "data/untDados.h"
#include "finance/Titulos.h"
#include "platform/firebird/Transaction.h"
#include "support/DuasEstacoes.h"
#include "support/FirebirdServer.h"
#include "support/ShopSql.h"

#include <QtTest>

#include <atomic>

using financeiro::ItemBaixa;
using financeiro::Lado;
using financeiro::ResultadoBaixa;
using financeiro::Titulo;
using financeiro::TituloRules;
using financeiro::Titulos;
using qel::Money;
using shopsql::run;
using shopsql::scalar;

namespace {

// A fixed date, so both stations settle for the same day and the test does not depend on the day
// it runs.
const QDate kPagamento(2024, 5, 20);

// The run of the window: the listed titles with their whole remaining value.
data::Gravacao baixarVarias(TDados &dados, const std::vector<ItemBaixa> &itens, int idConta, ResultadoBaixa &resultado)
{
    // Runs baixarVarias inside the unit of work of one GravacaoDocumento, so all the titles of the
    // run share a transaction. resultado is filled by the callback, before the outcome of gravar()
    // is known; callers look at the returned Gravacao as well. It is assigned, not appended to, so
    // a repeated callback would replace the earlier lists.
    const Titulos titulos(Lado::Receber);
    data::GravacaoDocumento gravacao(dados);
    gravacao.depois([&](ds::UnitOfWork &unidade) {
        resultado = titulos.baixarVarias(unidade.transaction(), itens, kPagamento, idConta, 1);
        return true;
    });
    return gravacao.gravar();
}

// Another workstation's single settlement of the whole title.
void baixarUma(TDados &dados, int numero)
{
    // Updates the title row and writes no CAIXA row. The tests depend on this: a settled title
    // without a cash row was settled here, one with a cash row by baixarVarias above.
    const Titulos titulos(Lado::Receber);
    data::GravacaoDocumento gravacao(dados);
    gravacao.depois([&](ds::UnitOfWork &unidade) {
        // The title is read in the same transaction that later updates it, so the paid check and
        // the new values rest on one reading. numero must belong to an existing row, since the
        // result is dereferenced at once.
        const Titulo t = *titulos.ler(unidade.transaction(), numero);
        if (TituloRules::pago(t))
            throw data::RecusaGravacao(QStringLiteral("Esta conta já foi recebida! Tecle <ENTER>."));
        // Paying the whole remaining value: a title of 40.00 with nothing paid yet ends with a
        // totalPago of 40.00.
        const Titulo b = TituloRules::baixarVarias(t, t.valorRestante, kPagamento);
        shopsql::run(unidade.transaction(),
                     "UPDATE CONTA_RECEBER SET STATUS = ?, VALOR_RESTANTE = ?, TOTAL_PAGO = ? WHERE NR_DUPLICATA = ?",
                     {b.status, b.valorRestante.toDouble(), b.totalPago.toDouble(), numero});
        return true;
    });
    // Every outcome but Gravado becomes an exception. aoMesmoTempo catches it to learn that B came
    // too late.
    if (gravacao.gravar() != data::Gravacao::Gravado)
        throw std::runtime_error("B: settlement refused");
}

} // namespace

// Server and database last for the whole class, while init() empties both tables before each test.
// m_db seeds the titles and reads the outcome; the two stations work through the TDados that
// emDuasEstacoes hands to their lambdas.
class TestBaixaVariasEstacoes : public QObject {
    Q_OBJECT

    testdb::FirebirdServer m_servidor;
    // Kept as a member because emDuasEstacoes needs the same database that m_db is attached to.
    fb::ConnectionParams m_banco;
    fb::Connection m_db;
    // Id of account 01.001, looked up in initTestCase and passed to each run as its account.
    int m_conta = 0;

    // Inserts three unpaid titles of 50, 40 and 20 and returns them in that order; itens[1], the
    // one of 40, is the title both stations go for. The items are a snapshot: their values stay as
    // listed even after B has changed the row.
    std::vector<ItemBaixa> tresTitulos()
    {
        std::vector<ItemBaixa> itens;
        for (const double valor : {50.0, 40.0, 20.0}) {
            // The database hands out the number, so the tests name titles by itens[i].numero and
            // not by a literal.
            const int n = shopsql::insertReturning(m_db,
                                                   "INSERT INTO CONTA_RECEBER (CODIGO_CLI, DESCRICAO, VALOR, VALOR_RESTANTE, "
                                                   "STATUS, TOTAL_PAGO, TOTAL_JUROS) VALUES (1, 'T', ?, ?, 'N', 0, 0) "
                                                   "RETURNING NR_DUPLICATA",
                                                   {valor, valor})
                              .toInt();
            itens.push_back({n, QStringLiteral("TITULO %1").arg(n), Money::fromDouble(valor)});
        }
        return itens;
    }
    // Cash rows linked to one title: 1 means A's run settled it, 0 that it did not.
    int caixas(int n) { return scalar(m_db, "SELECT COUNT(*) FROM CAIXA WHERE ID_CONTA_RECEBER = ?", {n}).toInt(); }
    double pago(int n) { return scalar(m_db, "SELECT TOTAL_PAGO FROM CONTA_RECEBER WHERE NR_DUPLICATA = ?", {n}).toDouble(); }

private slots:
    void initTestCase()
    {
        // QVERIFY2 leaves the function on failure, so nothing below runs without a server.
        QVERIFY2(m_servidor.start(), qPrintable(m_servidor.errorString()));
        m_banco = m_servidor.createDatabase(QStringLiteral("baixas"), true);
        m_db.attach(m_banco);
        m_conta = scalar(m_db, "SELECT ID_PLANO_CONTA FROM PLANO_CONTA WHERE COD_CONTA = '01.001'").toInt();
    }
    void cleanupTestCase()
    {
        // The connection is closed while its server is still running.
        m_db.detach();
        m_servidor.stop();
    }
    void init()
    {
        run(m_db, "DELETE FROM CONTA_RECEBER");
        run(m_db, "DELETE FROM CAIXA");
    }

    void baixadaPelaOutraEstacao()
    {
        const std::vector<ItemBaixa> itens = tresTitulos();
        // Lets A wait until B's settlement is saved, which fixes the order that aoMesmoTempo
        // leaves open.
        std::atomic<bool> bBaixou = false;
        ResultadoBaixa resultado;
        // Starts as something other than Gravado, so the comparison below fails if A's lambda
        // never gets to assign it.
        data::Gravacao gravacao = data::Gravacao::Corrigir;
        const testkit::Falhas falhas = testkit::emDuasEstacoes(
            m_banco,
            [&](TDados &dados, auto largada) {
                largada(); // the list is read (itens), B goes now
                // Returns at once if the flag is already true, so it does not matter whether B
                // finishes before or after A gets here.
                bBaixou.wait(false);
                gravacao = baixarVarias(dados, itens, m_conta, resultado);
            },
            [&](TDados &dados, auto largada) {
                largada();
                baixarUma(dados, itens[1].numero);
                // Reached only after gravar() answered Gravado in baixarUma. The store has to
                // precede notify_all, as a waiter that wakes and still reads false goes back to
                // waiting.
                bBaixou = true;
                bBaixou.notify_all();
            });
        QVERIFY2(falhas.a.isEmpty(), qPrintable(falhas.a));
        QVERIFY2(falhas.b.isEmpty(), qPrintable(falhas.b));
        // A title passed over does not refuse the run: it still counts as saved, with the title
        // listed in ignorados.
        QCOMPARE(gravacao, data::Gravacao::Gravado);
        QCOMPARE(resultado.ignorados, std::vector<int>{itens[1].numero});
        QCOMPARE(resultado.baixados, (std::vector<int>{itens[0].numero, itens[2].numero}));
        QCOMPARE(pago(itens[1].numero), 40.0); // once, by B
        // B writes no cash row, so a 1 here would mean that A paid the title again.
        QCOMPARE(caixas(itens[1].numero), 0);
        QCOMPARE(caixas(itens[0].numero), 1);
        QCOMPARE(caixas(itens[2].numero), 1);
    }

    // Both at once: the title B settles is paid once whoever commits first.
    void aoMesmoTempo()
    {
        const std::vector<ItemBaixa> itens = tresTitulos();
        ResultadoBaixa resultado;
        // Set by B's lambda and compared with A's result once both stations are done.
        std::atomic<bool> bFalhou = false;
        const testkit::Falhas falhas = testkit::emDuasEstacoes(
            m_banco,
            [&](TDados &dados, auto largada) {
                // Neither side waits for the other here, so both orders of commit are possible and
                // the checks below must hold for each.
                largada();
                if (baixarVarias(dados, itens, m_conta, resultado) != data::Gravacao::Gravado)
                    throw std::runtime_error("A: run refused");
            },
            [&](TDados &dados, auto largada) {
                largada();
                // Losing the race is a valid outcome for B, so it is recorded here and kept out of
                // falhas.b.
                try {
                    baixarUma(dados, itens[1].numero);
                } catch (const std::exception &) {
                    bFalhou = true; // A's run had it already
                }
            });
        QVERIFY2(falhas.a.isEmpty(), qPrintable(falhas.a));
        QVERIFY2(falhas.b.isEmpty(), qPrintable(falhas.b));
        QCOMPARE(pago(itens[1].numero), 40.0);
        // Nothing passed over means A settled all three titles: itens[1] then has one cash row and
        // B must have failed. Otherwise B was first: no cash row, and B must have succeeded. Both
        // cases leave 40.00 paid.
        const bool aBaixou = resultado.ignorados.empty();
        QCOMPARE(caixas(itens[1].numero), aBaixou ? 1 : 0);
        // QCOMPARE wants two operands of one type, hence the plain bool taken from the atomic.
        QCOMPARE(bool(bFalhou), aBaixou);
        // B never touches these two, so A settles them whichever order occurred.
        QCOMPARE(caixas(itens[0].numero), 1);
        QCOMPARE(caixas(itens[2].numero), 1);
    }
};

QTEST_GUILESS_MAIN(TestBaixaVariasEstacoes)
#include "tst_baixa_varias_estacoes.moc"
