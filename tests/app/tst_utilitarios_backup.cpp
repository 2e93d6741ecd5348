// The backup form and its routine over the program's own embedded database,
// held open by the data module while the backup runs.

#include "app/untBackup.h"
#include "data/untDados.h"
#include "platform/firebird/Services.h"
#include "platform/widgets/Messages.h"
#include "support/Captura.h"
#include "support/LojaTeste.h"
#include "support/PastaPequena.h"
#include "support/ShopSql.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"
#include "util/untBiblioteca.h"

#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <csignal>
#include <unistd.h>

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

const QFileDevice::Permissions kSoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QFileDevice::Permissions permissoes(const QString &arquivo)
{
    // Qt adds the "user" bits of the process; only owner, group and others matter.
    return QFile::permissions(arquivo) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

// Test-restore folders left in a folder.
QStringList restauracoes(const QString &pasta)
{
    return QDir(pasta).entryList({"qel-restauracao-*"}, QDir::Dirs | QDir::NoDotAndDotDot);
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
        QVERIFY2(segundo.ok, qPrintable(segundo.mensagem));
        QCOMPARE(segundo.arquivo, pasta + "/loja-2026-12-21-1830-2.fbk");
        QVERIFY(QFileInfo(resultado.arquivo).size() > 0);
        emUso.rollback();
    }

    // Until it is complete and checked the backup is only a ".parcial" file
    // of the owner: a run cut short never leaves a file under the dated name.
    void nomeDatadoSoNoFim()
    {
        const QString pasta = pastaNova("nome-no-fim");
        const QString datado = pasta + "/loja-2026-12-22-0900.fbk";
        bool visto = false;
        bool datadoAntes = false;
        QFileDevice::Permissions permissaoParcial;
        const app::ResultadoBackup resultado = app::RealizarBackup(
            m_loja->conexao().params(), pasta, QDateTime(QDate(2026, 12, 22), QTime(9, 0)), [&](const QString &linha) {
                if (linha.contains("PRODUTO") && !visto) {
                    visto = true;
                    datadoAntes = QFileInfo::exists(datado);
                    permissaoParcial = permissoes(datado + ".parcial");
                }
            });
        QVERIFY2(resultado.ok, qPrintable(resultado.mensagem));
        QVERIFY(visto);
        QVERIFY(!datadoAntes);
        QCOMPARE(permissaoParcial, kSoDono);
        QCOMPARE(resultado.arquivo, datado);
        QCOMPARE(permissoes(datado), kSoDono);
        QCOMPARE(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList{"loja-2026-12-22-0900.fbk"});
        // The test database went with its folder.
        QCOMPARE(restauracoes(QFileInfo(m_loja->conexao().params().database).absolutePath()), QStringList());
    }

    // The file is damaged before its test restore: the backup is kept, under
    // a name that says it was not checked, and the message says why.
    void restauracaoQueFalhaGuardaOBackup()
    {
        const QString pasta = pastaNova("restauracao-falha");
        const app::ResultadoBackup resultado = app::RealizarBackup(
            m_loja->conexao().params(), pasta, QDateTime(QDate(2026, 12, 22), QTime(9, 5)), [&](const QString &linha) {
                if (linha != "Conferindo o arquivo por uma restauração de teste")
                    return;
                QFile parcial(pasta + "/loja-2026-12-22-0905.fbk.parcial");
                QVERIFY(parcial.open(QIODevice::ReadWrite));
                parcial.seek(parcial.size() / 3);
                parcial.write(QByteArray(parcial.size() / 3, '\xff'));
            });
        QVERIFY(!resultado.ok);
        QVERIFY2(resultado.arquivo == pasta + "/loja-2026-12-22-0905-nao-conferido.fbk", qPrintable(resultado.mensagem));
        QVERIFY(QFileInfo(resultado.arquivo).size() > 0);
        QVERIFY2(resultado.mensagem.startsWith("O backup foi gravado em " + resultado.arquivo), qPrintable(resultado.mensagem));
        QVERIFY2(resultado.mensagem.contains("a restauração de teste falhou"), qPrintable(resultado.mensagem));
        QCOMPARE(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList{"loja-2026-12-22-0905-nao-conferido.fbk"});
        QCOMPARE(restauracoes(QFileInfo(m_loja->conexao().params().database).absolutePath()), QStringList());
    }

    // A database and a backup folder whose names are not ASCII.
    void pastasComAcentos()
    {
        const QString loja = pastaNova(QString::fromUtf8("Loja São João"));
        fb::ConnectionParams banco = m_loja->conexao().params();
        banco.database = loja + "/BDDADOS.FDB";
        QVERIFY(QFile::copy(testdb::freshShopDatabase("acentos").database, banco.database));
        const QString pasta = pastaNova(QString::fromUtf8("Cópias de segurança"));
        const app::ResultadoBackup resultado =
            app::RealizarBackup(banco, pasta, QDateTime(QDate(2026, 12, 22), QTime(9, 20)));
        QVERIFY2(resultado.ok, qPrintable(resultado.mensagem));
        QCOMPARE(resultado.arquivo, pasta + "/BDDADOS-2026-12-22-0920.fbk");
        QCOMPARE(restauracoes(loja), QStringList());
    }

    void discoCheioNaoDeixaArquivo()
    {
        testkit::PastaPequena disco(testenv::processTempDir() + "/disco-pequeno", 64);
        if (!disco.valida())
            QSKIP(qPrintable(disco.motivo()));
        const app::ResultadoBackup resultado =
            app::RealizarBackup(m_loja->conexao().params(), disco.caminho(), QDateTime(QDate(2026, 12, 22), QTime(9, 10)));
        QVERIFY(!resultado.ok);
        QVERIFY(resultado.arquivo.isEmpty());
        QVERIFY2(resultado.mensagem.contains("ficou cheio durante o backup. Nenhum arquivo de backup foi deixado"),
                 qPrintable(resultado.mensagem));
        QCOMPARE(QDir(disco.caminho()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // What a killed run left is removed by the next backup; the files of a
    // backup still running (their lock held) are not touched.
    void restosDeUmaExecucaoInterrompida()
    {
        const QString pasta = pastaNova("restos");
        const QString pastaBanco = QFileInfo(m_loja->conexao().params().database).absolutePath();
        auto criar = [](const QString &arquivo) {
            QFile file(arquivo);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("resto");
        };
        criar(pasta + "/loja-2026-12-20-1000.fbk.parcial");
        criar(pasta + "/loja-2026-12-20-1100.fbk.parcial");
        QDir().mkpath(pastaBanco + "/qel-restauracao-resto");
        criar(pastaBanco + "/qel-restauracao-resto/trava");
        criar(pastaBanco + "/qel-restauracao-resto/teste.fdb");
        // Another backup is writing this one.
        const int emUso = ::open(QFile::encodeName(pasta + "/loja-2026-12-20-1100.fbk.parcial").constData(), O_RDONLY);
        QVERIFY(emUso >= 0 && ::flock(emUso, LOCK_EX | LOCK_NB) == 0);

        const app::ResultadoBackup resultado =
            app::RealizarBackup(m_loja->conexao().params(), pasta, QDateTime(QDate(2026, 12, 22), QTime(9, 15)));
        ::close(emUso);
        QVERIFY2(resultado.ok, qPrintable(resultado.mensagem));
        QCOMPARE(QDir(pasta).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"loja-2026-12-20-1100.fbk.parcial", "loja-2026-12-22-0915.fbk"}));
        QCOMPARE(restauracoes(pastaBanco), QStringList());
    }

    // A real kill half-way through a backup of a large database.
    void backupMortoNaoDeixaNomeDatado()
    {
        const fb::ConnectionParams grande = testdb::emptyDatabase("grande");
        {
            fb::Connection db;
            db.attach(grande);
            db.executeImmediate("CREATE TABLE LINHA (ID INTEGER NOT NULL PRIMARY KEY, TEXTO VARCHAR(250))");
            db.executeImmediate("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 300000) DO BEGIN "
                                "INSERT INTO LINHA (ID, TEXTO) VALUES (:I, LPAD('', 240, 'x')); I = I + 1; END END");
        }
        const QString pasta = pastaNova("morto");
        QProcess backup;
        backup.start(QStringLiteral(BACKUP_INTERROMPIDO), {grande.database, pasta});
        QVERIFY(backup.waitForStarted());
        QElapsedTimer tempo;
        tempo.start();
        QString parcial;
        while (parcial.isEmpty() && tempo.elapsed() < 60000 && backup.state() == QProcess::Running) {
            const QStringList parciais = QDir(pasta).entryList({"*.parcial"}, QDir::Files);
            if (!parciais.isEmpty() && QFileInfo(pasta + "/" + parciais.first()).size() > 1024 * 1024)
                parcial = parciais.first();
            QThread::msleep(5);
        }
        if (parcial.isEmpty())
            QSKIP("the backup ended before it could be killed half-way");
        ::kill(static_cast<pid_t>(backup.processId()), SIGKILL);
        QVERIFY(backup.waitForFinished());
        QCOMPARE(QDir(pasta).entryList({"*.fbk"}, QDir::Files), QStringList());

        // The next backup takes the leftover away and writes a good one.
        const app::ResultadoBackup resultado = app::RealizarBackup(grande, pasta, QDateTime::currentDateTime());
        QVERIFY2(resultado.ok, qPrintable(resultado.mensagem));
        QCOMPARE(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(resultado.arquivo).fileName()});
    }

    // A folder whose mount the process's mount table does not name (a chroot,
    // some containers): the file system itself tells the free space. Run by a
    // process of its own, in a mount namespace whose table names only /proc.
    void montagemQueOSistemaNaoLista_data()
    {
        QTest::addColumn<bool>("cheio");
        QTest::newRow("room for the backup and its restore") << false;
        QTest::newRow("backup folder full") << true;
    }
    void montagemQueOSistemaNaoLista()
    {
        QFETCH(bool, cheio);
        const QString tabela = testenv::processTempDir() + "/mountinfo-so-proc";
        QFile arquivo(tabela);
        QVERIFY(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arquivo.write("25 30 0:23 / /proc rw,nosuid,nodev,noexec,relatime shared:14 - proc proc rw\n");
        arquivo.close();
        const QString pastaBanco = pastaNova(cheio ? "chroot-cheio-banco" : "chroot-banco");
        const QString banco = pastaBanco + "/BDDADOS.FDB";
        QVERIFY(QFile::copy(testdb::freshShopDatabase("sem-montagens").database, banco));
        std::unique_ptr<testkit::PastaPequena> disco;
        QString pasta = pastaNova("chroot-backups");
        if (cheio) {
            disco = std::make_unique<testkit::PastaPequena>(testenv::processTempDir() + "/chroot-pequena", 64);
            if (!disco->valida())
                QSKIP(qPrintable(disco->motivo()));
            pasta = disco->caminho();
        }

        QProcess backup;
        backup.setProcessChannelMode(QProcess::MergedChannels);
        backup.start(QStringLiteral(BACKUP_SEM_MONTAGENS), {banco, pasta, tabela});
        QVERIFY(backup.waitForFinished(120000));
        const QString saida = QString::fromUtf8(backup.readAll());
        if (backup.exitCode() == 77)
            QSKIP(qPrintable(saida));
        QVERIFY2(saida.startsWith("QStorageInfo não conhece a pasta"),
                 qPrintable(QStringLiteral("exit %1 (%2): %3").arg(backup.exitCode()).arg(int(backup.exitStatus())).arg(saida)));
        if (cheio) {
            QCOMPARE(backup.exitCode(), 1);
            QVERIFY2(saida.contains("ficou cheio durante o backup. Nenhum arquivo de backup foi deixado"), qPrintable(saida));
            QCOMPARE(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList());
        } else {
            QVERIFY2(backup.exitCode() == 0, qPrintable(saida));
            QVERIFY2(saida.contains("Backup realizado com sucesso"), qPrintable(saida));
            QCOMPARE(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList{"BDDADOS-2026-12-23-0800.fbk"});
        }
        QCOMPARE(restauracoes(pastaBanco), QStringList());
    }

    // Where the free space cannot be known at all, the test restore is tried
    // and its own outcome told; where it is known to be short, it is not tried.
    void espacoDesconhecidoTentaARestauracao_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("unknown, the restore fits") << "cabe";
        QTest::newRow("unknown, the restore fills the disk") << "nao cabe";
        QTest::newRow("known to be short") << "curto";
    }
    void espacoDesconhecidoTentaARestauracao()
    {
        QFETCH(QString, caso);
        const auto restaurar = qScopeGuard([] { app::DefinirEspacoLivre(nullptr); });
        app::DefinirEspacoLivre([caso](const QString &) -> std::optional<qint64> {
            if (caso == "curto")
                return 1024 * 1024;
            return std::nullopt;
        });
        // The database in a folder of its own, the first place of the restore.
        std::unique_ptr<testkit::PastaPequena> disco;
        QString pastaBanco = pastaNova("desconhecido-banco");
        if (caso == "nao cabe") {
            disco = std::make_unique<testkit::PastaPequena>(testenv::processTempDir() + "/desconhecido-pequena", 8192);
            if (!disco->valida())
                QSKIP(qPrintable(disco->motivo()));
            pastaBanco = disco->caminho();
        }
        fb::ConnectionParams banco = m_loja->conexao().params();
        banco.database = pastaBanco + "/BDDADOS.FDB";
        QFile::remove(banco.database);
        QVERIFY(QFile::copy(testdb::freshShopDatabase("desconhecido").database, banco.database));
        if (disco)
            QVERIFY(disco->encher());
        const QString pasta = pastaNova("desconhecido-backups");

        const app::ResultadoBackup resultado =
            app::RealizarBackup(banco, pasta, QDateTime(QDate(2026, 12, 23), QTime(8, 30)));
        if (caso == "cabe") {
            QVERIFY2(resultado.ok, qPrintable(resultado.mensagem));
            QCOMPARE(resultado.arquivo, pasta + "/BDDADOS-2026-12-23-0830.fbk");
        } else {
            QVERIFY(!resultado.ok);
            QCOMPARE(resultado.arquivo, pasta + "/BDDADOS-2026-12-23-0830-nao-conferido.fbk");
            const QString motivo = caso == "curto" ? "não há espaço livre para a restauração de teste"
                                                   : "a restauração de teste falhou";
            QVERIFY2(resultado.mensagem.contains(motivo), qPrintable(resultado.mensagem));
        }
        QCOMPARE(restauracoes(pastaBanco), QStringList());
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
        QVERIFY2(respostas.shown().first().kind == (gravavel ? Kind::Information : Kind::Error),
                 qPrintable(respostas.shown().first().text));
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
