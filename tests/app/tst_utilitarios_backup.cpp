// The backup form and its routine over the program's own embedded database,
// held open by the data module while the backup runs.

#include "app/untBackup.h"
#include "common/untBiblioteca.h"
#include "data/untDados.h"
#include "platform/firebird/Services.h"
#include "platform/widgets/Messages.h"
#include "support/Captura.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/TestEnv.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using qel::msg::Kind;
using shopsql::run;
using shopsql::scalar;

namespace {

// Rows of every table of the shop schema, by table.
QMap<QString, int> contagens(fb::Connection &db)
{
    QStringList tabelas;
    {
        fb::Transaction tx(db);
        fb::Statement consulta(tx, "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                   "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL");
        fb::ResultSet linhas = consulta.open(tx);
        while (linhas.next())
            tabelas << linhas.value(0).toString();
    }
    QMap<QString, int> resultado;
    for (const QString &tabela : tabelas)
        resultado.insert(tabela, scalar(db, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(tabela)).toInt());
    return resultado;
}

} // namespace

class TestUtilitariosBackup : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;

    QString pastaNova(const QString &nome)
    {
        const QString pasta = testenv::processTempDir() + QLatin1Char('/') + nome;
        QDir(pasta).removeRecursively();
        QDir().mkpath(pasta);
        return pasta;
    }

    // A folder below a plain file: nobody, root included, can write there.
    QString pastaProibida()
    {
        const QString arquivo = testenv::processTempDir() + "/arquivo-comum";
        QFile file(arquivo);
        if (!file.exists()) {
            file.open(QIODevice::WriteOnly);
            file.write("x");
        }
        return arquivo + "/backup";
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        fb::Connection &db = m_loja->conexao();
        for (int i = 1; i <= 40; ++i) {
            run(db, "INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI) VALUES (?, ?)",
                {1000 + i, QStringLiteral("CLIENTE ÇÃO %1").arg(i)});
            run(db, "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO, ESTOQUE_FISICO, ESTOQUE_CONTABIL) "
                    "VALUES (?, ?, 1, ?, ?)",
                {QString::number(i), QStringLiteral("PRODUTO %1").arg(i), i, i});
        }
    }

    void nomeArquivo_data()
    {
        QTest::addColumn<QString>("banco");
        QTest::addColumn<QString>("nome");
        QTest::newRow("shop database") << "/loja/BDDADOS.FDB" << "BDDADOS-2026-12-21-1830.fbk";
        QTest::newRow("windows path") << "C:\\LOJA\\DADOS.FDB" << "DADOS-2026-12-21-1830.fbk";
        QTest::newRow("dots in the name") << "/srv/loja.2026.fdb" << "loja.2026-2026-12-21-1830.fbk";
    }
    void nomeArquivo()
    {
        QFETCH(QString, banco);
        QTEST(app::NomeArquivoBackup(banco, QDateTime(QDate(2026, 12, 21), QTime(18, 30, 59))), "nome");
    }

    void backupRestauraComAsMesmasLinhas()
    {
        const QString pasta = pastaNova("backups");
        const QMap<QString, int> antes = contagens(m_loja->conexao());
        QVERIFY(antes.value("CLIENTE") >= 40);
        // The program keeps working on its connection meanwhile.
        fb::Transaction emUso(m_loja->conexao());
        run(emUso, "UPDATE PRODUTO SET ESTOQUE_FISICO = ESTOQUE_FISICO WHERE ID_PRODUTO = '1'");

        const QDateTime momento(QDate(2026, 12, 21), QTime(18, 30));
        QStringList linhas;
        const app::ResultadoBackup resultado = app::RealizarBackup(
            m_loja->conexao().params(), pasta, momento, [&](const QString &linha) { linhas << linha; });
        QVERIFY2(resultado.ok, qPrintable(resultado.mensagem));
        QCOMPARE(resultado.arquivo, pasta + "/loja-2026-12-21-1830.fbk");
        QVERIFY(resultado.mensagem.startsWith("Backup realizado com sucesso"));
        QVERIFY(linhas.filter("PRODUTO").size() > 0);
        QVERIFY(linhas.contains("Conferindo o arquivo por uma restauração de teste"));
        // Only the backup is left in the folder: the test database is gone.
        QCOMPARE(QDir(pasta).entryList(QDir::Files), QStringList{"loja-2026-12-21-1830.fbk"});

        fb::ConnectionParams copia = m_loja->conexao().params();
        copia.database = testenv::processTempDir() + "/copia.fdb";
        fb::restoreDatabase(resultado.arquivo, copia);
        fb::Connection restaurado;
        restaurado.attach(copia);
        QCOMPARE(contagens(restaurado), antes);
        QCOMPARE(scalar(restaurado, "SELECT NOME_CLI FROM CLIENTE WHERE CODIGO_CLI = 1007").toString(),
                 QStringLiteral("CLIENTE ÇÃO 7"));

        // A second backup in the same minute keeps the first.
        const app::ResultadoBackup segundo = app::RealizarBackup(m_loja->conexao().params(), pasta, momento);
        QVERIFY(segundo.ok);
        QCOMPARE(segundo.arquivo, pasta + "/loja-2026-12-21-1830-2.fbk");
        QVERIFY(QFileInfo(resultado.arquivo).size() > 0);
        emUso.rollback();
    }

    void pastaQueNaoPodeSerGravada()
    {
        const app::ResultadoBackup resultado =
            app::RealizarBackup(m_loja->conexao().params(), pastaProibida(), QDateTime::currentDateTime());
        QVERIFY(!resultado.ok);
        QVERIFY(resultado.arquivo.isEmpty());
        QVERIFY2(resultado.mensagem.startsWith("Não é possível gravar o backup na pasta"), qPrintable(resultado.mensagem));
    }

    void formulario_data()
    {
        QTest::addColumn<bool>("gravavel");
        QTest::newRow("folder chosen") << true;
        QTest::newRow("folder that cannot be written") << false;
    }
    void formulario()
    {
        QFETCH(bool, gravavel);
        const QString pasta = gravavel ? pastaNova("pelo-formulario") : pastaProibida();
        TfrmBackup form;
        QCOMPARE(form.edtPasta->text(), PastaPrograma()); // the shop folder by default
        form.show();
        form.edtPasta->setText(pasta);
        qel::msg::ScriptedAnswers respostas;
        QTest::mouseClick(form.btnIniciar, Qt::LeftButton);
        QCOMPARE(respostas.shown().size(), 1);
        QCOMPARE(respostas.shown().first().kind, gravavel ? Kind::Information : Kind::Error);
        QVERIFY(form.btnIniciar->isEnabled());
        if (gravavel) {
            QVERIFY(form.lstMensagens->count() > 3);
            QCOMPARE(QDir(pasta).entryList({"*.fbk"}, QDir::Files).size(), 1);
            testkit::capturar(form, "TfrmBackup", {form.edtPasta, form.lstMensagens, form.btnIniciar});
        } else {
            QVERIFY(respostas.shown().first().text.startsWith("Não é possível gravar o backup na pasta"));
        }
    }
};

QTEST_MAIN(TestUtilitariosBackup)
#include "tst_utilitarios_backup.moc"
