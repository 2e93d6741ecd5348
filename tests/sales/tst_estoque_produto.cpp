// The stock document form over a real database, driven as the user drives
// it: the balances move only through the item triggers and come back when a
// document is saved again or deleted; a save that fails anywhere leaves the
// old document and the balances exactly as they were; a loaded document is
// written by its own key.

#include "sales/estoque/untControleEstoqueProduto.h"

#include "kit/documento/GradeItens.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "sales/EstoqueTeste.h"
#include "support/Captura.h"
#include "support/GatilhoTeste.h"
#include "support/LojaTeste.h"
#include "support/WidgetDump.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>

using estoqueteste::Saldos;
using qel::Money;
using shopsql::run;
using shopsql::scalar;

class TestEstoqueProduto : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;

    fb::Connection &db() { return m_loja->conexao(); }
    Saldos saldos(const char *produto) { return estoqueteste::saldos(db(), QString::fromLatin1(produto)); }
    int contar(const QString &sql, const QVariantList &params = {}) { return scalar(db(), sql, params).toInt(); }

    static void adicionar(TfrmControleEstoqueProduto &f, const QString &codigo, double quantidade,
                          std::optional<double> preco = std::nullopt)
    {
        f.cmbedtCodigoProduto->setText(codigo);
        f.ConsultarProduto();
        f.crrncedtQuantidade->setValue(Money::fromDouble(quantidade));
        if (preco)
            f.crrncedtValorUnitario->setValue(Money::fromDouble(*preco));
        f.Adicionar();
    }

    // A new document through the form, saved; its key.
    int documentoNovo(const QString &numero, const QString &fornecedor,
                      const QList<std::tuple<QString, double, bool>> &itens)
    {
        qel::msg::ScriptedAnswers respostas;
        respostas.answerYes().answerYes().answerYes();
        TfrmControleEstoqueProduto f;
        f.Novo();
        f.edtNumero->setText(numero);
        f.cmbedtCodigoFornecedor->setText(fornecedor);
        f.ConsultarFornecedor();
        for (const auto &[codigo, quantidade, saida] : itens) {
            (saida ? f.rdbtnSaida : f.rdbtnEntrada)->setChecked(true);
            adicionar(f, codigo, quantidade);
        }
        f.Salvar();
        [&] { QCOMPARE(f.estado(), TfrmControleEstoqueProduto::Estado::Ocioso); }();
        return scalar(db(), "SELECT MAX(ID_ESTOQUE) FROM ESTOQUE_PRODUTO").toInt();
    }

    QStringList itensGravados(int documento)
    {
        QStringList linhas;
        fb::Transaction tx(db());
        fb::Statement s(tx, QStringLiteral("SELECT ID_PRODUTO, QUANTIDADE, ENT_SAI, TIPO, NOVO FROM "
                                           "ITEM_ESTOQUE_PRODUTO WHERE ID_ESTOQUE = ?"));
        s.setParam(0, documento);
        fb::ResultSet r = s.open(tx);
        while (r.next())
            linhas << QStringLiteral("%1 %2 %3 %4 %5")
                          .arg(r.value(0).toString(), QString::number(r.value(1).toDouble()), r.value(2).toString(),
                               r.value(3).toString(), r.value(4).toString());
        return linhas;
    }

