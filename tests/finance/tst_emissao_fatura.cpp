// The invoice window as the user works it: the states of its buttons, bills
// added (padded order, the repeated order, the discount and "Valor Total"),
// Delete in the grid, the save of "999" as "00000999", the found invoice
// with its number read-only, the invalid discount date under its own title,
// "Excluir", the menu command that opens it, and the printed invoice (its
// whole text against a golden file, its PDF page and its layout).

#include "app/MenuCommands.h"
#include "finance/Financeiro.h"
#include "finance/untControleEmissaoFatura.h"
#include "finance/untReportEmissaoFatura.h"
#include "kit/cadastro/CampoPesquisa.h"
#include "kit/documento/GradeItens.h"
#include "kit/impressao/FonteRelatorio.h"
#include "platform/report/Exports.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "support/Captura.h"
#include "support/FormDriver.h"
#include "support/Golden.h"
#include "support/JanelaPrincipal.h"
#include "support/LayoutLimpo.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/TestEnv.h"
#include "util/Configuracao.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using financeiro::FaturaRules;
using financeiro::TfrmControleEmissaoFatura;
using qel::Money;
using shopsql::run;
using shopsql::scalar;

namespace {

// Shortens the amounts in the comparisons. Those used here are whole numbers, which a double holds
// exactly.
Money m(double v)
{
    return Money::fromDouble(v);
}

// Reads the enabled state of the window's controls into the same structure the rules return, so
// one comparison covers the whole form. The values are matched by position and all are bool, so a
// swapped pair would compile and compare the wrong controls.
FaturaRules::Controles controles(const TfrmControleEmissaoFatura &f)
{
    return {f.pnlEntrada->isEnabled(),   f.btbtnNovo->isEnabled(),     f.btbtnSalvar->isEnabled(),
            f.btbtnLocalizar->isEnabled(), f.btbtnExcluir->isEnabled(), f.btbtnImprimir->isEnabled(),
            f.btbtnCancelar->isEnabled(), f.btbtnFechar->isEnabled()};
}

// Enters one bill as a user would and presses the add button. The due date isn't set here, so
// bills share the one given by nova(). The discount is a percentage.
void duplicata(TfrmControleEmissaoFatura &f, const char *ordem, double valor, double desconto = 0)
{
    f.edtOrdem->setText(QString::fromLatin1(ordem));
    f.crrncedtValor->setValue(m(valor));
    f.crrncedtDesconto->setValue(m(desconto));
    // Setting a value from code moves no focus, so the handler for leaving the discount field is
    // called by hand before the bill is added.
    f.crrncedtDescontoExit();
    f.btbtnAdicionar->click();
}

} // namespace

// The tests share one shop database and one replacement for the report viewer, which stores each
// preview in the members below instead of showing it. init() clears the invoices and the list of
// previews before each test.
class TestEmissaoFatura : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    // Valid only between initTestCase() and cleanupTestCase().
    fb::Connection &db() { return m_loja->conexao(); }
    // The previews shown: the text dump of each and the last one's pages.
    QStringList m_previas;
    // Replaced at each preview and not cleared by init(), so read it only after a print in the
    // same test.
    qel::report::PageList m_paginas;
    QString m_pdf;

    // A new invoice "999" of customer 7, ready for bills.
    void nova(TfrmControleEmissaoFatura &f)
    {
        // The new invoice has to be started first: it takes the form out of its idle state.
        f.btbtnNovo->click();
        f.edtNumeroFatura->setText(QStringLiteral("999"));
        f.dtedtDataEmissao->setDate(QDate(2024, 3, 1));
        f.cliente->codigo->setText(QStringLiteral("7"));
        // Looks up the typed code and must find customer 7. A QVERIFY that fails in a helper
        // leaves only the helper, so the calling test would still go on after the failure is
        // recorded.
        QVERIFY(f.cliente->consultar());
        f.dtedtVencimento->setDate(QDate(2024, 4, 1));
    }

