// A workstation on the embedded database killed in the middle of a closing,
// then "Reorganizar Dados" with the shipped corrigir.sh: the closing leaves
// nothing, before the repair and after it. No product's stock differs from
// what its stored items moved, no item is left without its sale. (A sweep
// after such a kill could take the killed closing's rows as committed.)

#include "FechamentoTeste.h"

#include "app/Utilitarios.h"
#include "data/untDados.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/widgets/Messages.h"
#include "sales/balcao/GravacaoVenda.h"
#include "support/LojaTeste.h"
#include "util/untBiblioteca.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>
#include <unistd.h>

using namespace fechamentoteste;
using qel::Money;

namespace {

// Closings killed in one run, each followed by the repair.
constexpr int kMortes = 3;

const QStringList kProdutos{"2", "7", "8", "9", "10", "11", "12"};

// Customer updates started: a generator, which no transaction hides (the
// monitoring tables of an embedded database do not answer while one of its
// attachments waits on a row).
int clientesAlterados(fb::Connection &db)
{
    return scalar(db, "SELECT GEN_ID(G_TESTE_CLIENTE_ALTERADO, 0) FROM RDB$DATABASE").toInt();
}

// The workstation that is killed, on the embedded database (which no other
// process may open meanwhile): a second attachment of its own holds the
// customer's row, so the closing writes header, items and stock and waits
// on its last-purchase update; a third says "esperando" when that update
// has started.
int estacaoMorta()
{
    const fb::ConnectionParams p = estacaoDaEntrada();
    TDados dados;
    dados.Conexao.attach(p);
    fb::Connection outra;
    outra.attach(p);
    fb::Transaction segura(outra);
    run(segura, "UPDATE CLIENTE SET SALDO_CLI = SALDO_CLI WHERE CODIGO_CLI = ?", {kJose});
    const int antes = clientesAlterados(outra);
    std::thread vigia([p, antes] {
        fb::Connection monitor;
        monitor.attach(p);
        while (clientesAlterados(monitor) == antes)
            QThread::msleep(20);
        // Work committed meanwhile on the same tables writes their pages,
        // the closing's row versions with them, to the disk.
        fb::Transaction outro(monitor);
        run(outro, "UPDATE PRODUTO SET ESTOQUE_MINIMO = ESTOQUE_MINIMO WHERE ID_PRODUTO IN ('1', '3', '5', '6')");
        run(outro, "UPDATE VENDA SET STATUS = STATUS");
        run(outro, "UPDATE CAIXA SET DESCRICAO = DESCRICAO");
        outro.commit();
        std::puts("esperando");
        std::fflush(stdout);
        for (;;)
            ::pause();
    });
    vigia.detach();
    vendas::SessaoVenda s(dados.Conexao);
    if (!venderUmaUnidade(s, kProdutos))
        return 2;
    vendas::GravacaoVenda gravacao(dados, s);
    gravacao.gravarFechamento(finalizadaEmDinheiro(s, 2));
    std::puts("gravou");
    std::fflush(stdout);
    ::_exit(0);
}

} // namespace

