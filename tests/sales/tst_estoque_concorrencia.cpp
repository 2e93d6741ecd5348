// Stock documents saved by two workstations on one Firebird server at the
// same time: entries of a product while another workstation closes sales of
// it (no movement lost), and two workstations saving the same document again
// at once (its rows end as one save or the other, never a mix, and the
// balances follow them). Both saves lock the products first, so the second
// waits for the first and then goes on with the balance as committed; the
// update conflicts retried are counted and shown.

#include "data/GravacaoDocumento.h"
#include "sales/estoque/LancamentoEstoque.h"

#include "sales/EstoqueTeste.h"
#include "sales/VendaConcorrente.h"
#include "support/FirebirdServer.h"

#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <barrier>
#include <thread>

using estoqueteste::Saldos;
using qel::Money;

namespace {

vendas::ItemEstoque entrada(const char *produto, double quantidade)
{
    vendas::ItemEstoque item;
    item.idProduto = QLatin1String(produto);
    item.quantidade = Money::fromDouble(quantidade);
    item.precoUnitario = Money::fromWhole(1);
    item.entSai = QStringLiteral("E");
    return item;
}

vendas::CabecalhoEstoque cabecalho(const QString &nota)
{
    vendas::CabecalhoEstoque c;
    c.numNota = nota;
    c.data = QDate(2024, 6, 1);
    c.tipoEstoque = QStringLiteral("E");
    return c;
}

} // namespace

class TestEstoqueConcorrencia : public QObject {
    Q_OBJECT

    testdb::FirebirdServer m_servidor;
    fb::ConnectionParams m_banco;
    fb::Connection m_db;

    Saldos saldos(const char *produto) { return estoqueteste::saldos(m_db, QString::fromLatin1(produto)); }

