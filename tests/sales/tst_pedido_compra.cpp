// Purchase orders over a real database: items of several suppliers in one
// order, saved with the order in one transaction or not at all, the print
// question only after a save that committed, and the printout with a page
// and a total per supplier. The supplier and product drop-downs are read
// once per idle and complete in memory.

#include "sales/estoque/untControlePedidoCompra.h"
#include "sales/estoque/untReportPedidoCompra.h"

#include "kit/documento/GradeItens.h"
#include "kit/documento/ListaSuspensa.h"
#include "kit/impressao/FonteRelatorio.h"
#include "platform/report/Report.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "sales/EstoqueTeste.h"
#include "sales/FiguraInteira.h"
#include "support/Captura.h"
#include "support/GatilhoTeste.h"
#include "support/LojaTeste.h"
#include "support/TestEnv.h"
#include "support/WidgetDump.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using qel::Money;
using shopsql::run;
using shopsql::scalar;

class TestPedidoCompra : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    QStringList m_impressos; // text of each printout shown
    QString m_pdf;

    fb::Connection &db() { return m_loja->conexao(); }
    int contar(const QString &sql) { return scalar(db(), sql).toInt(); }

    static void adicionar(TfrmControlePedidoCompra &f, const QString &fornecedor, const QString &codigo,
                          double quantidade, std::optional<double> custo = std::nullopt)
    {
        f.cmbbxNomeFornecedor->setEditText(fornecedor);
        f.cmbedtCodigoProduto->setText(codigo);
        f.ConsultarCodigo();
        f.crrncedtQuantidade->setValue(Money::fromDouble(quantidade));
        if (custo)
            f.crrncedtValorUnitario->setValue(Money::fromDouble(*custo));
        f.Adicionar();
    }

    QStringList itensGravados(int pedido)
    {
        QStringList linhas;
        fb::Transaction tx(db());
        fb::Statement s(tx, QStringLiteral("SELECT ID_PRODUTO, CODIGO_EXTERNO, QUANTIDADE, PRECO_UNITARIO, "
                                           "COALESCE(ID_FORNECEDOR, 0), COALESCE(NOME_FORNECEDOR, '-') FROM ITEM_PEDIDO "
                                           "WHERE ID_PEDIDO = ?"));
        s.setParam(0, pedido);
        fb::ResultSet r = s.open(tx);
        while (r.next())
            linhas << QStringLiteral("%1 %2 %3 %4 %5 %6")
                          .arg(r.value(0).toString(), r.value(1).toString(), QString::number(r.value(2).toDouble()),
                               QString::number(r.value(3).toDouble()), r.value(4).toString(), r.value(5).toString());
        return linhas;
    }

    // A new order of suppliers A and B through the form, saved, not printed.
    int pedidoAB()
    {
        qel::msg::ScriptedAnswers respostas;
        respostas.answerNo();
        TfrmControlePedidoCompra f;
        f.Novo();
        adicionar(f, "FORNECEDOR B", "P2", 3);
        adicionar(f, "FORNECEDOR A", "P1", 2, 4);
        adicionar(f, "FORNECEDOR A", "P3", 10);
        f.Salvar();
        return scalar(db(), "SELECT MAX(ID_PEDIDO) FROM PEDIDO").toInt();
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        relatorios::definirVisualizador([this](const qel::report::Report &r, const qel::report::ReportData &d, QWidget *) {
            m_impressos << qel::report::textDump(r, d);
            m_pdf = testenv::processTempDir() + QStringLiteral("/pedido.pdf");
            QCOMPARE(qel::report::exportReport(r, d, qel::report::ExportFormat::Pdf, m_pdf), QString());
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
        m_impressos.clear();
    }

    void controlesEListasSuspensas()
    {
        TfrmControlePedidoCompra f;
        f.show();
        testkit::compararComEsperado(f, QStringLiteral("sales/expected/TfrmControlePedidoCompra.txt"));
        QCOMPARE(f.cmbbxNomeFornecedor->quantidade(), 3);
        QCOMPARE(f.cmbbxDescricaoProduto->quantidade(), 6); // active or not, with or without group
        QCOMPARE(f.cmbbxDescricaoProduto->itemText(0), QStringLiteral("ARRUELA"));
        // A supplier added elsewhere appears at the next idle, not while typing.
        run(db(), "INSERT INTO FORNECEDOR (CODIGO_FOR, NOME_FOR) VALUES (40, 'FORNALHA')");
        f.Novo();
        QCompleter *completar = f.cmbbxNomeFornecedor->completar();
        f.cmbbxNomeFornecedor->lineEdit()->setFocus();
        QTest::keyClicks(f.cmbbxNomeFornecedor->lineEdit(), "forn");
        QCOMPARE(f.cmbbxNomeFornecedor->currentText(), QStringLiteral("FORN")); // upper case as typed
        QCOMPARE(completar->completionPrefix(), QStringLiteral("FORN"));
        QCOMPARE(completar->completionCount(), 2);
        QTest::keyClicks(f.cmbbxNomeFornecedor->lineEdit(), "ecedor b");
        QCOMPARE(completar->completionCount(), 1);
        QCOMPARE(completar->currentCompletion(), QStringLiteral("FORNECEDOR B"));
        f.Cancelar();
        QCOMPARE(f.cmbbxNomeFornecedor->quantidade(), 4);

        qel::msg::ScriptedAnswers respostas;
        f.Novo();
        adicionar(f, "FORNECEDOR A", "P1", 2, 3);
        f.cmbbxDescricaoProduto->setEditText("PORCA"); // by exact description, code empty
        f.ConsultarDescricao();
        QCOMPARE(f.cmbedtCodigoProduto->text(), QStringLiteral("P2"));
        QCOMPARE(f.crrncedtValorUnitario->value(), Money::fromWhole(1));
        f.crrncedtQuantidade->setValue(Money::fromWhole(5));
        f.Adicionar();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(f.crrncedtQtdGeral->value(), Money::fromWhole(7));
        QCOMPARE(f.crrncedtTotalGeral->value(), Money::fromWhole(11));
        QCOMPARE(f.cmbbxNomeFornecedor->currentText(), QStringLiteral("FORNECEDOR A")); // stays chosen
        testkit::capturar(f, QStringLiteral("TfrmControlePedidoCompra"),
                          {f.cmbbxNomeFornecedor, f.cmbbxDescricaoProduto, f.dbgrdDados, f.crrncedtTotalGeral});

        // Every cell but the computed total is edited in place; leaving the
        // grid recomputes both totals.
        QAbstractItemModel *grade = f.dbgrdDados->model();
        QVERIFY(!(grade->flags(grade->index(0, 4)) & Qt::ItemIsEditable));
        for (int coluna : {0, 1, 2, 3, 5})
            QVERIFY(grade->flags(grade->index(0, coluna)) & Qt::ItemIsEditable);
        QVERIFY(grade->setData(grade->index(1, 3), QStringLiteral("10")));
        QVERIFY(grade->setData(grade->index(1, 5), QStringLiteral("OUTRO NOME")));
        QCOMPARE(f.crrncedtTotalGeral->value(), Money::fromWhole(11)); // not yet
        f.RecalcularTotais();
        QCOMPARE(f.crrncedtQtdGeral->value(), Money::fromWhole(12));
        QCOMPARE(f.crrncedtTotalGeral->value(), Money::fromWhole(16));
        QCOMPARE(grade->index(1, 4).data().toString(), QStringLiteral("10,00"));
    }

    // Enter in the completion list takes the name and goes on to the product
    // code in the same press.
    void enterNaListaDoFornecedorSegue()
    {
        TfrmControlePedidoCompra f;
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Novo();
        f.cmbbxNomeFornecedor->setFocus();
        QTest::keyClicks(f.cmbbxNomeFornecedor, "fornecedor b");
        QAbstractItemView *lista = f.cmbbxNomeFornecedor->completar()->popup();
        QVERIFY(lista->isVisible());
        QTest::keyClick(lista, Qt::Key_Down);
        QTest::keyClick(lista, Qt::Key_Return);
        QCOMPARE(f.cmbbxNomeFornecedor->currentText(), QStringLiteral("FORNECEDOR B"));
        QCOMPARE(QApplication::focusWidget(), f.cmbedtCodigoProduto);
        QTest::keyClicks(QApplication::focusWidget(), "P1");
        QCOMPARE(f.cmbedtCodigoProduto->text(), QStringLiteral("P1"));
        QCOMPARE(f.cmbbxNomeFornecedor->currentText(), QStringLiteral("FORNECEDOR B"));
        // Closed as the program closes it: leaving the code looks it up while the form still lives.
        qel::msg::ScriptedAnswers respostas;
        f.hide();
        QCOMPARE(respostas.texts(), QStringList());
    }

    void entradaInvalida_data()
    {
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<QStringList>("mensagens");
        const QString informe = QStringLiteral("Informe os dados corretamente! Tecle <ENTER>.");
        const QString naoEncontrado = QStringLiteral("Produto não encontrado! Informe corretamente.");
        QTest::newRow("sem fornecedor") << "" << "P1" << 1.0 << QStringList{informe};
        QTest::newRow("quantidade zero") << "FORNECEDOR A" << "P1" << 0.0 << QStringList{informe};
        QTest::newRow("sem código") << "FORNECEDOR A" << "" << 1.0 << QStringList{informe};
        QTest::newRow("produto sem grupo") << "FORNECEDOR A" << "SEMGRUPO" << 1.0
                                           << QStringList{naoEncontrado, informe};
        QTest::newRow("referência não é código aqui") << "FORNECEDOR A" << "REF-P1" << 1.0
                                                      << QStringList{naoEncontrado, informe};
    }
    void entradaInvalida()
    {
        QFETCH(QString, fornecedor);
        QFETCH(QString, codigo);
        QFETCH(double, quantidade);
        QFETCH(QStringList, mensagens);
        qel::msg::ScriptedAnswers respostas;
        TfrmControlePedidoCompra f;
        f.Novo();
        adicionar(f, fornecedor, codigo, quantidade);
        QCOMPARE(respostas.texts(), mensagens);
        QCOMPARE(f.pedido().itens().tamanho(), 0);
    }

    // A line or an order total beyond what the program keeps is refused with
    // the message and never stored; a quantity typed beyond it is refused as
    // typed; a large total within it is shown whole and stored exactly.
    void valoresForaDoLimite_data()
    {
        QTest::addColumn<QStringList>("quantidades"); // typed, of P1 at 2,00 then P2 at 1,00
        QTest::addColumn<int>("recusas");
        QTest::addColumn<int>("itens");
        QTest::addColumn<QString>("total");
        QTest::newRow("line total beyond") << QStringList{"900000000000"} << 1 << 0 << QString("R$ 0,00");
        QTest::newRow("order total beyond")
            << QStringList{"400000000000", "200000000000"} << 1 << 1 << QString("R$ 800.000.000.000,00");
        QTest::newRow("quantity the edit cannot keep")
            << QStringList{"99999999999999999"} << 6 << 1 << QString("R$ 199.999.999.998,00");
        QTest::newRow("large order kept whole")
            << QStringList{"3725000000", "7"} << 0 << 2 << QString("R$ 7.450.000.007,00");
    }

    void valoresForaDoLimite()
    {
        QFETCH(QStringList, quantidades);
        QFETCH(int, recusas);
        QFETCH(int, itens);
        QFETCH(QString, total);
        qel::msg::ScriptedAnswers respostas;
        respostas.answerNo();
        TfrmControlePedidoCompra f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Novo();
        for (int i = 0; i < quantidades.size(); ++i) {
            f.cmbbxNomeFornecedor->setEditText(QStringLiteral("FORNECEDOR A"));
            f.cmbedtCodigoProduto->setText(i == 0 ? QStringLiteral("P1") : QStringLiteral("P2"));
            f.ConsultarCodigo();
            f.crrncedtValorUnitario->setValue(Money::fromWhole(i == 0 ? 2 : 1));
            f.crrncedtQuantidade->setFocus();
            f.crrncedtQuantidade->selectAll();
            QTest::keyClicks(f.crrncedtQuantidade, quantidades.at(i));
            f.Adicionar();
        }
        QCOMPARE(respostas.texts(), QStringList(recusas, QStringLiteral("Valor muito grande! Informe corretamente.")));
        QCOMPARE(f.pedido().itens().tamanho(), itens);
        QCOMPARE(f.crrncedtTotalGeral->text(), total);
        QVERIFY(figurainteira::naCaixa(f.crrncedtTotalGeral));
        QVERIFY(figurainteira::naCaixa(f.crrncedtQtdGeral));
        for (int linha = 0; linha < itens; ++linha)
            for (int coluna = 0; coluna < f.dbgrdDados->model()->columnCount(); ++coluna)
                if (!f.dbgrdDados->isColumnHidden(coluna) && coluna != 1) // the description keeps its width
                    QTRY_VERIFY2(figurainteira::naCelula(f.dbgrdDados, linha, coluna), qPrintable(QString::number(coluna)));
        if (itens == 0)
            return;
        // A quantity edited in place that would take the order beyond is refused as well.
        respostas.clear();
        const Money antes = f.pedido().itens().at(0).quantidade;
        QAbstractItemModel *modelo = f.dbgrdDados->model();
        QVERIFY(!modelo->setData(modelo->index(0, 3), QStringLiteral("900000000000")));
        QCOMPARE(f.pedido().itens().at(0).quantidade, antes);
        QCOMPARE(respostas.texts(), QStringList{"Informe os dados corretamente! Tecle <ENTER>."});
        respostas.clear();
        respostas.answerNo();
        f.Salvar();
        const int pedido = scalar(db(), "SELECT MAX(ID_PEDIDO) FROM PEDIDO").toInt();
        QCOMPARE(scalar(db(), "SELECT COUNT(*) || ' ' || CAST(SUM(QUANTIDADE * PRECO_UNITARIO) AS BIGINT) "
                              "FROM ITEM_PEDIDO WHERE ID_PEDIDO = ?",
                        {pedido})
                     .toString(),
                 QStringLiteral("%1 %2").arg(itens).arg(QString(total).remove(QStringLiteral("R$ ")).remove('.').section(',', 0, 0)));
    }

    // Destroyed while shown with the focus in the product code: the code's
    // look-up never runs on a half-destroyed form.
    void destruidoAbertoComFocoNoCodigo()
    {
        qel::msg::ScriptedAnswers respostas;
        auto *f = new TfrmControlePedidoCompra;
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->Novo();
        f->cmbedtCodigoProduto->setFocus();
        QTest::keyClicks(f->cmbedtCodigoProduto, "P1");
        QCOMPARE(QApplication::focusWidget(), f->cmbedtCodigoProduto);
        delete f;
        QCOMPARE(respostas.texts(), QStringList());
    }

    void gravarCarregarEImprimir()
    {
        qel::msg::ScriptedAnswers respostas;
        respostas.answerYes();
        TfrmControlePedidoCompra f;
        f.show();
        f.Novo();
        adicionar(f, "FORNECEDOR B", "P2", 3);
        adicionar(f, "FORNECEDOR A", "P1", 2, 4);
        adicionar(f, "FORNECEDOR A", "P3", 10);
        adicionar(f, "D'ÁGUA", "P1", 1, 2); // a quote in the name matches literally
        adicionar(f, "NINGUÉM", "P2", 7);    // no such supplier: still added, without one
        f.Salvar();
        QCOMPARE(respostas.texts(), QStringList{"Deseja imprimir o Pedido?"});
        const int pedido = scalar(db(), "SELECT MAX(ID_PEDIDO) FROM PEDIDO").toInt();
        QCOMPARE(itensGravados(pedido), (QStringList{"P2 789P2 3 1 20 FORNECEDOR B", "P1 789P1 2 4 10 FORNECEDOR A",
                                                     "P3 789P3 10 0.5 10 FORNECEDOR A", "P1 789P1 1 2 30 D'ÁGUA",
                                                     "P2 789P2 7 1 0 -"}));
        QCOMPARE(scalar(db(), "SELECT DATA_EMISSAO FROM PEDIDO").toDate(), QDate::currentDate());
        QCOMPARE(f.estado(), TfrmControlePedidoCompra::Estado::Ocioso);

        // One page per supplier, its own "Para :" and "Total  :"; the
        // unmatched name prints in a group with an empty "Para :".
        QCOMPARE(m_impressos.size(), 1);
        const QStringList paginas = m_impressos.first().split(QStringLiteral("--- Página"), Qt::SkipEmptyParts);
        QCOMPARE(paginas.size(), 4);
        QVERIFY(paginas.at(0).contains(QStringLiteral("\nPara :\n")));
        QVERIFY(paginas.at(0).contains(QStringLiteral("Total  : | 7 | 7,00")));
        QVERIFY(paginas.at(1).contains(QStringLiteral("Para : D'ÁGUA")));
        QVERIFY(!testkit::paginaPdf(m_pdf, 3).isNull());

        // Loaded: by supplier name, then description.
        testkit::FormDriver driver;
        QString titulo;
        estoqueteste::escolherNaPesquisa(driver, QString::number(pedido), &titulo);
        f.Localizar();
        QVERIFY(driver.cumprido());
        QCOMPARE(titulo, QStringLiteral("Pesquisa rápida de Pedidos"));
        QCOMPARE(f.estado(), TfrmControlePedidoCompra::Estado::Carregado);
        QCOMPARE(f.edtNumeroPedido->text(), QString::number(pedido));
        QStringList ordem;
        for (int i = 0; i < f.pedido().itens().tamanho(); ++i)
            ordem << f.pedido().itens().at(i).nomeFornecedor + "/" + f.pedido().itens().at(i).descricao;
        QCOMPARE(ordem, (QStringList{"/PORCA", "D'ÁGUA/PARAFUSO", "FORNECEDOR A/ARRUELA", "FORNECEDOR A/PARAFUSO",
                                     "FORNECEDOR B/PORCA"}));
        QCOMPARE(f.crrncedtQtdGeral->value(), Money::fromWhole(23));
        // Saved again without printing: the same rows, rewritten once.
        respostas.clear();
        respostas.answerNo();
        f.Salvar();
        QCOMPARE(contar("SELECT COUNT(*) FROM ITEM_PEDIDO"), 5);
        QCOMPARE(m_impressos.size(), 1);
    }

    void impressaoPorFornecedor()
    {
        const int pedido = pedidoAB();
        run(db(), "UPDATE PEDIDO SET DATA_EMISSAO = '2024-05-02'");
        TfrmReportPedidoCompra relatorio;
        QVERIFY(relatorio.ImprimePedido(QString::number(pedido)));
        QCOMPARE(m_impressos.size(), 1);
        // Supplier A then B: two pages, the sums started again for B.
        const QString n = QString::number(pedido);
        const QString esperado = QStringLiteral("--- Página 1 ---\n"
                                                "Nº Pedido : %1 | Data Emissão : 02/05/2024\n"
                                                "Pedido de Compra\n"
                                                "Emitido por : LOJA DE TESTE LTDA\n"
                                                "Para : FORNECEDOR A\n"
                                                "Código | Cód. Fornec. | Descrição do Produto | Quant. | Pr. Custo | Val. Total\n"
                                                "P3 | 789P3 | ARRUELA | 10 | 0,50 | 5,00\n"
                                                "P1 | 789P1 | PARAFUSO | 2 | 4,00 | 8,00\n"
                                                "Total  : | 12 | 13,00\n"
                                                "--- Página 2 ---\n"
                                                "Nº Pedido : %1 | Data Emissão : 02/05/2024\n"
                                                "Pedido de Compra\n"
                                                "Emitido por : LOJA DE TESTE LTDA\n"
                                                "Para : FORNECEDOR B\n"
                                                "Código | Cód. Fornec. | Descrição do Produto | Quant. | Pr. Custo | Val. Total\n"
                                                "P2 | 789P2 | PORCA | 3 | 1,00 | 3,00\n"
                                                "Total  : | 3 | 3,00\n")
                                     .arg(n);
        QCOMPARE(m_impressos.first(), esperado);
        QCOMPARE(relatorio.qckrpPedido().page.paper, qel::report::PaperSize::A4);
        QVERIFY(testkit::textoPdf(m_pdf).contains(QStringLiteral("Para : FORNECEDOR B")));
        QVERIFY(!testkit::paginaPdf(m_pdf, 1).isNull());
    }

    void falhaNoMeioDaGravacaoDeixaOPedidoComoEstava()
    {
        const int pedido = pedidoAB();
        const QStringList antes = itensGravados(pedido);
        testkit::GatilhoTeste recusa(
            db(), "CREATE TRIGGER T_TESTE_PEDIDO FOR ITEM_PEDIDO BEFORE INSERT AS "
                  "BEGIN IF (NEW.QUANTIDADE = 13) THEN EXCEPTION E_TESTE_PEDIDO; END",
                  "CREATE EXCEPTION E_TESTE_PEDIDO 'item recusado no teste'");
        qel::msg::ScriptedAnswers respostas;
        TfrmControlePedidoCompra f;
        f.show();
        QVERIFY(f.CarregaPedido(QString::number(pedido)));
        f.dtedtDataEmissao->setDate(QDate(2020, 1, 1));
        adicionar(f, "FORNECEDOR B", "P1", 13); // the fourth item of the rewrite fails
        f.Salvar();
        QCOMPARE(respostas.texts().size(), 2); // no print question
        QVERIFY(respostas.texts().at(0).startsWith("Erro inesperado"));
        QCOMPARE(respostas.texts().at(1), QStringLiteral("Erro ao gravar os itens do pedido! Verifique."));
        // Whatever the error, the order stays on screen as typed.
        QVERIFY(f.isVisible());
        QCOMPARE(f.dtedtDataEmissao->date(), QDate(2020, 1, 1));
        QCOMPARE(itensGravados(pedido), antes);
        QCOMPARE(scalar(db(), "SELECT DATA_EMISSAO FROM PEDIDO").toDate(), QDate::currentDate());
        QVERIFY(m_impressos.isEmpty());
        recusa.remover();
    }

    void semItensNaoGravaNemImprimeEExcluir()
    {
        const int pedido = pedidoAB();
        qel::msg::ScriptedAnswers respostas;
        TfrmControlePedidoCompra f;
        f.show();
        QVERIFY(f.CarregaPedido(QString::number(pedido)));
        while (f.pedido().itens().tamanho() > 0)
            f.ExcluirItem(0);
        QCOMPARE(f.crrncedtTotalGeral->value(), Money());
        f.Salvar();
        QCOMPARE(respostas.texts(), QStringList{"Verifique se todas as informações estão corretas."});
        QCOMPARE(contar("SELECT COUNT(*) FROM ITEM_PEDIDO"), 3);

        // An order without stored items prints nothing.
        const int vazio = shopsql::insertReturning(db(), "INSERT INTO PEDIDO (DATA_EMISSAO) VALUES (CURRENT_DATE) "
                                                         "RETURNING ID_PEDIDO").toInt();
        TfrmReportPedidoCompra relatorio;
        QVERIFY(!relatorio.ImprimePedido(QString::number(vazio)));
        QVERIFY(!relatorio.ImprimePedido("ABC"));
        QVERIFY(m_impressos.isEmpty());

        // Not a whole number: not found, idle.
        respostas.clear();
        QVERIFY(!f.CarregaPedido("1,5"));
        QCOMPARE(respostas.texts(), QStringList{"Pedido não encontrado! Verifique."});
        QCOMPARE(f.estado(), TfrmControlePedidoCompra::Estado::Ocioso);

        // Deleted: its items go with it.
        QVERIFY(f.CarregaPedido(QString::number(pedido)));
        respostas.clear();
        respostas.answerYes();
        f.Excluir();
        QCOMPARE(respostas.texts(), QStringList{"Deseja mesmo excluir o pedido?"});
        QCOMPARE(contar("SELECT COUNT(*) FROM ITEM_PEDIDO"), 0);
        QCOMPARE(contar("SELECT COUNT(*) FROM PEDIDO"), 1);
    }
};

QTEST_MAIN(TestPedidoCompra)
#include "tst_pedido_compra.moc"
