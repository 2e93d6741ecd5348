// The master-data listings end to end on a real database: the parameters
// become the query and its bound values, and the rendered text is compared
// whole with its expected file.

#include "data/untDados.h"
#include "kit/impressao/FonteRelatorio.h"
#include "kit/search/LocalizaCliente.h"
#include "platform/report/Renderer.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/untRelatorioAniversariante.h"
#include "reports/untRelatorioCliente.h"
#include "reports/untRelatorioFolhaPonto.h"
#include "reports/untRelatorioFornecedor.h"
#include "reports/untRelatorioProduto.h"
#include "reports/untReportFolhaPontoIndividual.h"
#include "reports/untReportListagemCadastroCliente.h"
#include "reports/untReportListagemCadastroFornecedor.h"
#include "reports/untReportListagemCadastroProduto.h"
#include "support/Golden.h"
#include "support/LayoutLimpo.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace relatorios;
using shopsql::run;

namespace {

// Holds what the installed viewer recorded: how often it was called, the report as text and its
// laid-out pages. It is cleared right before a print, so a count of 0 afterwards means the report
// never reached the viewer.
struct Capturado {
    int vezes = 0;
    QString texto;
    qel::report::PageList paginas;
};

// Writes the bound parameters as name=value in the order the query holds them, so one comparison
// covers names, values, order and count. A null becomes <null>, apart from an empty text: code 7
// gives "CODIGO=7", a null code "CODIGO=<null>". Tests with a local variable named valores must
// call this as ::valores, because the local hides it.
QStringList valores(const ConsultaRelatorio &consulta)
{
    QStringList texto;
    for (const auto &[nome, valor] : consulta.parametros())
        texto << nome + "=" + (valor.isNull() ? QStringLiteral("<null>") : valor.toString());
    return texto;
}

} // namespace

