// The financial reports: their queries from the parameters, and each layout
// rendered whole from a small shop database.

#include "CapturaRelatorio.h"
#include "kit/search/Cadastros.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/Relatorios.h"
#include "reports/untRelatorioCaixa.h"
#include "reports/untRelatorioContaPagar.h"
#include "reports/untRelatorioContaReceber.h"
#include "reports/untRelatorioFatura.h"
#include "reports/untRelatorioLancamentoCartao.h"
#include "reports/untReportCaixa.h"
#include "reports/untReportContaPagar.h"
#include "reports/untReportContaReceber.h"
#include "reports/untReportFatura.h"
#include "reports/untReportLancamentoCartao.h"
#include "support/FormDriver.h"
#include "support/Golden.h"
#include "support/JanelaPrincipal.h"
#include "support/LayoutLimpo.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace relatorios;
using shopsql::run;

namespace {

using Parametros = QList<QPair<QString, QVariant>>;

QString parametrosTexto(const Parametros &parametros)
{
    QStringList texto;
    for (const auto &[nome, valor] : parametros)
        texto << nome + "=" + (valor.typeId() == QMetaType::QDate ? valor.toDate().toString("dd/MM/yyyy") : valor.toString());
    return texto.join(", ");
}

template <class Form>
void periodo(Form &form, const QString &inicial, const QString &final_)
{
    form.dtedtDataInicial->setText(inicial);
    form.dtedtDataFinal->setText(final_);
}

void semFalhas(const CapturaRelatorio &captura, const QString &nome)
{
    const QStringList falhas = testkit::falhasDeLayout(captura.paginas, nome);
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
}

} // namespace

