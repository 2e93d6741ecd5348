// Closings of sales from two workstations on a private Firebird server, each
// with its own connection (and thread where they run at once): two closings
// of the last unit of one product queue on its row and both are stored with
// their own numbers, no message, or with stock blocking on the second is
// refused with the stock message; two stations finishing one stored sale: the
// first wins, the second is told and writes nothing; a workstation killed in
// the middle of a closing leaves nothing of it.

#include "FechamentoTeste.h"

#include "data/untDados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/widgets/Messages.h"
#include "sales/balcao/GravacaoVenda.h"
#include "support/FirebirdServer.h"
#include "support/LojaTeste.h"
#include "util/Configuracao.h"
#include "util/untBiblioteca.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

using namespace fechamentoteste;
using qel::Money;

namespace {

// The workstation that is killed: reads the server's database, user,
// password and the shop folder from its input, closes a sale of product 12
// and says when it is done (it is killed before, while the closing waits).
int estacaoMorta()
{
    const fb::ConnectionParams p = estacaoDaEntrada();
    TDados dados;
    dados.Conexao.attach(p);
    vendas::SessaoVenda s(dados.Conexao);
    if (!venderUmaUnidade(s, {QStringLiteral("12")}))
        return 2;
    vendas::GravacaoVenda gravacao(dados, s);
    gravacao.gravarFechamento(finalizadaEmDinheiro(s, 2));
    std::puts("gravou");
    return 0;
}

} // namespace

