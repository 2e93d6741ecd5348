// The financial reports: their queries from the parameters, and each layout
// rendered whole from a small shop database.

#include "CapturaRelatorio.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/untRelatorioContaPagar.h"
#include "reports/untRelatorioContaReceber.h"
#include "reports/untReportContaPagar.h"
#include "reports/untReportContaReceber.h"
#include "support/Golden.h"
#include "support/LayoutLimpo.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"

#include <QAbstractButton>
#include <QButtonGroup>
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

    void cleanupTestCase() { m_loja.reset(); }
};

QTEST_MAIN(TestRelatoriosFinanceiros)
#include "tst_relatorios_financeiros.moc"