    QStringList itensGravados(int documento)
    {
        QStringList linhas;
        fb::Transaction tx(m_db);
        fb::Statement s(tx, QStringLiteral("SELECT ID_PRODUTO, QUANTIDADE FROM ITEM_ESTOQUE_PRODUTO "
                                           "WHERE ID_ESTOQUE = ? ORDER BY ID_PRODUTO"));
        s.setParam(0, documento);
        fb::ResultSet r = s.open(tx);
        while (r.next())
            linhas << r.value(0).toString() + QLatin1Char(' ') + QString::number(r.value(1).toDouble());
        return linhas;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_servidor.start(), qPrintable(m_servidor.errorString()));
        m_banco = m_servidor.createDatabase(QStringLiteral("estoque"), true);
        m_db.attach(m_banco);
    }
    void cleanupTestCase()
    {
        m_db.detach();
        m_servidor.stop();
    }
    void init() { estoqueteste::lojaBasica(m_db); }

    void entradasEVendasAoMesmoTempoNadaSePerde()
    {
        constexpr int kRodadas = 60;
        std::atomic<int> entradas = 0, vendas = 0, tentativasExtras = 0, recusas = 0;
        // A short, varying pause between saves, so that they keep overlapping.
        auto pausa = [](QRandomGenerator &sorte) { QThread::msleep(sorte.bounded(0, 6)); };

        const vendaconcorrente::Falhas falhas = vendaconcorrente::emDuasEstacoes(
            m_banco,
            [&](TDados &dados, auto largada) {
                QRandomGenerator sorte(1);
                largada();
                for (int i = 0; i < kRodadas; ++i) {
                    vendas::LancamentoEstoque doc(dados);
                    doc.novo();
                    doc.itens().adicionar(entrada("P1", 3));
                    doc.itens().adicionar(entrada("P2", 1));
                    if (doc.gravar(cabecalho(QStringLiteral("A-%1").arg(i))) == data::Gravacao::Gravado)
                        ++entradas;
                    else
                        ++recusas;
                    tentativasExtras += doc.tentativasUltimaGravacao() - 1;
                    pausa(sorte);
                }
            },
            [&](TDados &dados, auto largada) {
                QRandomGenerator sorte(2);
                largada();
                for (int i = 0; i < kRodadas; ++i) {
                    int tentativas = 0;
                    if (vendaconcorrente::vender(dados, "P1", 2, &tentativas) == data::Gravacao::Gravado)
                        ++vendas;
                    else
                        ++recusas;
                    tentativasExtras += tentativas - 1;
                    pausa(sorte);
                }
            });
        QVERIFY2(falhas.a.isEmpty(), qPrintable(falhas.a));
        QVERIFY2(falhas.b.isEmpty(), qPrintable(falhas.b));
        qInfo("%d entradas, %d vendas, %d tentativas repetidas por conflito", int(entradas), int(vendas),
              int(tentativasExtras));
        QCOMPARE(int(recusas), 0);
        QCOMPARE(int(entradas), kRodadas);
        QCOMPARE(int(vendas), kRodadas);
        QCOMPARE(saldos("P1"), (Saldos{100 + 3.0 * kRodadas - 2.0 * kRodadas, 100 + 3.0 * kRodadas - 2.0 * kRodadas}));
        QCOMPARE(saldos("P2"), (Saldos{100.0 + kRodadas, 100.0 + kRodadas}));
    }

    void mesmoDocumentoGravadoPorDuasEstacoes()
    {
        constexpr int kRodadas = 8;
        int documento = 0;
        {
            vendaconcorrente::Estacao estacao(m_banco, true);
            vendas::LancamentoEstoque doc(estacao.dados);
            doc.novo();
            doc.itens().adicionar(entrada("P1", 1));
            QCOMPARE(doc.gravar(cabecalho(QStringLiteral("DUPLA"))), data::Gravacao::Gravado);
            documento = *doc.idEstoque();
        }
        int gravadosA = 0, gravadosB = 0;
        std::atomic<int> tentativasExtras = 0;
        for (int rodada = 0; rodada < kRodadas; ++rodada) {
            std::barrier largada(2);
            data::Gravacao resultadoA{}, resultadoB{};
            QString falha;
            // Both have the document loaded, then save their own lists at once;
            // every other round each also changes the observation.
            const bool mudaCabecalho = rodada % 2 == 1;
            auto estacao = [&](QList<vendas::ItemEstoque> lista, data::Gravacao *resultado, const QString &obs) {
                try {
                    vendaconcorrente::Estacao e(m_banco, true);
                    vendas::LancamentoEstoque doc(e.dados);
                    vendas::CabecalhoEstoque c;
                    if (!doc.carregar(documento, &c))
                        throw std::runtime_error("documento não encontrado");
                    doc.itens().limpar();
                    for (const vendas::ItemEstoque &item : lista)
                        doc.itens().adicionar(item);
                    if (mudaCabecalho)
                        c.observacao = obs + QString::number(rodada);
                    largada.arrive_and_wait();
                    *resultado = doc.gravar(c);
                    tentativasExtras += doc.tentativasUltimaGravacao() - 1;
                } catch (const std::exception &erro) {
                    falha = QString::fromUtf8(erro.what());
                }
            };
            std::thread a(estacao, QList<vendas::ItemEstoque>{entrada("P1", 5)}, &resultadoA, QStringLiteral("A"));
            std::thread b(estacao, QList<vendas::ItemEstoque>{entrada("P2", 7), entrada("P3", 1)}, &resultadoB,
                          QStringLiteral("B"));
            a.join();
            b.join();
            QVERIFY2(falha.isEmpty(), qPrintable(falha));
            const QStringList linhas = itensGravados(documento);
            QVERIFY2(linhas == QStringList{"P1 5"} || linhas == (QStringList{"P2 7", "P3 1"}),
                     qPrintable(linhas.join(QStringLiteral(", "))));
            // The balances hold exactly the rows that stand.
            const bool deA = linhas == QStringList{"P1 5"};
            QCOMPARE(saldos("P1"), (Saldos{deA ? 105.0 : 100.0, deA ? 105.0 : 100.0}));
            QCOMPARE(saldos("P2"), (Saldos{deA ? 100.0 : 107.0, deA ? 100.0 : 107.0}));
            QCOMPARE(saldos("P3"), (Saldos{deA ? 100.0 : 101.0, deA ? 100.0 : 101.0}));
            gravadosA += resultadoA == data::Gravacao::Gravado;
            gravadosB += resultadoB == data::Gravacao::Gravado;
            if (mudaCabecalho) {
                // The second found the header changed by the first: refused, nothing of it stored.
                QCOMPARE(int(resultadoA == data::Gravacao::Gravado) + int(resultadoB == data::Gravacao::Gravado), 1);
                const QString obs = shopsql::scalar(m_db, "SELECT OBSERVACAO FROM ESTOQUE_PRODUTO WHERE ID_ESTOQUE = ?",
                                                    {documento}).toString();
                QCOMPARE(obs, (deA ? QStringLiteral("A") : QStringLiteral("B")) + QString::number(rodada));
            }
        }
        qInfo("%d rodadas: estação A gravou %d vezes, B %d; %d tentativas repetidas por conflito", kRodadas, gravadosA,
              gravadosB, int(tentativasExtras));
    }
};

QTEST_GUILESS_MAIN(TestEstoqueConcorrencia)
#include "tst_estoque_concorrencia.moc"
