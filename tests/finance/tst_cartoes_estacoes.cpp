// Two workstations on a private server settling overlapping card entries
// at once: every entry ends settled, each by one workstation only.

#include "data/GravacaoDocumento.h"
#include "data/untDados.h"
#include "finance/Cartoes.h"
#include "support/DuasEstacoes.h"
#include "support/FirebirdServer.h"
#include "support/ShopSql.h"

#include <QtTest>

#include <atomic>

using financeiro::Cartoes;
using shopsql::run;
using shopsql::scalar;

class TestCartoesEstacoes : public QObject {
    Q_OBJECT

    testdb::FirebirdServer m_servidor;
    // Kept after the setup because emDuasEstacoes needs it to reach the database for both
    // stations. m_db serves the preparation and the final counts.
    fb::ConnectionParams m_banco;
    fb::Connection m_db;

private slots:
    void initTestCase()
    {
        QVERIFY2(m_servidor.start(), qPrintable(m_servidor.errorString()));
        m_banco = m_servidor.createDatabase(QStringLiteral("cartoes"), true);
        m_db.attach(m_banco);
        run(m_db, "INSERT INTO OPERADORA (ID_OPERADORA, NOME_OPERADORA, TAXA, PRAZO) VALUES (1, 'VISA', 3.5, 30)");
    }
    void cleanupTestCase()
    {
        // The connection is closed while its server is still running.
        m_db.detach();
        m_servidor.stop();
    }

    void baixasSobrepostas()
    {
        QList<int> ids;
        for (int i = 1; i <= 4; ++i)
            ids << shopsql::insertReturning(m_db,
                                            "INSERT INTO LANCAMENTO_CARTAO (ID_OPERADORA, DATA_LANCAMENTO, "
                                            "DATA_VENCIMENTO, VALOR, VALOR_LIQUIDO, PARCELA, PARCELAMENTO, BAIXADO) "
                                            "VALUES (1, '2024-03-01', '2024-04-01', 100, 96.5, 4, ?, 'N') RETURNING "
                                            "ID_LANCAMENTO",
                                            {QStringLiteral("%1/4").arg(i)})
                       .toInt();
        // A settles 1-3, B settles 2-4: the settlement of F4 as the window runs it.
        std::atomic<int> escritas = 0;
        // Builds the work of one station. The id list is copied into the inner lambda because the
        // parameter ends with this call; escritas is shared by reference, and atomic because both
        // stations add to it.
        auto estacao = [&](QList<int> meus) {
            return [&, meus](TDados &dados, auto largada) {
                // Read before largada(), so a station saves from a listing that the other may have
                // overtaken in the meantime.
                const QList<financeiro::LancamentoCartao> listados = [&] {
                    QList<financeiro::LancamentoCartao> l;
                    for (const auto &e : Cartoes::abertos(dados.Conexao, QStringLiteral("VISA"), QDate(2024, 4, 1),
                                                          QDate(2024, 4, 1)))
                        if (e.id && meus.contains(*e.id))
                            l << e;
                    return l;
                }();
                largada();
                int feitas = 0;
                data::GravacaoDocumento gravacao(dados);
                // The count restarts inside the step, so a repeated run for the same save does not
                // add to an earlier one. An entry for which baixar returns false is left uncounted
                // and the loop goes on.
                gravacao.depois([&](ds::UnitOfWork &unidade) {
                    feitas = 0;
                    for (const auto &e : listados)
                        if (Cartoes::baixar(unidade.transaction(), *e.id))
                            ++feitas;
                    return true;
                });
                if (gravacao.gravar() == data::Gravacao::Gravado)
                    escritas += feitas;
            };
        };
        // mid(0, 3) gives entries 1 to 3 and mid(1, 3) entries 2 to 4, so both stations want 2 and
        // 3.
        const testkit::Falhas falhas = testkit::emDuasEstacoes(m_banco, estacao(ids.mid(0, 3)), estacao(ids.mid(1, 3)));
        QVERIFY2(falhas.a.isEmpty(), qPrintable(falhas.a));
        QVERIFY2(falhas.b.isEmpty(), qPrintable(falhas.b));
        // This count alone cannot show a double settlement, since an entry written twice also
        // reads 'S'. Six settlements are attempted, and the sum of the stations has to be 4 as
        // well.
        QCOMPARE(scalar(m_db, "SELECT COUNT(*) FROM LANCAMENTO_CARTAO WHERE BAIXADO = 'S'").toInt(), 4);
        // Each entry written once: the overlap went to one of them only.
        QCOMPARE(int(escritas), 4);
    }
};

QTEST_GUILESS_MAIN(TestCartoesEstacoes)
#include "tst_cartoes_estacoes.moc"
