// The instalment plan over a real database: the instalments it proposes, the
// titles and cash credits its own save writes (only its payment form's), the
// received title that refuses the save, the grid's cell checks, what it hands
// back to the closing of a sale, and "Fechar" writing nothing.

#include "FechamentoTeste.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "sales/balcao/untControleParcelamento.h"
#include "support/Captura.h"
#include "support/LojaTeste.h"
#include "util/Configuracao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using fechamentoteste::kCartao;
using fechamentoteste::kCrediario;
using fechamentoteste::kJose;
using qel::Money;
using shopsql::run;
using shopsql::scalar;

namespace {

QString grade(const TfrmControleParcelamento &f)
{
    QStringList linhas;
    for (const auto &p : f.parcelasDaGrade())
        linhas << QStringLiteral("%1 %2 %3 %4")
                      .arg(p.numero)
                      .arg(p.data.toString("dd/MM/yyyy"))
                      .arg(p.dias)
                      .arg(QString::number(p.valor.toDouble(), 'f', 4));
    return linhas.join(QStringLiteral(" | "));
}

QModelIndex celula(TfrmControleParcelamento &f, int linha, const char *campo)
{
    return f.dbgrdDados->model()->index(linha, f.parcelas().fieldByName(QLatin1String(campo)).index());
}

} // namespace

class TestControleParcelamento : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    fb::Connection &db() { return m_loja->conexao(); }

    std::unique_ptr<TfrmControleParcelamento> abrir(int forma, const QString &numero = QStringLiteral("55"),
                                                    const QString &origem = QStringLiteral("VENDA"),
                                                    Money valor = Money::fromWhole(300))
    {
        auto f = std::make_unique<TfrmControleParcelamento>();
        f->CarregarParcelamento(kJose, QStringLiteral("JOSE DA SILVA"), valor, QDate(2024, 1, 10), numero,
                                QString::number(forma), origem);
        f->show();
        return f;
    }

