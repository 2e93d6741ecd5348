// A save that meets a row another workstation holds: it waits the lock
// timeout of DATA.INI, then says the record is in use, writes nothing and
// keeps what the user typed for the next try.

#include "ShopSql.h"
#include "data/ConnectionSettings.h"
#include "data/untDados.h"
#include "platform/widgets/Messages.h"
#include "support/LojaTeste.h"

#include <QElapsedTimer>
#include <QtTest>

using shopsql::run;
using shopsql::scalar;

class TestRegistroEmUso : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        run(m_loja->conexao(), "UPDATE OR INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (900, 'FERRAGENS') "
                               "MATCHING (COD_GRUPO)");
    }

    void cleanupTestCase() { m_loja.reset(); }

    void timeoutsFromDataIni_data()
    {
        QTest::addColumn<QString>("connect");
        QTest::addColumn<QString>("lock");
        QTest::addColumn<int>("connectTimeout");
        QTest::addColumn<int>("lockTimeout");
        QTest::newRow("absent: defaults") << QString() << QString() << 15 << 10;
        QTest::newRow("given") << "30" << "4" << 30 << 4;
        QTest::newRow("no lock limit") << "" << "0" << 15 << 0;
        QTest::newRow("unreadable: defaults") << "trinta" << "-3" << 15 << 10;
    }

    void timeoutsFromDataIni()
    {
        QFETCH(QString, connect);
        QFETCH(QString, lock);
        QFETCH(int, connectTimeout);
        QFETCH(int, lockTimeout);
        data::IniLines lines = data::standardDataIni(QStringLiteral("/loja"), QStringLiteral("x"));
        if (!connect.isNull())
            lines.append({QStringLiteral("ConnectTimeout"), connect});
        if (!lock.isNull())
            lines.append({QStringLiteral("LockTimeout"), lock});
        const fb::ConnectionParams params = data::connectionParams(lines);
        QCOMPARE(params.connectTimeout, connectTimeout);
        QCOMPARE(params.lockTimeout, lockTimeout);

        // A new folder written over the file keeps the shop's own timeouts.
        const data::IniLines rewritten = data::standardDataIni(QStringLiteral("/outra"), QStringLiteral("x"), lines);
        QCOMPARE(data::connectionParams(rewritten).lockTimeout, lockTimeout);
        QCOMPARE(data::connectionParams(rewritten).database, QStringLiteral("/outra/BDDADOS.FDB"));
    }

    void saveOnAHeldRowSaysInUse()
    {
        // This workstation waits at most 2 s, as its DATA.INI says.
        data::IniLines lines = data::standardDataIni(QStringLiteral("/loja"), m_loja->parametros().password);
        lines.append({QStringLiteral("LockTimeout"), QStringLiteral("2")});
        fb::ConnectionParams params = data::connectionParams(lines);
        params.database = m_loja->parametros().database;
        params.user = m_loja->parametros().user;
        TDados &dados = m_loja->dados();
        dados.fecharCadeias();
        dados.Conexao.attach(params);

        ds::ClientDataSet &grupo = *dados.ClientePrincipal;
        grupo.setSql("SELECT COD_GRUPO, DESCRICAO FROM GRUPO WHERE COD_GRUPO = 900");
        grupo.open();
        grupo.edit();
        grupo.fieldByName("DESCRICAO").setValue(QStringLiteral("FERRAGENS E PARAFUSOS"));
        grupo.post();

        // Another workstation is changing the same group and has not saved yet.
        fb::Connection outra;
        outra.attach(m_loja->parametros());
        auto outraGravando = std::make_unique<fb::Transaction>(outra);
        run(*outraGravando, "UPDATE GRUPO SET ICMS = 18 WHERE COD_GRUPO = 900");

        qel::msg::ScriptedAnswers boxes;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(dados.Gravar(grupo), data::Gravacao::Corrigir);
        const qint64 waited = clock.elapsed();
        // One bounded wait: the lock timeout, not tried again and again.
        QVERIFY2(waited >= 900 && waited < 3500, qPrintable(QString::number(waited)));
        QCOMPARE(boxes.texts(),
                 QStringList{"Este registro está em uso por outra estação. Tente novamente em instantes."});
        QCOMPARE(boxes.shown().first().kind, qel::msg::Kind::Error);
        QVERIFY(!dados.ErroGravacao); // the form stays open

        // Nothing was written, and what the user typed is still there, pending.
        outraGravando->rollback();
        QCOMPARE(scalar(outra, "SELECT DESCRICAO FROM GRUPO WHERE COD_GRUPO = 900").toString(),
                 QStringLiteral("FERRAGENS"));
        QCOMPARE(grupo.fieldByName("DESCRICAO").asString(), QStringLiteral("FERRAGENS E PARAFUSOS"));
        QCOMPARE(grupo.changeCount(), 1);

        // Once the other workstation is done, the same save goes through.
        QCOMPARE(dados.Gravar(grupo), data::Gravacao::Gravado);
        QCOMPARE(scalar(outra, "SELECT DESCRICAO FROM GRUPO WHERE COD_GRUPO = 900").toString(),
                 QStringLiteral("FERRAGENS E PARAFUSOS"));
        QCOMPARE(boxes.texts().size(), 1);
        grupo.close();
    }
};

QTEST_MAIN(TestRegistroEmUso)
#include "tst_registro_em_uso.moc"
