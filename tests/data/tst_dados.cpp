// The data module against a real database: the save-error messages from real
// violations, rows changed by another workstation, units of work, the
// connection retries and the start-up upgrades.

#include "data/Atualizacoes.h"
#include "data/ConectarBanco.h"
#include "data/ConnectionSettings.h"
#include "data/untDados.h"
#include "platform/dataset/UnitOfWork.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "support/LojaTeste.h"
#include "support/PastaPequena.h"
#include "support/ServidorMudo.h"
#include "support/ShopSql.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"

#include <QtTest>

#include <optional>

using shopsql::run;
using shopsql::scalar;

class TestDados : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;

    ds::ClientDataSet &principal() { return *m_loja->dados().ClientePrincipal; }

    void openPessoas()
    {
        principal().close();
        principal().setSql("select * from PESSOA order by ID");
        principal().open();
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        fb::Connection &db = m_loja->conexao();
        db.executeImmediate("CREATE TABLE PESSOA (ID INTEGER NOT NULL, NOME VARCHAR(20), PAI INTEGER, "
                            "CONSTRAINT PK_PESSOA__ID PRIMARY KEY (ID))");
        db.executeImmediate("CREATE UNIQUE INDEX X__NOME ON PESSOA (NOME)");
        db.executeImmediate("CREATE TABLE DEPENDENTE_PESSOA (ID INTEGER NOT NULL PRIMARY KEY, PESSOA INTEGER, "
                            "CONSTRAINT FK_DEP_PESSOA FOREIGN KEY (PESSOA) REFERENCES PESSOA (ID))");
    }

    void init()
    {
        run(m_loja->conexao(), "DELETE FROM DEPENDENTE_PESSOA");
        run(m_loja->conexao(), "DELETE FROM PESSOA");
        run(m_loja->conexao(), "INSERT INTO PESSOA (ID, NOME) VALUES (1, 'ANA')");
        run(m_loja->conexao(), "INSERT INTO PESSOA (ID, NOME) VALUES (2, 'BIA')");
        m_loja->dados().ErroGravacao = false;
    }

    void reconcileMessages_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("erroGravacao");
        QTest::newRow("insert duplicate in unique index")
            << "insert:3:ANA" << "Este registro possui duplicidade no campo NOME" << false;
        QTest::newRow("edit to a duplicate in unique index")
            << "edit:2:ANA" << "Este registro possui duplicidade no campo NOME" << false;
        QTest::newRow("edit the key to an existing one")
            << "editid:2:1" << "Já existe um registro com esta identificação cadastrado" << false;
        QTest::newRow("insert existing primary key")
            << "insert:1:CAIO" << "Já existe um registro com esta identificação cadastrado" << false;
        QTest::newRow("insert breaking a foreign key")
            << "insertdep:9" << "Este registro não pode ser incluído pois violaria a integridade de DEPENDENTE PESSOA"
            << true;
        QTest::newRow("delete referenced row")
            << "delete:1" << "Este registro não pode ser excluído pois violaria a integridade de DEPENDENTE PESSOA"
            << true;
    }
    void reconcileMessages()
    {
        QFETCH(QString, change);
        QFETCH(QString, expected);
        QFETCH(bool, erroGravacao);
        run(m_loja->conexao(), "INSERT INTO DEPENDENTE_PESSOA (ID, PESSOA) VALUES (1, 1)");
        qel::msg::ScriptedAnswers boxes;
        const QStringList parts = change.split(':');
        ds::ClientDataSet &set = principal();
        if (parts[0] == "insertdep") {
            set.close();
            set.setSql("select * from DEPENDENTE_PESSOA where ID is null");
            set.open();
            set.append();
            set.fieldByName("ID").setValue(5);
            set.fieldByName("PESSOA").setValue(parts[1].toInt());
        } else {
            openPessoas();
            if (parts[0] == "insert") {
                set.append();
                set.fieldByName("ID").setValue(parts[1].toInt());
                set.fieldByName("NOME").setValue(parts[2]);
            } else {
                QVERIFY(set.locate("ID", parts[1].toInt()));
                if (parts[0] == "edit") {
                    set.edit();
                    set.fieldByName("NOME").setValue(parts[2]);
                } else if (parts[0] == "editid") {
                    set.edit();
                    set.fieldByName("ID").setValue(parts[2].toInt());
                } else {
                    set.remove();
                }
            }
        }
        if (set.state() != ds::DataSetState::Browse)
            QVERIFY(set.post());
        std::optional<ds::ApplyError> refused;
        set.setReconcileHandler([&](ds::ClientDataSet &d, const ds::ApplyError &e, ds::UpdateKind k) {
            refused = e;
            return m_loja->dados().ClientePrincipalReconcileError(d, e, k);
        });
        const data::Gravacao gravacao = m_loja->dados().Gravar(set);
        m_loja->dados().ligarTratadores(set);
        QCOMPARE(gravacao, erroGravacao ? data::Gravacao::Fechar : data::Gravacao::Corrigir);
        QCOMPARE(boxes.texts(), QStringList{expected});
        QCOMPARE(m_loja->dados().ErroGravacao, erroGravacao);
        QCOMPARE(set.changeCount(), 1); // the refused change stays, to be corrected
        QCOMPARE(scalar(m_loja->conexao(), "SELECT COUNT(*) FROM PESSOA").toInt(), 2);

        // Another server's wording, the same codes: the same case.
        QVERIFY(refused);
        const fb::Error &server = refused->error();
        const fb::Error reworded(QStringLiteral("Violação em outra língua"), server.codes(), server.names(),
                                 server.sqlCode(), server.sqlState());
        const ds::UpdateKind kind = parts[0].startsWith("edit") ? ds::UpdateKind::Modify
                                    : parts[0] == "delete" ? ds::UpdateKind::Delete
                                                           : ds::UpdateKind::Insert;
        const data::ErroAplicacao again = data::mensagemReconciliacao(ds::ApplyError::fromServer(reworded), kind);
        QCOMPARE(again.texto, expected);
        QCOMPARE(again.erroGravacao, erroGravacao);
    }

    void rowChangedOrDeletedByAnotherWorkstation_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("deleteHere");
        QTest::newRow("edit after other's edit") << "UPDATE PESSOA SET NOME = 'BEATRIZ' WHERE ID = 2" << false;
        QTest::newRow("edit after other's delete") << "DELETE FROM PESSOA WHERE ID = 2" << false;
        QTest::newRow("delete after other's edit") << "UPDATE PESSOA SET NOME = 'BEATRIZ' WHERE ID = 2" << true;
    }
    void rowChangedOrDeletedByAnotherWorkstation()
    {
        QFETCH(QString, other);
        QFETCH(bool, deleteHere);
        openPessoas();
        fb::Connection workstation;
        workstation.attach(m_loja->parametros());
        run(workstation, other);
        const QVariant theirs = scalar(workstation, "SELECT NOME FROM PESSOA WHERE ID = 2");

        qel::msg::ScriptedAnswers boxes;
        QVERIFY(principal().locate("ID", 2));
        if (deleteHere) {
            principal().remove();
        } else {
            principal().edit();
            principal().fieldByName("NOME").setValue("BRUNA");
            QVERIFY(principal().post());
        }
        QCOMPARE(m_loja->dados().Gravar(principal()), data::Gravacao::Fechar);
        QCOMPARE(boxes.texts(), QStringList{"Este registro foi alterado ou excluído por outro usuário"});
        QVERIFY(m_loja->dados().ErroGravacao);
        QCOMPARE(scalar(m_loja->conexao(), "SELECT NOME FROM PESSOA WHERE ID = 2"), theirs);
        QCOMPARE(scalar(m_loja->conexao(), "SELECT NOME FROM PESSOA WHERE ID = 1").toString(), QStringLiteral("ANA"));
    }

    void semMensagemSilencesButSetsTheFlag()
    {
        qel::msg::ScriptedAnswers boxes;
        openPessoas();
        {
            SemMensagemGuard quiet(m_loja->dados());
            principal().append();
            principal().fieldByName("ID").setValue(1);
            principal().fieldByName("NOME").setValue("DUDA");
            QVERIFY(principal().post());
            QCOMPARE(principal().applyUpdates(), 1);
            QCOMPARE(m_loja->dados().SemMensagem, QStringLiteral("Nao"));
        }
        QVERIFY(m_loja->dados().SemMensagem.isEmpty());
        QVERIFY(boxes.texts().isEmpty());
        QVERIFY(!m_loja->dados().ErroGravacao); // an existing key can be corrected
    }

    void postErrorForRequiredField()
    {
        qel::msg::ScriptedAnswers boxes;
        principal().close();
        principal().setSql("select * from VENDA where ID_CONTROLE is null");
        principal().open();
        QCOMPARE(principal().recordCount(), 0);
        principal().append();
        principal().fieldByName("ID_USUARIO").setValue(1);
        QVERIFY(!principal().post()); // CODIGO_CLI and COD_PAGAMENTO are NOT NULL
        QCOMPARE(boxes.texts(), QStringList{"Campos obrigatórios não foram preenchidos"});
        QCOMPARE(principal().state(), ds::DataSetState::Browse);
        QCOMPARE(principal().changeCount(), 0);
    }

    void blankMaskedDateIsStoredAsNull()
    {
        qel::DateEdit vazia, preenchida;
        preenchida.setText(QStringLiteral("15/03/2024"));
        QCOMPARE(vazia.text().trimmed(), QStringLiteral("/  /"));
        QVERIFY(vazia.isBlank());

        ds::ClientDataSet &set = *m_loja->dados().ClienteQuaternario;
        set.close();
        set.setSql("select * from CLIENTE where CODIGO_CLI is null");
        set.open();
        set.append();
        set.fieldByName("NOME_CLI").setValue("DATAS");
        set.fieldByName("DATA_ANIV").setValue(vazia.date());
        set.fieldByName("DTCADA_CLI").setValue(preenchida.date());
        QVERIFY(set.post());
        QCOMPARE(set.applyUpdates(), 0);
        QVERIFY(scalar(m_loja->conexao(), "SELECT DATA_ANIV FROM CLIENTE WHERE NOME_CLI = 'DATAS'").isNull());
        QCOMPARE(scalar(m_loja->conexao(), "SELECT COUNT(*) FROM CLIENTE WHERE NOME_CLI = 'DATAS' AND DATA_ANIV IS NULL")
                     .toInt(),
                 1);
        QCOMPARE(scalar(m_loja->conexao(), "SELECT DTCADA_CLI FROM CLIENTE WHERE NOME_CLI = 'DATAS'").toDate(),
                 QDate(2024, 3, 15));
    }

    void unitOfWorkLeavesNothingOnFailure()
    {
        qel::msg::ScriptedAnswers boxes;
        ds::ClientDataSet venda(m_loja->conexao()), itens(m_loja->conexao()), pessoa(m_loja->conexao());
        m_loja->dados().ligarTratadores(venda);
        m_loja->dados().ligarTratadores(itens);
        m_loja->dados().ligarTratadores(pessoa);
        venda.setSql("select * from VENDA where ID_CONTROLE is null");
        itens.setSql("select * from ITEM_VENDA where ID_CONTROLE is null");
        pessoa.setSql("select * from PESSOA where ID is null");
        venda.open();
        itens.open();
        pessoa.open();
        const int vendasAntes = scalar(m_loja->conexao(), "SELECT COUNT(*) FROM VENDA").toInt();

        venda.append();
        venda.fieldByName("CODIGO_CLI").setValue(1);
        venda.fieldByName("ID_USUARIO").setValue(1);
        venda.fieldByName("COD_PAGAMENTO").setValue(1);
        QVERIFY(venda.post());
        pessoa.append();
        pessoa.fieldByName("ID").setValue(1); // duplicate key: the third write fails
        pessoa.fieldByName("NOME").setValue("ZECA");
        QVERIFY(pessoa.post());

        const bool committed = ds::UnitOfWork::run(m_loja->conexao(), [&](ds::UnitOfWork &work) {
            if (work.apply(venda) > 0)
                return false;
            itens.append();
            itens.fieldByName("ID_CONTROLE").setValue(venda.fieldByName("ID_CONTROLE").value());
            itens.fieldByName("ID_PRODUTO").setValue("X");
            itens.fieldByName("QUANTIDADE").setValue(1);
            itens.post();
            if (work.apply(itens) > 0)
                return false;
            return work.apply(pessoa) == 0;
        });
        QVERIFY(!committed);
        QCOMPARE(scalar(m_loja->conexao(), "SELECT COUNT(*) FROM VENDA").toInt(), vendasAntes);
        QCOMPARE(scalar(m_loja->conexao(), "SELECT COUNT(*) FROM ITEM_VENDA WHERE ID_PRODUTO = 'X'").toInt(), 0);
        QCOMPARE(boxes.texts(), QStringList{"Já existe um registro com esta identificação cadastrado"});
    }

    void keysReadBackUnderTwoConnections()
    {
        TDados outro;
        outro.Conexao.attach(m_loja->parametros());
        auto novaVenda = [](TDados &dados) {
            ds::ClientDataSet &v = *dados.ClienteTerciario;
            v.close();
            v.setSql("select * from VENDA where ID_CONTROLE is null");
            v.open();
            v.append();
            v.fieldByName("CODIGO_CLI").setValue(1);
            v.fieldByName("ID_USUARIO").setValue(1);
            v.fieldByName("COD_PAGAMENTO").setValue(1);
            v.post();
            return &v;
        };
        ds::ClientDataSet *a = novaVenda(m_loja->dados());
        ds::ClientDataSet *b = novaVenda(outro);
        QCOMPARE(b->applyUpdates(), 0);
        QCOMPARE(a->applyUpdates(), 0);
        const int keyA = a->fieldByName("ID_CONTROLE").asInteger();
        const int keyB = b->fieldByName("ID_CONTROLE").asInteger();
        QVERIFY(keyA > 0 && keyB > 0);
        QCOMPARE(keyA, keyB + 1);
    }

    void connectionRetries()
    {
        const QString shop = testenv::processTempDir() + "/retry";
        QDir().mkpath(shop);
        const QString good = QFileInfo(m_loja->parametros().database).absolutePath();
        QFile caminho(shop + "/caminho.txt");
        QVERIFY(caminho.open(QIODevice::WriteOnly));
        caminho.write(("/nao/existe\n" + good + "\n").toLocal8Bit());
        caminho.close();
        data::writeDataIni(shop + "/DATA.INI", data::standardDataIni("/pasta/errada", "x"));

        // The shop's database file is named BDDADOS.FDB in the good folder.
        QFile::copy(m_loja->parametros().database, good + "/BDDADOS.FDB");

        QStringList prompts;
        QStringList answers{"/nao/existe", good};
        QStringList errors;
        data::InteracaoConexao ui;
        ui.informarCaminho = [&](const QString &titulo, const QString &pergunta) {
            prompts << titulo + "|" + pergunta;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
        ui.mensagemErro = [&](const QString &texto) { errors << texto; };
        ui.telefoneSuporte = "(00) 0000-0000";
        ui.senhaBanco = "quillbark";

        TDados dados;
        int tentativa = 1;
        QCOMPARE(data::ConectarBanco(dados, shop, tentativa, ui), data::ResultadoConexao::Conectado);
        QCOMPARE(prompts, (QStringList{"Falha na conexão com o banco de dados|Informe o caminho 1.ª Tentativa",
                                       "Falha na conexão com o banco de dados|Informe o caminho 2.ª Tentativa"}));
        data::IniLines lines;
        QVERIFY(data::readDataIni(shop + "/DATA.INI", &lines));
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines.at(2).second, good + "/BDDADOS.FDB");
        // The workstation's own database password stays, not the default.
        QCOMPARE(lines.at(6).second, QStringLiteral("x"));
        dados.Conexao.detach();

        // Every folder wrong, the last dialog cancelled: four attempts, then the
        // message; a cancelled dialog leaves DATA.INI as it was.
        data::writeDataIni(shop + "/DATA.INI", data::standardDataIni("/pasta/errada", "x"));
        prompts.clear();
        answers = QStringList{"/nao/existe", "/tambem/nao"};
        TDados outra;
        tentativa = 1;
        QCOMPARE(data::ConectarBanco(outra, shop, tentativa, ui), data::ResultadoConexao::Desistiu);
        QCOMPARE(prompts.size(), 3);
        QVERIFY(prompts.last().endsWith("3.ª Tentativa"));
        QCOMPARE(errors, QStringList{"Erro na abertura do banco de dados, entre em contato com a QelSoftware. (00) 0000-0000"});
        QVERIFY(data::readDataIni(shop + "/DATA.INI", &lines));
        QCOMPARE(lines.at(2).second, QStringLiteral("/tambem/nao/BDDADOS.FDB"));

        QFile::remove(shop + "/DATA.INI");
        tentativa = 1;
        QCOMPARE(data::ConectarBanco(outra, shop, tentativa, ui), data::ResultadoConexao::SemDataIni);
    }

    // Another program holds the embedded database DATA.INI names: the user is
    // told so first, and the folders typed then never replace DATA.INI.
    void databaseHeldByAnotherProgram()
    {
        const QString shop = testenv::processTempDir() + "/ocupada";
        const QString folder = shop + "/dados";
        QDir().mkpath(folder);
        QVERIFY(QFile::copy(m_loja->parametros().database, folder + "/BDDADOS.FDB"));
        QVERIFY(data::writeDataIni(shop + "/DATA.INI", data::standardDataIni(folder, "propria")));
        const QByteArray dataIni = [&] {
            QFile f(shop + "/DATA.INI");
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();

        QProcess outro;
        outro.setProcessChannelMode(QProcess::MergedChannels);
        outro.start("isql-fb", {"-q", "-user", "SYSDBA", folder + "/BDDADOS.FDB"});
        QVERIFY(outro.waitForStarted());
        outro.write("SELECT 'PRONTO' FROM RDB$DATABASE;\n");
        QByteArray saida;
        while (!saida.contains("PRONTO") && outro.waitForReadyRead(10000))
            saida += outro.readAll();
        QVERIFY2(saida.contains("PRONTO"), saida.constData());

        QStringList shown;
        QStringList answers{"/nao/existe", "", "/tambem/nao"};
        data::InteracaoConexao ui;
        ui.informarCaminho = [&](const QString &, const QString &pergunta) {
            shown << pergunta;
            return answers.takeFirst();
        };
        ui.mensagemErro = [&](const QString &texto) { shown << texto; };
        ui.senhaBanco = "quillbark";
        TDados dados;
        int tentativa = 1;
        QCOMPARE(data::ConectarBanco(dados, shop, tentativa, ui), data::ResultadoConexao::Desistiu);
        QCOMPARE(shown.size(), 5);
        QCOMPARE(shown.first(), data::MensagemBancoEmUso(folder + "/BDDADOS.FDB"));
        QVERIFY(shown.at(1).endsWith("1.ª Tentativa"));
        QVERIFY(shown.last().startsWith("Erro na abertura do banco de dados"));
        QFile after(shop + "/DATA.INI");
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), dataIni);

        // The other program is closed while the dialog is open: cancelling
        // it tries DATA.INI again, which now connects.
        answers = QStringList{""};
        ui.informarCaminho = [&](const QString &, const QString &) {
            outro.closeWriteChannel();
            outro.waitForFinished(10000);
            return answers.takeFirst();
        };
        shown.clear();
        tentativa = 1;
        QCOMPARE(data::ConectarBanco(dados, shop, tentativa, ui), data::ResultadoConexao::Conectado);
        QCOMPARE(shown, QStringList{data::MensagemBancoEmUso(folder + "/BDDADOS.FDB")});
        dados.Conexao.detach();
    }

    // DATA.INI lies on a full disk: the user is told it could not be saved,
    // and the folder typed is tried all the same.
    void dataIniThatCannotBeWritten()
    {
        testkit::PastaPequena disco(testenv::processTempDir() + "/loja-cheia", 64);
        if (!disco.valida())
            QSKIP(qPrintable(disco.motivo()));
        QVERIFY(data::writeDataIni(disco.arquivo("DATA.INI"), data::standardDataIni("/pasta/errada", "propria")));
        QVERIFY(disco.encher());
        const QString good = QFileInfo(m_loja->parametros().database).absolutePath();
        QFile::remove(good + "/BDDADOS.FDB");
        QVERIFY(QFile::copy(m_loja->parametros().database, good + "/BDDADOS.FDB"));

        QStringList errors;
        data::InteracaoConexao ui;
        ui.informarCaminho = [&](const QString &, const QString &) { return good; };
        ui.mensagemErro = [&](const QString &texto) { errors << texto; };
        TDados dados;
        int tentativa = 1;
        QCOMPARE(data::ConectarBanco(dados, disco.caminho(), tentativa, ui), data::ResultadoConexao::Conectado);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains("não há espaço livre no disco. A pasta informada será usada só desta vez"),
                 qPrintable(errors.first()));
        QCOMPARE(dados.Conexao.params().database, good + "/BDDADOS.FDB");
        data::IniLines lines;
        QVERIFY(data::readDataIni(disco.arquivo("DATA.INI"), &lines));
        QCOMPARE(lines.at(2).second, QStringLiteral("/pasta/errada/BDDADOS.FDB"));
        dados.Conexao.detach();
    }

    // After the start-up thread gave DATA.INI up (a server that never
    // answers), the folder dialog comes first: no second wait on that server.
    void silentAttemptIsNotRepeated()
    {
        testkit::ServidorMudo mudo;
        const QString shop = testenv::processTempDir() + "/sem-repetir";
        QDir().mkpath(shop);
        fb::ConnectionParams params = m_loja->parametros();
        params.database = mudo.banco();
        QVERIFY(testkit::escreverDataIni(shop, params));
        const QString good = QFileInfo(m_loja->parametros().database).absolutePath();
        QFile::copy(m_loja->parametros().database, good + "/BDDADOS.FDB");

        QStringList prompts;
        data::InteracaoConexao ui;
        ui.informarCaminho = [&](const QString &, const QString &pergunta) {
            prompts << pergunta;
            return good;
        };
        ui.mensagemErro = [](const QString &) {};
        ui.senhaBanco = m_loja->parametros().password;
        ui.semTentativaSilenciosa = true;
        TDados dados;
        int tentativa = 1;
        QCOMPARE(data::ConectarBanco(dados, shop, tentativa, ui), data::ResultadoConexao::Conectado);
        QCOMPARE(prompts, QStringList{"Informe o caminho 1.ª Tentativa"});
        QCOMPARE(mudo.conexoes(), 0);
        dados.Conexao.detach();
    }

    void upgrades()
    {
        // A database without the upgraded columns, one with some of them, and
        // one with all: the missing ones are added, TIPO_OS set only when new.
        fb::Connection old;
        fb::ConnectionParams params = testdb::emptyDatabase("antigo");
        old.attach(params);
        old.executeImmediate("CREATE TABLE ORDESERV (NUMOS INTEGER)");
        old.executeImmediate("CREATE TABLE VENDA (ID_CONTROLE INTEGER, ID_FUNCIONARIO INTEGER)");
        old.executeImmediate("CREATE TABLE CLIENTE (CODIGO_CLI INTEGER, TELEFO_CLI VARCHAR(13), FAX_CLI VARCHAR(14), "
                             "CELULAR_CLI VARCHAR(14))");
        old.executeImmediate("CREATE TABLE DADOSEMPRESA (FANTASIA VARCHAR(60))");
        old.executeImmediate("CREATE TABLE CAIXA (ID INTEGER, ID_CONTA_RECEBER INTEGER, ID_CONTA_PAGAR INTEGER)");
        run(old, "INSERT INTO ORDESERV (NUMOS) VALUES (1)");
        old.detach();

        auto columns = [&](TDados &dados) {
            return scalar(dados.Conexao,
                          "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE TRIM(RDB$RELATION_NAME) || '.' || "
                          "TRIM(RDB$FIELD_NAME) IN ('ORDESERV.FUNCIONARIO_LOC', 'VENDA.ID_FUNCIONARIO', "
                          "'ORDESERV.TIPO_OS', 'CLIENTE.MES_CLIENTE', 'DADOSEMPRESA.TAMANHO_COD_PRODUTO')")
                .toInt();
        };
        auto indexes = [&](TDados &dados) {
            return scalar(dados.Conexao,
                          "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME IN ('IDX_CLIENTE_TELEFONE', "
                          "'IDX_CLIENTE_FAX', 'IDX_CLIENTE_CELULAR', 'IDX_CAIXA_CONTA_RECEBER', "
                          "'IDX_CAIXA_CONTA_PAGAR')")
                .toInt();
        };
        TDados dados;
        dados.Conexao.attach(params);
        QCOMPARE(columns(dados), 1); // half upgraded: only VENDA.ID_FUNCIONARIO
        QCOMPARE(indexes(dados), 0);
        data::ExecutarAtualizacoes(dados);
        QCOMPARE(columns(dados), 5);
        QCOMPARE(indexes(dados), 5); // the customers' phones, the cash rows of settlements
        QCOMPARE(scalar(dados.Conexao, "SELECT TIPO_OS FROM ORDESERV").toInt(), 0);

        run(dados.Conexao, "UPDATE ORDESERV SET TIPO_OS = 1");
        data::ExecutarAtualizacoes(dados); // upgraded: nothing changes
        QCOMPARE(scalar(dados.Conexao, "SELECT TIPO_OS FROM ORDESERV").toInt(), 1);

        // A fresh shop database already has them all.
        QCOMPARE(indexes(m_loja->dados()), 5);
        data::ExecutarAtualizacoes(m_loja->dados());
        QCOMPARE(columns(m_loja->dados()), 5);
    }

    void indiceUnicoDasContas()
    {
        // An older database: accounts without the unique code, two of them
        // with one code. Start-up still adds the columns; the index waits
        // until the codes are corrected.
        fb::Connection old;
        fb::ConnectionParams params = testdb::emptyDatabase("contas");
        old.attach(params);
        old.executeImmediate("CREATE TABLE ORDESERV (NUMOS INTEGER)");
        old.executeImmediate("CREATE TABLE PLANO_CONTA (ID_PLANO_CONTA INTEGER NOT NULL PRIMARY KEY, "
                             "COD_CONTA VARCHAR(6), DESCRICAO_PLANO VARCHAR(60))");
        run(old, "INSERT INTO PLANO_CONTA VALUES (1, '01.000', 'RECEITAS')");
        run(old, "INSERT INTO PLANO_CONTA VALUES (2, '01.000', 'RECEITAS DE NOVO')");
        old.detach();

        auto indice = [](TDados &dados) {
            return scalar(dados.Conexao, "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = "
                                         "'UQ_PLANO_CONTA__COD_CONTA' AND RDB$UNIQUE_FLAG = 1")
                .toInt();
        };
        TDados dados;
        dados.Conexao.attach(params);
        data::ExecutarAtualizacoes(dados);
        QCOMPARE(indice(dados), 0);
        QCOMPARE(scalar(dados.Conexao, "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'ORDESERV' "
                                       "AND RDB$FIELD_NAME IN ('FUNCIONARIO_LOC', 'TIPO_OS')")
                     .toInt(),
                 2);
        QCOMPARE(scalar(dados.Conexao, "SELECT COUNT(*) FROM PLANO_CONTA").toInt(), 2);

        run(dados.Conexao, "UPDATE PLANO_CONTA SET COD_CONTA = '02.000' WHERE ID_PLANO_CONTA = 2");
        data::ExecutarAtualizacoes(dados);
        QCOMPARE(indice(dados), 1);
        QVERIFY_THROWS_EXCEPTION(fb::Error, run(dados.Conexao, "INSERT INTO PLANO_CONTA VALUES (3, '01.000', 'X')"));
        data::ExecutarAtualizacoes(dados); // there: nothing to do
        QCOMPARE(indice(dados), 1);
        dados.Conexao.detach();

        // A new shop database has it from the start.
        QCOMPARE(indice(m_loja->dados()), 1);
    }

    void cleanupTestCase()
    {
        m_loja.reset();
    }
};

QTEST_MAIN(TestDados)
#include "tst_dados.moc"