// The tests share one database, filled in initTestCase and not written again in this class.
// Totals, orders and expected files hang on those rows, so changing one can move the result of
// several tests.
class TestListagens : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    Capturado m_capturado;

    // Prints the customer listing with the given button ids. Layout 0 is the complete listing, 1
    // the short one, 2 code, name and city; ordem 0 sorts by code, 1 by name; status 0 takes
    // everyone, 1 the released, 2 the blocked. The customer code is not touched, so a caller that
    // wants one customer sets it on the form first.
    void imprimirCliente(TfrmRelatorioCliente &form, int layout, int ordem, int status, const QString &cidade)
    {
        form.rdgrpExibirTudo->button(layout)->setChecked(true);
        form.rdgrpOrdem->button(ordem)->setChecked(true);
        form.rdgrpExibirSomente->button(status)->setChecked(true);
        form.edtNomeCidade->setText(cidade);
        // Cleared last, straight before the click, so the count covers this print alone. The
        // viewer runs inside click(), which is why callers can read the result as soon as this
        // returns.
        m_capturado = {};
        form.btbtnImprimir->click();
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        fb::Connection &db = m_loja->conexao();
        ::run(db, "INSERT INTO DADOSEMPRESA (FANTASIA, RAZAO, ENDERECO, CEP, CIDADE, ESTADO, CNPJ) VALUES "
                  "('CASA', 'CASA DAS FERRAMENTAS LTDA', 'RUA DAS FLORES, 10', '13000-000', 'CAMPINAS', 'SP', "
                  "'11.222.333/0001-81')");
        ::run(db, "DELETE FROM CLIENTE"); // the walk-in customer, registered today
        // Values are bound by position, so the lists below must follow this column order. The rows
        // give the filters something to tell apart: customer 1 lives in CAMPINAS and 5 in
        // Campinas, the city of 3 begins with 50% and that of 4 with 500, and 2 has no city.
        // Customer 3 alone is blocked; 2 and 4 have no contract date.
        const char *cliente =
            "INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, CGCCPF_CLI, CIDADE_CLI, STATUS_CLI, TELEFO_CLI, CONTATO_CLI, "
            "ENDERE_CLI, BAIRRO_CLI, CEP_CLI, ESTADO_CLI, LIMITE_CLI, SALDO_CLI, ENDERE_COB, CIDADE_COB, "
            "ENDERE_ENT, BAIRRO_ENT, CIDADE_ENT, ESTADO_ENT, CEP_ENT, DATA_ANIV, DATA_CONTRATO_CLI, MES_CLIENTE) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        const QVariant nulo;
        ::run(db, cliente,
              {1, "ANA SOUZA", "123.456.789-09", "CAMPINAS", "S", "(19)3232-1000", "ANA", "RUA A, 1", "CENTRO",
               "13010-000", "SP", 1500.0, 320.5, "RUA DA COBRANÇA, 9", "CAMPINAS", "AV. ENTREGA, 200", "TAQUARAL",
               "CAMPINAS", "SP", "13076-000", QDate(1980, 5, 12), QDate(2020, 1, 10), "MAIO"});
        ::run(db, cliente,
              {2, "BRUNO LIMA", "987.654.321-00", nulo, "S", "(19)9999-0000", "BRUNO", "RUA B, 2", nulo, "13020-000",
               "SP", 0.0, 0.0, nulo, nulo, nulo, nulo, nulo, nulo, nulo, QDate(1990, 5, 3), nulo, "MAIO"});
        ::run(db, cliente,
              {3, "CARLOS PEREIRA", "11.222.333/0001-81", "50% DA SERRA", "N", nulo, nulo, "RUA C, 3", "ALTO",
               "13030-000", "MG", 0.0, 0.0, nulo, nulo, nulo, nulo, nulo, nulo, nulo, QDate(1975, 6, 30),
               QDate(2021, 6, 1), "JUNHO"});
        ::run(db, cliente,
              {4, "DORA CAMPOS", "222.333.444-05", "500 MILHAS", "S", nulo, "DORA", "RUA D, 4", "VILA", "13040-000",
               "PR", 0.0, 0.0, nulo, nulo, nulo, nulo, nulo, nulo, nulo, QDate(1985, 12, 24), nulo, "DEZEMBRO"});
        ::run(db, cliente,
              {5, "EDU ALVES", "333.444.555-06", "Campinas", "S", nulo, nulo, "RUA E, 5", "SUL", "13050-000", "SP",
               0.0, 0.0, nulo, nulo, nulo, nulo, nulo, nulo, nulo, QDate(1979, 5, 20), QDate(2019, 5, 2), "MAIO"});

        // By code supplier 10 comes before 11, by name after it, so the two orders cannot be
        // mistaken for each other. Supplier 11 has no district, postcode, telephone or contact.
        const char *fornecedor =
            "INSERT INTO FORNECEDOR (CODIGO_FOR, NOME_FOR, CGC_FOR, INSCRI_FOR, ENDERE_FOR, BAIRRO_FOR, CIDADE_FOR, "
            "ESTADO_FOR, CEP_FOR, TELEFO_FOR, CONTATO_FOR, EMAIL_FOR, OBSERVACAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?)";
        ::run(db, fornecedor,
              {10, "ZINCO E CIA LTDA", "44.555.666/0001-77", "123.456", "RUA DO ZINCO, 10", "DISTRITO", "SUMARÉ", "SP",
               "13170-000", "(19)3800-0000", "ZECA", "zinco@exemplo.com.br", "ENTREGA ÀS TERÇAS"});
        ::run(db, fornecedor,
              {11, "AÇO FORTE SA", "55.666.777/0001-88", nulo, "AV. DO AÇO, 11", nulo, "LIMEIRA", "SP", nulo, nulo,
               nulo, nulo, nulo});
        ::run(db, "INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (1, 'TINTAS')");
        ::run(db, "INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (2, 'FERRAGENS')");
        // The rows go in as 0003, 0001, 0002, 0004, which is neither the order by code nor the one
        // by description: 0003, 0004, 0002, 0001. Groups sorted by description also run against
        // their codes, FERRAGENS (2) before TINTAS (1). Product 0002 is the one with ATIVO N.
        const char *produto =
            "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, EMBALAGEM, COD_GRUPO, COD_UNIDADE, CODIGO_FOR, "
            "PRECO_CUSTO, PRECO_VENDA, DESCONTO_MAXIMO, ESTOQUE_CONTABIL, ESTOQUE_FISICO, ATIVO, GERA_COMPROVANTE, "
            "LAVAVEL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        ::run(db, produto, {"0003", "ARRUELA", "CX 100", 2, "CX", 10, 4.5, 9.9, 0.5, 12.0, 11.5, "S", "N", "NAO"});
        ::run(db, produto, {"0001", "TINTA BRANCA 18L", "LATA", 1, "UN", 11, 150.0, 249.9, 10.0, 3.0, 3.0, "S", "S",
                            "SIM"});
        ::run(db, produto, {"0002", "PREGO 17X21", "KG", 2, "KG", 11, 12.0, 18.75, 0.0, 1234.5, 1200.25, "N", "N", "NAO"});
        ::run(db, produto, {"0004", "ESMALTE AZUL", "GALAO", 1, "UN", 10, 40.0, 65.0, 2.0, 0.0, 0.0, "S", "N", "NAO"});

        const char *funcionario = "INSERT INTO FUNCIONARIO (ID_FUNCIONARIO, NOME_FUNCIONARIO, CTPS_FUNCIONARIO, "
                                  "FUNCAO_FUNCIONARIO, HORA_ENTRADA, HORA_INI_INTERVALO, HORA_FIM_INTERVALO, "
                                  "HORA_SAIDA) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
        ::run(db, funcionario, {1, "MARIA DO CAIXA", "12345/001", "CAIXA", "08:00", "12:00", "13:00", "18:00"});
        ::run(db, funcionario, {2, "JOSÉ ESTOQUISTA", "54321/002", "ESTOQUISTA", "07:00", "11:00", "12:00", "16:00"});
        ::run(db, funcionario, {3, "PAULO VENDAS", nulo, "VENDEDOR", nulo, nulo, nulo, nulo});

        // Receives what a report would show, for the whole run, and records it.
        definirVisualizador([this](const qel::report::Report &r, const qel::report::ReportData &d, QWidget *) {
            ++m_capturado.vezes;
            // The data arrives const, so a copy carries the fixed printing time. With the real
            // clock in it, the text could not equal a stored file on the next run.
            qel::report::ReportData fixo = d;
            fixo.printedAt = QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5));
            m_capturado.texto = qel::report::textDump(r, fixo);
            m_capturado.paginas = qel::report::renderPages(r, fixo);
        });
    }

    // ---- the one customer look-up by code or document ---------------------

    void customerLookup_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("codigo"); // 0: not found
        QTest::newRow("code") << "2" << 2;
        QTest::newRow("code with blanks") << " 4 " << 4;
        // The table stores documents with their punctuation, so eleven bare digits must match
        // 123.456.789-09. As a code they would not fit a 32-bit integer, whose largest value is
        // 2147483647.
        QTest::newRow("bare CPF") << "12345678909" << 1;
        QTest::newRow("punctuated CPF") << "123.456.789-09" << 1;
        // Customer 3 is blocked and is found all the same: this look-up does not filter on the
        // status.
        QTest::newRow("14-digit CNPJ") << "11222333000181" << 3;
        QTest::newRow("punctuated CNPJ") << "11.222.333/0001-81" << 3;
        QTest::newRow("not found") << "999" << 0;
        // Twenty-two digits are more than the 14 of a CNPJ and more than a 64-bit integer holds;
        // the text must end as not found, not as a shortened number.
        QTest::newRow("too long for a document") << "1234567890123456789012" << 0;
        QTest::newRow("signed number is no code") << "-1" << 0;
    }
    void customerLookup()
    {
        QFETCH(QString, digitado);
        QFETCH(int, codigo);
        const auto achado = search::localizarCliente(m_loja->conexao(), digitado);
        // QCOMPARE leaves the function on a mismatch, so below this line a codigo other than 0
        // means achado holds a customer and achado->nome may be read.
        QCOMPARE(achado.has_value(), codigo != 0);
        if (achado)
            QCOMPARE(achado->codigo, codigo);

        // The listing's code edit: the code written back, the name shown.
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioCliente form;
        form.cmbedtCodigoCliente->codigo->setText(digitado);
        QCOMPARE(form.cmbedtCodigoClienteExit(), codigo != 0);
        if (codigo) {
            // What was typed gives way to the customer's code: "123.456.789-09" ends as "1", " 4 "
            // as "4".
            QCOMPARE(form.cmbedtCodigoCliente->codigo->text(), QString::number(codigo));
            QCOMPARE(form.cmbedtCodigoCliente->descricao->text(), achado->nome);
            QVERIFY(boxes.texts().isEmpty());
        } else {
            QCOMPARE(form.cmbedtCodigoCliente->descricao->text(), QString());
            QCOMPARE(boxes.texts(), QStringList{"Cliente não encontrado! Informe corretamente."});
        }
    }

    // ---- customers ----------------------------------------------------------

    void customerQuery_data()
    {
        // The arguments are texts: ordem "0" sorts by code and "1" by name; status "1" binds S,
        // "2" binds N and "0" adds no condition. The column condicoes is what must follow the
        // fixed select, down to the spaces.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("ordem");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QString>("condicoes");
        QTest::addColumn<QStringList>("valores");
        // position() looks for the typed text as it stands, so % and _ have no special meaning, as
        // they would with LIKE. The leading space is there because the text is joined on after
        // "and".
        const QString cidade = " position(cast(:CIDADE as varchar(60)) in C.CIDADE_CLI) > 0";
        // With no city typed the condition has to be left out, not bound to an empty text:
        // position() on a null city yields null, and customer 2, who has none, would drop out of
        // the full listing.
        QTest::newRow("all, by name, no city: no condition")
            << "" << "1" << "0" << "" << " order by C.NOME_CLI" << QStringList();
        QTest::newRow("code, by code") << "7" << "0" << "0" << ""
                                       << " where C.CODIGO_CLI = :CODIGO order by C.CODIGO_CLI"
                                       << QStringList{"CODIGO=7"};
        QTest::newRow("released, city") << "" << "1" << "1" << "CAMP"
                                        << " where C.STATUS_CLI = :STATUS and" + cidade + " order by C.NOME_CLI"
                                        << QStringList{"STATUS=S", "CIDADE=CAMP"};
        QTest::newRow("blocked, 50%") << "" << "1" << "2" << "50%"
                                      << " where C.STATUS_CLI = :STATUS and" + cidade + " order by C.NOME_CLI"
                                      << QStringList{"STATUS=N", "CIDADE=50%"};
    }
    void customerQuery()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, ordem);
        QFETCH(QString, status);
        QFETCH(QString, cidade);
        QFETCH(QString, condicoes);
        QFETCH(QStringList, valores);
        const ConsultaRelatorio consulta = TfrmReportListagemCadastroCliente::consulta(codigo, ordem, status, cidade);
        // varchar(9) fits the longer word: 'Bloqueado' has nine letters, 'Liberado' eight.
        QCOMPARE(consulta.sql(), "Select C.*, cast(iif(C.STATUS_CLI = 'S', 'Liberado', 'Bloqueado') as varchar(9)) "
                                 "as SITUACAO from CLIENTE C" + condicoes);
        QCOMPARE(::valores(consulta), valores);
    }

    void customerListing_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("ordem");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QString>("esperado"); // file, or the names in order
        QTest::newRow("short, everyone (no city too)") << 1 << 1 << 0 << "" << "" << "clientes_simplificada.txt";
        QTest::newRow("code, name and city, by code") << 2 << 0 << 0 << "" << "" << "clientes_cidade.txt";
        QTest::newRow("complete, one customer by CPF") << 0 << 1 << 0 << "123.456.789-09" << ""
                                                       << "clientes_completa.txt";
        // The city matches in the case typed, so this row finds customer 1 and the next one
        // customer 5, though both live in the same city.
        QTest::newRow("city in capitals, case as typed") << 2 << 0 << 0 << "" << "CAMPINAS" << "ANA SOUZA";
        QTest::newRow("lower-case city") << 2 << 0 << 0 << "" << "Campinas" << "EDU ALVES";
        // "50%" is found inside "50% DA SERRA" but not in "500 MILHAS". Read as a wildcard it
        // would match both, and the total would print 2 instead of 1.
        QTest::newRow("50% is literal") << 2 << 0 << 0 << "" << "50%" << "CARLOS PEREIRA";
        QTest::newRow("released only") << 2 << 1 << 1 << "" << ""
                                       << "ANA SOUZA,BRUNO LIMA,DORA CAMPOS,EDU ALVES";
        QTest::newRow("blocked only") << 2 << 1 << 2 << "" << "" << "CARLOS PEREIRA";
    }
    void customerListing()
    {
        QFETCH(int, layout);
        QFETCH(int, ordem);
        QFETCH(int, status);
        QFETCH(QString, codigo);
        QFETCH(QString, cidade);
        QFETCH(QString, esperado);
        // Collects the messages shown while it lives, so it is created before the form. An empty
        // list means the print raised no complaint.
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioCliente form;
        // The test does not call the exit handler, so a document stays in the edit as typed and
        // the listing itself has to get from "123.456.789-09" to customer 1.
        form.cmbedtCodigoCliente->codigo->setText(codigo);
        imprimirCliente(form, layout, ordem, status, cidade);
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(m_capturado.vezes, 1);
        if (esperado.endsWith(".txt")) {
            golden::comparar(m_capturado.texto, "reports/expected/" + esperado);
            return;
        }
        const QStringList nomes = esperado.split(',');
        // The total is what catches a customer too many: the loop below looks for the expected
        // names and would not notice an extra one.
        QVERIFY2(m_capturado.texto.contains(QStringLiteral("Total de Clientes Listados : %1").arg(nomes.size())),
                 qPrintable(m_capturado.texto));
        // Starting at -1 lets one comparison find both faults. indexOf gives -1 for a missing
        // name, which is not greater than -1, and a name printed too early gives a position below
        // the one before it.
        int anterior = -1;
        for (const QString &nome : nomes) {
            const int onde = m_capturado.texto.indexOf(nome);
            QVERIFY2(onde > anterior, qPrintable(nome));
            anterior = onde;
        }
    }

    void customerListingEmpty()
    {
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioCliente form;
        imprimirCliente(form, 1, 1, 0, "CIDADE QUE NAO EXISTE");
        QCOMPARE(m_capturado.vezes, 0);
        QCOMPARE(boxes.texts(), QStringList{"Não existem dados sobre os parametros informados! Tecle <ENTER>."});
    }

    // ---- suppliers -----------------------------------------------------------

    void supplierQuery_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("ordem");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("valores");
        QTest::newRow("all by name") << "" << "1" << "Select * from FORNECEDOR order by NOME_FOR" << QStringList();
        QTest::newRow("code bound") << "10" << "0"
                                    << "Select * from FORNECEDOR where CODIGO_FOR = :CODIGO order by CODIGO_FOR"
                                    << QStringList{"CODIGO=10"};
        // The text cannot be read as a number, so null is bound and the SQL stays the same as for
        // code 10. In SQL a comparison with null is not true for any row, so the result is empty
        // instead of holding every supplier.
        QTest::newRow("text never enters the query")
            << "10 or 1=1" << "0" << "Select * from FORNECEDOR where CODIGO_FOR = :CODIGO order by CODIGO_FOR"
            << QStringList{"CODIGO=<null>"};
    }
    void supplierQuery()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, ordem);
        QFETCH(QString, sql);
        QFETCH(QStringList, valores);
        const ConsultaRelatorio consulta = TfrmReportListagemCadastroFornecedor::consulta(codigo, ordem);
        QCOMPARE(consulta.sql(), sql);
        QCOMPARE(::valores(consulta), valores);
    }

    void supplierListing_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("short, all") << "" << 1 << "fornecedores_simplificada.txt";
        QTest::newRow("complete, one code") << "10" << 0 << "fornecedores_completa.txt";
    }
    void supplierListing()
    {
        QFETCH(QString, codigo);
        QFETCH(int, layout);
        QFETCH(QString, esperado);
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioFornecedor form;
        form.cmbedtCodigoFornecedor->codigo->setText(codigo);
        form.rdgrpExibirTudo->button(layout)->setChecked(true);
        m_capturado = {};
        form.btbtnImprimir->click();
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(m_capturado.vezes, 1);
        golden::comparar(m_capturado.texto, "reports/expected/" + esperado);
    }

    // Calls the report itself, past the form, with text that is no code. The null bound for it has
    // to end like any empty listing: no call to the viewer and one message.
    void supplierCodeNotANumber()
    {
        qel::msg::ScriptedAnswers boxes;
        m_capturado = {};
        TfrmReportListagemCadastroFornecedor relatorio;
        relatorio.Imprimir("10 or 1=1", "0", "1");
        QCOMPARE(m_capturado.vezes, 0);
        QCOMPARE(boxes.texts(), QStringList{"Não existem dados sobre os parametros informados! Tecle <ENTER>."});
    }

    // ---- products ------------------------------------------------------------

    void productQuery_data()
    {
        // Grouping puts G.DESCRICAO ahead of the chosen order; ativo "1" binds S and "2" binds N.
        // A condition in resto starts with "and", because the fixed part already has a where for
        // its joins.
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<bool>("agrupar");
        QTest::addColumn<QString>("ordem");
        QTest::addColumn<QString>("ativo");
        QTest::addColumn<QString>("resto");
        QTest::addColumn<QStringList>("valores");
        QTest::newRow("not grouped, by code") << "" << "" << false << "0" << "0" << " order by P.ID_PRODUTO"
                                              << QStringList();
        QTest::newRow("grouped, by description")
            << "" << "" << true << "1" << "0" << " order by G.DESCRICAO, P.DESCRICAO_PRODUTO" << QStringList();
        QTest::newRow("product, group, released")
            << "0001" << "1" << false << "1" << "1"
            << " and P.ID_PRODUTO = :PRODUTO and G.COD_GRUPO = :GRUPO and P.ATIVO = :ATIVO order by "
               "P.DESCRICAO_PRODUTO"
            << QStringList{"PRODUTO=0001", "GRUPO=1", "ATIVO=S"};
        QTest::newRow("blocked") << "" << "" << true << "0" << "2"
                                 << " and P.ATIVO = :ATIVO order by G.DESCRICAO, P.ID_PRODUTO"
                                 << QStringList{"ATIVO=N"};
    }
    void productQuery()
    {
        QFETCH(QString, produto);
        QFETCH(QString, grupo);
        QFETCH(bool, agrupar);
        QFETCH(QString, ordem);
        QFETCH(QString, ativo);
        QFETCH(QString, resto);
        QFETCH(QStringList, valores);
        const ConsultaRelatorio consulta =
            TfrmReportListagemCadastroProduto::consulta(produto, grupo, agrupar, ordem, ativo);
        // This part ends in a space and resto begins with one, so the compared text holds two in a
        // row. The joins are inner ones: a product without a group or a supplier would not be
        // listed, and the products inserted above have both.
        QCOMPARE(consulta.sql(), "Select P.*, F.NOME_FOR, G.DESCRICAO from PRODUTO P, GRUPO G, FORNECEDOR F where "
                                 "P.COD_GRUPO = G.COD_GRUPO and P.CODIGO_FOR = F.CODIGO_FOR " + resto);
        QCOMPARE(::valores(consulta), valores);
    }

    void productListing_data()
    {
        // Here agrupar is the id of a button, not a yes or no: 0 groups and 1 does not, the
        // reverse of the bool that productQuery passes.
        QTest::addColumn<int>("agrupar");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("ordem");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("short, not grouped, by code") << 1 << 1 << 0 << "produtos_simplificada.txt";
        QTest::newRow("short, grouped") << 0 << 1 << 1 << "produtos_simplificada_agrupada.txt";
        QTest::newRow("complete, not grouped") << 1 << 0 << 0 << "produtos_completa.txt";
        QTest::newRow("complete, grouped") << 0 << 0 << 1 << "produtos_completa_agrupada.txt";
    }
    void productListing()
    {
        QFETCH(int, agrupar);
        QFETCH(int, layout);
        QFETCH(int, ordem);
        QFETCH(QString, esperado);
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioProduto form;
        form.rdgrpAgrupar->button(agrupar)->setChecked(true);
        form.rdgrpExibirTudo->button(layout)->setChecked(true);
        form.rdgrpOrdem->button(ordem)->setChecked(true);
        m_capturado = {};
        form.btbtnImprimir->click();
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(m_capturado.vezes, 1);
        golden::comparar(m_capturado.texto, "reports/expected/" + esperado);
    }

    void productSummary_data()
    {
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<int>("ativo");
        QTest::addColumn<QString>("esperado"); // file, or the codes in order
        QTest::newRow("all") << "" << "" << 0 << "produtos_resumida.txt";
        // Supplier 11 has 0001 TINTA BRANCA 18L and 0002 PREGO 17X21. The summary must print 0002
        // first, so it does not run by code.
        QTest::newRow("one supplier") << "11" << "" << 0 << "0002,0001";
        // Group 2 holds 0002 and 0003, but 0002 has ATIVO N, which leaves 0003.
        QTest::newRow("group and released") << "" << "2" << 1 << "0003";
        QTest::newRow("blocked") << "" << "" << 2 << "0002";
    }
    void productSummary()
    {
        QFETCH(QString, fornecedor);
        QFETCH(QString, grupo);
        QFETCH(int, ativo);
        QFETCH(QString, esperado);
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioProdutoResumido form;
        form.cmbedtCodigoFornecedor->codigo->setText(fornecedor);
        form.cmbedtCodigoGrupo->codigo->setText(grupo);
        form.rdgrpExibirSomente->button(ativo)->setChecked(true);
        m_capturado = {};
        form.btbtnImprimir->click();
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(m_capturado.vezes, 1);
        if (esperado.endsWith(".txt")) {
            golden::comparar(m_capturado.texto, "reports/expected/" + esperado);
            return;
        }
        const QStringList codigos = esperado.split(',');
        QVERIFY2(m_capturado.texto.contains(QStringLiteral("Total de Produtos Listados : %1").arg(codigos.size())),
                 qPrintable(m_capturado.texto));
        int anterior = -1;
        for (const QString &codigo : codigos) {
            // The code is searched with the column mark after it, so that the same digits inside
            // another value are not taken for the product.
            const int onde = m_capturado.texto.indexOf(codigo + " |");
            QVERIFY2(onde > anterior, qPrintable(codigo));
            anterior = onde;
        }
    }

    // ---- birthdays and contract starts ----------------------------------------

    void birthdays_data()
    {
        // Value 0 of listagem lists contracts and 1 birthdays. The choice in tipo belongs to
        // contracts, and -1 leaves its buttons alone. Dates are written dd/MM/yyyy, and an empty
        // text means no date.
        QTest::addColumn<int>("listagem");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final_");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<int>("ordem");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("esperado"); // file, or the names in order; empty: nothing found
        QTest::newRow("contracts by month") << 0 << 0 << "" << "" << "MAIO" << 1 << 0 << "contratos_mes.txt";
        // The contracts date from 10/01/2020 for Ana, 01/06/2021 for Carlos and 02/05/2019 for
        // Edu, who falls before the period. A customer without a date cannot fall within it.
        QTest::newRow("contracts by period") << 0 << 0 << "01/01/2020" << "31/12/2021" << "" << 1 << 0
                                             << "ANA SOUZA,CARLOS PEREIRA";
        // Carlos's month is JUNHO, so MAIO would exclude him if it were applied on top of the
        // period.
        QTest::newRow("period wins over the month") << 0 << 0 << "01/01/2021" << "31/12/2021" << "MAIO" << 1 << 0
                                                    << "CARLOS PEREIRA";
        // Customers 2 and 4 have no contract date; their months are MAIO and DEZEMBRO, so JUNHO
        // would leave nothing if it counted.
        QTest::newRow("no contract date: the month plays no part")
            << 0 << 1 << "" << "" << "JUNHO" << 1 << 0 << "contratos_avulsos.txt";
        QTest::newRow("birthdays by period, year included") << 1 << -1 << "01/01/1980" << "31/12/1990" << "" << 1 << 0
                                                            << "aniversariantes_periodo.txt";
        // The whole stored date is compared, so someone born on 12/05/1980 is not within May 2024.
        QTest::newRow("birthdays in this year's May: stored year counts")
            << 1 << -1 << "01/05/2024" << "31/05/2024" << "" << 1 << 0 << "";
        // Sorted by the full date, year first: 20/05/1979, 12/05/1980, 03/05/1990. Sorting by the
        // day of the month would give exactly the reverse.
        QTest::newRow("birthdays by month, by birth date") << 1 << -1 << "" << "" << "MAIO" << 2 << 0
                                                           << "EDU ALVES,ANA SOUZA,BRUNO LIMA";
        // The month is not that of the contract: Ana is listed under MAIO with one from January.
        // Bruno has no contract date and comes first, since Firebird puts nulls ahead in ascending
        // order; then follow 02/05/2019 and 10/01/2020.
        QTest::newRow("contracts by month, by their date") << 0 << 0 << "" << "" << "MAIO" << 2 << 0
                                                           << "BRUNO LIMA,EDU ALVES,ANA SOUZA";
        QTest::newRow("birthdays blocked") << 1 << -1 << "" << "" << "JUNHO" << 1 << 2 << "CARLOS PEREIRA";
        QTest::newRow("birthdays released") << 1 << -1 << "" << "" << "JUNHO" << 1 << 1 << "";
    }
    void birthdays()
    {
        QFETCH(int, listagem);
        QFETCH(int, tipo);
        QFETCH(QString, inicial);
        QFETCH(QString, final_);
        QFETCH(QString, mes);
        QFETCH(int, ordem);
        QFETCH(int, status);
        QFETCH(QString, esperado);
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioAniversariante form;
        // Shown first because isVisible() is false for the children of a hidden window, and the
        // check on the group box below would fail for contracts.
        form.show();
        // Unlike setChecked(), click() emits clicked, as a user's press does, so a handler on that
        // signal runs too.
        form.rdgrpTipoListagem->button(listagem)->click();
        QCOMPARE(form.grpbxTipoCliente->isVisible(), listagem == 0);
        if (tipo >= 0)
            form.rdgrpTipoCliente->button(tipo)->setChecked(true);
        form.dtedtDataInicial->setDate(QDate::fromString(inicial, "dd/MM/yyyy"));
        form.dtedtDataFinal->setDate(QDate::fromString(final_, "dd/MM/yyyy"));
        form.cmbbxMesCliente->setCurrentText(mes);
        form.rdgrpOrdem->button(ordem)->setChecked(true);
        form.rdgrpExibirSomente->button(status)->setChecked(true);
        m_capturado = {};
        form.btbtnImprimir->click();
        if (esperado.isEmpty()) {
            QCOMPARE(m_capturado.vezes, 0);
            QCOMPARE(boxes.texts(), QStringList{"Não existem dados sobre os parametros informados! Tecle <ENTER>."});
            return;
        }
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(m_capturado.vezes, 1);
        QVERIFY(m_capturado.texto.contains(listagem == 0 ? "\nContratos\n" : "\nAniversariantes\n"));
        // The heading names the month when no period was given, even where the month had no effect
        // on the rows: the list of customers without a contract date prints "Mês : JUNHO". With
        // both given it must print the period.
        const QString periodo = inicial.isEmpty() ? "Mês : " + mes : "Período : " + inicial + " até " + final_;
        QVERIFY2(m_capturado.texto.contains(periodo), qPrintable(m_capturado.texto));
        if (esperado.endsWith(".txt")) {
            golden::comparar(m_capturado.texto, "reports/expected/" + esperado);
            return;
        }
        const QStringList nomes = esperado.split(',');
        QVERIFY2(m_capturado.texto.contains(QStringLiteral("Total de Clientes Listados : %1").arg(nomes.size())),
                 qPrintable(m_capturado.texto));
        int anterior = -1;
        for (const QString &nome : nomes) {
            const int onde = m_capturado.texto.indexOf(nome);
            QVERIFY2(onde > anterior, qPrintable(nome));
            anterior = onde;
        }
    }

    void birthdaysBadInput_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final_");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("mensagem");
        const QString semPeriodo = "Informe o período corretamente ou Mês desejado! Tecle <ENTER>";
        QTest::newRow("no dates, no month") << "" << "" << "" << semPeriodo;
        QTest::newRow("one date, no month") << "01/05/2024" << "" << "" << semPeriodo;
        // A date that does not exist stops the print even though MAIO is chosen: the month is no
        // fallback for a wrong date.
        QTest::newRow("invalid date") << "31/02/2024" << "31/03/2024" << "MAIO" << "'31/02/2024' não é uma data válida.";
    }
    void birthdaysBadInput()
    {
        QFETCH(QString, inicial);
        QFETCH(QString, final_);
        QFETCH(QString, mes);
        QFETCH(QString, mensagem);
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioAniversariante form;
        form.show();
        // Entered as text, because a QDate cannot hold 31/02/2024: fromString would have made it
        // an invalid date before the form saw it.
        form.dtedtDataInicial->setText(inicial);
        form.dtedtDataFinal->setText(final_);
        form.cmbbxMesCliente->setCurrentText(mes);
        m_capturado = {};
        form.btbtnImprimir->click();
        QCOMPARE(m_capturado.vezes, 0);
        QCOMPARE(boxes.texts(), QStringList{mensagem});
    }

    void birthdayMonths()
    {
        TfrmRelatorioAniversariante form;
        // A blank entry and twelve months. The blank allows a period without a month, and puts
        // each month at its own number: JANEIRO at 1, DEZEMBRO at 12.
        QCOMPARE(form.cmbbxMesCliente->count(), 13);
        QCOMPARE(form.cmbbxMesCliente->itemText(0), QString());
        QCOMPARE(form.cmbbxMesCliente->itemText(1), QStringLiteral("JANEIRO"));
        QCOMPARE(form.cmbbxMesCliente->itemText(12), QStringLiteral("DEZEMBRO"));
        QCOMPARE(form.rdgrpOrdem->checkedId(), 1);
    }

    // ---- time sheets -------------------------------------------------------------

    void timeSheetYears()
    {
        // The list runs from five years back to forty ahead: 2022 to 2067 for 2027, or 5 + 1 + 40
        // = 46 entries, with the year itself at index 5. The date is passed in, so these values
        // hold in whatever year the test runs.
        const QStringList anos = TfrmRelatorioFolhaPonto::anos(QDate(2027, 1, 5));
        QCOMPARE(anos.size(), 46);
        QCOMPARE(anos.first(), QStringLiteral("2022"));
        QCOMPARE(anos.at(5), QStringLiteral("2027"));
        QCOMPARE(anos.last(), QStringLiteral("2067"));
        TfrmRelatorioFolhaPonto form;
        form.show();
        QCOMPARE(form.cmbbxAno->count(), 46);
        // The form goes by the real clock, so the expected year is worked out as well. The month
        // does not follow the clock and starts at Janeiro.
        QCOMPARE(form.cmbbxAno->currentText(), QString::number(QDate::currentDate().year()));
        QCOMPARE(form.cmbbxMes->currentText(), QStringLiteral("Janeiro"));
        form.hide();
        form.show(); // shown again: the list is filled again, not doubled
        QCOMPARE(form.cmbbxAno->count(), 46);
    }

    void timeSheetEveryEmployee()
    {
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioFolhaPonto form;
        form.show();
        // Chosen after show(), which fills the year list again; a year set before it could be
        // lost.
        form.cmbbxMes->setCurrentText("Março");
        form.cmbbxAno->setCurrentText("2024");
        m_capturado = {};
        form.btbtnImprimir->click();
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(m_capturado.vezes, 1);
        QCOMPARE(m_capturado.paginas.pages.size(), 3); // one sheet per employee
        // The company has no district: the rest of its address still prints.
        QVERIFY(m_capturado.texto.contains("RUA DAS FLORES, 10-- Cep : 13000-000-CAMPINAS-SP"));
        golden::comparar(m_capturado.texto, "reports/expected/folha_ponto.txt");
        // A failed check inside golden::comparar returns from that function alone. Without this
        // the layout check would go on after a wrong text.
        if (QTest::currentTestFailed())
            return;
        // The caption down its box, the grid and the fields all inside their boxes.
        qel::report::PageList uma = m_capturado.paginas;
        uma.pages = {uma.pages.first()};
        const QStringList falhas = testkit::falhasDeLayout(uma, "folha_ponto");
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
    }

    void timeSheetOneEmployee_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nome"); // empty: nothing printed
        QTest::newRow("code bound") << "2" << "JOSÉ ESTOQUISTA";
        QTest::newRow("unknown code") << "9" << "";
    }
    void timeSheetOneEmployee()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        const ConsultaRelatorio consulta = TfrmReportFolhaPontoIndividual::consulta(codigo);
        // The SQL is the same for code 2 and code 9; what differs is the value bound to CODIGO,
        // checked on the next line.
        QVERIFY(consulta.sql().endsWith(" where F.ID_FUNCIONARIO = :CODIGO order by F.ID_FUNCIONARIO"));
        QCOMPARE(::valores(consulta), QStringList{"CODIGO=" + codigo});
        qel::msg::ScriptedAnswers boxes;
        m_capturado = {};
        TfrmReportFolhaPontoIndividual relatorio;
        relatorio.Imprimir(codigo, "Maio", "2025");
        if (nome.isEmpty()) {
            QCOMPARE(m_capturado.vezes, 0);
            QCOMPARE(boxes.texts(), QStringList{"Nada a ser impresso nos parâmetros informados! Tecle <ENTER>."});
            return;
        }
        // One page, against three when every employee is printed, so the condition on the code did
        // reach the database.
        QCOMPARE(m_capturado.paginas.pages.size(), 1);
        QVERIFY(m_capturado.texto.contains(nome));
        QVERIFY(m_capturado.texto.contains("Maio"));
        QVERIFY(m_capturado.texto.contains("2025"));
    }

    void cleanupTestCase()
    {
        // The viewer's lambda holds this, so it is replaced by an empty function while the object
        // still exists.
        definirVisualizador({});
        m_loja.reset();
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the slots in the order
// declared, after initTestCase. Q_OBJECT inside a .cpp needs the generated .moc included below it.
QTEST_MAIN(TestListagens)
#include "tst_listagens.moc"
