// Stand-alone quotes over a real database: the item rules (totals with and
// without measures, the measures' text), the form's states and keys, the
// look-ups of active products, the save of header and items in one
// transaction before the printout, loading with the totals from the items,
// and deleting with the items.

#include "sales/orcamento/untControleOrcamento.h"

#include "app/untPrincipal.h"
#include "sales/Vendas.h"

#include "FiguraInteira.h"
#include "kit/documento/GradeItens.h"
#include "kit/documento/ListaSuspensa.h"
#include "kit/impressao/FonteRelatorio.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "sales/EstoqueTeste.h"
#include "support/Captura.h"
#include "support/FormDriver.h"
#include "support/GatilhoTeste.h"
#include "support/JanelaPrincipal.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/WidgetDump.h"
#include "VendaTeste.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using qel::Money;
using shopsql::run;
using shopsql::scalar;
using vendas::OrcamentoAvulso;
using C = Chave;

namespace {

Money m(double valor)
{
    return Money::fromDouble(valor);
}

} // namespace

class TestOrcamento : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    QStringList m_impressos;     // what each printout showed
    QString m_numeroAoImprimir;  // "Nº Controle" when the printout ran
    TfrmControleOrcamento *m_aberto = nullptr;

    fb::Connection &db() { return m_loja->conexao(); }
    int contar(const QString &sql, const QVariantList &params = {}) { return scalar(db(), sql, params).toInt(); }

    static void item(TfrmControleOrcamento &f, const QString &codigo, double quantidade, double m1 = 0, double m2 = 0,
                     const QString &descricao = {}, std::optional<double> preco = std::nullopt)
    {
        f.cmbedtCodigoProduto->setText(codigo);
        if (!codigo.isEmpty())
            f.ConsultarCodigo();
        if (preco)
            f.crrncedtPrecoProduto->setValue(m(*preco));
        f.crrncedtQuantidade->setValue(m(quantidade));
        f.crrncedtMedida1->setValue(m(m1));
        f.crrncedtMedida2->setValue(m(m2));
        f.edtDescricao->setPlainText(descricao);
        f.Adicionar();
    }

    // Typed as the user types: the field entered, its text replaced, Enter.
    static void digitar(QLineEdit *campo, const char *texto)
    {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Return);
    }

    QStringList itensGravados(int numero)
    {
        QStringList linhas;
        fb::Transaction tx(db());
        fb::Statement s(tx, QStringLiteral("SELECT DESCRICAO_PROD, QUANTIDADE, MEDIDA1, MEDIDA2, DESC_MEDIDA, "
                                           "VALOR_UNITARIO, TOTAL_UNITARIO FROM ITEM_ORCAMENTO WHERE ID_ORCAMENTO = ?"));
        s.setParam(0, numero);
        fb::ResultSet r = s.open(tx);
        while (r.next()) {
            QStringList campos;
            for (int c = 0; c < 7; ++c)
                campos << (c == 0 || c == 4 ? r.value(c).toString() : QString::number(r.value(c).toDouble()));
            linhas << campos.join(u'|');
        }
        return linhas;
    }

    int ultimo() { return contar("SELECT COALESCE(MAX(ID_ORCAMENTO), 0) FROM ORCAMENTO"); }

    // A quote with one item through the form, saved and printed once.
    int gravarUm(const QString &cliente, double quantidade, double desconto = 0)
    {
        qel::msg::ScriptedAnswers respostas;
        TfrmControleOrcamento f;
        f.Novo();
        f.edtCliente->setText(cliente);
        item(f, "P1", quantidade);
        f.crrncedtDesconto->setValue(m(desconto));
        f.RecalcularTotais();
        f.Salvar();
        return ultimo();
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        vendateste::configurar({{C::ImpressoraSelecionaTipoImpressao, "N"},
                                {C::ImpressoraOrcamentoAvulsoCupom, "2"},
                                {C::ImpressoraVerRecibo, "S"}});
        relatorios::definirVisualizador([this](const qel::report::Report &r, const qel::report::ReportData &d, QWidget *) {
            m_impressos << qel::report::textDump(r, d);
            if (m_aberto)
                m_numeroAoImprimir = m_aberto->edtNumero->text();
        });
    }
    void cleanupTestCase()
    {
        relatorios::definirVisualizador({});
        m_loja.reset();
    }
    void init()
    {
        estoqueteste::lojaBasica(db());
        run(db(), "DELETE FROM ORCAMENTO");
        run(db(), "DELETE FROM ITEM_ORCAMENTO");
        run(db(), "UPDATE PRODUTO SET PRECO_VENDA = 10");
        run(db(), "UPDATE PRODUTO SET ATIVO = 'N' WHERE ID_PRODUTO = 'P3'");
        run(db(), "UPDATE DADOSEMPRESA SET MENS_ORCAMENTO = 'OBRIGADO PELA PREFERÊNCIA'");
        m_impressos.clear();
        m_numeroAoImprimir.clear();
        m_aberto = nullptr;
    }

    // The item's total and measures text, as "Adicionar" builds them.
    void itemRules_data()
    {
        QTest::addColumn<double>("preco");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("m1");
        QTest::addColumn<double>("m2");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("medida");
        QTest::newRow("no measures") << 10.0 << 2.0 << 0.0 << 0.0 << 20.0 << "0,000 X 0,000";
        QTest::newRow("both measures") << 10.0 << 2.0 << 1.5 << 2.0 << 60.0 << "1,500 X 2,000";
        QTest::newRow("one measure counts as none") << 10.0 << 2.0 << 1.5 << 0.0 << 20.0 << "1,500 X 0,000";
        QTest::newRow("thousands") << 0.5 << 3.0 << 1250.0 << 0.333 << 624.375 << "1.250,000 X 0,333";
    }
    void itemRules()
    {
        QFETCH(double, preco);
        QFETCH(double, quantidade);
        QFETCH(double, m1);
        QFETCH(double, m2);
        QFETCH(double, total);
        QFETCH(QString, medida);
        const auto item = OrcamentoAvulso::montarItem({"P1", "PARAFUSO", "", m(preco), m(quantidade), m(m1), m(m2)});
        QVERIFY(item);
        QCOMPARE(item->valorTotal, m(total));
        QCOMPARE(item->descMedida, medida);
        QCOMPARE(item->descricao, QStringLiteral("P1 - PARAFUSO"));
    }

    void itemRefusals_data()
    {
        QTest::addColumn<double>("preco");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("m1");
        QTest::newRow("no price") << 0.0 << 1.0 << 0.0;
        QTest::newRow("no quantity") << 10.0 << 0.0 << 0.0;
        QTest::newRow("negative price") << -1.0 << 1.0 << 0.0;
        // "99.999.999,000 X 99.999.999,000" has 31 characters: DESC_MEDIDA holds 30.
        QTest::newRow("measures beyond the column") << 10.0 << 1.0 << 99999999.0;
    }
    void itemRefusals()
    {
        QFETCH(double, preco);
        QFETCH(double, quantidade);
        QFETCH(double, m1);
        QVERIFY(!OrcamentoAvulso::montarItem({"P1", "X", "", m(preco), m(quantidade), m(m1), m(m1)}));
    }

    void controlsAndStates()
    {
        TfrmControleOrcamento f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        testkit::compararComEsperado(f, QStringLiteral("sales/expected/TfrmControleOrcamento.txt"));
        QVERIFY(f.rdbtnOrcamento->isChecked());
        QCOMPARE(f.cmbbxProduto->quantidade(), 6); // every description, active or not

        f.Novo();
        QVERIFY(!f.btbtnNovo->isEnabled() && !f.btbtnLocalizar->isEnabled() && !f.btbtnExcluir->isEnabled());
        QVERIFY(!f.btbtnFechar->isEnabled() && f.btbtnSalvar->isEnabled() && f.btbtnCancelar->isEnabled());
        QVERIFY(f.pnlCabecalho->isEnabled() && f.pnlProduto->isEnabled() && f.pnlDados->isEnabled());
        QCOMPARE(f.dtedtData->date(), QDate::currentDate());
        QCOMPARE(f.mmMensagemOrcamento->toPlainText(), QStringLiteral("OBRIGADO PELA PREFERÊNCIA"));
        QCOMPARE(f.focusWidget(), f.edtCliente);
        f.rdbtnPedido->setChecked(true);
        f.edtCliente->setText("ana");
        QCOMPARE(f.edtCliente->text(), QStringLiteral("ANA"));
        testkit::capturar(f, QStringLiteral("TfrmControleOrcamento-novo"),
                          {f.edtCliente, f.cmbbxProduto, f.dbgrdItens, f.btbtnSalvar});

        // F4 is Cancelar; the type chosen stays.
        QTest::keyClick(f.edtCliente, Qt::Key_F4);
        QCOMPARE(f.estado(), documento::FormularioDocumento::Estado::Ocioso);
        QVERIFY(f.edtCliente->text().isEmpty());
        QVERIFY(f.rdbtnPedido->isChecked());
        QVERIFY(!f.btbtnCancelar->isEnabled() && f.btbtnNovo->isEnabled() && f.btbtnFechar->isEnabled());
        QTest::keyClick(f.btbtnNovo, Qt::Key_F3);
        QCOMPARE(f.estado(), documento::FormularioDocumento::Estado::Novo);
        QVERIFY(f.rdbtnPedido->isChecked());
    }

    // F10 closes in any state, dropping the unsaved document.
    void f10ClosesAlways()
    {
        TfrmControleOrcamento f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Novo();
        qel::msg::ScriptedAnswers respostas;
        item(f, "P1", 2);
        QVERIFY(!f.btbtnFechar->isEnabled());
        QVERIFY(f.isVisible());
        QTest::keyClick(f.edtCliente, Qt::Key_F10);
        QVERIFY(!f.isVisible());
        QCOMPARE(contar("SELECT COUNT(*) FROM ORCAMENTO"), 0);
        QCOMPARE(respostas.texts(), QStringList());
    }

    void productLookups()
    {
        qel::msg::ScriptedAnswers respostas;
        TfrmControleOrcamento f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Novo();
        f.cmbedtCodigoProduto->setText("p2");
        QCOMPARE(f.cmbedtCodigoProduto->text(), QStringLiteral("P2"));
        f.ConsultarCodigo();
        QCOMPARE(f.cmbbxProduto->currentText(), QStringLiteral("PORCA"));
        QCOMPARE(f.crrncedtPrecoProduto->value(), m(10));
        QCOMPARE(f.focusWidget(), f.crrncedtQuantidade);
        // An inactive product is offered by the list but not found.
        f.cmbedtCodigoProduto->clear();
        f.cmbbxProduto->setEditText("ARRUELA");
        f.ConsultarDescricao();
        QCOMPARE(respostas.texts(), QStringList{QStringLiteral("Produto não encontrado! Informe corretamente.")});
        QCOMPARE(f.focusWidget(), f.cmbedtCodigoProduto);
        respostas.clear();
        f.cmbbxProduto->setEditText("CAIXA DE PARAFUSOS");
        f.ConsultarDescricao();
        QCOMPARE(f.cmbedtCodigoProduto->text(), QStringLiteral("CX"));
        // Typed text reaches the query as a parameter.
        f.cmbedtCodigoProduto->setText("X' OR '1'='1");
        f.ConsultarCodigo();
        QCOMPARE(respostas.texts(), QStringList{QStringLiteral("Produto não encontrado! Informe corretamente.")});
    }

    // The preview total follows the fields as they are left; the item then
    // totals with the last price.
    void previewTotalOnExit()
    {
        qel::msg::ScriptedAnswers respostas;
        TfrmControleOrcamento f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Novo();
        f.cmbedtCodigoProduto->setText("P1");
        f.ConsultarCodigo();
        QCOMPARE(f.focusWidget(), f.crrncedtQuantidade);
        digitar(f.crrncedtQuantidade, "2");
        QCOMPARE(f.focusWidget(), f.crrncedtMedida1);
        digitar(f.crrncedtMedida1, "1,5");
        QCOMPARE(f.crrncedtValorTotal->value(), Money()); // one measure: 0
        digitar(f.crrncedtMedida2, "2");
        QCOMPARE(f.crrncedtValorTotal->value(), m(60));
        f.crrncedtPrecoProduto->setFocus();
        f.crrncedtPrecoProduto->selectAll();
        QTest::keyClicks(f.crrncedtPrecoProduto, "12");
        f.crrncedtQuantidade->setFocus(); // leaving the price
        QCOMPARE(f.crrncedtValorTotal->value(), m(72));
        f.Adicionar();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(f.orcamento().itens().at(0).valorTotal, m(72));
        QCOMPARE(f.orcamento().itens().at(0).descMedida, QStringLiteral("1,500 X 2,000"));
        QCOMPARE(f.crrncedtTotalProduto->value(), m(72));
        QVERIFY(f.cmbedtCodigoProduto->text().isEmpty() && f.crrncedtValorTotal->value().isZero());
        QCOMPARE(f.focusWidget(), f.cmbedtCodigoProduto);
    }

    // The largest totals a quote takes are shown whole in the item's, the
    // products' and the quote's boxes.
    void largeTotalsShownWhole()
    {
        qel::msg::ScriptedAnswers respostas;
        TfrmControleOrcamento f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Novo();
        f.cmbedtCodigoProduto->setText("P1");
        f.ConsultarCodigo();
        digitar(f.crrncedtQuantidade, "74500000000"); // 10,00 each
        digitar(f.crrncedtMedida1, "1");
        digitar(f.crrncedtMedida2, "1");
        QCOMPARE(f.crrncedtValorTotal->text(), QStringLiteral("R$ 745.000.000.000,00"));
        QVERIFY(figurainteira::naCaixa(f.crrncedtValorTotal));
        f.Adicionar();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(f.crrncedtTotalProduto->text(), QStringLiteral("R$ 745.000.000.000,00"));
        QVERIFY(figurainteira::naCaixa(f.crrncedtTotalProduto));
        QCOMPARE(f.crrncedtTotalOrcamento->text(), QStringLiteral("R$ 745.000.000.000,00"));
        QVERIFY(figurainteira::naCaixa(f.crrncedtTotalOrcamento));
    }

    // Descriptions, the list's Delete and the description editor, the discount.
    void listAndTotals()
    {
        qel::msg::ScriptedAnswers respostas;
        TfrmControleOrcamento f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Novo();
        item(f, "P1", 2);                          // 20
        item(f, "P2", 1, 0, 0, "   ");             // spaces only: the product's description
        item(f, "", 3, 0, 0, "PORTA DE CORRER\nD'ÁGUA", 5.5); // 16,50
        item(f, "P1", 0);                          // refused
        QCOMPARE(respostas.texts(), QStringList{QStringLiteral("Informe os dados corretamente! Tecle <ENTER>.")});
        QCOMPARE(f.focusWidget(), f.cmbedtCodigoProduto);
        QCOMPARE(f.orcamento().itens().tamanho(), 3);
        QCOMPARE(f.orcamento().itens().at(0).descricao, QStringLiteral("P1 - PARAFUSO"));
        QCOMPARE(f.orcamento().itens().at(1).descricao, QStringLiteral("P2 - PORCA"));
        QCOMPARE(f.orcamento().itens().at(2).descricao, QStringLiteral("PORTA DE CORRER\nD'ÁGUA"));
        QCOMPARE(f.crrncedtTotalProduto->value(), m(46.5));
        digitar(f.crrncedtDesconto, "100");
        QCOMPARE(f.crrncedtTotalOrcamento->value(), m(-53.5)); // no bound, no message
        QCOMPARE(respostas.texts().size(), 1);

        // Enter on "Descrição" opens the editor; letters a-z become capitals;
        // Esc writes the text back without touching the totals.
        f.dbgrdItens->setFocus();
        f.dbgrdItens->setCurrentIndex(f.dbgrdItens->model()->index(1, 0));
        QTest::keyClick(f.dbgrdItens, Qt::Key_Return);
        QVERIFY(f.pnlDescricao->isVisible());
        QCOMPARE(f.DBMemoEditor->toPlainText(), QStringLiteral("P2 - PORCA"));
        QCOMPARE(f.focusWidget(), f.DBMemoEditor);
        f.DBMemoEditor->moveCursor(QTextCursor::End);
        QTest::keyClicks(f.DBMemoEditor, " sextavada ");
        QKeyEvent acentuada(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"));
        QApplication::sendEvent(f.DBMemoEditor, &acentuada);
        QTest::keyClick(f.DBMemoEditor, Qt::Key_Escape);
        QVERIFY(!f.pnlDescricao->isVisible());
        QCOMPARE(f.orcamento().itens().at(1).descricao, QStringLiteral("P2 - PORCA SEXTAVADA é"));
        QCOMPARE(f.focusWidget(), f.dbgrdItens);
        QCOMPARE(f.crrncedtTotalProduto->value(), m(46.5));

        // Delete (Ctrl+Delete is ignored); the last one leaves minus the discount.
        f.dbgrdItens->setCurrentIndex(f.dbgrdItens->model()->index(0, 1));
        QTest::keyClick(f.dbgrdItens, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(f.orcamento().itens().tamanho(), 3);
        for (int i = 0; i < 3; ++i) {
            f.dbgrdItens->setCurrentIndex(f.dbgrdItens->model()->index(0, 1));
            QTest::keyClick(f.dbgrdItens, Qt::Key_Delete);
        }
        QCOMPARE(f.orcamento().itens().tamanho(), 0);
        QCOMPARE(f.crrncedtTotalProduto->value(), Money());
        QCOMPARE(f.crrncedtTotalOrcamento->value(), m(-100));
    }

    // Saving: nothing without items; a new document gets its number before
    // the printout; header and items are stored together.
    void saveAndPrint()
    {
        TfrmControleOrcamento f;
        m_aberto = &f;
        f.show();
        f.Novo();
        qel::msg::ScriptedAnswers respostas;
        f.Salvar();
        QCOMPARE(respostas.texts(), QStringList{QStringLiteral("Verifique se todas as informações estão corretas.")});
        QCOMPARE(contar("SELECT COUNT(*) FROM ORCAMENTO"), 0);
        respostas.clear();

        f.rdbtnPedido->setChecked(true);
        f.edtCliente->setText("JOSÉ D'ÁGUA");
        f.edtEndereco->setText("RUA A, 1");
        f.edtTelefone->setText("(34)3333-4444");
        f.edtCNPJ->setText("123.456.789-09");
        item(f, "P1", 2);
        item(f, "P2", 2, 1.5, 2);
        f.crrncedtDesconto->setValue(m(5));
        f.Salvar();
        QCOMPARE(respostas.texts(), QStringList());
        const int numero = ultimo();
        QVERIFY(numero > 0);
        QCOMPARE(m_numeroAoImprimir, QString::number(numero));
        QCOMPARE(m_impressos.size(), 1);
        QVERIFY(m_impressos.first().contains(QStringLiteral("Cliente : JOSÉ D'ÁGUA")));
        QCOMPARE(f.estado(), documento::FormularioDocumento::Estado::Ocioso);
        QVERIFY(f.edtNumero->text().isEmpty());
        const auto coluna = [&](const char *nome) {
            return scalar(db(), QStringLiteral("SELECT %1 FROM ORCAMENTO WHERE ID_ORCAMENTO = ?").arg(QLatin1String(nome)),
                          {numero});
        };
        QCOMPARE(coluna("TIPO_ORCAMENTO").toString(), QStringLiteral("P"));
        QCOMPARE(coluna("NOME_CLIENTE").toString(), QStringLiteral("JOSÉ D'ÁGUA"));
        QCOMPARE(coluna("ENDERECO_CLIENTE").toString(), QStringLiteral("RUA A, 1"));
        QCOMPARE(coluna("CPF_CLIENTE").toString(), QStringLiteral("123.456.789-09"));
        QVERIFY(coluna("CELULAR_CLIENTE").isNull()); // empty text is NULL
        QCOMPARE(coluna("TOTAL_ORCAMENTO").toDouble(), 75.0);
        QCOMPARE(coluna("DESCONTO_ORCAMENTO").toDouble(), 5.0);
        QCOMPARE(coluna("DATA_ORCAMENTO").toDate(), QDate::currentDate());
        QCOMPARE(coluna("MENS_ORCAMENTO").toString(), QStringLiteral("OBRIGADO PELA PREFERÊNCIA"));
        QCOMPARE(itensGravados(numero), (QStringList{"P1 - PARAFUSO|2|0|0|0,000 X 0,000|10|20",
                                                     "P2 - PORCA|2|1.5|2|1,500 X 2,000|10|60"}));
        m_aberto = nullptr;
    }

    // Localizar loads with the totals from the items; a re-save replaces the
    // items; Excluir removes them with the document.
    void loadResaveDelete()
    {
        const int numero = gravarUm(QStringLiteral("MARIA"), 3, 2);
        // The stored total is not read back.
        run(db(), "UPDATE ORCAMENTO SET TOTAL_ORCAMENTO = 999 WHERE ID_ORCAMENTO = ?", {numero});
        m_impressos.clear();
        qel::msg::ScriptedAnswers respostas;
        testkit::FormDriver driver;
        QString titulo;
        estoqueteste::escolherNaPesquisa(driver, QString::number(numero), &titulo);
        TfrmControleOrcamento f;
        f.show();
        f.Localizar();
        QVERIFY(driver.cumprido());
        QCOMPARE(titulo, QStringLiteral("Pesquisa rápida de Orçamentos"));
        QCOMPARE(f.estado(), documento::FormularioDocumento::Estado::Carregado);
        QVERIFY(f.btbtnExcluir->isEnabled() && f.btbtnSalvar->isEnabled() && !f.btbtnNovo->isEnabled());
        QCOMPARE(f.edtNumero->text(), QString::number(numero));
        QCOMPARE(f.edtCliente->text(), QStringLiteral("MARIA"));
        QVERIFY(f.rdbtnOrcamento->isChecked());
        QCOMPARE(f.crrncedtTotalProduto->value(), m(30));
        QCOMPARE(f.crrncedtTotalOrcamento->value(), m(28));
        QCOMPARE(f.focusWidget(), f.cmbbxProduto);

        item(f, "P2", 1);
        f.Salvar();
        QCOMPARE(ultimo(), numero);
        QCOMPARE(itensGravados(numero), (QStringList{"P1 - PARAFUSO|3|0|0|0,000 X 0,000|10|30",
                                                     "P2 - PORCA|1|0|0|0,000 X 0,000|10|10"}));
        QCOMPARE(scalar(db(), "SELECT TOTAL_ORCAMENTO FROM ORCAMENTO WHERE ID_ORCAMENTO = ?", {numero}).toDouble(), 38.0);
        QCOMPARE(m_impressos.size(), 1);

        QVERIFY(f.CarregarOrcamento(QString::number(numero)));
        respostas.answerYes();
        f.Excluir();
        QCOMPARE(respostas.texts().last(), QStringLiteral("Deseja mesmo excluir o Orçamento?"));
        QCOMPARE(contar("SELECT COUNT(*) FROM ORCAMENTO"), 0);
        QCOMPARE(contar("SELECT COUNT(*) FROM ITEM_ORCAMENTO"), 0);
        QCOMPARE(f.estado(), documento::FormularioDocumento::Estado::Ocioso);
    }

    void notFound_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::newRow("missing") << "4711";
        QTest::newRow("decimal") << "1,5";
        QTest::newRow("letters") << "1A";
        QTest::newRow("too large") << "99999999999";
    }
    void notFound()
    {
        QFETCH(QString, numero);
        qel::msg::ScriptedAnswers respostas;
        TfrmControleOrcamento f;
        QVERIFY(!f.CarregarOrcamento(numero));
        QCOMPARE(respostas.texts(), QStringList{QStringLiteral("Orçamento não encontrado! Verifique.")});
        QCOMPARE(f.estado(), documento::FormularioDocumento::Estado::Ocioso);
    }

    // An item refused by the server: nothing of this save is stored (a
    // stored quote keeps its items), nothing prints, the form keeps it all.
    void itemFailureKeepsEverything()
    {
        const int numero = gravarUm(QStringLiteral("ANTES"), 4);
        m_impressos.clear();
        testkit::GatilhoTeste recusa(
            db(), "CREATE TRIGGER ITEM_ORCAMENTO_RECUSA FOR ITEM_ORCAMENTO BEFORE INSERT AS BEGIN "
                  "IF (NEW.QUANTIDADE = 13) THEN EXCEPTION E_ITEM_RECUSADO; END",
                  "CREATE EXCEPTION E_ITEM_RECUSADO 'item recusado'");
        for (bool novo : {true, false}) {
            qel::msg::ScriptedAnswers respostas;
            TfrmControleOrcamento f;
            f.show();
            if (novo)
                f.Novo();
            else
                QVERIFY(f.CarregarOrcamento(QString::number(numero)));
            f.edtCliente->setText("DEPOIS");
            item(f, "P2", 13);
            f.Salvar();
            QCOMPARE(respostas.texts().size(), 2); // the data module's, then the form's
            QCOMPARE(respostas.texts().last(), QStringLiteral("Erro ao gravar os itens do orçamento! Verifique."));
            QCOMPARE(m_impressos, QStringList());
            QCOMPARE(f.estado(), novo ? documento::FormularioDocumento::Estado::Novo
                                      : documento::FormularioDocumento::Estado::Carregado);
            QCOMPARE(f.edtCliente->text(), QStringLiteral("DEPOIS"));
            QCOMPARE(f.orcamento().itens().tamanho(), novo ? 1 : 2);
            QCOMPARE(contar("SELECT COUNT(*) FROM ORCAMENTO"), 1);
            QCOMPARE(scalar(db(), "SELECT NOME_CLIENTE FROM ORCAMENTO").toString(), QStringLiteral("ANTES"));
            QCOMPARE(itensGravados(numero), QStringList{"P1 - PARAFUSO|4|0|0|0,000 X 0,000|10|40"});
        }
    }

    // "Movimento > Orçamento" and the tool button "Orçamento F4" open the form.
    void commandAndToolButton()
    {
        testkit::JanelaPrincipal principal(m_loja->dados(), vendas::registrarVendas);
        TfrmPrincipal &janela = *principal;
        janela.AplicarAcesso(QString(150, 'S'));
        qel::msg::ScriptedAnswers respostas;
        testkit::FormDriver driver;
        driver.quando<TfrmControleOrcamento>([](TfrmControleOrcamento &f) { f.btbtnFechar->click(); })
            .quando<TfrmControleOrcamento>([](TfrmControleOrcamento &f) { QTest::keyClick(&f, Qt::Key_F10); });
        janela.executarComando(QStringLiteral("movimento.orcamento"));
        QToolButton *botao = janela.botao(QStringLiteral("tlbttnOrcamento"));
        QVERIFY(botao && botao->isEnabled());
        QCOMPARE(botao->text(), QStringLiteral("Orçamento F4"));
        botao->click();
        QVERIFY2(driver.cumprido(), qPrintable(driver.pendentes().join(", ")));
        QVERIFY(driver.inesperados().isEmpty());
        QCOMPARE(respostas.texts(), QStringList());
    }
};

QTEST_MAIN(TestOrcamento)
#include "tst_orcamento.moc"