private slots:
    void initTestCase() { m_loja = std::make_unique<testkit::LojaTeste>(); }
    void cleanupTestCase() { m_loja.reset(); }
    void init() { estoqueteste::lojaBasica(db()); }

    void controlesEEstados()
    {
        TfrmControleEstoqueProduto f;
        f.show();
        testkit::compararComEsperado(f, QStringLiteral("sales/expected/TfrmControleEstoqueProduto.txt"));
        QCOMPARE(f.cmbbxFormaPagamento->currentText(), QStringLiteral("BOLETO")); // active ones, by description
        QCOMPARE(f.cmbbxNatureza->currentText(), QStringLiteral("1102- COMPRA")); // by nature
        QVERIFY(f.chckbxNF->isChecked());
        // Only "&Fechar" closes it.
        f.reject();
        QVERIFY(f.isVisible());
        f.Novo();
        QVERIFY(!f.btbtnFechar->isEnabled() && !f.btbtnNovo->isEnabled() && f.btbtnSalvar->isEnabled());
        QCOMPARE(f.dtedtDataLancamento->date(), QDate::currentDate());
        // The fields come first in the tab order, the buttons last.
        const QString controles = testkit::dumpWidgets(f);
        auto tab = [&](const char *nome) {
            const QRegularExpression linha(QStringLiteral("^%1 .* tab=(\\d+)$").arg(QLatin1String(nome)),
                                           QRegularExpression::MultilineOption);
            return linha.match(controles).captured(1).toInt();
        };
        QCOMPARE(tab("edtNumero"), 1);
        QVERIFY(tab("btbtnSalvar") > tab("cmbbxFormaPagamento"));
        QVERIFY(tab("cmbbxFormaPagamento") > tab("dbgrdItens"));
        qel::msg::ScriptedAnswers respostas;
        adicionar(f, "P1", 2, 3);
        f.chckbxNF->setChecked(false);
        adicionar(f, "REF-P2", 1.5); // a reference becomes the product's code; price from the cost
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(f.lancamento().itens().tamanho(), 2);
        QCOMPARE(f.lancamento().itens().at(1).idProduto, QStringLiteral("P2"));
        QCOMPARE(f.crrncedtQuantidadeProduto->value(), Money::fromDouble(3.5));
        QCOMPARE(f.crrncedtTotal->value(), Money::fromDouble(7.5));
        const QAbstractItemModel *grade = f.dbgrdItens->model();
        QCOMPARE(grade->index(1, 2).data().toString(), QStringLiteral("PORCA"));
        QCOMPARE(grade->index(1, 3).data().toString(), QStringLiteral("FERRAGENS"));
        QCOMPARE(grade->index(0, 6).data().toString(), QStringLiteral("6,00"));
        QCOMPARE(grade->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        QCOMPARE(grade->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red)); // without invoice
        testkit::capturar(f, QStringLiteral("TfrmControleEstoqueProduto"),
                          {f.edtNumero, f.cmbedtCodigoProduto, f.dbgrdItens, f.btbtnSalvar});

        // In-place edits of quantity and price; the totals follow on leaving.
        QVERIFY(!(grade->flags(grade->index(0, 2)) & Qt::ItemIsEditable));
        QVERIFY(f.dbgrdItens->model()->setData(grade->index(0, 4), QStringLiteral("4")));
        QVERIFY(f.dbgrdItens->model()->setData(grade->index(0, 5), QStringLiteral("2,25")));
        QVERIFY(!f.dbgrdItens->model()->setData(grade->index(0, 4), QStringLiteral("0")));
        QCOMPARE(respostas.texts(), QStringList{"Informe os dados corretamente! Tecle <ENTER>."});
        f.RecalcularTotais();
        QCOMPARE(f.crrncedtQuantidadeProduto->value(), Money::fromDouble(5.5));
        QCOMPARE(f.crrncedtTotal->value(), Money::fromDouble(10.5));
        // Delete on a row; Ctrl+Delete is ignored.
        f.dbgrdItens->setCurrentIndex(grade->index(0, 0));
        QTest::keyClick(f.dbgrdItens, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(f.lancamento().itens().tamanho(), 2);
        QTest::keyClick(f.dbgrdItens, Qt::Key_Delete);
        QCOMPARE(f.lancamento().itens().tamanho(), 1);
        QCOMPARE(f.crrncedtTotal->value(), Money::fromDouble(1.5));
        f.Cancelar();
        QVERIFY(f.btbtnFechar->isEnabled() && !f.pnlCabecalho->isEnabled());
        f.btbtnFechar->click();
        QVERIFY(!f.isVisible());
    }

    void entradaESaidaMovemPeloGatilhoEVoltam()
    {
        const int doc = documentoNovo("NF-1", "10", {{"P1", 10, false}, {"P1", 4, true}});
        QCOMPARE(saldos("P1"), (Saldos{106, 106}));
        QCOMPARE(itensGravados(doc), (QStringList{"P1 10 E N S", "P1 4 S N S"}));
        QCOMPARE(scalar(db(), "SELECT TIPO_LANC || TIPO_ESTOQUE FROM ESTOQUE_PRODUTO").toString(), QStringLiteral("NS"));

        // Loaded and saved again: the same rows, NOVO "N", the balance as it was.
        qel::msg::ScriptedAnswers respostas;
        TfrmControleEstoqueProduto f;
        QVERIFY(f.CarregaLancamento(QString::number(doc)));
        QCOMPARE(f.estado(), TfrmControleEstoqueProduto::Estado::Carregado);
        QCOMPARE(f.edtNomeFornecedor->text(), QStringLiteral("FORNECEDOR A"));
        QVERIFY(!f.rdgrpTipoLancamento->isEnabled()); // the direction is kept
        QCOMPARE(f.crrncedtQuantidadeProduto->value(), Money::fromWhole(14));
        f.Salvar();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(itensGravados(doc), (QStringList{"P1 10 E N N", "P1 4 S N N"}));
        QCOMPARE(saldos("P1"), (Saldos{106, 106}));

        // Deleted: the items and their stock go with the header.
        QVERIFY(f.CarregaLancamento(QString::number(doc)));
        respostas.answerYes();
        f.Excluir();
        QCOMPARE(respostas.texts().last(), QStringLiteral("Deseja mesmo excluir o lançamento de estoque?"));
        QCOMPARE(contar("SELECT COUNT(*) FROM ITEM_ESTOQUE_PRODUTO"), 0);
        QCOMPARE(contar("SELECT COUNT(*) FROM ESTOQUE_PRODUTO"), 0);
        QCOMPARE(saldos("P1"), (Saldos{100, 100}));
        QCOMPARE(f.estado(), TfrmControleEstoqueProduto::Estado::Ocioso);
    }

    void cabecalhoComoDigitado()
    {
        qel::msg::ScriptedAnswers respostas;
        TfrmControleEstoqueProduto f;
        f.Novo();
        f.edtNumero->setText("123");
        f.cmbedtCodigoFornecedor->setText("20");
        f.ConsultarFornecedor();
        f.edtObservacao->setText("obs");
        f.cmbbxNatureza->setCurrentIndex(f.cmbbxNatureza->findText("5102- VENDA"));
        f.cmbbxFormaPagamento->setEditText("   "); // blank: no payment form
        adicionar(f, "P2", 1);
        f.Salvar();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(scalar(db(), "SELECT NUM_NOTA || '|' || CODIGO_FOR || '|' || CODIGO_CLA || '|' || OBSERVACAO || '|' "
                              "|| COALESCE(COD_PAGAMENTO, -1) FROM ESTOQUE_PRODUTO").toString(),
                 QStringLiteral("123|20|5102|OBS|-1"));

        // Loaded, the nature reads "code - nature" and is stored as its code,
        // trimmed; a payment form chosen by its description.
        const int doc = scalar(db(), "SELECT ID_ESTOQUE FROM ESTOQUE_PRODUTO").toInt();
        QVERIFY(f.CarregaLancamento(QString::number(doc)));
        QCOMPARE(f.cmbbxNatureza->currentText(), QStringLiteral("5102 - VENDA"));
        QCOMPARE(f.cmbbxFormaPagamento->currentText(), QString());
        f.cmbbxFormaPagamento->setEditText("BOLETO");
        f.Salvar();
        QCOMPARE(scalar(db(), "SELECT CODIGO_CLA || '|' || COD_PAGAMENTO FROM ESTOQUE_PRODUTO").toString(),
                 QStringLiteral("5102|2"));
    }

    void perguntaDeEstoqueInsuficiente_data()
    {
        QTest::addColumn<bool>("saida");
        QTest::addColumn<double>("saldo");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<bool>("pergunta");
        QTest::newRow("saída 5, saldo 3: pergunta") << true << 3.0 << 5.0 << true;
        QTest::newRow("saída 5, saldo 5: não") << true << 5.0 << 5.0 << false;
        QTest::newRow("saída 5, saldo 8: não") << true << 8.0 << 5.0 << false;
        QTest::newRow("saída 0,5, saldo 0,4: pergunta") << true << 0.4 << 0.5 << true;
        QTest::newRow("entrada 5, saldo 3: nunca") << false << 3.0 << 5.0 << false;
        QTest::newRow("entrada, saldo negativo: nunca") << false << -2.0 << 1.0 << false;
    }
    void perguntaDeEstoqueInsuficiente()
    {
        QFETCH(bool, saida);
        QFETCH(double, saldo);
        QFETCH(double, quantidade);
        QFETCH(bool, pergunta);
        run(db(), "UPDATE PRODUTO SET ESTOQUE_CONTABIL = ? WHERE ID_PRODUTO = 'P1'", {saldo});
        for (const bool continuar : {false, true}) {
            qel::msg::ScriptedAnswers respostas;
            respostas.answer(continuar ? qel::msg::Answer::Yes : qel::msg::Answer::No);
            TfrmControleEstoqueProduto f;
            f.Novo();
            (saida ? f.rdbtnSaida : f.rdbtnEntrada)->setChecked(true);
            adicionar(f, "P1", quantidade);
            QCOMPARE(respostas.texts(), pergunta ? QStringList{"Estoque insuficiente! Deseja Continuar?"}
                                                 : QStringList());
            QCOMPARE(f.lancamento().itens().tamanho(), pergunta && !continuar ? 0 : 1);
            QVERIFY(f.cmbedtCodigoProduto->text().isEmpty()); // cleared in every case
        }
    }

    void entradaInvalida_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QStringList>("mensagens");
        const QString informe = QStringLiteral("Informe os dados corretamente! Tecle <ENTER>.");
        const QStringList naoEncontrado{QStringLiteral("Produto não encontrado! Informe corretamente."), informe};
        QTest::newRow("quantidade zero") << "P1" << "0" << QStringList{informe};
        QTest::newRow("quantidade negativa") << "P1" << "-1" << QStringList{informe};
        QTest::newRow("quantidade não numérica") << "P1" << "abc" << QStringList{informe};
        QTest::newRow("sem código") << "" << "1" << QStringList{informe};
        QTest::newRow("produto sem grupo") << "SEMGRUPO" << "1" << naoEncontrado;
        QTest::newRow("código inexistente") << "XYZ" << "1" << naoEncontrado;
        QTest::newRow("aspas no código") << "P1' OR '1'='1" << "1" << naoEncontrado;
    }
    void entradaInvalida()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, quantidade);
        QFETCH(QStringList, mensagens);
        qel::msg::ScriptedAnswers respostas;
        TfrmControleEstoqueProduto f;
        f.show();
        f.Novo();
        f.cmbedtCodigoProduto->setText(codigo);
        f.ConsultarProduto();
        f.crrncedtQuantidade->setFocus();
        f.crrncedtQuantidade->selectAll();
        QTest::keyClicks(f.crrncedtQuantidade, quantidade);
        f.Adicionar();
        QCOMPARE(respostas.texts(), mensagens);
        QCOMPARE(f.lancamento().itens().tamanho(), 0);
    }

    void camposDoTamanhoDasColunasENumerosQueNaoSaoNumeros()
    {
        qel::msg::ScriptedAnswers respostas;
        TfrmControleEstoqueProduto f;
        f.show();
        f.Novo();
        f.edtNumero->setFocus();
        QTest::keyClicks(f.edtNumero, QString(15, '9'));
        QCOMPARE(f.edtNumero->text().size(), 10);
        f.cmbedtCodigoProduto->setFocus();
        QTest::keyClicks(f.cmbedtCodigoProduto, QString(40, 'a'));
        QCOMPARE(f.cmbedtCodigoProduto->text(), QString(27, 'A')); // upper case, 27 at most
        for (const char *codigo : {"ABC", "1,5", "99999999999", "10 OR 1=1"}) {
            respostas.clear();
            f.cmbedtCodigoFornecedor->setText(QLatin1String(codigo));
            f.ConsultarFornecedor();
            QCOMPARE(respostas.texts(), QStringList{"Fornecedor não encontrado! Informe corretamente."});
        }
        respostas.clear();
        QVERIFY(!f.CarregaLancamento("1.5"));
        QCOMPARE(respostas.texts(), QStringList{"Entrada de Estoque não encontrada! Verifique."});
        QCOMPARE(f.estado(), TfrmControleEstoqueProduto::Estado::Ocioso);
    }

    // A nature typed longer than the fiscal class code is refused by the form,
    // naming the field, with everything kept; shortened, the same save goes.
    void naturezaMaiorQueOCodigo_data()
    {
        QTest::addColumn<QString>("natureza");
        QTest::addColumn<bool>("cabe");
        QTest::newRow("seis caracteres") << "ABCDEF" << false;
        QTest::newRow("código antes do hífen longo demais") << "123456- VENDA" << false;
        QTest::newRow("cinco caracteres") << "ABCDE" << true;
    }
    void naturezaMaiorQueOCodigo()
    {
        QFETCH(QString, natureza);
        QFETCH(bool, cabe);
        qel::msg::ScriptedAnswers respostas;
        TfrmControleEstoqueProduto f;
        f.show();
        f.Novo();
        f.edtNumero->setText("NF-6");
        f.edtObservacao->setText("DIGITADO");
        adicionar(f, "P1", 2);
        f.cmbbxNatureza->setCurrentIndex(-1);
        f.cmbbxNatureza->setEditText(natureza);
        f.Salvar();
        if (cabe) {
            QCOMPARE(respostas.texts(), QStringList());
            QCOMPARE(scalar(db(), "SELECT CODIGO_CLA FROM ESTOQUE_PRODUTO").toString(), natureza);
            return;
        }
        QCOMPARE(respostas.texts(), QStringList{"O campo \"Natureza da Operação\" aceita no máximo 5 caracteres."});
        QVERIFY(f.isVisible());
        QCOMPARE(f.estado(), TfrmControleEstoqueProduto::Estado::Novo);
        QCOMPARE(f.focusWidget(), f.cmbbxNatureza);
        QCOMPARE(f.edtObservacao->text(), QStringLiteral("DIGITADO"));
        QCOMPARE(f.lancamento().itens().tamanho(), 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM ESTOQUE_PRODUTO"), 0);

        respostas.clear();
        f.cmbbxNatureza->setEditText(QStringLiteral("5102"));
        f.Salvar();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(scalar(db(), "SELECT NUM_NOTA || ' ' || CODIGO_CLA || ' ' || OBSERVACAO FROM ESTOQUE_PRODUTO").toString(),
                 QStringLiteral("NF-6 5102 DIGITADO"));
        QCOMPARE(saldos("P1"), (Saldos{102, 102}));
    }

    void tecladoEnterEEscNosCodigos()
    {
        qel::msg::ScriptedAnswers respostas;
        testkit::FormDriver driver;
        estoqueteste::escolherNaPesquisa(driver, QStringLiteral("P3"));
        TfrmControleEstoqueProduto f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Novo();
        f.cmbedtCodigoProduto->setFocus();
        QTest::keyClick(f.cmbedtCodigoProduto, Qt::Key_Return); // empty: the search
        QVERIFY(driver.cumprido());
        QCOMPARE(f.cmbedtCodigoProduto->text(), QStringLiteral("P3"));
        QCOMPARE(f.focusWidget(), f.cmbedtCodigoProduto);
        QTest::keyClick(f.cmbedtCodigoProduto, Qt::Key_Return); // with text: the look-up, then the quantity
        QCOMPARE(f.edtDescricaoProduto->text(), QStringLiteral("ARRUELA"));
        QCOMPARE(f.focusWidget(), f.crrncedtQuantidade);
        QTest::keyClick(f.crrncedtQuantidade, Qt::Key_Escape); // back one control
        QCOMPARE(f.focusWidget(), f.cmbedtCodigoProduto);
        f.cmbedtCodigoProduto->setText("NADA");
        QTest::keyClick(f.cmbedtCodigoProduto, Qt::Key_Return);
        QCOMPARE(respostas.texts(), QStringList{"Produto não encontrado! Informe corretamente."}); // once
        QCOMPARE(f.focusWidget(), f.cmbedtCodigoProduto);
    }

    void falhaNoMeioDaGravacaoDeixaTudoComoEstava()
    {
        const int doc = documentoNovo("NF-2", "10", {{"P1", 5, false}, {"P2", 3, false}});
        QCOMPARE(saldos("P1"), (Saldos{105, 105}));
        testkit::GatilhoTeste recusa(
            db(), "CREATE TRIGGER T_TESTE_ITEM FOR ITEM_ESTOQUE_PRODUTO BEFORE INSERT AS "
                  "BEGIN IF (NEW.QUANTIDADE = 13) THEN EXCEPTION E_TESTE_ITEM; END",
                  "CREATE EXCEPTION E_TESTE_ITEM 'item recusado no teste'");

        qel::msg::ScriptedAnswers respostas;
        TfrmControleEstoqueProduto f;
        f.show();
        QVERIFY(f.CarregaLancamento(QString::number(doc)));
        f.edtObservacao->setText("MUDOU");
        adicionar(f, "P3", 13); // the third item: the server refuses it
        f.Salvar();
        QCOMPARE(respostas.texts().size(), 2);
        QVERIFY(respostas.texts().at(0).startsWith("Erro inesperado")); // the data module first
        QCOMPARE(respostas.texts().at(1), QStringLiteral("Erro ao gravar os itens da entrada de estoque! Verifique."));
        // Whatever the error, the document stays on screen as typed.
        QVERIFY(f.isVisible());
        QCOMPARE(f.edtObservacao->text(), QStringLiteral("MUDOU"));
        QCOMPARE(f.lancamento().itens().tamanho(), 3);

        QCOMPARE(itensGravados(doc), (QStringList{"P1 5 E N S", "P2 3 E N S"}));
        QCOMPARE(scalar(db(), "SELECT COALESCE(OBSERVACAO, '') FROM ESTOQUE_PRODUTO").toString(), QString());
        QCOMPARE(saldos("P1"), (Saldos{105, 105}));
        QCOMPARE(saldos("P2"), (Saldos{103, 103}));
        QCOMPARE(saldos("P3"), (Saldos{100, 100}));

        // A new document fails as a whole too: no header is left behind.
        respostas.clear();
        TfrmControleEstoqueProduto g;
        g.Novo();
        g.edtNumero->setText("NF-3");
        adicionar(g, "P1", 1);
        adicionar(g, "P3", 13);
        g.Salvar();
        QCOMPARE(contar("SELECT COUNT(*) FROM ESTOQUE_PRODUTO"), 1);
        QCOMPARE(saldos("P1"), (Saldos{105, 105}));
        recusa.remover();
    }

    void recusaCorrigivelMantemOQueFoiDigitado()
    {
        // "N. Lançamento" is required by the table: the form stays as typed
        // and saves once it is filled.
        qel::msg::ScriptedAnswers respostas;
        TfrmControleEstoqueProduto f;
        f.show();
        f.Novo();
        adicionar(f, "P1", 2);
        f.Salvar();
        QCOMPARE(respostas.texts(), QStringList{"Campos obrigatórios não foram preenchidos"});
        QVERIFY(f.isVisible());
        QCOMPARE(f.estado(), TfrmControleEstoqueProduto::Estado::Novo);
        QCOMPARE(f.lancamento().itens().tamanho(), 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM ESTOQUE_PRODUTO"), 0);
        f.edtNumero->setText("NF-4");
        f.Salvar();
        QCOMPARE(contar("SELECT COUNT(*) FROM ESTOQUE_PRODUTO"), 1);
        QCOMPARE(saldos("P1"), (Saldos{102, 102}));

        respostas.clear();
        f.Novo();
        f.Salvar(); // no items
        QCOMPARE(respostas.texts(), QStringList{"Verifique se todas as informações estão corretas."});
    }

    void mesmoNumeroEFornecedorSaoDocumentosDistintos()
    {
        const int primeiro = documentoNovo("NF-9", "10", {{"P1", 1, false}});
        const int segundo = documentoNovo("NF-9", "10", {{"P2", 2, false}});
        QVERIFY(primeiro != segundo);
        qel::msg::ScriptedAnswers respostas;
        TfrmControleEstoqueProduto f;
        QVERIFY(f.CarregaLancamento(QString::number(segundo)));
        f.edtObservacao->setText("SEGUNDO");
        adicionar(f, "P3", 7);
        f.Salvar();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(itensGravados(primeiro), QStringList{"P1 1 E N S"});
        QCOMPARE(itensGravados(segundo), (QStringList{"P2 2 E N N", "P3 7 E N N"}));
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM ESTOQUE_PRODUTO WHERE OBSERVACAO = 'SEGUNDO'").toInt(), 1);
        QCOMPARE(scalar(db(), "SELECT OBSERVACAO FROM ESTOQUE_PRODUTO WHERE ID_ESTOQUE = ?", {primeiro}),
                 QVariant());
    }

    void documentoExcluidoPorOutraEstacaoNaoRecebeItens()
    {
        const int doc = documentoNovo("NF-5", "10", {{"P1", 5, false}});
        qel::msg::ScriptedAnswers respostas;
        TfrmControleEstoqueProduto f;
        f.show();
        QVERIFY(f.CarregaLancamento(QString::number(doc)));
        run(db(), "DELETE FROM ESTOQUE_PRODUTO WHERE ID_ESTOQUE = ?", {doc}); // another workstation
        QCOMPARE(saldos("P1"), (Saldos{100, 100}));
        f.Salvar(); // header unchanged: it must still be there
        QCOMPARE(respostas.texts(), QStringList{"Este registro foi alterado ou excluído por outro usuário"});
        QCOMPARE(contar("SELECT COUNT(*) FROM ITEM_ESTOQUE_PRODUTO"), 0);
        QCOMPARE(saldos("P1"), (Saldos{100, 100}));
    }

    void documentoComFornecedorDesconhecidoEEncontrado()
    {
        const int doc = documentoNovo("NF-7", "777", {{"P2", 4, false}});
        QCOMPARE(scalar(db(), "SELECT CODIGO_FOR FROM ESTOQUE_PRODUTO WHERE ID_ESTOQUE = ?", {doc}).toInt(), 777);
        qel::msg::ScriptedAnswers respostas;
        testkit::FormDriver driver;
        QString titulo;
        estoqueteste::escolherNaPesquisa(driver, QString::number(doc), &titulo);
        TfrmControleEstoqueProduto f;
        f.Localizar();
        QVERIFY(driver.cumprido());
        QCOMPARE(titulo, QStringLiteral("Pesquisa rápida de Estoque de Produtos"));
        QCOMPARE(f.estado(), TfrmControleEstoqueProduto::Estado::Carregado);
        QCOMPARE(f.cmbedtCodigoFornecedor->text(), QStringLiteral("777"));
        QCOMPARE(f.edtNomeFornecedor->text(), QString());
        respostas.answerYes();
        f.Excluir();
        QCOMPARE(contar("SELECT COUNT(*) FROM ESTOQUE_PRODUTO"), 0);
        QCOMPARE(saldos("P2"), (Saldos{100, 100}));
    }
};

QTEST_MAIN(TestEstoqueProduto)
#include "tst_estoque_produto.moc"
