// The shop's databases never sweep on their own: one the program creates has
// sweep interval 0, and one it opens with another interval gets 0 at the
// connection, embedded or on a server, when its user may change it.

#include "data/ConectarBanco.h"
#include "data/ConnectionSettings.h"
#include "data/DatabaseCreator.h"
#include "data/VarreduraAutomatica.h"
#include "data/untDados.h"
#include "support/FirebirdServer.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"

#include <QtTest>

class TestVarredura : public QObject {
    Q_OBJECT

    testdb::FirebirdServer m_servidor;

    static QString novaPasta(const QString &nome)
    {
        const QString pasta = testenv::processTempDir() + QLatin1Char('/') + nome;
        QDir().mkpath(pasta);
        return pasta;
    }

    // A shop folder whose DATA.INI names `banco` with `usuario`.
    static QString pastaCom(const QString &nome, const fb::ConnectionParams &banco, const QString &usuario)
    {
        const QString pasta = novaPasta(nome);
        data::IniLines ini = data::standardDataIni(pasta, banco.password);
        for (auto &[chave, valor] : ini) {
            if (chave == QLatin1String("Database"))
                valor = banco.database;
            if (chave == QLatin1String("User_Name"))
                valor = usuario;
        }
        if (!data::writeDataIni(pasta + QStringLiteral("/DATA.INI"), ini))
            return QString();
        return pasta;
    }

private slots:
    void initTestCase() { QVERIFY2(m_servidor.start(), qPrintable(m_servidor.errorString())); }
    void cleanupTestCase() { m_servidor.stop(); }

    void bancoCriadoNaoVarre()
    {
        const QString pasta = novaPasta(QStringLiteral("criada"));
        data::CreationRequest pedido;
        pedido.folder = pasta;
        pedido.admin.password = QStringLiteral("abc");
        pedido.databasePassword = QStringLiteral("teste");
        QCOMPARE(data::createShopDatabase(pedido), QString());
        data::IniLines linhas;
        QVERIFY(data::readDataIni(pasta + QStringLiteral("/DATA.INI"), &linhas));
        fb::Connection db;
        db.attach(data::connectionParams(linhas));
        QCOMPARE(data::IntervaloVarredura(db), 0);
    }

    void bancoAbertoDeixaDeVarrer_data()
    {
        QTest::addColumn<bool>("servidor");
        QTest::addColumn<bool>("semPerguntar"); // the start-up's silent attempt, else ConectarBanco
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<int>("intervalo");
        QTest::newRow("embedded, start-up attempt") << false << true << "SYSDBA" << 0;
        QTest::newRow("embedded, connection routine") << false << false << "SYSDBA" << 0;
        QTest::newRow("server, start-up attempt") << true << true << "SYSDBA" << 0;
        QTest::newRow("server, connection routine") << true << false << "SYSDBA" << 0;
        // Neither the owner nor SYSDBA: it opens, and the interval stays.
        QTest::newRow("embedded, a user without the right") << false << true << "OUTRO" << 20000;
    }
    void bancoAbertoDeixaDeVarrer()
    {
        QFETCH(bool, servidor);
        QFETCH(bool, semPerguntar);
        QFETCH(QString, usuario);
        QFETCH(int, intervalo);
        const QString nome = QStringLiteral("aberto%1").arg(QTest::currentDataTag()).remove(QRegularExpression("\\W"));
        // Made as an older program or another tool makes it: the engine's default.
        const fb::ConnectionParams banco =
            servidor ? m_servidor.createDatabase(nome, false) : testdb::emptyDatabase(nome);
        {
            fb::Connection db;
            db.attach(banco);
            QCOMPARE(data::IntervaloVarredura(db), 20000);
        }
        const QString pasta = pastaCom(nome, banco, usuario);
        QVERIFY(!pasta.isEmpty());
        TDados dados;
        if (semPerguntar) {
            QVERIFY(data::ConectarSemPerguntar(dados, pasta));
        } else {
            int tentativa = 1;
            data::InteracaoConexao interacao;
            interacao.informarCaminho = [](const QString &, const QString &) { return QString(); };
            interacao.mensagemErro = [](const QString &texto) { QFAIL(qPrintable(texto)); };
            QCOMPARE(data::ConectarBanco(dados, pasta, tentativa, interacao), data::ResultadoConexao::Conectado);
        }
        // The program's own attachment reads it, and so does the next one.
        QCOMPARE(data::IntervaloVarredura(dados.Conexao), intervalo);
        dados.Conexao.detach();
        fb::Connection depois;
        depois.attach(banco);
        QCOMPARE(data::IntervaloVarredura(depois), intervalo);
    }
};

QTEST_GUILESS_MAIN(TestVarredura)
#include "tst_varredura.moc"
