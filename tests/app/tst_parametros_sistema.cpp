// The parameters form over a real database and a real shop folder: the
// settings file on a fresh installation and read back, the company row's
// parameters, and the correction of the descriptions of sold items.

#include "app/DadosEmpresaRules.h"
#include "app/MenuCommands.h"
#include "app/Parametros.h"
#include "app/ParametroSistemaRules.h"
#include "app/untParametroSistema.h"
#include "app/untPrincipal.h"
#include "data/untDados.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SpinEdit.h"
#include "support/Captura.h"
#include "support/GatilhoTeste.h"
#include "support/LojaTeste.h"
#include "support/PastaPequena.h"
#include "support/ShopSql.h"
#include "support/ShopSql.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"
#include "util/Configuracao.h"
#include "util/IniFile.h"
#include "util/untBiblioteca.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using shopsql::run;
using shopsql::scalar;

class TestParametroSistema : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;

    // The shop folder as a new shop has it, without Config.ini.
    void novaPasta()
    {
        QFile::remove(ArquivoConfig());
        QVERIFY(!QFile::exists(ArquivoConfig()));
    }

    void escreverConfig(const QByteArray &conteudo)
    {
        QFile arquivo(ArquivoConfig());
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo);
    }

    void umaEmpresa()
    {
        run(m_loja->conexao(), "DELETE FROM DADOSEMPRESA");
        run(m_loja->conexao(), "INSERT INTO DADOSEMPRESA (FANTASIA, RAZAO) VALUES ('LOJA TESTE', 'LOJA TESTE LTDA')");
    }

    // Near the left edge: a check box's indicator, inside every button.
    static void clicar(QAbstractButton *botao)
    {
        QTest::mouseClick(botao, Qt::LeftButton, {}, QPoint(8, botao->height() / 2));
    }

    // Every sold item as "sale|product|description", in a fixed order.
    QStringList itens()
    {
        QStringList linhas;
        fb::Transaction tx(m_loja->conexao());
        fb::Statement s(tx, "SELECT ID_CONTROLE, ID_PRODUTO, DESCRICAO_PROD FROM ITEM_VENDA "
                            "ORDER BY ID_CONTROLE, ID_PRODUTO");
        fb::ResultSet r = s.open(tx);
        while (r.next())
            linhas << QStringLiteral("%1|%2|%3").arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString());
        return linhas;
    }

    // Three products (a short description; only a 60-character one; none at
    // all) sold in a sale and kept in a stored quote, with old descriptions.
    void vendasParaCorrigir()
    {
        fb::Connection &db = m_loja->conexao();
        run(db, "DELETE FROM ITEM_VENDA");
        run(db, "DELETE FROM PRODUTO");
        run(db, "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, DESCRICAO_RESUMIDA, COD_GRUPO, ESTOQUE_CONTABIL, "
                "ESTOQUE_FISICO) VALUES (?, ?, ?, 1, 10, 10)",
            {"P1", "PARAFUSO SEXTAVADO GALVANIZADO", "  PARAF. SEXT. "});
        run(db, "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, DESCRICAO_RESUMIDA, COD_GRUPO, ESTOQUE_CONTABIL, "
                "ESTOQUE_FISICO) VALUES (?, ?, NULL, 1, 10, 10)",
            {"P2", QString(59, 'A') + 'Z'});
        run(db, "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, DESCRICAO_RESUMIDA, COD_GRUPO, ESTOQUE_CONTABIL, "
                "ESTOQUE_FISICO) VALUES ('P3', NULL, '   ', 1, 10, 10)");
        for (const char *produto : {"P1", "P2", "P3"}) {
            run(db, "INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, DESCRICAO_PROD, QUANTIDADE, ORCAMENTO) "
                    "VALUES (1, ?, 'DESCRICAO ANTIGA', 2, 'N')", {produto});
            run(db, "INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, DESCRICAO_PROD, QUANTIDADE, ORCAMENTO) "
                    "VALUES (2, ?, 'ORCAMENTO ANTIGO', 1, 'S')", {produto});
        }
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
    }

    void cleanupTestCase()
    {
        m_loja.reset();
    }

    void comandosDoMenu()
    {
        TfrmPrincipal principal(m_loja->dados());
        frmPrincipal = &principal;
        app::registrarParametros(principal);
        for (const char *id : {app::kCmdParametrosSistema, app::kCmdDadosEmpresa}) {
            QVERIFY2(principal.acao(QLatin1String(id)), id);
            QVERIFY2(principal.comandoDisponivel(QLatin1String(id)), id);
        }
        frmPrincipal = nullptr;
    }

    void instalacaoNovaMostraOsPadroesEGravaTodasAsChaves()
    {
        novaPasta();
        umaEmpresa();
        QVERIFY(!QFile::exists(ArquivoConfig()));
        qel::msg::ScriptedAnswers respostas;
        TfrmParametroSistema form;
        form.show();

        QCOMPARE(form.pgcParametros->count(), 7);
        QCOMPARE(form.pgcParametros->currentIndex(), 0);
        // What the readers do without the file: these are on, the rest off.
        QVERIFY(form.chkAcrescimo->isChecked());
        QVERIFY(form.chkDesconto->isChecked());
        QVERIFY(form.chkUsarMedida->isChecked());
        QVERIFY(form.chkOrdemItens->isChecked());
        QVERIFY(form.chkGeraComprovante->isChecked());
        QVERIFY(!form.chkVerRecibo->isChecked());
        QVERIFY(!form.chkEditaPreco->isChecked());
        QVERIFY(!form.chkBematech->isChecked());
        QVERIFY(!form.chkUsarMascaraTelCli->isChecked());
        QCOMPARE(form.rdgTipoImpressaoVenda->checkedId(), 0);
        QCOMPARE(form.rdgTipoImpressaoOrcamento->checkedId(), 0);
        QCOMPARE(form.rdgModeloVenda->checkedId(), 0);
        QCOMPARE(form.rdgModeloOS->checkedId(), 0);
        QCOMPARE(form.edtMargem->value(), 0.0);
        QCOMPARE(form.cbxCarne->currentText(), QStringLiteral("MATRICIAL"));
        QCOMPARE(form.cbxCorTelaVenda->currentText(), QStringLiteral("clInfoBk"));
        QCOMPARE(form.cbxImpressoraPadrao->currentText(), QString());

        for (int pagina = 0; pagina < form.pgcParametros->count(); ++pagina) {
            form.pgcParametros->setCurrentIndex(pagina);
            testkit::capturar(form, QStringLiteral("TfrmParametroSistema-%1").arg(pagina),
                              {form.pgcParametros->currentWidget(), form.btnSalvar});
        }

        clicar(form.btnSalvar);
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(form.result(), int(QDialog::Accepted));
        const IniFile arquivo(ArquivoConfig());
        QVERIFY(arquivo.exists());
        for (const ItemConfiguracao &item : Configuracao::itens()) {
            const QString onde = QStringLiteral("%1/%2").arg(QLatin1String(item.secao), QLatin1String(item.nome));
            QVERIFY2(arquivo.contains(QLatin1String(item.secao), QLatin1String(item.nome)) == item.parametros,
                     qPrintable(onde));
            // Saving the defaults changes no reader's behaviour.
            if (item.parametros && item.tipo != TipoConfiguracao::Caminho)
                QVERIFY2(arquivo.value(QLatin1String(item.secao), QLatin1String(item.nome))
                             == QLatin1String(item.padrao),
                         qPrintable(onde));
        }
    }

    void chaveLidaEGravadaDeVolta_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("secao");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("Bematech in any letter case") << QByteArray("[Impressora]\r\nBematech=S\r\n") << "IMPRESSORA" << "bematech" << "S";
        QTest::newRow("ordem_itens 0") << QByteArray("[VENDA]\nordem_itens=0\n") << "VENDA" << "ordem_itens" << "0";
        QTest::newRow("ordem_itens 1") << QByteArray("[VENDA]\nordem_itens=1\n") << "VENDA" << "ordem_itens" << "1";
        QTest::newRow("acrescimo N") << QByteArray("[VENDA]\nacrescimo=N\n") << "VENDA" << "acrescimo" << "N";
        QTest::newRow("ver_recibo S") << QByteArray("[IMPRESSORA]\nver_recibo=S\n") << "IMPRESSORA" << "ver_recibo" << "S";
        QTest::newRow("ver_recibo lower-case s is off") << QByteArray("[IMPRESSORA]\nver_recibo=s\n") << "IMPRESSORA" << "ver_recibo" << "N";
        QTest::newRow("alteraestoque S") << QByteArray("[ESTOQUE]\nalteraestoque=S\n") << "ESTOQUE" << "alteraestoque" << "S";
        QTest::newRow("sale layout 3") << QByteArray("[IMPRESSORA]\norcamento_cupom=3\n") << "IMPRESSORA" << "orcamento_cupom" << "3";
        QTest::newRow("sale layout not a number") << QByteArray("[IMPRESSORA]\norcamento_cupom=x\n") << "IMPRESSORA" << "orcamento_cupom" << "0";
        QTest::newRow("quote layout set by hand") << QByteArray("[IMPRESSORA]\norcamentoavulso_cupom=3\n") << "IMPRESSORA" << "orcamentoavulso_cupom" << "3";
        QTest::newRow("margin with decimal comma") << QByteArray("[IMPRESSORA]\nmargem_superior=2,5\n") << "IMPRESSORA" << "margem_superior" << "2,5";
        QTest::newRow("margin not a number") << QByteArray("[IMPRESSORA]\nmargem_superior=abc\n") << "IMPRESSORA" << "margem_superior" << "0";
        QTest::newRow("colour by name") << QByteArray("[VENDA]\ncor_tela_venda=clRed\n") << "VENDA" << "cor_tela_venda" << "clRed";
        QTest::newRow("colour without a name") << QByteArray("[VENDA]\ncor_tela_venda=$00123456\n") << "VENDA" << "cor_tela_venda" << "$00123456";
        QTest::newRow("colour not valid") << QByteArray("[VENDA]\ncor_tela_venda=banana\n") << "VENDA" << "cor_tela_venda" << "clInfoBk";
        QTest::newRow("booklet kind") << QByteArray("[RELATORIOS]\ncarnelaser=LASER\n") << "RELATORIOS" << "carnelaser" << "LASER";
        QTest::newRow("printer not installed here") << QByteArray("[IMPRESSORA]\nprint_padrao=HP Balcao\n") << "IMPRESSORA" << "print_padrao" << "HP Balcao";
        QTest::newRow("key set by hand is kept") << QByteArray("[VENDA]\navisa_estoque_negativo=S\n") << "VENDA" << "avisa_estoque_negativo" << "S";
        QTest::newRow("other sections are kept") << QByteArray("[ZEBRA]\ndpi=1\n") << "ZEBRA" << "dpi" << "1";
    }
    void chaveLidaEGravadaDeVolta()
    {
        QFETCH(QByteArray, config);
        QFETCH(QString, secao);
        QFETCH(QString, chave);
        QFETCH(QString, gravado);
        novaPasta();
        umaEmpresa();
        escreverConfig(config);
        qel::msg::ScriptedAnswers respostas;
        TfrmParametroSistema form;
        form.show();
        clicar(form.btnSalvar);
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(IniFile(ArquivoConfig()).value(secao, chave), gravado);
    }

    void alteracoesDoUsuarioGravadas()
    {
        novaPasta();
        umaEmpresa();
        qel::msg::ScriptedAnswers respostas;
        TfrmParametroSistema form;
        form.show();
        clicar(form.chkVerRecibo);
        clicar(form.chkOrdemItens);
        clicar(form.rdgTipoImpressaoVenda->button(3));
        clicar(form.rdgTipoImpressaoOrcamento->button(2));
        form.edtMargem->setValue(1.25);
        form.cbxCorTelaVenda->setCurrentText(QStringLiteral("clRed"));
        form.edtSplash->setText(QStringLiteral("  /fotos/abertura.jpg "));
        form.cbxImpressoraFicha->setEditText(QStringLiteral("LPT2"));
        clicar(form.btnSalvar);
        QCOMPARE(form.result(), int(QDialog::Accepted));

        const IniFile arquivo(ArquivoConfig());
        QCOMPARE(arquivo.value("IMPRESSORA", "ver_recibo"), QStringLiteral("S"));
        QCOMPARE(arquivo.value("VENDA", "ordem_itens"), QStringLiteral("0"));
        QCOMPARE(arquivo.value("IMPRESSORA", "orcamento_cupom"), QStringLiteral("3"));
        QCOMPARE(arquivo.value("IMPRESSORA", "orcamentoavulso_cupom"), QStringLiteral("2"));
        QCOMPARE(arquivo.value("IMPRESSORA", "margem_superior"), QStringLiteral("1,25"));
        QCOMPARE(arquivo.value("VENDA", "cor_tela_venda"), QStringLiteral("clRed"));
        QCOMPARE(arquivo.value("IMAGENS", "splash"), QStringLiteral("/fotos/abertura.jpg"));
        QCOMPARE(arquivo.value("IMPRESSORA", "IMP_FICHA"), QStringLiteral("LPT2"));
    }

    void parametrosDaEmpresaGravadosNaLinhaUnica()
    {
        novaPasta();
        umaEmpresa();
        qel::msg::ScriptedAnswers respostas;
        {
            TfrmParametroSistema form;
            form.show();
            form.memMensagemVenda->setPlainText(QStringLiteral("Obrigado pela preferência!\nVolte sempre."));
            form.edtLocalEntrega->setText(QStringLiteral("  Balcão de retirada  "));
            form.edtValidade->setText(QString());
            form.edtImagemVenda->setText(QStringLiteral("/fotos/logo venda.jpg"));
            clicar(form.chkUsarMascaraTelCli);
            clicar(form.chkSenhaAlteraVenda);
            clicar(form.rdgModeloVenda->button(1));
            clicar(form.rdgModeloOS->button(1));
            form.edtCopias->setValue(2);
            form.edtInicioBarra->setText(QStringLiteral("789"));
            clicar(form.btnSalvar);
            QCOMPARE(respostas.texts(), QStringList());
            QCOMPARE(form.result(), int(QDialog::Accepted));
        }
        fb::Connection &db = m_loja->conexao();
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM DADOSEMPRESA").toInt(), 1);
        QCOMPARE(scalar(db, "SELECT RAZAO FROM DADOSEMPRESA").toString(), QStringLiteral("LOJA TESTE LTDA"));
        QCOMPARE(scalar(db, "SELECT MENS_VENDA FROM DADOSEMPRESA").toString(),
                 QStringLiteral("Obrigado pela preferência!\nVolte sempre."));
        QCOMPARE(scalar(db, "SELECT LOCAL_ENT_COMPROVANTE FROM DADOSEMPRESA").toString(),
                 QStringLiteral("Balcão de retirada"));
        QVERIFY(scalar(db, "SELECT VALIDADE_ORCAMENTO FROM DADOSEMPRESA").isNull());
        QCOMPARE(QString::fromLatin1(scalar(db, "SELECT IMAGEM_VENDA FROM DADOSEMPRESA").toByteArray()),
                 QStringLiteral("/fotos/logo venda.jpg"));
        QCOMPARE(scalar(db, "SELECT USAR_MASCARA_TEL_CLI || VALIDA_TEL_CLI || CLIENTE_INICIO_VENDA || "
                            "SENHA_ALTERA_VENDA FROM DADOSEMPRESA").toString(),
                 QStringLiteral("SNNS"));
        QCOMPARE(scalar(db, "SELECT MODELO_FORM_VENDA || MODELO_FORM_OS FROM DADOSEMPRESA").toString(), QStringLiteral("11"));
        QCOMPARE(scalar(db, "SELECT COPIA_VENDA FROM DADOSEMPRESA").toInt(), 2);
        QCOMPARE(scalar(db, "SELECT INICIO_BARRA FROM DADOSEMPRESA").toString(), QStringLiteral("789"));

        TfrmParametroSistema reaberto;
        QCOMPARE(reaberto.memMensagemVenda->toPlainText(), QStringLiteral("Obrigado pela preferência!\nVolte sempre."));
        QCOMPARE(reaberto.edtImagemVenda->text(), QStringLiteral("/fotos/logo venda.jpg"));
        QVERIFY(reaberto.chkUsarMascaraTelCli->isChecked());
        QVERIFY(!reaberto.chkValidaTelCli->isChecked());
        QCOMPARE(reaberto.rdgModeloVenda->checkedId(), 1);
        QCOMPARE(reaberto.rdgModeloOS->checkedId(), 1);
        QCOMPARE(reaberto.edtCopias->value(), 2.0);
    }

    // Another workstation changed the parameters after this form read them:
    // the save is refused with the message and the form shows what is
    // stored, so saving again does not undo the other change.
    void parametrosAlteradosPorOutraEstacao()
    {
        novaPasta();
        umaEmpresa();
        qel::msg::ScriptedAnswers respostas;
        TfrmParametroSistema form;
        form.show();
        form.edtCopias->setValue(3);
        {
            fb::Connection outra;
            outra.attach(m_loja->conexao().params());
            run(outra, "UPDATE DADOSEMPRESA SET MENS_VENDA = 'Mensagem da outra estação'");
        }
        clicar(form.btnSalvar);
        QCOMPARE(respostas.texts(), QStringList{app::MensagemAlteradoPorOutro()});
        QVERIFY(form.isVisible());
        QCOMPARE(form.memMensagemVenda->toPlainText(), QStringLiteral("Mensagem da outra estação"));
        QCOMPARE(form.edtCopias->value(), 0.0);

        form.edtCopias->setValue(3);
        respostas.clear();
        clicar(form.btnSalvar);
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(scalar(m_loja->conexao(), "SELECT MENS_VENDA FROM DADOSEMPRESA").toString(),
                 QStringLiteral("Mensagem da outra estação"));
        QCOMPARE(scalar(m_loja->conexao(), "SELECT COPIA_VENDA FROM DADOSEMPRESA").toInt(), 3);
    }

    // A full shop folder: Config.ini (with the password key) stays as it
    // was, the user is told, and the form stays open with what was typed.
    void configIniNumDiscoCheio()
    {
        testkit::PastaPequena disco(testenv::processTempDir() + "/loja-cheia", 64);
        if (!disco.valida())
            QSKIP(qPrintable(disco.motivo()));
        DefinirPastaPrograma(disco.caminho());
        umaEmpresa();
        escreverConfig("[VENDA]\r\nacrescimo=N\r\n[SENHA]\r\nchave=segredo\r\n");
        const QByteArray antes = [] {
            QFile f(ArquivoConfig());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        qel::msg::ScriptedAnswers respostas;
        TfrmParametroSistema form;
        form.show();
        QVERIFY(disco.encher());
        form.edtInicioBarra->setText(QStringLiteral("789"));
        clicar(form.btnSalvar);
        QCOMPARE(respostas.shown().size(), 1);
        QCOMPARE(respostas.shown().first().kind, qel::msg::Kind::Error);
        QVERIFY2(respostas.texts().first().contains("não há espaço livre no disco"), qPrintable(respostas.texts().first()));
        QVERIFY(form.isVisible());
        QFile depois(ArquivoConfig());
        QVERIFY(depois.open(QIODevice::ReadOnly));
        QCOMPARE(depois.readAll(), antes);
        QCOMPARE(QDir(disco.caminho()).entryList(QDir::Files | QDir::Hidden), (QStringList{".enchimento", "Config.ini"}));
        form.reject();
        novaPasta();
    }

    void numerosIlegiveisDaEmpresaFicamNoPadrao()
    {
        novaPasta();
        umaEmpresa();
        run(m_loja->conexao(), "UPDATE DADOSEMPRESA SET MODELO_FORM_VENDA = 'x', MODELO_FORM_OS = '1', COPIA_VENDA = NULL");
        TfrmParametroSistema form;
        QCOMPARE(form.rdgModeloVenda->checkedId(), 0);
        QCOMPARE(form.rdgModeloOS->checkedId(), 1);
        QCOMPARE(form.edtCopias->value(), 0.0);
    }

    void semDadosDaEmpresaGravaSoOArquivo()
    {
        novaPasta();
        run(m_loja->conexao(), "DELETE FROM DADOSEMPRESA");
        qel::msg::ScriptedAnswers respostas;
        TfrmParametroSistema form;
        form.show();
        form.memMensagemVenda->setPlainText(QStringLiteral("Volte sempre"));
        clicar(form.btnSalvar);
        QCOMPARE(respostas.shown().size(), 1);
        QVERIFY(respostas.texts().constFirst().contains(QStringLiteral("Dados da Empresa")));
        QVERIFY(form.isVisible());
        QCOMPARE(form.memMensagemVenda->toPlainText(), QStringLiteral("Volte sempre"));
        QCOMPARE(scalar(m_loja->conexao(), "SELECT COUNT(*) FROM DADOSEMPRESA").toInt(), 0);
        QCOMPARE(IniFile(ArquivoConfig()).value("VENDA", "acrescimo"), QStringLiteral("S"));
    }

    void descricaoItemVenda_data()
    {
        QTest::addColumn<QString>("resumida");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("item");
        QTest::newRow("short description wins") << "PARAF. SEXT." << "PARAFUSO SEXTAVADO" << "PARAF. SEXT.";
        QTest::newRow("short description trimmed") << "  PARAF.  " << "PARAFUSO" << "PARAF.";
        QTest::newRow("blank short description") << "   " << "PARAFUSO" << "PARAFUSO";
        QTest::newRow("60 characters kept whole") << "" << QString(59, 'A') + 'Z' << QString(59, 'A') + 'Z';
        QTest::newRow("longer cut at 60") << "" << QString(60, 'B') + "CD" << QString(60, 'B');
        QTest::newRow("no description at all") << "" << "" << "";
    }
    void descricaoItemVenda()
    {
        QFETCH(QString, resumida);
        QFETCH(QString, descricao);
        QFETCH(QString, item);
        QCOMPARE(app::descricaoItemVenda(resumida, descricao), item);
    }

    void correcaoDeVendas()
    {
        vendasParaCorrigir();
        fb::Connection &db = m_loja->conexao();
        const double estoque = scalar(db, "SELECT ESTOQUE_CONTABIL FROM PRODUTO WHERE ID_PRODUTO = 'P1'").toDouble();
        qel::msg::ScriptedAnswers respostas;
        TfrmParametroSistema form;
        form.show();
        clicar(form.btnCorrecaoVendas);
        QCOMPARE(respostas.texts(), QStringList{QStringLiteral("Correção realizada com sucesso! Tecle <ENTER>.")});
        const QString sessenta = QString(59, 'A') + 'Z';
        QCOMPARE(itens(), (QStringList{"1|P1|PARAF. SEXT.", "1|P2|" + sessenta, "1|P3|DESCRICAO ANTIGA",
                                       "2|P1|PARAF. SEXT.", "2|P2|" + sessenta, "2|P3|ORCAMENTO ANTIGO"}));
        // Rewriting a description moves no stock.
        QCOMPARE(scalar(db, "SELECT ESTOQUE_CONTABIL FROM PRODUTO WHERE ID_PRODUTO = 'P1'").toDouble(), estoque);
        QVERIFY(form.isVisible());
    }

    void correcaoInterrompidaNaoAlteraNenhumaVenda_data()
    {
        QTest::addColumn<bool>("falhaNoServidor");
        QTest::newRow("server refuses the second product") << true;
        QTest::newRow("cancelled after the first product") << false;
    }
    void correcaoInterrompidaNaoAlteraNenhumaVenda()
    {
        QFETCH(bool, falhaNoServidor);
        vendasParaCorrigir();
        fb::Connection &db = m_loja->conexao();
        const QStringList antes = itens();
        if (falhaNoServidor) {
            testkit::GatilhoTeste recusa(
                db, "CREATE TRIGGER ITEM_VENDA_FALHA_TESTE FOR ITEM_VENDA BEFORE UPDATE AS BEGIN "
                    "IF (NEW.ID_PRODUTO = 'P2') THEN EXCEPTION E_FALHA_TESTE; END",
                    "CREATE EXCEPTION E_FALHA_TESTE 'falha provocada'");
            qel::msg::ScriptedAnswers respostas;
            TfrmParametroSistema form;
            form.show();
            clicar(form.btnCorrecaoVendas);
            QCOMPARE(respostas.shown().size(), 1);
            QCOMPARE(respostas.shown().constFirst().kind, qel::msg::Kind::Error);
            QVERIFY(respostas.texts().constFirst().contains(QStringLiteral("Nenhuma venda foi alterada.")));
            recusa.remover();
        } else {
            int chamadas = 0;
            const app::ResultadoCorrecao r = app::CorrigirVendas(db, [&chamadas](int, int) { return ++chamadas < 2; });
            QVERIFY(r.cancelada);
            QCOMPARE(chamadas, 2);
        }
        QCOMPARE(itens(), antes);
    }
};

QTEST_MAIN(TestParametroSistema)
#include "tst_parametros_sistema.moc"