class TestRelatoriosFinanceiros : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        fb::Connection &db = m_loja->conexao();
        run(db, "INSERT INTO DADOSEMPRESA (FANTASIA, RAZAO) VALUES ('CASA', 'CASA DAS FERRAMENTAS LTDA')");
        run(db, "INSERT INTO FORNECEDOR (CODIGO_FOR, NOME_FOR) VALUES (10, 'AÇO FORTE LTDA')");
        run(db, "INSERT INTO FORNECEDOR (CODIGO_FOR, NOME_FOR) VALUES (20, 'TINTAS BRASIL')");
        // Open with no payment yet (NULL paid), partly paid, paid, one whose
        // supplier row is gone, and one outside March.
        const char *pagar = "INSERT INTO CONTA_PAGAR (NR_DUPLICATA, CODIGO_FOR, DESCRICAO, DATA_VENCIMENTO, DATA_PAG, "
                            "VALOR, TOTAL_PAGO, STATUS) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
        run(db, pagar, {1, 10, "NOTA 100 PARC 1", QDate(2024, 3, 5), QVariant(), 100.0, QVariant(), "N"});
        run(db, pagar, {2, 10, "NOTA 100 PARC 2", QDate(2024, 3, 20), QDate(2024, 3, 18), 150.5, 50.0, "P"});
        run(db, pagar, {3, 20, "TINTA ACRÍLICA", QDate(2024, 3, 10), QDate(2024, 3, 10), 80.0, 80.0, "S"});
        run(db, pagar, {4, 99, "FORNECEDOR EXCLUÍDO", QDate(2024, 3, 15), QVariant(), 40.0, QVariant(), "N"});
        run(db, pagar, {5, 10, "NOTA 101", QDate(2024, 4, 5), QVariant(), 999.0, QVariant(), "N"});

        run(db, "INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, STATUS_CLI) VALUES (7, 'JOÃO DA SILVA', 'S')");
        run(db, "INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, STATUS_CLI) VALUES (8, 'MARIA SOUZA', 'S')");
        const char *receber = "INSERT INTO CONTA_RECEBER (NR_DUPLICATA, CODIGO_CLI, DESCRICAO, DATA_VENCIMENTO, "
                              "DATA_PAG, VALOR, TOTAL_PAGO, STATUS) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
        run(db, receber, {1, 7, "VENDA 500 1/2", QDate(2024, 3, 5), QVariant(), 200.0, QVariant(), "N"});
        run(db, receber, {2, 7, "VENDA 500 2/2", QDate(2024, 3, 25), QDate(2024, 3, 12), 200.0, 120.0, "P"});
        run(db, receber, {3, 8, "VENDA 501", QDate(2024, 3, 8), QDate(2024, 3, 8), 75.25, 75.25, "S"});
        run(db, receber, {4, 66, "CLIENTE EXCLUÍDO", QDate(2024, 3, 9), QVariant(), 30.0, QVariant(), "N"});

        run(db, "INSERT INTO FATURA (NUMERO_FATURA, DATA_EMISSAO, CODIGO_CLI) VALUES ('0001', '2024-03-01', 7)");
        run(db, "INSERT INTO FATURA (NUMERO_FATURA, DATA_EMISSAO, CODIGO_CLI) VALUES ('0002', '2024-03-02', 8)");
        const char *item = "INSERT INTO ITEM_FATURA (ID_ITEM_FATURA, NUMERO_FATURA, ORDEM_FATURA, VALOR_FATURA, "
                           "DATA_FATURA, VALOR_COM_DESCONTO, DATA_COM_DESCONTO, COND_ESPECIAL, BAIXADO, DATA_PAGAMENTO) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        run(db, item, {1, "0001", "01", 100.0, QDate(2024, 3, 10), 95.0, QDate(2024, 3, 5), QVariant(), "S", QDate(2024, 3, 9)});
        run(db, item, {2, "0001", "02", 100.0, QDate(2024, 3, 25), 95.0, QDate(2024, 3, 20), QVariant(), "N", QVariant()});
        run(db, item, {3, "0002", "01", 55.5, QDate(2024, 3, 15), QVariant(), QVariant(), "SEM JUROS", "N", QVariant()});
        run(db, item, {4, "0002", "02", 55.5, QDate(2024, 4, 15), QVariant(), QVariant(), "SEM JUROS", "N", QVariant()});

        run(db, "INSERT INTO PLANO_CONTA (ID_PLANO_CONTA, COD_CONTA, DESCRICAO_PLANO, COD_CONTA_MASTER, TIPO_CONTA) "
                "VALUES (11, '03.001', 'VENDAS A PRAZO', '03.000', 'R')");
        run(db, "INSERT INTO PLANO_CONTA (ID_PLANO_CONTA, COD_CONTA, DESCRICAO_PLANO, COD_CONTA_MASTER, TIPO_CONTA) "
                "VALUES (12, '02.001', 'ALUGUEL', '02.000', 'D')");
        run(db, "INSERT INTO FORMA_PAGAMENTO (COD_PAGAMENTO, DESCRICAO) VALUES (2, 'CHEQUE')");
        const char *caixa = "INSERT INTO CAIXA (ID, DATA, DESCRICAO, CREDITO, DEBITO, ID_PLANO_CONTA, COD_PAGAMENTO) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)";
        run(db, caixa, {1, QDate(2024, 3, 5), "VENDA 500", 200.0, QVariant(), 11, 1});
        run(db, caixa, {2, QDate(2024, 3, 6), "ALUGUEL MARÇO", QVariant(), 800.0, 12, 2});
        run(db, caixa, {3, QDate(2024, 3, 7), "VENDA 501", 75.25, 0.0, 11, 2});
        run(db, caixa, {4, QDate(2024, 3, 8), "ESTORNO ALUGUEL", 10.0, QVariant(), 12, 1});
        run(db, caixa, {5, QDate(2024, 4, 1), "VENDA 502", 999.0, QVariant(), 11, 1});

        run(db, "INSERT INTO OPERADORA (ID_OPERADORA, NOME_OPERADORA) VALUES (1, 'VISA CRÉDITO')");
        run(db, "INSERT INTO OPERADORA (ID_OPERADORA, NOME_OPERADORA) VALUES (2, 'MASTER DÉBITO')");
        const char *cartao = "INSERT INTO LANCAMENTO_CARTAO (ID_LANCAMENTO, ID_OPERADORA, DATA_LANCAMENTO, "
                             "DATA_VENCIMENTO, VALOR, VALOR_LIQUIDO, PARCELA, PARCELAMENTO, BAIXADO) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
        run(db, cartao, {1, 1, QDate(2024, 3, 1), QDate(2024, 3, 31), 100.0, 96.0, 1, "1/2", "N"});
        run(db, cartao, {2, 1, QDate(2024, 3, 1), QDate(2024, 4, 30), 100.0, 96.0, 2, "2/2", "N"});
        run(db, cartao, {3, 2, QDate(2024, 3, 5), QDate(2024, 3, 6), 50.0, 48.5, 1, "1/1", "S"});
    }

    // ---------------------------------------------------------------- payables

    void payableQuery_data()
    {
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<int>("ordem");
        QTest::addColumn<int>("exibe");
        QTest::addColumn<int>("filtro");
        QTest::addColumn<QString>("condicoes");
        QTest::addColumn<QString>("parametros");
        const QString p = "DataIni=01/03/2024, DataFim=31/03/2024";
        QTest::newRow("all, by due date, by description")
            << "" << 0 << 0 << 0 << " where C.DATA_VENCIMENTO between :DataIni and :DataFim order by C.DESCRICAO" << p;
        QTest::newRow("open, by payment date, by total paid")
            << "" << 5 << 1 << 1
            << " where C.STATUS = :STATUS and C.DATA_PAG between :DataIni and :DataFim order by C.TOTAL_PAGO"
            << "STATUS=N, " + p;
        QTest::newRow("paid, one supplier")
            << " 10 " << 2 << 2 << 0
            << " where C.STATUS = :STATUS and C.DATA_VENCIMENTO between :DataIni and :DataFim and C.CODIGO_FOR = "
               ":CODIGO_FOR order by C.VALOR"
            << "STATUS=S, " + p + ", CODIGO_FOR=10";
        QTest::newRow("partly paid") << "" << 3 << 3 << 0
                                     << " where C.STATUS = :STATUS and C.DATA_VENCIMENTO between :DataIni and "
                                        ":DataFim order by C.DATA_PAG"
                                     << "STATUS=P, " + p;
    }
    void payableQuery()
    {
        QFETCH(QString, fornecedor);
        QFETCH(int, ordem);
        QFETCH(int, exibe);
        QFETCH(int, filtro);
        QFETCH(QString, condicoes);
        QFETCH(QString, parametros);
        const ConsultaRelatorio c =
            TfrmReportContaPagar::consulta(QDate(2024, 3, 1), QDate(2024, 3, 31), fornecedor, ordem, exibe, filtro);
        QCOMPARE(c.sql(), "Select C.*, F.NOME_FOR, COALESCE(C.VALOR, 0) - COALESCE(C.TOTAL_PAGO, 0) as A_PAGAR from "
                          "CONTA_PAGAR C left join FORNECEDOR F on F.CODIGO_FOR = C.CODIGO_FOR"
                              + condicoes);
        QCOMPARE(parametrosTexto(c.parametros()), parametros);
    }

    void payablesPlainWithoutSupplier()
    {
        CapturaRelatorio captura;
        TfrmRelatorioContaPagar form;
        periodo(form, "01/03/2024", "31/03/2024");
        form.rdgrpOrdem->button(1)->setChecked(true); // due date
        form.btbtnImprimir->click();
        QCOMPARE(captura.vezes, 1);
        // Three suppliers (one gone), still the plain layout.
        QVERIFY(!captura.texto.contains("10 - AÇO FORTE LTDA"));
        golden::comparar(captura.texto, "reports/expected/contas_pagar.txt");
        semFalhas(captura, "contas_pagar");
    }

    void payablesGroupedBySupplier()
    {
        CapturaRelatorio captura;
        TfrmRelatorioContaPagar form;
        periodo(form, "01/03/2024", "31/03/2024");
        form.cmbedtCodigoFornecedor->codigo->setText("10");
        form.btbtnImprimir->click();
        QCOMPARE(captura.vezes, 1);
        QCOMPARE(form.cmbedtCodigoFornecedor->descricao->text(), QStringLiteral("AÇO FORTE LTDA"));
        golden::comparar(captura.texto, "reports/expected/contas_pagar_fornecedor.txt");
        semFalhas(captura, "contas_pagar_fornecedor");
    }

    void payablesBadInput_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final_");
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("empty final date: silent") << "01/03/2024" << "" << "" << "";
        QTest::newRow("invalid date") << "31/02/2024" << "31/03/2024" << ""
                                      << "'31/02/2024' não é uma data válida.";
        QTest::newRow("supplier not found") << "01/03/2024" << "31/03/2024" << "55"
                                            << "Fornecedor não encontrado! Informe corretamente.";
        QTest::newRow("nothing in the period") << "01/01/2023" << "31/01/2023" << ""
                                               << "Nada encontrado nos dados informados! Tecle <ENTER>.";
    }
    void payablesBadInput()
    {
        QFETCH(QString, inicial);
        QFETCH(QString, final_);
        QFETCH(QString, fornecedor);
        QFETCH(QString, mensagem);
        CapturaRelatorio captura;
        qel::msg::ScriptedAnswers caixas;
        TfrmRelatorioContaPagar form;
        form.show();
        periodo(form, inicial, final_);
        form.cmbedtCodigoFornecedor->codigo->setText(fornecedor);
        form.btbtnImprimir->click();
        QCOMPARE(captura.vezes, 0);
        QCOMPARE(caixas.texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        if (!fornecedor.isEmpty())
            QCOMPARE(form.cmbedtCodigoFornecedor->codigo->text(), fornecedor);
    }

    // ---------------------------------------------------------------- receivables

    void receivablesPlainWithOpenAndPartial()
    {
        CapturaRelatorio captura;
        TfrmRelatorioContaReceber form;
        periodo(form, "01/03/2024", "31/03/2024");
        form.rdgrpOrdem->button(2)->setChecked(true);
        form.btbtnImprimir->click();
        QCOMPARE(captura.vezes, 1);
        golden::comparar(captura.texto, "reports/expected/contas_receber.txt");
        semFalhas(captura, "contas_receber");
    }

    void receivablesPartialByCustomer()
    {
        // "Parcial" only: Σ VALOR − Σ TOTAL_PAGO over those titles; one customer: still plain.
        CapturaRelatorio captura;
        TfrmRelatorioContaReceber form;
        periodo(form, "01/03/2024", "31/03/2024");
        form.rdgrpExibe->button(3)->setChecked(true);
        form.cmbedtCodigoCliente->codigo->setText("7");
        form.btbtnImprimir->click();
        QCOMPARE(captura.vezes, 1);
        QVERIFY(captura.texto.contains("\nExibir : PARCIAL\n"));
        QVERIFY(captura.texto.contains("Documentos : 1"));
        QVERIFY2(captura.texto.contains("Total a Receber : | R$ 80,00"), qPrintable(captura.texto));
        QVERIFY(!captura.texto.contains("7 - JOÃO"));
    }

    void receivablesByReceiptDate()
    {
        // Titles never received have no receipt date and drop out.
        const ConsultaRelatorio c = TfrmReportContaReceber::consulta(QDate(2024, 3, 1), QDate(2024, 3, 31), "", 0, 0, 1);
        QVERIFY(c.sql().contains(" where C.DATA_PAG between :DataIni and :DataFim order by C.DESCRICAO"));
        CapturaRelatorio captura;
        TfrmReportContaReceber relatorio;
        relatorio.Imprimir("01/03/2024", "31/03/2024", "", 0, 0, 1);
        QVERIFY(captura.texto.contains("Documentos : 2"));
        QVERIFY(!captura.texto.contains("VENDA 500 1/2"));
    }

    void receivablesOpenedFilledIn()
    {
        CapturaRelatorio captura;
        TfrmRelatorioContaReceber form;
        form.definirPeriodo(QDate(2024, 3, 1), QDate(2024, 3, 10));
        form.definirCliente("8");
        QCOMPARE(form.dtedtDataInicial->text(), QStringLiteral("01/03/2024"));
        QCOMPARE(form.cmbedtCodigoCliente->descricao->text(), QStringLiteral("MARIA SOUZA"));
        form.btbtnImprimir->click();
        QVERIFY(captura.texto.contains("Período : 01/03/2024 até 10/03/2024"));
        QVERIFY(captura.texto.contains("Documentos : 1"));
        QVERIFY(captura.texto.contains("VENDA 501"));
    }

    void receivablesEnterInEmptyCodeSearches()
    {
        TfrmRelatorioContaReceber form;
        form.show();
        QString perfil;
        definirPesquisaCodigo([&](QWidget *, const PerfilPesquisa &p) {
            perfil = p.tabela;
            return QStringLiteral("8");
        });
        form.cmbedtCodigoCliente->codigo->setFocus();
        QTest::keyClick(form.cmbedtCodigoCliente->codigo, Qt::Key_Return);
        definirPesquisaCodigo({});
        QCOMPARE(perfil, QStringLiteral("CLIENTE"));
        QCOMPARE(form.cmbedtCodigoCliente->codigo->text(), QStringLiteral("8"));
    }

    // ---------------------------------------------------------------- invoices

    void invoiceQuery_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<int>("filtrar");
        QTest::addColumn<int>("exibir");
        QTest::addColumn<QString>("condicoes");
        QTest::addColumn<QString>("parametros");
        const QString p = "DataIni=01/03/2024, DataFim=31/03/2024";
        const QString ordem = " order by F.NUMERO_FATURA, I.ORDEM_FATURA";
        QTest::newRow("all, by due date") << "" << 0 << 0 << " and I.DATA_FATURA between :DataIni and :DataFim" + ordem << p;
        QTest::newRow("settled, by issue date, one customer")
            << "7" << 1 << 1
            << " and I.BAIXADO = :BAIXADO and F.CODIGO_CLI = :CODIGO_CLI and F.DATA_EMISSAO between :DataIni and :DataFim" + ordem
            << "BAIXADO=S, CODIGO_CLI=7, " + p;
        QTest::newRow("open, by payment date")
            << "" << 2 << 2 << " and I.BAIXADO = :BAIXADO and I.DATA_PAGAMENTO between :DataIni and :DataFim" + ordem
            << "BAIXADO=N, " + p;
    }
    void invoiceQuery()
    {
        QFETCH(QString, cliente);
        QFETCH(int, filtrar);
        QFETCH(int, exibir);
        QFETCH(QString, condicoes);
        QFETCH(QString, parametros);
        const ConsultaRelatorio c = TfrmReportFatura::consulta(QDate(2024, 3, 1), QDate(2024, 3, 31), cliente, filtrar, exibir);
        QVERIFY2(c.sql().endsWith("F.CODIGO_CLI = C.CODIGO_CLI " + condicoes), qPrintable(c.sql()));
        QCOMPARE(parametrosTexto(c.parametros()), parametros);
    }

    void invoicesOneGroupPerInvoice()
    {
        CapturaRelatorio captura;
        TfrmRelatorioFatura form;
        periodo(form, "01/03/2024", "31/03/2024");
        form.btbtnImprimir->click();
        QCOMPARE(captura.vezes, 1);
        golden::comparar(captura.texto, "reports/expected/faturas.txt");
        semFalhas(captura, "faturas");
    }

    void invoicesBadInput_data()
    {
        QTest::addColumn<QString>("final_");
        QTest::addColumn<int>("filtrar");
        QTest::addColumn<int>("exibir");
        QTest::addColumn<QString>("mensagem");
        // Open instalments have no payment date.
        QTest::newRow("payment date and open") << "31/03/2024" << 2 << 2
                                               << "Nada encontrado no período informado! Tecle <ENTER>.";
        QTest::newRow("empty date: back to the start") << "" << 0 << 0 << "";
    }
    void invoicesBadInput()
    {
        QFETCH(QString, final_);
        QFETCH(int, filtrar);
        QFETCH(int, exibir);
        QFETCH(QString, mensagem);
        CapturaRelatorio captura;
        qel::msg::ScriptedAnswers caixas;
        TfrmRelatorioFatura form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        periodo(form, "01/03/2024", final_);
        form.rdgrpFiltrarPor->button(filtrar)->setChecked(true);
        form.rdgrpExibir->button(exibir)->setChecked(true);
        form.dtedtDataFinal->setFocus();
        form.btbtnImprimir->click();
        QCOMPARE(captura.vezes, 0);
        QCOMPARE(caixas.texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        if (mensagem.isEmpty())
            QCOMPARE(QApplication::focusWidget(), form.dtedtDataInicial);
    }

    // ---------------------------------------------------------------- cash book

    void cashQuery_data()
    {
        QTest::addColumn<QString>("conta");
        QTest::addColumn<bool>("agrupar");
        QTest::addColumn<int>("exibir");
        QTest::addColumn<QString>("condicoes");
        QTest::addColumn<QString>("parametros");
        const QString periodo = "C.DATA between :pDataInicial and :pDataFinal";
        const QString p = "pDataInicial=01/03/2024, pDataFinal=31/03/2024";
        QTest::newRow("empty mask, all") << "  .   " << false << 0 << " and " + periodo + " order by C.DATA" << p;
        QTest::newRow("an account, grouped")
            << "01.001" << true << 0 << " and P.COD_CONTA = :COD_CONTA and " + periodo + " order by P.DESCRICAO_PLANO, C.DATA"
            << "COD_CONTA=01.001, " + p;
        QTest::newRow("credit accounts") << "." << false << 1
                                         << " and P.TIPO_CONTA = :TIPO_CONTA and " + periodo + " order by C.DATA"
                                         << "TIPO_CONTA=R, " + p;
        QTest::newRow("debit accounts") << "" << false << 2
                                        << " and P.TIPO_CONTA = :TIPO_CONTA and " + periodo + " order by C.DATA"
                                        << "TIPO_CONTA=D, " + p;
    }
    void cashQuery()
    {
        QFETCH(QString, conta);
        QFETCH(bool, agrupar);
        QFETCH(int, exibir);
        QFETCH(QString, condicoes);
        QFETCH(QString, parametros);
        const ConsultaRelatorio c = TfrmReportCaixa::consulta(QDate(2024, 3, 1), QDate(2024, 3, 31), conta, agrupar, exibir);
        QVERIFY2(c.sql().endsWith("C.COD_PAGAMENTO = F.COD_PAGAMENTO " + condicoes), qPrintable(c.sql()));
        QCOMPARE(parametrosTexto(c.parametros()), parametros);
    }

    void cashBook_data()
    {
        QTest::addColumn<bool>("agrupar");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("plain") << false << "reports/expected/fluxo_caixa.txt";
        QTest::newRow("by account") << true << "reports/expected/fluxo_caixa_plano.txt";
    }
    void cashBook()
    {
        // The entry's history and the payment form's name both print.
        QFETCH(bool, agrupar);
        QFETCH(QString, esperado);
        CapturaRelatorio captura;
        TfrmRelatorioCaixa form;
        periodo(form, "01/03/2024", "31/03/2024");
        form.chckbxAgrupar->setChecked(agrupar);
        form.btbtnImprimir->click();
        QCOMPARE(captura.vezes, 1);
        QVERIFY(captura.campos.contains("DESCRICAO") && captura.campos.contains("DESCRICAO_1"));
        golden::comparar(captura.texto, esperado);
        semFalhas(captura, agrupar ? "fluxo_caixa_plano" : "fluxo_caixa");
    }

    void cashBookDebitAccountsAndOneAccount()
    {
        CapturaRelatorio captura;
        TfrmRelatorioCaixa form;
        periodo(form, "01/03/2024", "31/03/2024");
        form.rdgrpExibirCaixa->button(2)->setChecked(true);
        form.btbtnImprimir->click();
        // Only the debit account's entries, and their credit still counts.
        QVERIFY(captura.texto.contains("ESTORNO ALUGUEL") && !captura.texto.contains("VENDA 500"));
        QVERIFY2(captura.texto.contains("Crédito : | R$ 10,00"), qPrintable(captura.texto));
        QVERIFY(captura.texto.contains("Total : | -R$ 790,00") || captura.texto.contains("Total : | R$ -790,00"));

        form.rdgrpExibirCaixa->button(0)->setChecked(true);
        form.cmbedtCodigoConta->codigo->setText("03001");
        QCOMPARE(form.cmbedtCodigoConta->codigo->text(), QStringLiteral("03.001"));
        form.btbtnImprimir->click();
        QCOMPARE(captura.vezes, 2);
        QCOMPARE(form.cmbedtCodigoConta->descricao->text(), QStringLiteral("VENDAS A PRAZO"));
        QVERIFY(captura.texto.contains("VENDA 501") && !captura.texto.contains("ALUGUEL"));
    }

    void cashBookBlankDateIsInvalid()
    {
        CapturaRelatorio captura;
        qel::msg::ScriptedAnswers caixas;
        TfrmRelatorioCaixa form;
        periodo(form, "01/03/2024", "");
        form.btbtnImprimir->click();
        QCOMPARE(captura.vezes, 0);
        QCOMPARE(caixas.texts().size(), 1);
        QVERIFY2(caixas.texts().constFirst().endsWith("' não é uma data válida."), qPrintable(caixas.texts().join('|')));
    }

    // ---------------------------------------------------------------- card entries

    void cardQuery_data()
    {
        QTest::addColumn<QString>("operadora");
        QTest::addColumn<QString>("exibir");
        QTest::addColumn<QString>("ordem");
        QTest::addColumn<QString>("condicoes");
        QTest::addColumn<QString>("parametros");
        QTest::newRow("all, by due date")
            << " " << "TODAS" << "0"
            << " and L.DATA_VENCIMENTO between :pDataInicial and :pDataFinal order by O.NOME_OPERADORA, L.DATA_VENCIMENTO"
            << "pDataInicial=01/03/2024, pDataFinal=31/03/2024";
        QTest::newRow("settled, one operator, by entry date")
            << "VISA CRÉDITO" << "BAIXADAS" << "1"
            << " and L.DATA_LANCAMENTO between :pDataInicial and :pDataFinal and L.BAIXADO = :BAIXADO and "
               "O.NOME_OPERADORA = :NOME_OPERADORA order by O.NOME_OPERADORA, L.DATA_LANCAMENTO"
            << "pDataInicial=01/03/2024, pDataFinal=31/03/2024, BAIXADO=S, NOME_OPERADORA=VISA CRÉDITO";
        QTest::newRow("open") << "" << "EM ABERTO" << "0"
                              << " and L.DATA_VENCIMENTO between :pDataInicial and :pDataFinal and L.BAIXADO = :BAIXADO "
                                 "order by O.NOME_OPERADORA, L.DATA_VENCIMENTO"
                              << "pDataInicial=01/03/2024, pDataFinal=31/03/2024, BAIXADO=N";
    }
    void cardQuery()
    {
        QFETCH(QString, operadora);
        QFETCH(QString, exibir);
        QFETCH(QString, ordem);
        QFETCH(QString, condicoes);
        QFETCH(QString, parametros);
        const ConsultaRelatorio c =
            TfrmReportLancamentoCartao::consulta(QDate(2024, 3, 1), QDate(2024, 3, 31), operadora, exibir, ordem);
        QCOMPARE(c.sql(), "Select L.*, O.NOME_OPERADORA from LANCAMENTO_CARTAO L, OPERADORA O where L.ID_OPERADORA = "
                          "O.ID_OPERADORA " + condicoes);
        QCOMPARE(parametrosTexto(c.parametros()), parametros);
    }

    void cardValueColumn_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("cabeca");
        QTest::addColumn<QString>("campo");
        QTest::newRow("gross") << "BRUTO" << "Valor" << "VALOR";
        QTest::newRow("net") << "LIQUIDO" << "Valor Liquido" << "VALOR_LIQUIDO";
    }
    void cardValueColumn()
    {
        // The heading, the detail field and both sums switch together.
        QFETCH(QString, valor);
        QFETCH(QString, cabeca);
        QFETCH(QString, campo);
        const qel::report::Report r = TfrmReportLancamentoCartao::layout(valor);
        QStringList cabecas, celulas;
        for (const qel::report::Band &banda : r.bands)
            for (const qel::report::Element &e : banda.elements)
                (banda.kind == qel::report::BandKind::ColumnHeader ? cabecas : celulas) << e.text;
        QVERIFY(cabecas.contains(cabeca));
        QVERIFY(celulas.contains("[" + campo + "]"));
        QVERIFY(!celulas.contains(campo == "VALOR" ? "[VALOR_LIQUIDO]" : "[VALOR]"));
        QCOMPARE(r.aggregates.size(), 2);
        for (const qel::report::Aggregate &soma : r.aggregates)
            QCOMPARE(soma.field, campo);
    }

    void cardEntries()
    {
        CapturaRelatorio captura;
        TfrmRelatorioLancamentoCartao form;
        form.show();
        // Today's dates, every operator, all entries, net values.
        QCOMPARE(form.dtedtDataInicial->date(), QDate::currentDate());
        QCOMPARE(form.cmbbxOperadora->count(), 3);
        QCOMPARE(form.cmbbxOperadora->currentText(), QString());
        QCOMPARE(form.cmbbxExibir->currentText(), QStringLiteral("TODAS"));
        QCOMPARE(form.cmbbxExibirValor->currentText(), QStringLiteral("LIQUIDO"));
        periodo(form, "01/03/2024", "31/03/2024");
        form.rdgrpOrdem->button(1)->setChecked(true); // by entry date: all three
        form.btbtnImprimir->click();
        QCOMPARE(captura.vezes, 1);
        golden::comparar(captura.texto, "reports/expected/lancamento_cartao.txt");
        semFalhas(captura, "lancamento_cartao");

        form.cmbbxExibirValor->setCurrentText("BRUTO");
        form.btbtnImprimir->click();
        QVERIFY2(captura.texto.contains("Total Geral : | R$ 250,00"), qPrintable(captura.texto));
    }

    void cardEntriesEmptyShowNothing()
    {
        CapturaRelatorio captura;
        qel::msg::ScriptedAnswers caixas;
        TfrmReportLancamentoCartao relatorio;
        relatorio.Imprimir("01/01/2023", "31/01/2023", "", "TODAS", "0", "LIQUIDO");
        QCOMPARE(captura.vezes, 0);
        QVERIFY(caixas.texts().isEmpty());
    }

    // The settlement windows' report buttons: once the reports are
    // registered, the titles report of the side with the period and party.
    void aberturaPelasBaixas()
    {
        testkit::JanelaPrincipal principal(m_loja->dados(), relatorios::registrarRelatorios);
        qel::msg::ScriptedAnswers respostas;
        testkit::FormDriver driver;
        QString receber, pagar;
        driver.quando<TfrmRelatorioContaReceber>([&](TfrmRelatorioContaReceber &f) {
            receber = f.dtedtDataInicial->date().toString(Qt::ISODate) + QLatin1Char(' ')
                      + f.dtedtDataFinal->date().toString(Qt::ISODate) + QLatin1Char(' ')
                      + f.cmbedtCodigoCliente->codigo->text();
            f.btbtnFechar->click();
        });
        driver.quando<TfrmRelatorioContaPagar>([&](TfrmRelatorioContaPagar &f) {
            pagar = f.cmbedtCodigoFornecedor->codigo->text();
            f.btbtnFechar->click();
        });
        QVERIFY(search::AbrirRelatorioTitulos(nullptr, true, QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"),
                                              QStringLiteral("7")));
        QVERIFY(search::AbrirRelatorioTitulos(nullptr, false, QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"),
                                              QStringLiteral("7")));
        search::registrarRelatorioTitulos({});
        QVERIFY(driver.cumprido());
        QCOMPARE(receber, QStringLiteral("2024-03-01 2024-03-31 7"));
        QCOMPARE(pagar, QStringLiteral("7"));
    }

    void cleanupTestCase() { m_loja.reset(); }
};

QTEST_MAIN(TestRelatoriosFinanceiros)
#include "tst_relatorios_financeiros.moc"