class TestFechamentoEstacoes : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja; // the shop folder (Config.ini)
    testdb::FirebirdServer m_servidor;
    fb::ConnectionParams m_parametros;
    fb::Connection m_db;

    // Statements of other attachments waiting on a row lock.
    int esperando()
    {
        return scalar(m_db, "SELECT COUNT(*) FROM MON$STATEMENTS S JOIN MON$ATTACHMENTS A ON A.MON$ATTACHMENT_ID = "
                            "S.MON$ATTACHMENT_ID WHERE S.MON$STATE = 1 AND A.MON$ATTACHMENT_ID <> "
                            "CURRENT_CONNECTION AND S.MON$SQL_TEXT CONTAINING 'WITH LOCK'")
            .toInt();
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        QVERIFY2(m_servidor.start(), qPrintable(m_servidor.errorString()));
        m_parametros = m_servidor.createDatabase(QStringLiteral("loja"), true);
        QVERIFY(m_parametros.isRemote());
        m_db.attach(m_parametros);
    }

    void init() { preparar(m_db); }
    void cleanup() { Configuracao::gravar(Chave::VendaBloqueiaEstoque, QStringLiteral("N")); }

    void cleanupTestCase()
    {
        m_db.detach();
        m_servidor.stop();
        m_loja.reset();
    }

    // Without blocking both are stored and the stock goes below zero; with
    // it the second, reading the balance under the lock, is refused with
    // the stock message and writes nothing.
    void ultimaUnidadeEmDuasEstacoes_data()
    {
        QTest::addColumn<bool>("bloqueia");
        QTest::newRow("sem bloqueio de estoque") << false;
        QTest::newRow("com bloqueio de estoque") << true;
    }
    void ultimaUnidadeEmDuasEstacoes()
    {
        QFETCH(bool, bloqueia);
        QString falhaIni;
        QVERIFY(Configuracao::gravar(Chave::VendaBloqueiaEstoque, bloqueia ? QStringLiteral("S") : QStringLiteral("N"),
                                     &falhaIni));
        run(m_db, "UPDATE PRODUTO SET ESTOQUE_FISICO = 1, ESTOQUE_CONTABIL = 1 WHERE ID_PRODUTO = '9'");
        qel::msg::ScriptedAnswers respostas;
        // A third workstation holds the product's row until both closings wait on it.
        fb::Transaction segura(m_db);
        run(segura, "UPDATE PRODUTO SET ESTOQUE_MINIMO = 0 WHERE ID_PRODUTO = '9'");

        struct Estacao {
            qint64 numero = 0;
            data::Gravacao resultado = data::Gravacao::Corrigir;
            int tentativas = 0;
            QString falha;
        } estacoes[2];
        auto estacao = [this](Estacao *e) {
            try {
                TDados dados;
                dados.Conexao.attach(m_parametros);
                {
                    vendas::SessaoVenda s(dados.Conexao);
                    if (!venderUmaUnidade(s, {QStringLiteral("9")})) {
                        e->falha = QStringLiteral("the sale could not be typed");
                        return;
                    }
                    vendas::GravacaoVenda gravacao(dados, s);
                    e->resultado = gravacao.gravarFechamento(finalizadaEmDinheiro(s, 2));
                    e->tentativas = gravacao.tentativas();
                    e->numero = s.Cabecalho.NumeroVenda;
                }
                dados.fecharCadeias();
                dados.Conexao.detach();
            } catch (const std::exception &erro) {
                e->falha = QString::fromUtf8(erro.what());
            }
        };
        std::thread a(estacao, &estacoes[0]);
        std::thread b(estacao, &estacoes[1]);
        QElapsedTimer espera;
        espera.start();
        while (esperando() < 2 && espera.elapsed() < 15000)
            QThread::msleep(20);
        const int esperavam = esperando();
        segura.commit();
        a.join();
        b.join();
        QCOMPARE(esperavam, 2);
        for (const Estacao &e : estacoes)
            QVERIFY2(e.falha.isEmpty(), qPrintable(e.falha));
        if (bloqueia) {
            QCOMPARE(int(estacoes[0].resultado == data::Gravacao::Gravado)
                         + int(estacoes[1].resultado == data::Gravacao::Gravado),
                     1);
            const Estacao &recusada = estacoes[0].resultado == data::Gravacao::Gravado ? estacoes[1] : estacoes[0];
            QCOMPARE(recusada.resultado, data::Gravacao::Corrigir);
            QCOMPARE(respostas.texts(), QStringList(QString::fromUtf8(vendas::kMsgEstoqueBloqueado)));
            QCOMPARE(scalar(m_db, "SELECT ESTOQUE_FISICO || ' ' || ESTOQUE_CONTABIL FROM PRODUTO WHERE ID_PRODUTO = '9'")
                         .toString(),
                     QStringLiteral("0.000000000000000 0.000000000000000"));
            QCOMPARE(scalar(m_db, "SELECT (SELECT COUNT(*) FROM VENDA) || ' ' || (SELECT COUNT(*) FROM ITEM_VENDA) || "
                                  "' ' || (SELECT COUNT(*) FROM CAIXA) FROM RDB$DATABASE")
                         .toString(),
                     QStringLiteral("1 1 1"));
            return;
        }
        for (const Estacao &e : estacoes)
            QCOMPARE(e.resultado, data::Gravacao::Gravado);
        QVERIFY(estacoes[0].numero != estacoes[1].numero);
        qInfo("attempts: %d and %d", estacoes[0].tentativas, estacoes[1].tentativas);
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(scalar(m_db, "SELECT ESTOQUE_FISICO || ' ' || ESTOQUE_CONTABIL FROM PRODUTO WHERE ID_PRODUTO = '9'")
                     .toString(),
                 QStringLiteral("-1.000000000000000 -1.000000000000000"));
        QCOMPARE(scalar(m_db, "SELECT COUNT(*) || ' ' || COUNT(DISTINCT ID_CONTROLE) FROM ITEM_VENDA").toString(),
                 QStringLiteral("2 2"));
        for (const Estacao &e : estacoes)
            QCOMPARE(creditos(m_db, e.numero), QStringLiteral("VENDA REF. PEDIDO N. %1 9.00 1").arg(e.numero));
    }

    void estacaoMortaNoMeioNadaFica()
    {
        const QString antes = scalar(m_db, "SELECT (SELECT COUNT(*) FROM VENDA) || '/' || (SELECT COUNT(*) FROM "
                                           "ITEM_VENDA) || '/' || (SELECT COUNT(*) FROM CAIXA) || '/' || (SELECT "
                                           "ESTOQUE_CONTABIL FROM PRODUTO WHERE ID_PRODUTO = '12') FROM RDB$DATABASE")
                                  .toString();
        // The customer's row is held: the closing has written header, items
        // and stock and waits on its last-purchase update.
        fb::Transaction segura(m_db);
        run(segura, "UPDATE CLIENTE SET SALDO_CLI = SALDO_CLI WHERE CODIGO_CLI = ?", {kJose});
        QProcess filho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QEL_ESTACAO_MORTA"), QStringLiteral("1"));
        filho.setProcessEnvironment(ambiente);
        filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        filho.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(filho.waitForStarted());
        filho.write(estacaoParaFilho(m_parametros, QFileInfo(m_loja->arquivo(QStringLiteral("Config.ini"))).absolutePath()));
        QVERIFY(filho.waitForBytesWritten());
        filho.closeWriteChannel();
        auto contar = [this](const char *sql) { return scalar(m_db, sql).toInt(); };
        QElapsedTimer espera;
        espera.start();
        while (contar("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> "
                      "CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING 'ULTCOMP_CLI'")
                   == 0
               && espera.elapsed() < 20000 && filho.state() == QProcess::Running)
            QThread::msleep(20);
        QVERIFY(filho.state() == QProcess::Running);
        QVERIFY(espera.elapsed() < 20000);
        ::kill(static_cast<pid_t>(filho.processId()), SIGKILL);
        QVERIFY(filho.waitForFinished());
        // Until the server has dropped the dead attachment.
        espera.restart();
        segura.commit();
        while (contar("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND "
                      "MON$SYSTEM_FLAG = 0")
                   > 0
               && espera.elapsed() < 20000)
            QThread::msleep(50);
        QCOMPARE(scalar(m_db, "SELECT (SELECT COUNT(*) FROM VENDA) || '/' || (SELECT COUNT(*) FROM ITEM_VENDA) || "
                              "'/' || (SELECT COUNT(*) FROM CAIXA) || '/' || (SELECT ESTOQUE_CONTABIL FROM PRODUTO "
                              "WHERE ID_PRODUTO = '12') FROM RDB$DATABASE")
                     .toString(),
                 antes);
        QVERIFY(!filho.readAllStandardOutput().contains("gravou"));
    }

    void mesmaVendaFinalizadaPorDuas()
    {
        // A sale stored but not finished.
        qint64 n = 0;
        {
            TDados dados;
            dados.Conexao.attach(m_parametros);
            {
                vendas::SessaoVenda s(dados.Conexao);
                QVERIFY(venderUmaUnidade(s, {QStringLiteral("12")}));
                vendas::Fechamento aberta = finalizadaEmDinheiro(s, 2);
                aberta.cabecalho.status = QStringLiteral("ABERTO");
                aberta.cabecalho.dataFinalizado = QDateTime();
                aberta.pagamentos.clear();
                vendas::GravacaoVenda gravacao(dados, s);
                QCOMPARE(gravacao.gravarFechamento(aberta), data::Gravacao::Gravado);
                n = s.Cabecalho.NumeroVenda;
            }
            dados.fecharCadeias();
            dados.Conexao.detach();
        }
        // Both stations open it, both finish it; the second finds it changed.
        TDados primeira, segunda;
        primeira.Conexao.attach(m_parametros);
        segunda.Conexao.attach(m_parametros);
        qel::msg::ScriptedAnswers respostas;
        {
            vendas::SessaoVenda a(primeira.Conexao), b(segunda.Conexao);
            for (vendas::SessaoVenda *s : {&a, &b}) {
                s->IdUsuarioAltera = 1;
                QVERIFY(s->AbrirVenda(n));
            }
            vendas::GravacaoVenda gravacaoA(primeira, a), gravacaoB(segunda, b);
            QCOMPARE(gravacaoA.gravarFechamento(finalizadaEmDinheiro(a, 1)), data::Gravacao::Gravado);
            const QString depois = scalar(m_db, "SELECT (SELECT COUNT(*) FROM ITEM_VENDA) || '/' || (SELECT "
                                                "LIST(DESCRICAO) FROM CAIXA) || '/' || (SELECT ESTOQUE_CONTABIL "
                                                "FROM PRODUTO WHERE ID_PRODUTO = '12') FROM RDB$DATABASE")
                                       .toString();
            QVERIFY(gravacaoB.gravarFechamento(finalizadaEmDinheiro(b, 2)) != data::Gravacao::Gravado);
            QCOMPARE(respostas.texts().size(), 1);
            QVERIFY2(respostas.texts().first().contains(QStringLiteral("alterado ou excluído por outro usuário")),
                     qPrintable(respostas.texts().first()));
            QCOMPARE(scalar(m_db, "SELECT (SELECT COUNT(*) FROM ITEM_VENDA) || '/' || (SELECT LIST(DESCRICAO) FROM "
                                  "CAIXA) || '/' || (SELECT ESTOQUE_CONTABIL FROM PRODUTO WHERE ID_PRODUTO = '12') "
                                  "FROM RDB$DATABASE")
                         .toString(),
                     depois);
            QCOMPARE(scalar(m_db, "SELECT STATUS || ' ' || ID_USUARIO FROM VENDA WHERE ID_CONTROLE = ?", {n}).toString(),
                     QStringLiteral("FINALIZADO 1"));
            QCOMPARE(creditos(m_db, n), QStringLiteral("VENDA REF. PEDIDO N. %1 12.00 1").arg(n));
        }
        primeira.fecharCadeias();
        segunda.fecharCadeias();
        primeira.Conexao.detach();
        segunda.Conexao.detach();
    }
};

FECHAMENTO_MAIN_COM_ESTACAO(TestFechamentoEstacoes, estacaoMorta)
#include "tst_fechamento_estacoes.moc"