class TestFechamentoMorto : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;

    fb::Connection &db() { return m_loja->conexao(); }

    QString contagens()
    {
        return scalar(db(), "SELECT (SELECT COUNT(*) FROM VENDA) || '/' || (SELECT COUNT(*) FROM ITEM_VENDA) || '/' "
                            "|| (SELECT COUNT(*) FROM CAIXA) FROM RDB$DATABASE")
            .toString();
    }

    // Products whose balances are not their starting 100 less the stored
    // items, and items without their sale.
    void conferirEstoqueEItens()
    {
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM PRODUTO P WHERE P.ESTOQUE_CONTABIL <> P.ESTOQUE_FISICO OR "
                              "P.ESTOQUE_CONTABIL <> 100 - COALESCE((SELECT SUM(I.QUANTIDADE) FROM ITEM_VENDA I "
                              "WHERE I.ID_PRODUTO = P.ID_PRODUTO AND COALESCE(I.ORCAMENTO, 'N') <> 'S'), 0)")
                     .toInt(),
                 0);
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM ITEM_VENDA I WHERE NOT EXISTS (SELECT 1 FROM VENDA V WHERE "
                              "V.ID_CONTROLE = I.ID_CONTROLE)")
                     .toInt(),
                 0);
    }

    // Starts the workstation, kills it while its closing waits, and takes
    // the database back.
    void matarNoMeioDoFechamento()
    {
        // The closing updates the customer's last purchase only when it changes.
        run(db(), "UPDATE CLIENTE SET ULTCOMP_CLI = NULL WHERE CODIGO_CLI = ?", {kJose});
        m_loja->dados().fecharCadeias();
        db().detach();
        QProcess filho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QEL_ESTACAO_MORTA"), QStringLiteral("1"));
        filho.setProcessEnvironment(ambiente);
        filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const fb::ConnectionParams &p = m_loja->parametros();
        filho.start(QCoreApplication::applicationFilePath(), {});
        QByteArray saida;
        if (filho.waitForStarted()) {
            filho.write(estacaoParaFilho(p, m_loja->pasta()));
            filho.closeWriteChannel();
            while (!saida.contains("esperando") && filho.state() == QProcess::Running
                   && filho.waitForReadyRead(30000))
                saida += filho.readAllStandardOutput();
        }
        const bool esperava = saida.contains("esperando") && filho.state() == QProcess::Running;
        if (filho.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(filho.processId()), SIGKILL);
            filho.waitForFinished();
        }
        saida += filho.readAllStandardOutput();
        db().attach(p);
        QVERIFY2(esperava, saida.constData());
        QCOMPARE(filho.exitStatus(), QProcess::CrashExit);
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>(QStringLiteral("morto"));
        preparar(db());
        QVERIFY(QFile::copy(QStringLiteral(QEL_SCRIPT_CORRIGIR), m_loja->arquivo(QStringLiteral("corrigir.sh"))));
        QVERIFY(testkit::escreverDataIni(m_loja->pasta(), m_loja->parametros()));
        db().executeImmediate("CREATE SEQUENCE G_TESTE_CLIENTE_ALTERADO");
        db().executeImmediate("CREATE TRIGGER TESTE_CLIENTE_ALTERADO FOR CLIENTE BEFORE UPDATE AS "
                              "DECLARE N BIGINT; BEGIN N = GEN_ID(G_TESTE_CLIENTE_ALTERADO, 1); END");
        // A stored sale: its items moved the stock.
        vendas::SessaoVenda s(db());
        QVERIFY(venderUmaUnidade(s, kProdutos));
        vendas::GravacaoVenda gravacao(m_loja->dados(), s);
        QCOMPARE(gravacao.gravarFechamento(finalizadaEmDinheiro(s, 2)), data::Gravacao::Gravado);
        QCOMPARE(estoque(db(), QStringLiteral("9")), 99.0);
    }

    void cleanupTestCase()
    {
        db().executeImmediate("DROP TRIGGER TESTE_CLIENTE_ALTERADO");
        db().executeImmediate("DROP SEQUENCE G_TESTE_CLIENTE_ALTERADO");
        m_loja.reset();
    }

    void fechamentoMortoEDadosReorganizados()
    {
        const QString antes = contagens();
        for (int vez = 1; vez <= kMortes; ++vez) {
            matarNoMeioDoFechamento();
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(contagens(), antes);
            conferirEstoqueEItens();

            qel::msg::ScriptedAnswers respostas;
            const bool reorganizado = app::ReorganizarDados(m_loja->dados(), m_loja->pasta(), nullptr);
            QFile log(m_loja->arquivo(QStringLiteral("corrigir.log")));
            QVERIFY2(reorganizado, log.open(QIODevice::ReadOnly) ? log.readAll().constData() : "no corrigir.log");
            QCOMPARE(respostas.texts(), QStringList{app::kMsgReorganizado});
            QCOMPARE(contagens(), antes);
            conferirEstoqueEItens();
            // Nothing of the killed closing is left in the rebuilt file for
            // a later sweep to take as committed.
            m_loja->dados().fecharCadeias();
            db().detach();
            QProcess varredura;
            QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
            ambiente.insert(QStringLiteral("ISC_USER"), m_loja->parametros().user);
            varredura.setProcessEnvironment(ambiente);
            varredura.setProcessChannelMode(QProcess::MergedChannels);
            varredura.start(QStringLiteral("gfix"), {QStringLiteral("-sweep"), m_loja->parametros().database});
            const bool varreu = varredura.waitForFinished(60000) && varredura.exitCode() == 0;
            db().attach(m_loja->parametros());
            QVERIFY2(varreu, varredura.readAll().constData());
            QCOMPARE(contagens(), antes);
            conferirEstoqueEItens();
        }
    }
};

FECHAMENTO_MAIN_COM_ESTACAO(TestFechamentoMorto, estacaoMorta)
#include "tst_fechamento_morto.moc"