private slots:
    // Prepares the fixed data that printing needs, then redirects the viewer. Customers 7 and 8
    // differ in UTILIZAR_COB, which decides the payment place on the printed invoice.
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        run(db(), "UPDATE OR INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, STATUS_CLI, ENDERE_CLI, BAIRRO_CLI, CIDADE_CLI, "
                  "ESTADO_CLI, CEP_CLI, CGCCPF_CLI, UTILIZAR_COB) VALUES (7, 'JOSE DA SILVA', 'S', 'RUA DAS FLORES 10', "
                  "'CENTRO', 'CAMPINAS', 'SP', '13010-000', '123.456.789-09', 'N') MATCHING (CODIGO_CLI)");
        // Customer 8 has a billing address different from the main one, so the printed text shows
        // which of the two was used.
        run(db(), "UPDATE OR INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, STATUS_CLI, ENDERE_CLI, UTILIZAR_COB, ENDERE_COB, "
                  "BAIRRO_COB, CIDADE_COB, ESTADO_COB, CEP_COB) VALUES (8, 'ANA MARIA', 'S', 'RUA B 2', 'S', "
                  "'AV. COBRANCA 99', 'JARDIM', 'SANTOS', 'SP', '11000-000') MATCHING (CODIGO_CLI)");
        // The company table is emptied first so that it holds exactly one row, with the known text
        // that the printed invoice is compared against.
        run(db(), "DELETE FROM DADOSEMPRESA");
        run(db(), "INSERT INTO DADOSEMPRESA (FANTASIA, RAZAO, ENDERECO, BAIRRO, CEP, CIDADE, ESTADO, TELEFONE1, FAX, "
                  "CNPJ, INSC_EST, EMAIL) VALUES ('CASA', 'CASA DAS FERRAMENTAS LTDA', 'RUA A 1', 'CENTRO', "
                  "'01000-000', 'SAO PAULO', 'SP', '(11)3333-4444', '(11)3333-5555', '12.345.678/0001-90', "
                  "'111.222.333.444', 'casa@exemplo.com')");
        // One file for all previews: each print overwrites it, so it holds the last one.
        m_pdf = QDir(testenv::processTempDir()).filePath(QStringLiteral("fatura.pdf"));
        // Replaces the preview window for the whole class. The lambda keeps a pointer to this
        // object, so cleanupTestCase() has to remove it before the object goes away.
        relatorios::definirVisualizador([this](const qel::report::Report &r, const qel::report::ReportData &d, QWidget *) {
            m_previas << qel::report::textDump(r, d);
            // Emptied before rendering so that the pages of an earlier preview can't be counted
            // with these.
            m_paginas = {};
            qel::report::PageListSink paginas(m_paginas);
            qel::report::render(r, d, paginas);
            // The export returns an error text, so an empty string means that the PDF was written.
            QCOMPARE(qel::report::exportReport(r, d, qel::report::ExportFormat::Pdf, m_pdf), QString());
        });
    }
    void cleanupTestCase()
    {
        // Removes the lambda that points to this object.
        relatorios::definirVisualizador({});
        m_loja.reset();
    }
    void init()
    {
        // Bills are deleted before the invoices they belong to.
        run(db(), "DELETE FROM ITEM_FATURA");
        run(db(), "DELETE FROM FATURA");
        // The flag lives in the shared data object, so it is reset here to keep one test's failed
        // save from affecting the next.
        m_loja->dados().ErroGravacao = false;
        // Lets each test count its own previews from zero.
        m_previas.clear();
    }

    // Takes one invoice through its whole life: new, bills added and removed, saved, found again
    // and deleted. The steps depend on each other, and the set of enabled buttons is checked at
    // each change of state.
    void duplicatasGravadasEEncontradas()
    {
        // Created before the form so that messages are recorded from the start instead of waiting
        // for a user.
        qel::msg::ScriptedAnswers respostas;
        TfrmControleEmissaoFatura f;
        QCOMPARE(controles(f), FaturaRules::controles(FaturaRules::Estado::Ocioso));
        nova(f);
        QCOMPARE(controles(f), FaturaRules::controles(FaturaRules::Estado::Novo));
        QCOMPARE(f.cliente->descricao->text(), QStringLiteral("JOSE DA SILVA"));

        // 200 less 10% is 180, the value checked in the database after the save.
        duplicata(f, "1", 200, 10);
        QCOMPARE(f.crrncedtValor->value(), m(200)); // kept for the next bill
        duplicata(f, "10", 100);
        QCOMPARE(respostas.texts(), QStringList());
        // The order is padded to two digits before it is compared, so "1" meets the "01" already
        // there.
        duplicata(f, "1", 50); // "01" is on the list
        QCOMPARE(respostas.texts(), QStringList{"Ordem de fatura já existe! Tecle <ENTER>."});
        QCOMPARE(f.fatura().ordens(), (QStringList{"01", "10"}));
        duplicata(f, "0", 50);   // no order: nothing happens
        duplicata(f, "3", 0);    // no value: nothing happens
        QCOMPARE(f.fatura().quantidade(), 2);
        // 200 + 100 = 300: the total adds the full values. With the discount taken off it would be
        // 280.
        QCOMPARE(f.crrncedtTotal->value(), m(300));
        duplicata(f, "2", 40);
        QCOMPARE(f.crrncedtTotal->value(), m(340));

        // Delete in the grid lowers "Valor Total"; Ctrl+Delete is swallowed.
        f.dbgrdDuplicatas->setFocus();
        // Row 1 is order "10". Bills stay in the order they were added, here 01, 10, 02, and
        // aren't sorted.
        f.dbgrdDuplicatas->selectRow(1);
        // With Ctrl held, the key must leave all three bills in place.
        QTest::keyClick(f.dbgrdDuplicatas, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(f.fatura().quantidade(), 3);
        QTest::keyClick(f.dbgrdDuplicatas, Qt::Key_Delete);
        QCOMPARE(f.fatura().ordens(), (QStringList{"01", "02"}));
        // 340 less the 100 of order "10" is 240.
        QCOMPARE(f.crrncedtTotal->value(), m(240));
        // Until the save, the bills exist only in the window.
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM ITEM_FATURA").toInt(), 0);

        f.btbtnSalvar->click();
        QCOMPARE(m_previas.size(), 1); // the saved invoice's preview
        QCOMPARE(controles(f), FaturaRules::controles(FaturaRules::Estado::Ocioso));
        // The number typed as "999" is padded to eight digits on saving. Two bills were left, "01"
        // and "02".
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM ITEM_FATURA WHERE NUMERO_FATURA = '00000999'").toInt(), 2);
        QCOMPARE(scalar(db(), "SELECT VALOR_COM_DESCONTO FROM ITEM_FATURA WHERE ORDEM_FATURA = '01'").toDouble(), 180.0);
        // The amount in words follows the discounted value of 180, not the full 200.
        QCOMPARE(scalar(db(), "SELECT VALOR_EXTENSO FROM ITEM_FATURA WHERE ORDEM_FATURA = '01'").toString(),
                 QStringLiteral("Cento e Oitenta Reais"));

        // Loads the saved invoice into the same form. From here on the number identifies a stored
        // record, so it can't be edited.
        QVERIFY(f.CarregarFatura(QStringLiteral("00000999")));
        QCOMPARE(controles(f), FaturaRules::controles(FaturaRules::Estado::Encontrado));
        QVERIFY(f.edtNumeroFatura->isReadOnly());
        QCOMPARE(f.edtNumeroFatura->text(), QStringLiteral("00000999"));
        QCOMPARE(f.cliente->descricao->text(), QStringLiteral("JOSE DA SILVA"));
        // The total is worked out again from the stored bills: 200 + 40.
        QCOMPARE(f.crrncedtTotal->value(), m(240));

        // The answer is queued before the click, because the question is asked while the click is
        // being handled.
        respostas.answerYes();
        f.btbtnExcluir->click();
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM FATURA").toInt(), 0);
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM ITEM_FATURA").toInt(), 0);
        QCOMPARE(controles(f), FaturaRules::controles(FaturaRules::Estado::Ocioso));
        // Back in the idle state, the number can be typed again for another invoice.
        QVERIFY(!f.edtNumeroFatura->isReadOnly());
    }

    // The first row is refused in silence and the second with a message, so the expected list of
    // messages differs.
    void semDataOuClienteNadaSeGrava_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("emissao");
        QTest::addColumn<QStringList>("mensagens");
        QTest::newRow("sem data de emissão") << "7" << false << QStringList();
        QTest::newRow("código que não é número")
            << "7A" << true << QStringList{"Cliente não encontrado! Informe corretamente."};
    }
    // A refused save must leave the database empty and the form as it was.
    void semDataOuClienteNadaSeGrava()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, emissao);
        QFETCH(QStringList, mensagens);
        qel::msg::ScriptedAnswers respostas;
        TfrmControleEmissaoFatura f;
        nova(f);
        duplicata(f, "1", 100);
        // Drops whatever was recorded while the invoice was being filled in, so only the save's
        // messages are compared.
        respostas.clear();
        // The code is changed without looking it up again, so the save itself has to notice that
        // "7A" is no customer.
        f.cliente->codigo->setText(codigo);
        if (!emissao)
            f.dtedtDataEmissao->setDate(QDate());
        f.btbtnSalvar->click();
        QCOMPARE(respostas.texts(), mensagens);
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM FATURA").toInt(), 0);
        // The form stays in the new state with its bill, so the user can correct the field and
        // save again.
        QCOMPARE(f.estado(), TfrmControleEmissaoFatura::Estado::Novo);
        QCOMPARE(f.fatura().quantidade(), 1);
    }

    void dataDeDescontoInvalida()
    {
        qel::msg::ScriptedAnswers respostas;
        TfrmControleEmissaoFatura f;
        nova(f);
        // Only the mask's separators, so the field counts as empty. Leaving it like that is
        // allowed and gives no message.
        f.mskedtDataDesconto->setText(QStringLiteral("  /  /    "));
        f.mskedtDataDescontoExit();
        QVERIFY(respostas.shown().isEmpty());
        // This fills the whole mask and the day is in range, but February has no 31st. Only a real
        // calendar check rejects it.
        f.mskedtDataDesconto->setText(QStringLiteral("31/02/2024"));
        f.mskedtDataDescontoExit();
        QCOMPARE(respostas.shown().size(), 1);
        QCOMPARE(respostas.shown().at(0).text, QStringLiteral("Data Inválida"));
        QCOMPARE(respostas.shown().at(0).title, QStringLiteral("QelFatura"));
        QCOMPARE(respostas.shown().at(0).kind, qel::msg::Kind::Error);
        // The rejected date is cleared, so it can't be saved with the bill.
        QVERIFY(f.mskedtDataDesconto->isBlank());
    }

    // Works on rows inserted directly, so printing is tested apart from the form's own saving.
    void faturaImpressa()
    {
        qel::msg::ScriptedAnswers respostas;
        // Both fields hold two lines separated by a line feed: the first line of one goes with the
        // first line of the other.
        run(db(), "INSERT INTO FATURA (NUMERO_FATURA, DATA_EMISSAO, CODIGO_CLI, NOTA_FISCAL, VALOR_NOTA_FISCAL) VALUES "
                  "('00000999', '2024-03-01', 7, '123' || ASCII_CHAR(10) || '124', '100,00' || ASCII_CHAR(10) || '100,00')");
        run(db(), "INSERT INTO FATURA (NUMERO_FATURA, DATA_EMISSAO, CODIGO_CLI) VALUES ('00000998', '2024-03-01', 8)");
        // Inside this test the name is the SQL text and hides the helper function duplicata().
        const char *duplicata = "INSERT INTO ITEM_FATURA (NUMERO_FATURA, ORDEM_FATURA, VALOR_FATURA, DATA_FATURA, "
                                "PORC_DESCONTO, VALOR_COM_DESCONTO, DATA_COM_DESCONTO, COND_ESPECIAL, VALOR_EXTENSO, "
                                "BAIXADO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')";
        // Inserted before "01" so that the order of insertion and the order of the bills differ.
        // The empty QVariants are stored as NULL: this bill has no discounted value, no discount
        // date and no special condition.
        run(db(), duplicata, {"00000999", "02", 200.0, QDate(2024, 4, 1), 0.0, QVariant(), QVariant(), QVariant(),
                              "Duzentos Reais"});
        // The one bill with a discount: 10% off 200 leaves 180 if paid by 25 March, a week before
        // the due date of 1 April.
        run(db(), duplicata, {"00000999", "01", 200.0, QDate(2024, 4, 1), 10.0, 180.0, QDate(2024, 3, 25),
                              "PAGAR NO BANCO", "Cento e Oitenta Reais"});
        run(db(), duplicata, {"00000999", "03", 100.0, QDate(2024, 5, 1), 0.0, QVariant(), QVariant(), QVariant(),
                              "Cem Reais"});
        run(db(), duplicata, {"00000998", "01", 50.0, QDate(2024, 4, 1), 0.0, QVariant(), QVariant(), QVariant(),
                              "Cinquenta Reais"});

        // No bills, or no invoice: nothing shown.
        run(db(), "INSERT INTO FATURA (NUMERO_FATURA, DATA_EMISSAO, CODIGO_CLI) VALUES ('00000997', '2024-03-01', 7)");
        financeiro::TfrmReportEmissaoFatura relatorio;
        // Invoice 997 exists but has no bills, while 12345 has no invoice at all. Both return
        // false before the viewer is reached.
        QVERIFY(!relatorio.Imprimir(QStringLiteral("997")));
        QVERIFY(!relatorio.Imprimir(QStringLiteral("12345")));
        QVERIFY(m_previas.isEmpty());

        // "999" is printed as "00000999" from the found invoice's "Imprimir".
        TfrmControleEmissaoFatura f;
        QVERIFY(f.CarregarFatura(QStringLiteral("00000999")));
        f.btbtnImprimir->click();
        QCOMPARE(m_previas.size(), 1);
        // Compares the whole text, so any change to the layout's wording, the company data or the
        // rows above has to be matched in the expected file.
        golden::comparar(m_previas.at(0), QStringLiteral("finance/expected/fatura.txt"));
        QCOMPARE(m_paginas.pages.size(), 3); // one page per bill
        const QStringList falhas = testkit::falhasDeLayout(m_paginas, QStringLiteral("fatura"));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        // Customer 7 doesn't use a billing address, so the payment place is printed as IDEM
        // instead of repeating the address.
        QVERIFY(testkit::textoPdf(m_pdf).contains(QStringLiteral("ENDEREÇO : IDEM")));
        QVERIFY(!testkit::paginaPdf(m_pdf).isNull());

        // A customer who uses a billing address gets it as the payment place.
        QVERIFY(relatorio.Imprimir(QStringLiteral("998")));
        // The second preview of this test. The number was passed as "998", so finding the invoice
        // also shows that Imprimir() pads it to eight digits.
        QVERIFY(m_previas.at(1).contains(QStringLiteral("ENDEREÇO : AV. COBRANCA 99")));
        QVERIFY(!m_previas.at(1).contains(QStringLiteral("IDEM")));
    }

    // The figures expected are counted on the first page. A found picture appears twice, once in
    // each copy of the bill.
    void figuraNasDuasVias_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<int>("figuras");
        // The path is stored with a backslash and relative to the shop's folder, so both have to
        // be resolved before the file is opened.
        QTest::newRow("figura com barra do Windows") << "imagens\\fatura.png" << 2;
        // A picture that can't be found is left out, and the invoice is still printed.
        QTest::newRow("arquivo que não existe") << "nenhuma.png" << 0;
        QTest::newRow("sem chave") << "" << 0;
    }
    void figuraNasDuasVias()
    {
        QFETCH(QString, caminho);
        QFETCH(int, figuras);
        // The picture is created for every row, so a count of 0 comes from the configured path and
        // not from an absent file.
        QDir(m_loja->pasta()).mkpath(QStringLiteral("imagens"));
        QImage figura(40, 30, QImage::Format_RGB32);
        figura.fill(Qt::darkBlue);
        QVERIFY(figura.save(m_loja->arquivo(QStringLiteral("imagens/fatura.png"))));
        // The setting has to be in place before Imprimir(), which builds the report during the
        // call.
        QVERIFY(Configuracao::gravar(Chave::ImagensImagemFatura, caminho));
        run(db(), "INSERT INTO FATURA (NUMERO_FATURA, DATA_EMISSAO, CODIGO_CLI) VALUES ('00000001', '2024-03-01', 7)");
        run(db(), "INSERT INTO ITEM_FATURA (NUMERO_FATURA, ORDEM_FATURA, VALOR_FATURA, DATA_FATURA, BAIXADO) "
                  "VALUES ('00000001', '01', 10, '2024-04-01', 'N')");
        // The temporary report object is enough, because the replaced viewer fills m_paginas
        // before the call returns.
        QVERIFY(financeiro::TfrmReportEmissaoFatura().Imprimir(QStringLiteral("1")));
        int achadas = 0;
        // value(0) gives an empty page if nothing was rendered, so the count is then 0 instead of
        // an index out of range.
        for (const qel::report::PlacedBand &banda : m_paginas.pages.value(0).bands)
            for (const qel::report::Primitive &item : banda.items)
                achadas += item.kind == qel::report::PrimitiveKind::Image;
        QCOMPARE(achadas, figuras);
        // init() doesn't reset settings, so the key is put back here for the tests that follow.
        QVERIFY(Configuracao::gravar(Chave::ImagensImagemFatura, QString()));
    }

    // Checks the wiring from the command's name to the window, through the main window and the
    // registered finance commands.
    void menuAbreAJanela()
    {
        testkit::JanelaPrincipal janela(m_loja->dados(), financeiro::registrarFinanceiro);
        janela->AplicarAcesso(QString(150, 'S'));
        testkit::FormDriver driver;
        QString titulo;
        // Registered before the command runs. The handler notes the title and closes the window,
        // so that the command can end.
        driver.quando<TfrmControleEmissaoFatura>([&](TfrmControleEmissaoFatura &f) {
            titulo = f.windowTitle();
            f.btbtnFechar->click();
        });
        janela->executarComando(QStringLiteral("financeiro.faturamento.emitirFaturas"));
        // Shows that the window did open. If it hadn't, the handler would never have run and the
        // title would still be empty.
        QVERIFY(driver.cumprido());
        QCOMPARE(titulo, QStringLiteral("Controle de Emissão de Fatura"));
    }
};

// As in any .cpp that declares a Q_OBJECT class, the moc output is included after the class.
QTEST_MAIN(TestEmissaoFatura)
#include "tst_emissao_fatura.moc"