private slots:
    void initTestCase() { m_loja = std::make_unique<testkit::LojaTeste>(); }
    void cleanupTestCase() { m_loja.reset(); }
    void init()
    {
        fechamentoteste::preparar(db());
        QString erro;
        QVERIFY(Configuracao::gravar(Chave::VendaImprimeCarne, QStringLiteral("N"), &erro));
    }

    void propostaEGravacao_data()
    {
        QTest::addColumn<bool>("comConta");
        QTest::addColumn<QString>("titulos");
        QTest::addColumn<QString>("creditos");
        QTest::newRow("conta escolhida: a primeira recebida")
            << true << "00000055/1 S 100.00 2 | 00000055/2 N 102.00 2 | 00000055/3 N 104.00 2"
            << "VENDA REF. PEDIDO N. 55 - PARC.: 1 100.00 2";
        QTest::newRow("conta apagada: todas em aberto")
            << false << "00000055/1 N 100.00 2 | 00000055/2 N 102.00 2 | 00000055/3 N 104.00 2" << "";
    }
    void propostaEGravacao()
    {
        QFETCH(bool, comConta);
        QFETCH(QString, titulos);
        QFETCH(QString, creditos);
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir(kCrediario);
        QCOMPARE(f->dbgrdTipoParcelamento->model()->rowCount(), 3);
        QCOMPARE(f->cmbbxPlanoConta->currentText(), QStringLiteral("VENDAS A VISTA"));
        QCOMPARE(f->edtNumeroVenda->text(), QStringLiteral("55"));
        QCOMPARE(f->mskedtData->text(), QStringLiteral("10/01/2024"));
        QCOMPARE(f->parcelas().recordCount(), 0);
        f->btbtnGeraParcelas->click();
        QCOMPARE(grade(*f), QStringLiteral("1 10/01/2024 0 100.0000 | 2 09/02/2024 30 102.0000 | "
                                           "3 10/03/2024 60 104.0000"));
        QCOMPARE(f->crrncedtValorTotal->value(), Money::fromWhole(306));
        testkit::capturar(*f, QStringLiteral("TfrmControleParcelamento"),
                          {f->dbgrdDados, f->dbgrdTipoParcelamento, f->btbtnSalvar, f->cmbbxPlanoConta});
        if (!comConta)
            f->cmbbxPlanoConta->setEditText(QString());
        f->btbtnSalvar->click();
        QCOMPARE(respostas.texts(), QStringList());
        QVERIFY(!f->isVisible());
        QCOMPARE(f->result(), int(QDialog::Accepted));
        QCOMPARE(fechamentoteste::titulos(db(), 55), titulos);
        QCOMPARE(fechamentoteste::creditos(db(), 55), creditos);
        QCOMPARE(scalar(db(), "SELECT LIST(DISTINCT DESCRICAO || '/' || CODIGO_CLI || '/' || DATA_LANCAMENTO) FROM "
                              "CONTA_RECEBER")
                     .toString(),
                 QStringLiteral("JOSE DA SILVA/50/2024-01-10"));

        // Saved again for the same number and form: replaced, not added.
        auto outra = abrir(kCrediario);
        QCOMPARE(outra->parcelas().recordCount(), 3); // the stored titles come back to the grid
        QCOMPARE(outra->crrncedtValorTotal->value(), Money::fromWhole(306));
        if (!comConta)
            outra->cmbbxPlanoConta->setEditText(QString());
        outra->btbtnSalvar->click();
        QCOMPARE(fechamentoteste::titulos(db(), 55), titulos);
        QCOMPARE(fechamentoteste::creditos(db(), 55), creditos);
    }

    void ordemDeServico()
    {
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir(kCrediario, QStringLiteral("9"), QStringLiteral("OS"));
        f->btbtnGeraParcelas->click();
        f->btbtnSalvar->click();
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CONTA_RECEBER WHERE NUM_OS = 9 AND NUMERO_PEDIDO IS NULL").toInt(), 3);
        QCOMPARE(scalar(db(), "SELECT LIST(DESCRICAO) FROM CAIXA WHERE NUM_OS = 9").toString(),
                 QStringLiteral("ORDEM DE SERVIÇO N. 9 - PARC.: 1"));
    }

    void cadaFormaSoASua()
    {
        qel::msg::ScriptedAnswers respostas;
        auto cartao = abrir(kCartao, QStringLiteral("57"), QStringLiteral("VENDA"), Money::fromWhole(80));
        cartao->btbtnGeraParcelas->click();
        cartao->btbtnSalvar->click();
        auto crediario = abrir(kCrediario, QStringLiteral("57"));
        QCOMPARE(crediario->parcelas().recordCount(), 0); // the card's titles are not this form's
        crediario->btbtnGeraParcelas->click();
        crediario->btbtnSalvar->click();
        QCOMPARE(fechamentoteste::titulos(db(), 57),
                 QStringLiteral("00000057/1 N 80.00 3 | 00000057/1 S 100.00 2 | 00000057/2 N 102.00 2 | "
                                "00000057/3 N 104.00 2"));
        QCOMPARE(fechamentoteste::creditos(db(), 57), QStringLiteral("VENDA REF. PEDIDO N. 57 - PARC.: 1 100.00 2"));
    }

    void tituloRecebidoRecusaOSalvar()
    {
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir(kCrediario, QStringLiteral("58"));
        f->btbtnGeraParcelas->click();
        f->btbtnSalvar->click();
        run(db(), "UPDATE CONTA_RECEBER SET STATUS = 'P', VALOR_RESTANTE = 50 WHERE DOCUMENTO = '00000058/2'");
        const QString antes = fechamentoteste::titulos(db(), 58) + fechamentoteste::creditos(db(), 58);
        auto outra = abrir(kCrediario, QStringLiteral("58"));
        outra->btbtnGeraParcelas->click();
        outra->btbtnSalvar->click();
        QCOMPARE(respostas.texts(), QStringList{"Esta venda possui parcelas recebidas! Tecle <ENTER>."});
        QVERIFY(outra->isVisible());
        QCOMPARE(fechamentoteste::titulos(db(), 58) + fechamentoteste::creditos(db(), 58), antes);
    }

    void fecharESemPrazos()
    {
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir(kCrediario);
        f->btbtnGeraParcelas->click();
        f->btbtnFechar->click();
        QVERIFY(!f->isVisible());
        QVERIFY(!f->ParcelasDevolvidas);
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CONTA_RECEBER").toInt(), 0);
        // A form without terms, or inactive: only "Fechar".
        for (int forma : {fechamentoteste::kDinheiro, 5}) {
            auto sem = abrir(forma);
            QCOMPARE(sem->dbgrdTipoParcelamento->model()->rowCount(), 0);
            QVERIFY(!sem->btbtnGeraParcelas->isEnabled());
            QVERIFY(!sem->btbtnSalvar->isEnabled());
            QVERIFY(sem->btbtnFechar->isEnabled());
        }
        // An empty grid is refused with its message.
        auto vazia = abrir(kCrediario);
        vazia->btbtnSalvar->click();
        QCOMPARE(respostas.texts(),
                 QStringList{"Verifique se as parcelas foram geradas e se o plano de contas foi informado! Tecle "
                             "<ENTER>."});
        QVERIFY(vazia->isVisible());
        // The booklet template is edited from the context menu of "Salvar".
        QCOMPARE(vazia->mnuSalvar->actions().size(), 1);
        QCOMPARE(vazia->mnuSalvar->actions().first()->text(), QStringLiteral("Editar Relatório de Carnê"));
        QCOMPARE(vazia->btbtnSalvar->contextMenuPolicy(), Qt::CustomContextMenu);
    }

    // Divided at cents: the grid, its total and the titles stored hold the
    // same values, which add up to the amount.
    void parcelasNoCentavo()
    {
        for (int dias : {0, 30, 60})
            run(db(), "INSERT INTO PRAZO_PAGAMENTO (COD_PAGAMENTO, DIAS, JUROS) VALUES (?, ?, 0)",
                {fechamentoteste::kCheque, dias});
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir(fechamentoteste::kCheque, QStringLiteral("55"), QStringLiteral("VENDA"),
                       Money::fromDouble(59.23));
        f->btbtnGeraParcelas->click();
        QCOMPARE(grade(*f), QStringLiteral("1 10/01/2024 0 19.7400 | 2 09/02/2024 30 19.7400 | 3 10/03/2024 60 19.7500"));
        QCOMPARE(f->dbgrdDados->model()->data(celula(*f, 2, "VALOR")).toString(), QStringLiteral("19,75"));
        QCOMPARE(f->crrncedtValorTotal->value(), Money::fromDouble(59.23));
        f->cmbbxPlanoConta->setCurrentIndex(-1);
        f->btbtnSalvar->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(fechamentoteste::titulos(db(), 55),
                 QStringLiteral("00000055/1 N 19.74 4 | 00000055/2 N 19.74 4 | 00000055/3 N 19.75 4"));
        QCOMPARE(scalar(db(), "SELECT CAST(SUM(VALOR) AS NUMERIC(18,4)) FROM CONTA_RECEBER").toString(),
                 QStringLiteral("59.23"));
    }

    void celulasDaGrade()
    {
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir(kCrediario);
        f->btbtnGeraParcelas->click();
        QTableView *g = f->dbgrdDados;
        QAbstractItemModel *modelo = g->model();
        // "N.° Parcela" is not edited; the other columns are.
        QVERIFY(!(modelo->flags(celula(*f, 0, "NUM_PARCELA")) & Qt::ItemIsEditable));
        QVERIFY(modelo->flags(celula(*f, 0, "VALOR")) & Qt::ItemIsEditable);
        QCOMPARE(modelo->headerData(celula(*f, 0, "DATA").column(), Qt::Horizontal).toString(),
                 QStringLiteral("Data Pagamento"));

        struct Caso {
            const char *campo;
            QVariant valor;
        };
        for (const Caso &c : {Caso{"DIAS", -1}, Caso{"DATA", QVariant()}, Caso{"VALOR", 0.0}}) {
            g->setFocus();
            g->setCurrentIndex(celula(*f, 1, c.campo));
            QVERIFY(modelo->setData(celula(*f, 1, c.campo), c.valor));
            g->setCurrentIndex(celula(*f, 1, "JUROS"));
            QTRY_COMPARE(g->currentIndex(), celula(*f, 1, c.campo));
            // Nor does "Salvar" take it.
            f->btbtnSalvar->click();
            QVERIFY(f->isVisible());
            QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CONTA_RECEBER").toInt(), 0);
            f->btbtnGeraParcelas->click();
        }
        // A value typed that no longer adds up to what the plan finances is
        // refused, nothing stored, the grid as typed.
        QVERIFY(modelo->setData(celula(*f, 1, "VALOR"), 150.0));
        respostas.clear();
        f->btbtnSalvar->click();
        QCOMPARE(respostas.texts(), QStringList(QStringLiteral(
                                        "A soma das parcelas (R$ 354,00) difere do valor financiado (R$ 306,00)! "
                                        "Verifique as parcelas.")));
        QVERIFY(f->isVisible());
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CONTA_RECEBER").toInt(), 0);
        QCOMPARE(f->parcelasDaGrade().at(1).valor, Money::fromWhole(150));
        // Values moved between instalments are stored as typed; the total keeps the sum proposed.
        QVERIFY(modelo->setData(celula(*f, 2, "VALOR"), 56.0));
        QVERIFY(modelo->setData(celula(*f, 2, "DIAS"), 45)); // the date stays
        QCOMPARE(f->crrncedtValorTotal->value(), Money::fromWhole(306));
        // Enter goes to the next column; Ctrl+Del does nothing.
        g->setFocus();
        g->setCurrentIndex(celula(*f, 0, "DIAS"));
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(g->currentIndex().column(), celula(*f, 0, "DATA").column());
        QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(f->parcelas().recordCount(), 3);
        f->btbtnSalvar->click();
        QCOMPARE(fechamentoteste::titulos(db(), 55),
                 QStringLiteral("00000055/1 S 100.00 2 | 00000055/2 N 150.00 2 | 00000055/3 N 56.00 2"));
        QCOMPARE(scalar(db(), "SELECT DIAS || ' ' || DATA_VENCIMENTO FROM CONTA_RECEBER WHERE PARCELA = 3").toString(),
                 QStringLiteral("45 2024-03-10"));
    }

    void editorDaData()
    {
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir(kCrediario);
        f->btbtnGeraParcelas->click();
        QTableView *g = f->dbgrdDados;
        g->setFocus();
        g->setCurrentIndex(celula(*f, 1, "DATA"));
        g->edit(celula(*f, 1, "DATA"));
        QWidget *editor = g->findChild<qel::MaskEdit *>();
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Home);
        QTest::keyClicks(editor, QStringLiteral("31022024"));
        QTest::keyClick(editor, Qt::Key_Return); // a date that does not exist: refused
        QTRY_COMPARE(g->currentIndex(), celula(*f, 1, "DATA"));
        QVERIFY(!f->parcelas().valueAt(1, celula(*f, 1, "DATA").column()).toDate().isValid());
        // Whole days only: letters and decimals never get in.
        g->edit(celula(*f, 1, "DIAS"));
        QLineEdit *dias = nullptr;
        for (QLineEdit *e : g->findChildren<QLineEdit *>())
            if (e->validator())
                dias = e;
        QVERIFY(dias);
        QTest::keyClick(dias, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dias, QStringLiteral("4x5,5"));
        QTest::keyClick(dias, Qt::Key_Tab);
        QCOMPARE(f->parcelas().valueAt(1, celula(*f, 1, "DIAS").column()).toInt(), 455);
    }

    void devolveAoFechamento_data()
    {
        QTest::addColumn<bool>("provisorio");
        QTest::newRow("venda gravada: carrega os títulos") << false;
        QTest::newRow("venda nova: o número é só uma prévia") << true;
    }
    void devolveAoFechamento()
    {
        QFETCH(bool, provisorio);
        // Titles some earlier plan left under the number.
        run(db(), "INSERT INTO CONTA_RECEBER (NUMERO_PEDIDO, COD_PAGAMENTO, STATUS, VALOR, DIAS, DATA_VENCIMENTO, "
                  "JUROS_PARCELA) VALUES (77, 2, 'N', 25, 15, '2024-01-25', 0)");
        qel::msg::ScriptedAnswers respostas;
        TfrmControleParcelamento f;
        f.DevolverParcelas = true;
        f.NumeroProvisorio = provisorio;
        f.CarregarParcelamento(kJose, QStringLiteral("JOSE DA SILVA"), Money::fromWhole(300), QDate(2024, 1, 10),
                               QStringLiteral("77"), QString::number(kCrediario), QStringLiteral("VENDA"));
        f.show();
        QCOMPARE(grade(f), provisorio ? QString() : QStringLiteral("1 25/01/2024 15 25.0000"));
        QCOMPARE(f.crrncedtValorTotal->value(), provisorio ? Money() : Money::fromWhole(25));
        f.btbtnGeraParcelas->click();
        f.btbtnSalvar->click();
        QVERIFY(!f.isVisible());
        QVERIFY(f.ParcelasDevolvidas);
        QCOMPARE(int(f.ParcelasDevolvidas->parcelas.size()), 3);
        QCOMPARE(f.ParcelasDevolvidas->parcelas[2].valor, Money::fromWhole(104));
        QCOMPARE(f.ParcelasDevolvidas->codigoCliente, kJose);
        QCOMPARE(f.ParcelasDevolvidas->dataLancamento, QDate(2024, 1, 10));
        QVERIFY(f.ParcelasDevolvidas->idPlanoConta.has_value());
        // Nothing written: the closing writes it with the sale.
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CONTA_RECEBER").toInt(), 1);
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CAIXA").toInt(), 0);
        QCOMPARE(respostas.texts(), QStringList());
    }

    void perguntaDoCarne()
    {
        QString erro;
        QVERIFY(Configuracao::gravar(Chave::VendaImprimeCarne, QStringLiteral("S"), &erro));
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir(kCartao);
        f->btbtnGeraParcelas->click();
        f->btbtnSalvar->click();
        QCOMPARE(respostas.texts(), QStringList{"Deseja imprimir o carnê para o cliente?"});
        QCOMPARE(respostas.shown().first().kind, qel::msg::Kind::Question);
    }
};

QTEST_MAIN(TestControleParcelamento)
#include "tst_controleparcelamento.moc"
