// The customer choice of a new sale over a real database: the chain of code,
// CPF/CNPJ (as typed or in the stored layout), telephone, fax and mobile
// (with the masks of the company parameters), active customers only, the
// name that gives a code, "Voltar" only with a valid pair, Esc, and the
// customer search.

#include "../data/ShopSql.h"
#include "data/untDados.h"
#include "kit/search/untPesquisaRapidaPadrao.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "sales/balcao/EscolhaClienteRules.h"
#include "sales/balcao/SessaoVenda.h"
#include "sales/balcao/untSelecionaCliente.h"
#include "support/FormDriver.h"
#include "support/LojaTeste.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

using shopsql::run;
using vendas::ClienteEncontrado;

Q_DECLARE_METATYPE(ClienteEncontrado::Por)

class TestSelecionaCliente : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;

    fb::Connection &db() { return m_loja->conexao(); }

    void mascara(bool ligada)
    {
        run(db(), "DELETE FROM DADOSEMPRESA");
        run(db(), "INSERT INTO DADOSEMPRESA (FANTASIA, USAR_MASCARA_TEL_CLI) VALUES ('LOJA', ?)",
            {QString(ligada ? "S" : "N")});
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        const char *clientes[] = {
            // code | name | CPF/CNPJ | phone | fax | mobile | status
            "101|ANA PEREIRA|123.456.789-01|(11)3333-4444|(11)5555-6666|(11)98888-7777|S",
            "102|BRUNO LIMA|12.345.678/0001-95|(21)2222-1111|||S",
            "103|CARLA INATIVA|987.654.321-00|(31)7777-8888|(31)7777-9999|(31)97777-8888|N",
            "105|ANA PEREIRA||(41)4444-1111|||S",
            "106|DANIEL 50%|||||S",
        };
        for (const char *linha : clientes) {
            const QStringList c = QString::fromUtf8(linha).split('|');
            auto t = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
            run(db(), "INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, CGCCPF_CLI, TELEFO_CLI, FAX_CLI, CELULAR_CLI, "
                      "STATUS_CLI) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {c[0].toInt(), c[1], t(c[2]), t(c[3]), t(c[4]), t(c[5]), c[6]});
        }
        run(db(), "UPDATE CLIENTE SET STATUS_CLI = 'N' WHERE NOME_CLI = 'CLIENTE BALCAO'");
    }

    void cleanupTestCase() { m_loja.reset(); }

    void buscar_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("mascara");
        QTest::addColumn<int>("codigo"); // 0: not found
        QTest::addColumn<ClienteEncontrado::Por>("por");

        using P = ClienteEncontrado::Por;
        QTest::newRow("code") << "101" << false << 101 << P::Codigo;
        QTest::newRow("inactive code") << "103" << false << 0 << P::Codigo;
        QTest::newRow("formatted CPF") << "123.456.789-01" << false << 101 << P::Documento;
        QTest::newRow("CPF digits") << "12345678901" << false << 101 << P::Documento;
        QTest::newRow("CNPJ digits") << "12345678000195" << false << 102 << P::Documento;
        QTest::newRow("inactive CPF") << "98765432100" << false << 0 << P::Documento;
        QTest::newRow("ten digits, masks on") << "1133334444" << true << 101 << P::Telefone;
        QTest::newRow("ten digits, masks off") << "1133334444" << false << 0 << P::Telefone;
        QTest::newRow("part of a phone, masks off") << "3333-4444" << false << 101 << P::Telefone;
        QTest::newRow("fax, masks on") << "1155556666" << true << 101 << P::Fax;
        QTest::newRow("mobile, masks on") << "11988887777" << true << 101 << P::Celular;
        QTest::newRow("inactive phone") << "(31)7777" << false << 0 << P::Telefone;
        QTest::newRow("a name is no code") << "ANA" << false << 0 << P::Codigo;
        QTest::newRow("'%' is a character") << "%" << false << 0 << P::Codigo;
        QTest::newRow("a number beyond an integer") << "99999999999999999" << false << 0 << P::Codigo;
    }

    void buscar()
    {
        QFETCH(QString, texto);
        QFETCH(bool, mascara);
        QFETCH(int, codigo);
        QFETCH(ClienteEncontrado::Por, por);
        vendas::EscolhaClienteRules regras(db());
        const auto achado = regras.buscar(texto, mascara);
        QCOMPARE(achado.has_value(), codigo != 0);
        if (achado) {
            QCOMPARE(achado->codigo, codigo);
            QCOMPARE(achado->por, por);
        }
    }

    void nomesECodigoPorNome()
    {
        vendas::EscolhaClienteRules regras(db());
        QCOMPARE(regras.nomesAtivos(), (QStringList{"ANA PEREIRA", "ANA PEREIRA", "BRUNO LIMA", "DANIEL 50%"}));
        QCOMPARE(regras.codigoPorNome(QStringLiteral("ANA PEREIRA")), std::optional<int>(101));
        QCOMPARE(regras.codigoPorNome(QStringLiteral("CARLA INATIVA")), std::nullopt);
        QCOMPARE(regras.codigoPorNome(QStringLiteral("ANA")), std::nullopt);
        QVERIFY(regras.confirmar(QStringLiteral(" 102 ")));
        QVERIFY(!regras.confirmar(QStringLiteral("103")));
        QVERIFY(!regras.confirmar(QStringLiteral("10 2")));
    }

    void dialogo()
    {
        mascara(true);
        vendas::SessaoVenda sessao(db());
        qel::msg::ScriptedAnswers respostas;
        TfrmSelecionaCliente f(sessao);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(f.cmbbxCliente->count(), 4);
        QCOMPARE(f.cmbbxCliente->currentText(), QStringLiteral(" "));

        // A name without an exact match gives no code, and "Voltar" stays.
        f.cmbbxCliente->setFocus();
        f.cmbbxCliente->setEditText(QStringLiteral("ANA"));
        f.cmbedtCodigoCliente->setFocus();
        QCOMPARE(f.cmbedtCodigoCliente->text(), QString());
        f.btbtnSelecionar->click();
        QVERIFY(f.isVisible());

        // Digits of a phone in the masked form.
        f.cmbedtCodigoCliente->setFocus();
        QTest::keyClicks(f.cmbedtCodigoCliente, QStringLiteral("1133334444"));
        f.btbtnSelecionar->setFocus();
        QCOMPARE(f.cmbedtCodigoCliente->text(), QStringLiteral("101"));
        QCOMPARE(f.cmbbxCliente->currentText(), QStringLiteral("ANA PEREIRA"));

        // Nothing found.
        f.cmbedtCodigoCliente->setFocus();
        f.cmbedtCodigoCliente->setText(QStringLiteral("55555"));
        f.btbtnSelecionar->setFocus();
        QCOMPARE(respostas.texts(), QStringList{"Cliente não encontrado! Informe corretamente."});
        QCOMPARE(f.focusWidget(), f.cmbedtCodigoCliente);
        QCOMPARE(f.cmbbxCliente->currentText(), QStringLiteral(" "));
        f.btbtnSelecionar->click();
        QVERIFY(f.isVisible());

        // An exact name gives its code; "Voltar" takes the pair.
        f.cmbedtCodigoCliente->clear();
        f.cmbbxCliente->setFocus();
        f.cmbbxCliente->setEditText(QStringLiteral("BRUNO LIMA"));
        f.btbtnSelecionar->setFocus();
        QCOMPARE(f.cmbedtCodigoCliente->text(), QStringLiteral("102"));
        f.btbtnSelecionar->click();
        QVERIFY(!f.isVisible());
        QCOMPARE(sessao.CodigoCliente, QStringLiteral("102"));
        QCOMPARE(sessao.Cabecalho.NomeCliente, QStringLiteral("BRUNO LIMA"));
    }

    // Only "Voltar" with an active customer leaves the choice.
    void soVoltarComClienteSai()
    {
        vendas::SessaoVenda sessao(db());
        TfrmSelecionaCliente f(sessao);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.cmbedtCodigoCliente->setText(QStringLiteral("101"));
        QTest::keyClick(f.cmbedtCodigoCliente, Qt::Key_Escape);
        QVERIFY(f.isVisible());
        QVERIFY(!f.close());
        QVERIFY(f.isVisible());
        f.reject();
        QVERIFY(f.isVisible());
        QCOMPARE(sessao.CodigoCliente, QString());

        f.cmbedtCodigoClienteExit();
        f.btbtnSelecionar->click();
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(sessao.CodigoCliente, QStringLiteral("101"));
    }

    void pesquisaDeClientes()
    {
        mascara(false);
        vendas::SessaoVenda sessao(db());
        TfrmSelecionaCliente f(sessao);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QString titulo;
        QString tabela;
        testkit::FormDriver driver;
        driver.quando<TfrmPesquisaRapidaPadrao>([&](TfrmPesquisaRapidaPadrao &p) {
            titulo = p.windowTitle();
            tabela = p.tabela();
            p.RetornoCodigo = QStringLiteral("105");
            p.accept();
        });
        f.cmbedtCodigoClienteButtonClick();
        QVERIFY(driver.cumprido());
        QCOMPARE(titulo, QStringLiteral("Pesquisa rápida de Clientes"));
        QCOMPARE(tabela, QStringLiteral("CLIENTE"));
        QCOMPARE(f.cmbedtCodigoCliente->text(), QStringLiteral("105"));
        f.cmbedtCodigoClienteExit();
        QCOMPARE(f.cmbbxCliente->currentText(), QStringLiteral("ANA PEREIRA"));
        f.btbtnSelecionarClick();
        QCOMPARE(sessao.CodigoCliente, QStringLiteral("105"));
    }
};

QTEST_MAIN(TestSelecionaCliente)
#include "tst_selecionacliente.moc"
