// The utilities over a real database: zeroing the stock, the repair script
// (the shipped one included), the calculator, the help file and the
// commands of the utilities menu.

#include "app/MenuCommands.h"
#include "app/untPrincipal.h"
#include "app/Utilitarios.h"
#include "data/ConnectionSettings.h"
#include "data/untDados.h"
#include "kit/acesso/untAcessoSenha.h"
#include "platform/widgets/Messages.h"
#include "support/FirebirdServer.h"
#include "support/JanelaPrincipal.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"
#include "util/untBiblioteca.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using qel::msg::Kind;
using shopsql::run;
using shopsql::scalar;

class TestUtilitarios : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;

    static void escreverEm(const QString &arquivo, const QByteArray &conteudo)
    {
        QFile file(arquivo);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(conteudo);
    }

    void escrever(const QString &arquivo, const QByteArray &conteudo)
    {
        QFile file(m_loja->arquivo(arquivo));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(conteudo);
    }

    int produtosComEstoque()
    {
        return scalar(m_loja->conexao(),
                      "SELECT COUNT(*) FROM PRODUTO WHERE ESTOQUE_FISICO <> 0 OR ESTOQUE_CONTABIL <> 0").toInt();
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
    }

    void zerarEstoque_data()
    {
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<QString>("liberadoPor");
        QTest::addColumn<int>("senhasPedidas");
        QTest::addColumn<bool>("zerado");
        QTest::addColumn<QStringList>("mensagens");
        const QString pergunta = "Tem certeza que deseja zerar o estoque de produtos?";
        QTest::newRow("question answered no") << false << "1" << 0 << false << QStringList{pergunta};
        QTest::newRow("not an administrator") << true << "" << 1 << false << QStringList{pergunta};
        QTest::newRow("administrator") << true << "1" << 1 << true
                                       << QStringList{pergunta, app::kMsgEstoqueZerado};
    }
    void zerarEstoque()
    {
        QFETCH(bool, confirma);
        QFETCH(QString, liberadoPor);
        QFETCH(int, senhasPedidas);
        QFETCH(bool, zerado);
        run(m_loja->conexao(), "DELETE FROM PRODUTO");
        for (int i = 1; i <= 5; ++i)
            run(m_loja->conexao(),
                "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO, ESTOQUE_FISICO, ESTOQUE_CONTABIL) "
                "VALUES (?, ?, 1, ?, ?)",
                {QString::number(i), QStringLiteral("PRODUTO %1").arg(i), i * 10, i * -3.5});
        const double somaAntes = scalar(m_loja->conexao(), "SELECT SUM(ESTOQUE_FISICO + ESTOQUE_CONTABIL) FROM PRODUTO").toDouble();

        qel::msg::ScriptedAnswers respostas;
        respostas.answer(confirma ? qel::msg::Answer::Yes : qel::msg::Answer::No);
        int pedidas = 0;
        const bool feito = app::ZerarEstoque(m_loja->dados(), nullptr, [&] {
            ++pedidas;
            return liberadoPor;
        });
        QCOMPARE(feito, zerado);
        QCOMPARE(pedidas, senhasPedidas);
        QTEST(respostas.texts(), "mensagens");
        if (zerado) {
            QCOMPARE(produtosComEstoque(), 0);
            QCOMPARE(scalar(m_loja->conexao(), "SELECT COUNT(*) FROM PRODUTO").toInt(), 5);
        } else {
            QCOMPARE(produtosComEstoque(), 5);
            QCOMPARE(scalar(m_loja->conexao(), "SELECT SUM(ESTOQUE_FISICO + ESTOQUE_CONTABIL) FROM PRODUTO").toDouble(),
                     somaAntes);
        }
    }

    // The command shows the real password dialog with the operation in its
    // caption, for administrators only; cancelled, nothing changes.
    void zerarEstoquePeloMenuPedeSenhaDeAdministrador()
    {
        run(m_loja->conexao(), "DELETE FROM PRODUTO");
        for (int i = 1; i <= 3; ++i)
            run(m_loja->conexao(),
                "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO, ESTOQUE_FISICO, ESTOQUE_CONTABIL) "
                "VALUES (?, 'PARAFUSO', 1, 7, 7)",
                {QString::number(i)});
        testkit::JanelaPrincipal principal(m_loja->dados(), app::registrarUtilitarios);
        TfrmPrincipal &janela = *principal;
        janela.AplicarAcesso(QString(150, 'S'));
        QString titulo;
        bool somenteAdministrador = false;
        auto *timer = new QTimer(&janela);
        timer->setInterval(5);
        connect(timer, &QTimer::timeout, [&] {
            if (auto *dialogo = qobject_cast<TfrmAcessoSenha *>(QApplication::activeModalWidget())) {
                timer->stop();
                titulo = dialogo->windowTitle();
                somenteAdministrador = dialogo->SomenteAdministrador;
                dialogo->btnCancelar->click();
            }
        });
        timer->start();
        qel::msg::ScriptedAnswers respostas;
        respostas.answerYes();
        janela.executarComando("utilitarios.zerarEstoque");
        QCOMPARE(titulo, QStringLiteral("Acesso de Usuário   ->   ZERAR ESTOQUE"));
        QVERIFY(somenteAdministrador);
        QCOMPARE(respostas.texts(), QStringList{"Tem certeza que deseja zerar o estoque de produtos?"});
        QCOMPARE(scalar(m_loja->conexao(),
                        "SELECT COUNT(*) FROM PRODUTO WHERE ESTOQUE_FISICO = 7 AND ESTOQUE_CONTABIL = 7").toInt(),
                 3);
    }

    void reorganizarDados_data()
    {
        QTest::addColumn<QByteArray>("script"); // empty: the shipped corrigir.sh
        QTest::addColumn<bool>("ok");
        QTest::newRow("script ends with 1") << QByteArray("touch executou\nexit 1\n") << false;
        QTest::newRow("script ends with 0") << QByteArray("touch executou\nexit 0\n") << true;
        QTest::newRow("script killed by a signal") << QByteArray("touch executou\nkill -9 $$\n") << false;
        QTest::newRow("shipped script on the held database") << QByteArray() << true;
        QTest::newRow("no script") << QByteArray("-") << false;
    }
    void reorganizarDados()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, ok);
        const QString arquivo = m_loja->arquivo("corrigir.sh");
        QFile::remove(arquivo);
        QFile::remove(m_loja->arquivo("executou"));
        if (script.isEmpty()) {
            QVERIFY(QFile::copy(QStringLiteral(QEL_SCRIPT_CORRIGIR), arquivo));
            QVERIFY(testkit::escreverDataIni(m_loja->pasta(), m_loja->parametros()));
        } else if (script != "-") {
            escrever("corrigir.sh", script);
        }

        qel::msg::ScriptedAnswers respostas;
        QCOMPARE(app::ReorganizarDados(m_loja->dados(), m_loja->pasta(), nullptr), ok);
        QCOMPARE(respostas.shown().size(), 1);
        QCOMPARE(respostas.shown().first().text,
                 QString::fromUtf8(ok ? app::kMsgReorganizado : app::kMsgErroExecucao));
        if (!script.isEmpty() && script != "-")
            QVERIFY(QFile::exists(m_loja->arquivo("executou"))); // ran in the shop folder
        // The program's connection is back and usable.
        QVERIFY(m_loja->conexao().isAttached());
        QCOMPARE(scalar(m_loja->conexao(), "SELECT COUNT(*) FROM RDB$DATABASE").toInt(), 1);
    }

    // A shop folder with accents: the path reaches the Firebird tools as the
    // bytes of the file name, from the program and when run by hand (DATA.INI
    // is Latin-1).
    void reorganizarPastaComAcentos()
    {
        const QString loja = testenv::processTempDir() + QString::fromUtf8("/Loja São João");
        QDir().mkpath(loja);
        const QString banco = loja + "/BDDADOS.FDB";
        QVERIFY(QFile::copy(testdb::freshShopDatabase("acentos").database, banco));
        QVERIFY(QFile::copy(QStringLiteral(QEL_SCRIPT_CORRIGIR), loja + "/corrigir.sh"));
        QVERIFY(data::writeDataIni(loja + "/DATA.INI", data::standardDataIni(loja, "teste")));
        TDados dados;
        fb::ConnectionParams params = m_loja->conexao().params();
        params.database = banco;
        dados.Conexao.attach(params);

        qel::msg::ScriptedAnswers respostas;
        QVERIFY(app::ReorganizarDados(dados, loja, nullptr));
        QCOMPARE(respostas.texts(), QStringList{app::kMsgReorganizado});
        QVERIFY(dados.Conexao.isAttached());
        dados.Conexao.detach();

        QProcess manual;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.remove("QEL_BANCO");
        manual.setProcessEnvironment(ambiente);
        manual.setWorkingDirectory(loja);
        manual.setProcessChannelMode(QProcess::MergedChannels);
        manual.start("sh", {"corrigir.sh"});
        QVERIFY(manual.waitForFinished(60000));
        QVERIFY2(manual.exitCode() == 0, manual.readAll().constData());
    }

    // On a server: while another workstation is attached nothing runs and
    // the user is told they must leave; alone, the program lets go of its
    // own attachment while the script runs, and takes it back after.
    void reorganizarNoServidor()
    {
        testdb::FirebirdServer servidor;
        QVERIFY2(servidor.start(), qPrintable(servidor.errorString()));
        const fb::ConnectionParams banco = servidor.createDatabase("reorganizar", true);
        const QString loja = testenv::processTempDir() + "/loja-servidor";
        QDir().mkpath(loja);
        data::IniLines ini = data::standardDataIni(loja, banco.password);
        for (auto &[nome, valor] : ini)
            if (nome == "Database")
                valor = banco.database;
        QVERIFY(data::writeDataIni(loja + "/DATA.INI", ini));
        TDados dados;
        dados.Conexao.attach(banco);

        // Counts the attachments the script sees besides its own isql.
        escreverEm(loja + "/corrigir.sh",
                   "echo 'SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0;' | "
                   "isql-fb -q -user SYSDBA -password \"$ISC_PASSWORD\" \"$QEL_BANCO\" > contagem.txt || exit 1\n");
        fb::Connection outraEstacao;
        outraEstacao.attach(banco);
        {
            qel::msg::ScriptedAnswers respostas;
            QVERIFY(!app::ReorganizarDados(dados, loja, nullptr));
            QCOMPARE(respostas.texts(), QStringList{app::MensagemOutrasConexoes(1)});
            QVERIFY(!QFile::exists(loja + "/contagem.txt"));
            QVERIFY(dados.Conexao.isAttached());
        }
        outraEstacao.detach();
        {
            qputenv("ISC_PASSWORD", banco.password.toLatin1());
            qel::msg::ScriptedAnswers respostas;
            QVERIFY(app::ReorganizarDados(dados, loja, nullptr));
            qunsetenv("ISC_PASSWORD");
            QCOMPARE(respostas.texts(), QStringList{app::kMsgReorganizado});
            QFile contagem(loja + "/contagem.txt");
            QVERIFY(contagem.open(QIODevice::ReadOnly));
            QCOMPARE(contagem.readAll().simplified(), QByteArray("COUNT ===================== 1"));
        }
        // The shipped script cannot put a rebuilt file in place on the
        // server's disk: it says so and changes nothing.
        QFile::remove(loja + "/corrigir.sh");
        QVERIFY(QFile::copy(QStringLiteral(QEL_SCRIPT_CORRIGIR), loja + "/corrigir.sh"));
        run(dados.Conexao, "UPDATE PRODUTO SET DESCRICAO_PRODUTO = DESCRICAO_PRODUTO");
        const QString linhas = scalar(dados.Conexao, "SELECT COUNT(*) FROM RDB$PAGES").toString();
        qel::msg::ScriptedAnswers respostas;
        QVERIFY(!app::ReorganizarDados(dados, loja, nullptr));
        QCOMPARE(respostas.texts(), QStringList{app::kMsgErroExecucao});
        QFile log(loja + "/corrigir.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains(
            QStringLiteral("está em um servidor Firebird: a reorganização deve ser feita no próprio servidor")));
        QCOMPARE(scalar(dados.Conexao, "SELECT COUNT(*) FROM RDB$PAGES").toString(), linhas);
        dados.Conexao.detach();
    }

    // The shipped script rebuilds the database into a new file that takes
    // the old one's place with its owner and permissions, every row kept,
    // and never sweeping on its own.
    void reorganizarReconstroiOBanco()
    {
        const QString loja = testenv::processTempDir() + "/loja-reconstruida";
        QDir().mkpath(loja);
        const QString banco = loja + "/BDDADOS.FDB";
        QVERIFY(QFile::copy(testdb::freshShopDatabase("reconstruida").database, banco));
        QVERIFY(QFile::copy(QStringLiteral(QEL_SCRIPT_CORRIGIR), loja + "/corrigir.sh"));
        QVERIFY(data::writeDataIni(loja + "/DATA.INI", data::standardDataIni(loja, "teste")));
        // Owner and group of someone else where the test may give them.
        const bool root = ::geteuid() == 0;
        if (root)
            QCOMPARE(::chown(QFile::encodeName(banco).constData(), 65534, 65534), 0);
        QCOMPARE(::chmod(QFile::encodeName(banco).constData(), 0640), 0);
        struct stat antes {};
        QCOMPARE(::stat(QFile::encodeName(banco).constData(), &antes), 0);

        TDados dados;
        fb::ConnectionParams params = m_loja->conexao().params();
        params.database = banco;
        dados.Conexao.attach(params);
        for (int i = 1; i <= 300; ++i)
            run(dados.Conexao, "INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (?, ?)",
                {1000 + i, QStringLiteral("GRUPO %1").arg(i)});
        run(dados.Conexao, "DELETE FROM GRUPO WHERE COD_GRUPO > 1150");
        const QString contagem = "SELECT (SELECT COUNT(*) FROM GRUPO) || '/' || (SELECT COUNT(*) FROM USUARIO) || "
                                 "'/' || (SELECT COUNT(*) FROM FORMA_PAGAMENTO) FROM RDB$DATABASE";
        const QString linhas = scalar(dados.Conexao, contagem).toString();

        qel::msg::ScriptedAnswers respostas;
        QVERIFY(app::ReorganizarDados(dados, loja, nullptr));
        QCOMPARE(respostas.texts(), QStringList{app::kMsgReorganizado});
        QCOMPARE(scalar(dados.Conexao, contagem).toString(), linhas);
        QCOMPARE(scalar(dados.Conexao, "SELECT MON$SWEEP_INTERVAL FROM MON$DATABASE").toInt(), 0);
        dados.Conexao.detach();
        struct stat depois {};
        QCOMPARE(::stat(QFile::encodeName(banco).constData(), &depois), 0);
        QVERIFY(depois.st_ino != antes.st_ino); // a new file
        QCOMPARE(depois.st_mode, antes.st_mode);
        QCOMPARE(depois.st_uid, antes.st_uid);
        QCOMPARE(depois.st_gid, antes.st_gid);
        // Nothing of the work is left beside it.
        QCOMPARE(QDir(loja).entryList(QDir::Files | QDir::Hidden).filter(".reorganizar."), QStringList());
        QFile log(loja + "/corrigir.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(!log.readAll().contains("sweep"));
    }

    // A Firebird tool that fails, or a rebuilt file that lost a row: the
    // script ends with a message and not 0, the old file is the same file
    // with the same rows, and nothing of the work is left beside it.
    void reorganizarComFalhaNaoMexeNoBanco_data()
    {
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QByteArray>("substituta"); // the tool's stand-in; "$real" is the real one
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("validation finds errors")
            << "gfix"
            << QByteArray("case \" $* \" in *\" -v \"*) printf 'Summary of validation errors\\n\\tNumber of "
                          "record level errors\\t: 2\\n'; exit 0;; esac\nexec \"$real\" \"$@\"\n")
            << "A validação encontrou erros no banco de dados; chame o programador.";
        QTest::newRow("backup fails") << "gbak" << QByteArray("case \" $* \" in *\" -b \"*) exit 1;; esac\nexec \"$real\" \"$@\"\n")
                                      << "Não foi possível fazer a cópia dos dados.";
        QTest::newRow("restore fails") << "gbak" << QByteArray("case \" $* \" in *\" -c \"*) exit 1;; esac\nexec \"$real\" \"$@\"\n")
                                       << "Não foi possível reconstruir o banco de dados.";
        QTest::newRow("rebuilt file lacks a row")
            << "gbak"
            << QByteArray("\"$real\" \"$@\" || exit 1\n"
                          "case \" $* \" in *\" -c \"*) for novo; do :; done\n"
                          "  echo 'DELETE FROM CLIENTE ROWS 1; COMMIT;' | isql-fb -q -bail \"$novo\" || exit 1;; esac\n")
            << "As quantidades de registros do banco reconstruído não conferem com as do banco de dados.";
    }
    void reorganizarComFalhaNaoMexeNoBanco()
    {
        QFETCH(QString, ferramenta);
        QFETCH(QByteArray, substituta);
        QFETCH(QString, mensagem);
        const QString loja = testenv::processTempDir() + "/loja-falha-" + QTest::currentDataTag();
        QDir(loja).removeRecursively();
        QDir().mkpath(loja + "/ferramentas");
        const QString banco = loja + "/BDDADOS.FDB";
        QVERIFY(QFile::copy(testdb::freshShopDatabase("falha").database, banco));
        QVERIFY(QFile::copy(QStringLiteral(QEL_SCRIPT_CORRIGIR), loja + "/corrigir.sh"));
        QVERIFY(data::writeDataIni(loja + "/DATA.INI", data::standardDataIni(loja, "teste")));
        const QString real = QStandardPaths::findExecutable(ferramenta);
        QVERIFY(!real.isEmpty());
        escreverEm(loja + "/ferramentas/" + ferramenta, "#!/bin/sh\nreal='" + real.toUtf8() + "'\n" + substituta);
        QVERIFY(QFile::setPermissions(loja + "/ferramentas/" + ferramenta,
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        struct stat antes {};
        QCOMPARE(::stat(QFile::encodeName(banco).constData(), &antes), 0);
        const QString contagem = "SELECT (SELECT COUNT(*) FROM CLIENTE) || '/' || (SELECT COUNT(*) FROM "
                                 "FORMA_PAGAMENTO) || '/' || (SELECT COUNT(*) FROM GRUPO) FROM RDB$DATABASE";
        fb::ConnectionParams params = m_loja->conexao().params();
        params.database = banco;
        QString linhas;
        {
            fb::Connection db;
            db.attach(params);
            linhas = scalar(db, contagem).toString();
        }
        QVERIFY(!linhas.startsWith("0/"));

        QProcess manual;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.remove("QEL_BANCO");
        ambiente.insert("PATH", loja + "/ferramentas:" + ambiente.value("PATH"));
        manual.setProcessEnvironment(ambiente);
        manual.setWorkingDirectory(loja);
        manual.setProcessChannelMode(QProcess::MergedChannels);
        manual.start("sh", {"corrigir.sh"});
        QVERIFY(manual.waitForFinished(60000));
        const QString saida = QString::fromUtf8(manual.readAll());
        QVERIFY2(manual.exitStatus() == QProcess::NormalExit && manual.exitCode() != 0, qPrintable(saida));
        QVERIFY2(saida.contains(mensagem + " O banco de dados " + banco + " não foi alterado."), qPrintable(saida));
        struct stat depois {};
        QCOMPARE(::stat(QFile::encodeName(banco).constData(), &depois), 0);
        QCOMPARE(depois.st_ino, antes.st_ino);
        fb::Connection db;
        db.attach(params);
        QCOMPARE(scalar(db, contagem).toString(), linhas);
        db.detach();
        QCOMPARE(QDir(loja).entryList(QDir::Files | QDir::Hidden).filter(".reorganizar."), QStringList());
    }

    void calculadora_data()
    {
        QTest::addColumn<QString>("programas");
        QTest::addColumn<bool>("iniciada");
        QTest::newRow("none installed") << "calculadora-que-nao-existe;outra-que-nao-existe" << false;
        QTest::newRow("empty list") << ";" << false;
        QTest::newRow("second one exists") << "calculadora-que-nao-existe; true" << true;
        QTest::newRow("a command line is not a program") << "true --help" << false;
    }
    void calculadora()
    {
        QFETCH(QString, programas);
        QFETCH(bool, iniciada);
        qel::msg::ScriptedAnswers respostas;
        QCOMPARE(app::AbrirCalculadora(programas, nullptr), iniciada);
        QCOMPARE(respostas.texts(), iniciada ? QStringList() : QStringList{app::kMsgSemCalculadora});
    }

    void arquivoAjuda_data()
    {
        QTest::addColumn<QStringList>("arquivos");
        QTest::addColumn<QString>("escolhido");
        QTest::newRow("none") << QStringList{"manual.pdf", "Manual.hlp"} << "";
        QTest::newRow("html only") << QStringList{"Manual.html"} << "Manual.html";
        QTest::newRow("pdf before html") << QStringList{"Manual.html", "Manual.pdf"} << "Manual.pdf";
    }
    void arquivoAjuda()
    {
        QFETCH(QStringList, arquivos);
        QFETCH(QString, escolhido);
        QTemporaryDir pasta;
        for (const QString &nome : arquivos) {
            QFile file(pasta.filePath(nome));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(app::ArquivoAjuda(pasta.path()), escolhido.isEmpty() ? QString() : pasta.filePath(escolhido));
        if (escolhido.isEmpty()) {
            qel::msg::ScriptedAnswers respostas;
            QVERIFY(!app::AbrirAjuda(pasta.path(), nullptr));
            QCOMPARE(respostas.texts(), QStringList{app::kMsgSemAjuda});
        }
    }

    void importacaoPedeSenha_data()
    {
        QTest::addColumn<QString>("liberadoPor");
        QTest::addColumn<int>("aberturas");
        QTest::newRow("refused") << "" << 0;
        QTest::newRow("administrator") << "1" << 1;
    }
    void importacaoPedeSenha()
    {
        QFETCH(QString, liberadoPor);
        int pedidas = 0;
        int aberturas = 0;
        QCOMPARE(acesso::ImportacaoProtegida([&] { ++pedidas; return liberadoPor; }, [&] { ++aberturas; }),
                 !liberadoPor.isEmpty());
        QCOMPARE(pedidas, 1);
        QTEST(aberturas, "aberturas");
    }

    // Every command registered here names an entry of the menu or the tool bar.
    void comandosRegistrados()
    {
        testkit::JanelaPrincipal principal(m_loja->dados(), app::registrarUtilitarios);
        TfrmPrincipal &janela = *principal;
        const QStringList menu{"utilitarios.visualSistema", "utilitarios.backup", "utilitarios.reorganizarDados",
                               "utilitarios.zerarEstoque", "ajuda.help"};
        for (const QString &id : menu) {
            QVERIFY2(app::findMenuEntry(id), qPrintable(id));
            QVERIFY2(janela.comandoDisponivel(id), qPrintable(id));
        }
        QVERIFY(janela.comandoDisponivel(QLatin1String(app::kCmdCalculadora)));
        const auto &botoes = app::toolBar();
        QVERIFY(std::any_of(botoes.begin(), botoes.end(), [](const app::ToolButton &b) {
            return b.name == "tlbttnCalculadora" && b.command == QLatin1String(app::kCmdCalculadora);
        }));
        // "Visual do Sistema" does nothing at all.
        janela.AplicarAcesso(QString(150, 'S'));
        qel::msg::ScriptedAnswers respostas;
        janela.executarComando("utilitarios.visualSistema");
        QVERIFY(respostas.shown().isEmpty());
    }
};

QTEST_MAIN(TestUtilitarios)
#include "tst_utilitarios.moc"
