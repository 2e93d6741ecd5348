// The company data form over a real database: the single row created by the
// first save and edited by every later one, the required trade name, and a
// refused save that leaves the form open with what was typed.

#include "app/DadosEmpresaRules.h"
#include "app/untDadosEmpresa.h"
#include "data/untDados.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "support/Captura.h"
#include "support/Concorrencia.h"
#include "support/GatilhoTeste.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/ShopSql.h"
#include "support/TestEnv.h"
#include "support/WidgetDump.h"
#include "util/untBiblioteca.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>


using shopsql::run;
using shopsql::scalar;

class TestDadosEmpresa : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    TDados *m_dados = nullptr;

    QVariant coluna(const char *nome)
    {
        return scalar(m_dados->Conexao, QStringLiteral("SELECT %1 FROM DADOSEMPRESA").arg(QLatin1String(nome)));
    }
    int linhas() { return scalar(m_dados->Conexao, "SELECT COUNT(*) FROM DADOSEMPRESA").toInt(); }

    static void digitar(QWidget *edit, const QString &texto)
    {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Home); // a masked edit fills from its first place
        QTest::keyClicks(edit, texto);
    }
    static void clicar(QPushButton *botao) { QTest::mouseClick(botao, Qt::LeftButton); }

    // Another workstation saves the company data as its form does: read the
    // row (none yet, or the one there), change it, save.
    app::GravacaoLinhaUnica outraEstacaoGrava(const app::DadosEmpresa &mudancas)
    {
        fb::Connection conexao;
        conexao.attach(m_loja->parametros());
        ds::ClientDataSet empresa(conexao);
        empresa.setSql(app::sqlDadosEmpresa());
        empresa.open();
        app::DadosEmpresa dados = app::lerDadosEmpresa(empresa);
        for (auto it = mudancas.cbegin(); it != mudancas.cend(); ++it)
            dados.insert(it.key(), it.value());
        return app::gravarDadosEmpresa(empresa, dados);
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        m_dados = &m_loja->dados();
    }

    void cleanupTestCase() { m_loja.reset(); }

    void controlesDoFormulario()
    {
        run(m_dados->Conexao, "DELETE FROM DADOSEMPRESA");
        TfrmDadosEmpresa form;
        testkit::compararComEsperado(form, QStringLiteral("app/expected/TfrmDadosEmpresa.txt"));
    }

    void primeiroSalvarCriaALinha()
    {
        run(m_dados->Conexao, "DELETE FROM DADOSEMPRESA");
        qel::msg::ScriptedAnswers respostas;
        TfrmDadosEmpresa form;
        form.show();
        QCOMPARE(form.edtFantasia->text(), QString());
        QVERIFY(form.edtTelefone1->isBlank());

        digitar(form.edtFantasia, QStringLiteral("  casa do parafuso "));
        digitar(form.edtRazao, QStringLiteral("casa do parafuso ltda"));
        form.edtCidade->setText(QStringLiteral("são paulo")); // keyClicks types ASCII only
        form.cbxEstado->setEditText(QStringLiteral("XY"));
        digitar(form.edtCep, QStringLiteral("01234567"));
        digitar(form.edtTelefone1, QStringLiteral("11987654321"));
        digitar(form.edtCnpj, QStringLiteral("12345678000195"));
        digitar(form.edtEmail, QStringLiteral("loja@exemplo.com.br"));
        testkit::capturar(form, QStringLiteral("TfrmDadosEmpresa"), {form.edtFantasia, form.edtCnpj, form.btnSalvar});
        clicar(form.btnSalvar);

        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(linhas(), 1);
        QCOMPARE(coluna("FANTASIA").toString(), QStringLiteral("CASA DO PARAFUSO"));
        QCOMPARE(coluna("RAZAO").toString(), QStringLiteral("CASA DO PARAFUSO LTDA"));
        QCOMPARE(coluna("CIDADE").toString(), QStringLiteral("SÃO PAULO"));
        QCOMPARE(coluna("ESTADO").toString(), QStringLiteral("XY"));
        QCOMPARE(coluna("CEP").toString(), QStringLiteral("01234-567"));
        QCOMPARE(coluna("TELEFONE1").toString(), QStringLiteral("(11)98765-4321"));
        QCOMPARE(coluna("CNPJ").toString(), QStringLiteral("12.345.678/0001-95"));
        QCOMPARE(coluna("EMAIL").toString(), QStringLiteral("loja@exemplo.com.br"));
        // Blank masks and empty edits are no value.
        QVERIFY(coluna("TELEFONE2").isNull());
        QVERIFY(coluna("FAX").isNull());
        QVERIFY(coluna("ENDERECO").isNull());
    }

    void segundoSalvarEditaAMesmaLinha()
    {
        run(m_dados->Conexao, "DELETE FROM DADOSEMPRESA");
        run(m_dados->Conexao, "INSERT INTO DADOSEMPRESA (FANTASIA, ESTADO, TELEFONE1, MENS_VENDA, COPIA_VENDA) "
                              "VALUES ('LOJA', 'SP', '(11)98765-4321', 'Volte sempre', 2)");
        qel::msg::ScriptedAnswers respostas;
        TfrmDadosEmpresa form;
        form.show();
        QCOMPARE(form.edtFantasia->text(), QStringLiteral("LOJA"));
        QCOMPARE(form.cbxEstado->currentText(), QStringLiteral("SP"));
        QCOMPARE(form.edtTelefone1->text(), QStringLiteral("(11)98765-4321"));
        digitar(form.edtRazao, QStringLiteral("loja ltda"));
        form.cbxEstado->setCurrentText(QStringLiteral("MG"));
        clicar(form.btnSalvar);

        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(linhas(), 1);
        QCOMPARE(coluna("RAZAO").toString(), QStringLiteral("LOJA LTDA"));
        QCOMPARE(coluna("ESTADO").toString(), QStringLiteral("MG"));
        // The parameters of the same row are not this form's.
        QCOMPARE(coluna("MENS_VENDA").toString(), QStringLiteral("Volte sempre"));
        QCOMPARE(coluna("COPIA_VENDA").toInt(), 2);
    }

    void semNomeFantasiaRecusaEMantemODigitado()
    {
        run(m_dados->Conexao, "DELETE FROM DADOSEMPRESA");
        qel::msg::ScriptedAnswers respostas;
        TfrmDadosEmpresa form;
        form.show();
        QApplication::setActiveWindow(&form);
        digitar(form.edtFantasia, QStringLiteral("   "));
        form.edtRazao->setText(QStringLiteral("razão sem fantasia"));
        digitar(form.edtTelefone1, QStringLiteral("1133334444"));
        clicar(form.btnSalvar);

        QCOMPARE(respostas.texts(), QStringList{QStringLiteral("Nome Fantasia  obrigatório! Informe corretamente.")});
        QVERIFY(form.isVisible());
        QCOMPARE(form.focusWidget(), form.edtFantasia);
        QCOMPARE(form.edtRazao->text(), QStringLiteral("RAZÃO SEM FANTASIA"));
        QCOMPARE(form.edtTelefone1->text(), QStringLiteral("(11)33334-444 "));
        QCOMPARE(linhas(), 0);
    }

    // Text the database would keep as "?" is refused with the field named, as
    // user names are; nothing is written and the form keeps the typing.
    void caracteresQueNaoCabemRecusados_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("rotulo");
        QTest::newRow("trade name, a Greek letter") << "edtFantasia" << QStringLiteral("LOJA \u03a9") << "Nome Fantasia";
        QTest::newRow("company name, a typographic quote") << "edtRazao" << QStringLiteral("D\u2019AGUA LTDA")
                                                          << "Razão Social";
        QTest::newRow("address, an emoji") << "edtEndereco" << QStringLiteral("RUA \U0001F600") << "Endereço";
        QTest::newRow("e-mail, a Cyrillic letter") << "edtEmail" << QStringLiteral("loja@\u0430.com") << "E-Mail";
        QTest::newRow("site, the euro") << "edtSite" << QStringLiteral("loja\u20ac.com") << "Site";
    }

    void caracteresQueNaoCabemRecusados()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, rotulo);
        run(m_dados->Conexao, "DELETE FROM DADOSEMPRESA");
        qel::msg::ScriptedAnswers respostas;
        TfrmDadosEmpresa form;
        form.show();
        QApplication::setActiveWindow(&form);
        form.edtFantasia->setText(QStringLiteral("LOJA"));
        auto *edit = form.findChild<QLineEdit *>(campo);
        QVERIFY(edit);
        edit->setText(texto);
        const QString digitado = edit->text();
        clicar(form.btnSalvar);
        QCOMPARE(respostas.texts(), QStringList{QStringLiteral("O campo \"%1\" tem caracteres que não podem ser gravados. "
                                                               "Use letras (com ou sem acento), números e sinais comuns.")
                                                    .arg(rotulo)});
        QVERIFY(form.isVisible());
        QCOMPARE(form.focusWidget(), edit);
        QCOMPARE(edit->text(), digitado);
        QCOMPARE(linhas(), 0);

        // Accented Latin letters are kept as typed.
        respostas.clear();
        edit->setText(QStringLiteral("AÇÃO É ÓTIMA"));
        clicar(form.btnSalvar);
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(linhas(), 1);
    }

    void salvarRecusadoPeloServidorFicaAbertoComODigitado()
    {
        fb::Connection &db = m_dados->Conexao;
        run(db, "DELETE FROM DADOSEMPRESA");
        testkit::GatilhoTeste recusa(
            db, "CREATE TRIGGER DADOSEMPRESA_TESTE FOR DADOSEMPRESA BEFORE INSERT AS BEGIN "
                "EXCEPTION E_EMPRESA_TESTE; END",
                "CREATE EXCEPTION E_EMPRESA_TESTE 'recusado pelo teste'");
        qel::msg::ScriptedAnswers respostas;
        TfrmDadosEmpresa form;
        form.show();
        digitar(form.edtFantasia, QStringLiteral("loja nova"));
        digitar(form.edtBairro, QStringLiteral("centro"));
        clicar(form.btnSalvar);

        QCOMPARE(respostas.shown().size(), 1);
        QVERIFY(respostas.texts().constFirst().contains(QStringLiteral("recusado pelo teste")));
        QVERIFY(form.isVisible());
        QCOMPARE(form.edtFantasia->text(), QStringLiteral("LOJA NOVA"));
        QCOMPARE(form.edtBairro->text(), QStringLiteral("CENTRO"));
        QCOMPARE(linhas(), 0);

        recusa.remover();
        respostas.clear();
        clicar(form.btnSalvar);
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(linhas(), 1);
        QCOMPARE(coluna("BAIRRO").toString(), QStringLiteral("CENTRO"));
    }

    // Two workstations open the form on an empty table and both save: the
    // second is told and sees the first one's row; later, a change the other
    // made is never undone by a save of what the screen held before.
    void duasEstacoesNaTabelaVazia()
    {
        run(m_dados->Conexao, "DELETE FROM DADOSEMPRESA");
        qel::msg::ScriptedAnswers respostas;
        TfrmDadosEmpresa form;
        form.show();
        digitar(form.edtFantasia, QStringLiteral("loja a"));
        digitar(form.edtCidade, QStringLiteral("santos"));
        QCOMPARE(outraEstacaoGrava({{"FANTASIA", "LOJA B"}, {"RAZAO", "LOJA B LTDA"}}), app::GravacaoLinhaUnica::Gravado);

        clicar(form.btnSalvar);
        QCOMPARE(respostas.texts(), QStringList{app::MensagemAlteradoPorOutro()});
        QVERIFY(form.isVisible());
        QCOMPARE(linhas(), 1);
        QCOMPARE(coluna("FANTASIA").toString(), QStringLiteral("LOJA B"));
        // The screen shows what is stored now.
        QCOMPARE(form.edtFantasia->text(), QStringLiteral("LOJA B"));
        QCOMPARE(form.edtRazao->text(), QStringLiteral("LOJA B LTDA"));
        QCOMPARE(form.edtCidade->text(), QString());

        // Both edit the row: the other workstation first.
        form.edtCidade->setText(QStringLiteral("SANTOS"));
        QCOMPARE(outraEstacaoGrava({{"BAIRRO", "CENTRO"}}), app::GravacaoLinhaUnica::Gravado);
        respostas.clear();
        clicar(form.btnSalvar);
        QCOMPARE(respostas.texts(), QStringList{app::MensagemAlteradoPorOutro()});
        QCOMPARE(form.edtBairro->text(), QStringLiteral("CENTRO"));
        QVERIFY(coluna("CIDADE").isNull());

        form.edtCidade->setText(QStringLiteral("SANTOS"));
        respostas.clear();
        clicar(form.btnSalvar);
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(linhas(), 1);
        QCOMPARE(coluna("BAIRRO").toString(), QStringLiteral("CENTRO"));
        QCOMPARE(coluna("CIDADE").toString(), QStringLiteral("SANTOS"));
        QCOMPARE(coluna("RAZAO").toString(), QStringLiteral("LOJA B LTDA"));
    }

    // Another workstation's save holds the table for the whole lock timeout:
    // told as a row in use, in the data module's words, nothing written.
    void tabelaEmUsoAlemDoTempoDeEspera()
    {
        run(m_dados->Conexao, "DELETE FROM DADOSEMPRESA");
        run(m_dados->Conexao, "INSERT INTO DADOSEMPRESA (FANTASIA) VALUES ('LOJA A')");
        fb::Connection primeira;
        primeira.attach(m_loja->parametros());
        fb::TransactionOptions reserva;
        reserva.reservedForWrite = {"DADOSEMPRESA"};
        fb::Transaction salvando(primeira, reserva);

        fb::ConnectionParams pouco = m_loja->parametros();
        pouco.lockTimeout = 1;
        fb::Connection segunda;
        segunda.attach(pouco);
        ds::ClientDataSet empresa(segunda);
        empresa.setSql(app::sqlDadosEmpresa());
        empresa.open();
        app::DadosEmpresa dados = app::lerDadosEmpresa(empresa);
        dados.insert("FANTASIA", "LOJA B");
        qel::msg::ScriptedAnswers respostas;
        QCOMPARE(app::gravarDadosEmpresa(empresa, dados), app::GravacaoLinhaUnica::Recusado);
        QCOMPARE(respostas.texts(),
                 QStringList{QStringLiteral("Este registro está em uso por outra estação. Tente novamente em instantes.")});
        salvando.rollback();
        QCOMPARE(coluna("FANTASIA").toString(), QStringLiteral("LOJA A"));
    }

    // The first save is still inside its transaction when the second starts:
    // the second waits, then finds the row and is told.
    void salvamentosSimultaneosNaTabelaVazia()
    {
        run(m_dados->Conexao, "DELETE FROM DADOSEMPRESA");
        fb::Connection primeira;
        primeira.attach(m_loja->parametros());
        fb::TransactionOptions reserva;
        reserva.reservedForWrite = {"DADOSEMPRESA"};
        fb::Transaction salvando(primeira, reserva);
        run(salvando, "INSERT INTO DADOSEMPRESA (FANTASIA) VALUES ('LOJA A')");

        app::GravacaoLinhaUnica resultado = app::GravacaoLinhaUnica::Gravado;
        QString falha;
        QVERIFY(testkit::segundaEsperaPelaPrimeira(
            salvando, [&] { resultado = outraEstacaoGrava({{"FANTASIA", "LOJA B"}}); }, &falha));
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        QCOMPARE(resultado, app::GravacaoLinhaUnica::AlteradoPorOutro);
        QCOMPARE(linhas(), 1);
        QCOMPARE(coluna("FANTASIA").toString(), QStringLiteral("LOJA A"));
    }
};

QTEST_MAIN(TestDadosEmpresa)
#include "tst_parametros_empresa.moc"
