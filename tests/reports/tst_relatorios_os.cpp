// The service-order reports, services by customer and sales by salesman:
// the rows each choice reads from a small shop, the template and title each
// choice prints through, the values the templates ask for, and the forms'
// checks before printing.

#include "data/untDados.h"
#include "kit/impressao/ModelosRelatorio.h"
#include "kit/impressao/PastaRelatorios.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/template/ReportDesigner.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/LinhasModelo.h"
#include "reports/OrdemServicoConsultas.h"
#include "reports/untRelatorioOrcamentoVendedor.h"
#include "reports/untRelatorioOrdemServico.h"
#include "reports/untRelatorioServicoCliente.h"
#include "support/FormDriver.h"
#include "support/Golden.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "util/untBiblioteca.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

using namespace relatorios;
using qel::report::RowSet;
using shopsql::run;

// QtTest keeps column values in QVariant, so a type used with addColumn and QFETCH has to be
// declared as a metatype. This one serves the row tests, and the std::function below it serves the
// printing test.
Q_DECLARE_METATYPE(relatorios::os::Filtros)
Q_DECLARE_METATYPE(std::function<void(relatorios::TfrmRelatorioBase &)>)

namespace {

// 2024 is a leap year, so February ends on the 29th. Order 101 is emitted on that evening, which
// puts it inside a period starting at kFev and outside one starting at kMar.
const QDate kFev(2024, 2, 1), kMar(2024, 3, 1), kFim(2024, 3, 31);

// Fills the empty shop that the whole class shares. The expected lists, sums and printed texts
// further down are worked out from these rows, so a row added or changed here can shift results in
// several tests at once.
void fixture(fb::Connection &db)
{
    const char *linhas[] = {
        "insert into DADOSEMPRESA (FANTASIA, RAZAO) values ('OFICINA TESTE', 'OFICINA TESTE LTDA')",
        "insert into CLIENTE (CODIGO_CLI, NOME_CLI, CGCCPF_CLI, STATUS_CLI, TELEFO_CLI) values (11, 'ANA', '529.982.247-25', 'S', '(11)1111-1111')",
        "insert into CLIENTE (CODIGO_CLI, NOME_CLI, CGCCPF_CLI, STATUS_CLI) values (12, 'BRUNO', '11.222.333/0001-81', 'S')",
        "insert into CLIENTE (CODIGO_CLI, NOME_CLI, STATUS_CLI) values (13, 'CARLA', 'S')",
        "insert into FUNCIONARIO (ID_FUNCIONARIO, NOME_FUNCIONARIO) values (1, 'JOAO')",
        "insert into FUNCIONARIO (ID_FUNCIONARIO, NOME_FUNCIONARIO) values (2, 'MARIA')",
        "insert into USUARIO (ID_USUARIO, NOME) values (1, 'CAIXA')",
        "insert into GRUPO (COD_GRUPO, DESCRICAO) values (1, 'FERRAGENS')",
        "insert into GRUPO (COD_GRUPO, DESCRICAO) values (2, 'ELETRICA')",
        "insert into PRODUTO (ID_PRODUTO, REFERENCIA, DESCRICAO_PRODUTO, COD_GRUPO, COD_UNIDADE) values ('P1', 'REF-A', 'PARAFUSO', 1, 'UN')",
        "insert into PRODUTO (ID_PRODUTO, REFERENCIA, DESCRICAO_PRODUTO, COD_GRUPO, COD_UNIDADE) values ('P2', 'REF-B', 'LAMPADA', 2, 'UN')",
        "insert into PRODUTO (ID_PRODUTO, REFERENCIA, DESCRICAO_PRODUTO, COD_GRUPO, COD_UNIDADE) values ('P3', 'REF-C', 'ARRUELA', 1, 'UN')",
        "insert into SERVICO (CODIGO, DESCRICAO, REF_SERVICO) values (1, 'ALINHAMENTO', 'S-ALN')",
        "insert into SERVICO (CODIGO, DESCRICAO, REF_SERVICO) values (2, 'BALANCEAMENTO', 'S-BAL')",
        "insert into VEICULO (CHAVE, CLIENTE, DESCRICAO, MODELO, MARCA, COR, KM) values (1, 11, 'CARRO', 'GOL', 'VW', 'PRATA', '1000')",
        "insert into VEICULO (CHAVE, CLIENTE, DESCRICAO, MODELO, MARCA) values (2, 11, 'MOTO D''AGUA', 'JET', 'YAMAHA')",
        // Finished, delivered in March, emitted the last evening of February.
        "insert into ORDESERV (NUMOS, DATAEMISSAO, DATAENTREGA, CLIENTE, ID_VEICULO, RESPONSAVEL, TOTAL_PRODUTO, SERVICO, TERCEIRO, DESCONTO, DESCSERV, TOTAL, FECHADO, TIPO_OS, KM_LOCOMOCAO) "
        "values (101, '2024-02-29 23:30:00', '2024-03-06', 11, 1, 'ANA', 20, 80, 30, 5, null, 125, 'S', 0, 0)",
        // Open, stand-alone, without vehicle, with travel.
        "insert into ORDESERV (NUMOS, DATAEMISSAO, DATAENTREGA, CLIENTE, ID_VEICULO, TOTAL_PRODUTO, SERVICO, TERCEIRO, DESCONTO, DESCSERV, TOTAL, FECHADO, TIPO_OS, LOCOMOCAO, KM_LOCOMOCAO, VALOR_LOCOMOCAO, FUNCIONARIO_LOC) "
        "values (102, '2024-03-10 09:00:00', '2024-04-02', 12, null, 10, 40, 0, null, 3, 71, 'N', 1, 'VIAGEM CENTRO', 12, 24, 2)",
        // A quote whose stand-alone flag is empty.
        "insert into ORDESERV (NUMOS, DATAEMISSAO, CLIENTE, ID_VEICULO, TOTAL_PRODUTO, SERVICO, TERCEIRO, DESCONTO, DESCSERV, TOTAL, FECHADO, TIPO_OS, KM_LOCOMOCAO) "
        "values (103, '2024-03-20 14:00:00', 11, 2, 15, 0, 40, 1, 2, 52, 'O', null, 0)",
        "insert into ITENSERV (NUMOS, TIPO, PRODUTO, REFERENCIA, DESCPRODUTO, UNIDADE, QUANT, VALOR, TOTAL, SERVICO, FUNCIONARIO) values (101, 'P', 'P1', 'REF-A', 'PARAFUSO', 'UN', 2, 10, 20, 'N', 1)",
        "insert into ITENSERV (NUMOS, TIPO, PRODUTO, ID_SERVICO, REFERENCIA, DESCPRODUTO, UNIDADE, QUANT, VALOR, TOTAL, SERVICO, FUNCIONARIO) values (101, 'S', '1', 1, 'S-ALN', 'ALINHAMENTO', 'SV', 1, 80, 80, 'S', 2)",
        "insert into ITENSERV (NUMOS, TIPO, PRODUTO, REFERENCIA, DESCPRODUTO, UNIDADE, QUANT, VALOR, TOTAL, SERVICO, FUNCIONARIO) values (101, 'A', '0', 'T-PINT', 'PINTURA', 'SV', 1, 30, 30, 'S', 1)",
        "insert into ITENSERV (NUMOS, TIPO, PRODUTO, REFERENCIA, DESCPRODUTO, UNIDADE, QUANT, VALOR, TOTAL, SERVICO, FUNCIONARIO) values (102, 'P', 'P1', 'REF-A', 'PARAFUSO', 'UN', 1, 10, 10, 'N', 2)",
        "insert into ITENSERV (NUMOS, TIPO, PRODUTO, REFERENCIA, DESCPRODUTO, UNIDADE, QUANT, VALOR, TOTAL, SERVICO, FUNCIONARIO) values (102, 'P', 'P3', 'REF-C', 'ARRUELA', 'UN', 2, 0, 0, 'N', 2)",
        "insert into ITENSERV (NUMOS, TIPO, PRODUTO, ID_SERVICO, REFERENCIA, DESCPRODUTO, UNIDADE, QUANT, VALOR, TOTAL, SERVICO, FUNCIONARIO) values (102, 'S', '1', 2, 'S-BAL', 'BALANCEAMENTO', 'SV', 1, 40, 40, 'S', 1)",
        "insert into ITENSERV (NUMOS, TIPO, PRODUTO, REFERENCIA, DESCPRODUTO, UNIDADE, QUANT, VALOR, TOTAL, SERVICO, FUNCIONARIO) values (103, 'P', 'P2', 'REF-B', 'LAMPADA', 'UN', 1, 15, 15, 'N', 1)",
        "insert into ITENSERV (NUMOS, TIPO, PRODUTO, REFERENCIA, DESCPRODUTO, UNIDADE, QUANT, VALOR, TOTAL, SERVICO, FUNCIONARIO) values (103, 'A', '0', 'T-PINT', 'PINTURA', 'SV', 2, 20, 40, 'S', 2)",
        // Dated in January, finished in March.
        "insert into VENDA (ID_CONTROLE, CODIGO_CLI, ID_USUARIO, COD_PAGAMENTO, DATA, DATA_FINALIZADO, STATUS, ID_FUNCIONARIO, TOTAL_VENDA) values (201, 13, 1, 1, '2024-01-25', '2024-03-02 10:00:00', 'FINALIZADO', 1, 35)",
        // Open, without salesman: its product's quantities sum to 0.
        "insert into VENDA (ID_CONTROLE, CODIGO_CLI, ID_USUARIO, COD_PAGAMENTO, DATA, STATUS, ID_FUNCIONARIO, TOTAL_VENDA) values (202, 11, 1, 1, '2024-03-08', 'ABERTO', null, 0)",
        "insert into VENDA (ID_CONTROLE, CODIGO_CLI, ID_USUARIO, COD_PAGAMENTO, DATA, STATUS, ID_FUNCIONARIO, TOTAL_VENDA) values (203, 12, 1, 1, '2024-03-12', 'ORÇAMENTO', 2, 50)",
        "insert into ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, DESCRICAO_PROD, QUANTIDADE, VALOR_UNITARIO, TOTAL_UNITARIO) values (201, 'P1', 'PARAFUSO', 3, 10, 30)",
        "insert into ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, DESCRICAO_PROD, QUANTIDADE, VALOR_UNITARIO, TOTAL_UNITARIO) values (201, 'P3', 'ARRUELA', 1, 5, 5)",
        "insert into ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, DESCRICAO_PROD, QUANTIDADE, VALOR_UNITARIO, TOTAL_UNITARIO) values (202, 'P2', 'LAMPADA', 1, 12, 12)",
        "insert into ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, DESCRICAO_PROD, QUANTIDADE, VALOR_UNITARIO, TOTAL_UNITARIO) values (202, 'P2', 'LAMPADA', -1, 12, -12)",
        "insert into CLIENTE_SERVICO (ID, CODIGO_CLI, DATA, COD_SERVICO) values (1, 11, '2024-03-03', 1)",
        "insert into CLIENTE_SERVICO (ID, CODIGO_CLI, DATA, COD_SERVICO) values (2, 12, '2024-03-04', 2)",
        "insert into CLIENTE_SERVICO (ID, CODIGO_CLI, DATA, COD_SERVICO) values (3, 11, '2024-03-25', 2)",
        "insert into CLIENTE_SERVICO (ID, CODIGO_CLI, DATA, COD_SERVICO) values (4, 11, '2024-04-10', 1)",
        "insert into CLIENTE_SERVICO (ID, CODIGO_CLI, DATA, COD_SERVICO) values (5, 9, '2024-03-05', 1)",
        "insert into CLIENTE_SERVICO (ID, CODIGO_CLI, DATA, COD_SERVICO) values (6, 12, '2024-03-06', 99)",
    };
    // Runs the statements one by one in list order, customers and products before the orders and
    // sales that name them. The literals are read as UTF-8 because one status holds a letter
    // outside ASCII.
    for (const char *sql : linhas)
        run(db, QString::fromUtf8(sql));
}

// Builds the base filter of a case: a report type and a period, 1 February to 31 March 2024 unless
// given. The other fields keep the defaults of os::Filtros, which the expected lists treat as no
// restriction.
os::Filtros filtros(os::Tipo tipo, const QDate &inicial = kFev, const QDate &final_ = kFim)
{
    os::Filtros f;
    f.tipo = tipo;
    f.inicial = inicial;
    f.final_ = final_;
    return f;
}

// Narrows the product and service report to one kind of item, over the default period.
os::Filtros item(os::Item qual)
{
    os::Filtros f = filtros(os::Tipo::ProdutoServico);
    f.item = qual;
    return f;
}

// Takes the filter by value, changes the copy and returns it, so a base such as resumido can serve
// many rows without one case leaking into the next.
os::Filtros com(os::Filtros f, const std::function<void(os::Filtros &)> &mudar)
{
    mudar(f);
    return f;
}

// Gives values one comparable form. A double gets two decimals, so a quantity of 3 reads "3.00",
// while other types go through toString and lose surrounding blanks.
QString texto(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 2);
    return v.toString().trimmed();
}

// One key per row: the order or sale and, per type, what identifies the row.
// Rows whose order among themselves is the database's (the items of one
// order or sale) are sorted, so only the order the report promises counts.
QStringList chaves(const RowSet &linhas, const os::Filtros &f)
{
    // Looks the column up by name on each call, so the keys do not depend on the column order of
    // the query.
    auto campo = [&](int row, const char *nome) { return texto(linhas.value(row, linhas.fieldIndex(QString::fromLatin1(nome)))); };
    QStringList saida;
    QStringList grupo;
    QString atual;
    // Closes the current group: sorts its entries, writes each one after the group's key and
    // empties the list. It has to run before atual is changed, since the entries collected so far
    // belong to the old key. With an empty group, as at the first row, it adds nothing.
    auto fechar = [&] {
        grupo.sort();
        for (const QString &g : std::as_const(grupo))
            saida << atual + u' ' + g;
        grupo.clear();
    };
    for (int r = 0; r < linhas.rowCount(); ++r) {
        switch (f.tipo) {
        case os::Tipo::Resumido: saida << campo(r, "TIPO") + campo(r, "NUMOS"); break;
        case os::Tipo::Detalhado: {
            QString chave = campo(r, "TIPO") + campo(r, "NUMOS");
            // Without sales the item type joins the key, giving "OS101N REF-A" and "OS101S S-ALN".
            // With sales it is left out, so products and services of one order are sorted together
            // as "OS101 ...".
            if (!f.vendas)
                chave += campo(r, "TIPO_PRODUTO"); // products before services within an order
            // Only neighbouring rows are merged. If the query scattered the items of one order,
            // its key would be closed early and appear again later, and the comparison would fail.
            if (chave != atual)
                fechar();
            atual = chave;
            grupo << campo(r, "REFERENCIA");
            break;
        }
        case os::Tipo::ProdutoServico:
            // A travel row stands for one order, so its number is enough and the database order is
            // kept as it comes.
            if (f.item == os::Item::Locomocao) {
                saida << campo(r, "NUMOS");
                break;
            }
            // Sorted by reference only: a product of both parts, in either order.
            if (campo(r, "REFERENCIA") != atual)
                fechar();
            atual = campo(r, "REFERENCIA");
            // The quantity tells apart two rows with the same reference. REF-A with 2 from an
            // order and 3 from a sale gives "REF-A 2.00" and "REF-A 3.00" whichever the database
            // returns first.
            grupo << campo(r, "QUANT");
            break;
        }
    }
    // The last group has no following row to close it. For the summary and travel keys the group
    // is empty here and the call changes nothing.
    fechar();
    return saida;
}

// Reads the rows of a filter the way the tests need them: os::montar makes the query and
// os::campos names the fields, both from the same filter, so the two always describe the same
// report.
RowSet ler(fb::Connection &db, const os::Filtros &f)
{
    RowSet linhas;
    lerLinhas(db, os::montar(f), linhas, os::campos(f));
    return linhas;
}

} // namespace

// Works from the inside out: first the queries on the fixture, then the choice of template and the
// values, then the real forms with their previews, messages and designer. One shop is shared by
// all the slots, so a test that changes rows or files has to put them back. QtTest pairs each slot
// with the slot of the same name ending in _data.
class TestRelatoriosOS : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::LojaTeste> m_loja;
    // Valid only once initTestCase has created the shop, because it dereferences m_loja without a
    // check.
    fb::Connection &db() { return m_loja->conexao(); }
private slots:
    void initTestCase();
    void linhas_data();
    void linhas();
    void detalhadoPoeProdutosAntesDosServicos();
    void produtosValoresUnitarios();
    void descontoSomaAsDuasPartes();
    void escolha_data();
    void escolha();
    void variaveis();
    void servicoCliente_data();
    void servicoCliente();
    void vendasVendedor_data();
    void vendasVendedor();
    void fantasiaLidaUmaVez_data();
    void fantasiaLidaUmaVez();
    void modelosImprimemCadaCampo_data();
    void modelosImprimemCadaCampo();
    void impressao_data();
    void impressao();
    void periodo_data();
    void periodo();
    void codigoNaoEncontradoBloqueia_data();
    void codigoNaoEncontradoBloqueia();
    void clientePorDocumento_data();
    void clientePorDocumento();
    void inicioERegras();
    void editarRelatorio_data();
    void editarRelatorio();
    void modeloEstranhoDaOPadrao();
    void semLinhasMostraOModelo();
};

// QtTest runs this once before the other slots, and a failure here stops them from running. It
// creates the shop, fills it and prepares the folder for report templates.
void TestRelatoriosOS::initTestCase()
{
    m_loja = std::make_unique<testkit::LojaTeste>();
    fixture(db());
    const QString pasta = m_loja->arquivo(QStringLiteral("modelos"));
    // Removes what an earlier run may have left, so the tests start with no template file of their
    // own in the folder. The folder is then created again and its path written to the
    // configuration.
    QDir(pasta).removeRecursively();
    QVERIFY(QDir().mkpath(pasta));
    QVERIFY(GravarIni(ArquivoConfig(), QStringLiteral("RELATORIOS"), QStringLiteral("relatorio"), pasta));
}

// Each row pairs a filter with the keys that chaves must give for it. The key format depends on
// the type and on whether sales are included, so an expected list must be written for its own
// filter.
void TestRelatoriosOS::linhas_data()
{
    using os::Tipo;
    using os::Item;
    QTest::addColumn<os::Filtros>("filtros");
    QTest::addColumn<QStringList>("esperado");
    const os::Filtros resumido = filtros(Tipo::Resumido);
    const auto vendas = [](os::Filtros &f) { f.vendas = true; };
    QTest::newRow("resumido: every order, by number") << resumido << QStringList{"OS101", "OS102", "OS103"};
    QTest::newRow("resumido: an order without vehicle stays")
        << com(resumido, [](os::Filtros &f) { f.cliente = "12"; }) << QStringList{"OS102"};
    // Sale 201 is dated 25 January and falls before 1 February. Sales 202 and 203, of 8 and 12
    // March, stay and come after the orders.
    QTest::newRow("resumido with sales: the sale dated before the period is out")
        << com(resumido, vendas) << QStringList{"OS101", "OS102", "OS103", "VENDA202", "VENDA203"};
    QTest::newRow("resumido in March: emitted on the last of February is out")
        << filtros(Tipo::Resumido, kMar) << QStringList{"OS102", "OS103"};
    // With this status the period is held against the closing dates. Order 101 was emitted on 29
    // February but delivered on 6 March, and sale 201 is dated 25 January but finished on 2 March,
    // so both enter a period that starts on 1 March.
    QTest::newRow("finalizada: delivered and finished in the period")
        << com(filtros(Tipo::Resumido, kMar), [](os::Filtros &f) { f.status = os::Status::Finalizada; f.vendas = true; })
        << QStringList{"OS101", "VENDA201"};
    // Open records go by their own date: order 102 was emitted on 10 March and is listed although
    // its delivery date is in April.
    QTest::newRow("aberta")
        << com(resumido, [](os::Filtros &f) { f.status = os::Status::Aberta; f.vendas = true; }) << QStringList{"OS102", "VENDA202"};
    QTest::newRow("orçamento")
        << com(resumido, [](os::Filtros &f) { f.status = os::Status::Orcamento; f.vendas = true; }) << QStringList{"OS103", "VENDA203"};
    // The stand-alone choice filters orders only. It leaves order 102, whose TIPO_OS is 1, while
    // both sales of the period stay.
    QTest::newRow("avulsa sim") << com(resumido, [](os::Filtros &f) { f.avulsa = os::Avulsa::Sim; f.vendas = true; })
                                << QStringList{"OS102", "VENDA202", "VENDA203"};
    // Order 103 has a null TIPO_OS, which equals neither 0 nor 1, so it appears under neither of
    // the two choices and only shows when the filter is off.
    QTest::newRow("avulsa não: the empty flag is out")
        << com(resumido, [](os::Filtros &f) { f.avulsa = os::Avulsa::Nao; }) << QStringList{"OS101"};
    QTest::newRow("customer: orders and sales")
        << com(resumido, [](os::Filtros &f) { f.cliente = "11"; f.vendas = true; }) << QStringList{"OS101", "OS103", "VENDA202"};
    // Order 103 of the same customer is out because its vehicle is a YAMAHA. Sale 202 has no
    // vehicle and is kept by the customer filter alone.
    QTest::newRow("customer and brand: the brand never touches sales")
        << com(resumido, [](os::Filtros &f) { f.cliente = "11"; f.marca = "VW"; f.vendas = true; })
        << QStringList{"OS101", "VENDA202"};
    // The description holds an apostrophe, which would end a text literal if the value were pasted
    // into the SQL.
    QTest::newRow("equipment with a quote, bound and matched as typed")
        << com(resumido, [](os::Filtros &f) { f.equipamento = "MOTO D'AGUA"; }) << QStringList{"OS103"};
    // Order 102 is in the list although it has no vehicle, which shows that a lone space adds no
    // vehicle condition at all.
    QTest::newRow("a blank vehicle item filters nothing")
        << com(resumido, [](os::Filtros &f) { f.equipamento = " "; f.modelo = " "; }) << QStringList{"OS101", "OS102", "OS103"};
    QTest::newRow("group, service and employee do not touch resumido")
        << com(resumido, [](os::Filtros &f) { f.grupo = "2"; f.servico = "2"; f.funcionario = "2"; })
        << QStringList{"OS101", "OS102", "OS103"};

    const os::Filtros detalhado = filtros(Tipo::Detalhado);
    // Order 102 has three items but no vehicle, so none of them is listed here, while the summary
    // above keeps the order itself.
    QTest::newRow("detalhado: no order without vehicle")
        << detalhado << QStringList{"OS101N REF-A", "OS101S S-ALN", "OS101S T-PINT", "OS103N REF-B", "OS103S T-PINT"};
    // Sale 202 holds the lamp twice, with quantities 1 and -1. The detailed report keeps both
    // lines instead of netting them, hence the repeated key.
    QTest::newRow("detalhado with sales: order items before sale items")
        << com(detalhado, vendas)
        << QStringList{"OS101 REF-A", "OS101 S-ALN", "OS101 T-PINT", "OS103 REF-B", "OS103 T-PINT", "VENDA202 REF-B",
                       "VENDA202 REF-B"};
    // Only the item with ID_SERVICO 1 is left of the orders. Products and third-party services
    // carry no service code and drop out, whereas the sale items are untouched.
    QTest::newRow("detalhado: the service code touches orders only")
        << com(detalhado, [](os::Filtros &f) { f.servico = "1"; f.vendas = true; })
        << QStringList{"OS101 S-ALN", "VENDA202 REF-B", "VENDA202 REF-B"};
    // In order 101 employee 1 has the product and the painting, while the alignment belongs to
    // employee 2 and is out. In sale 201 the same code is compared with the salesman, so both of
    // its items come.
    QTest::newRow("detalhado: employee of the item and salesman of the sale")
        << com(filtros(Tipo::Detalhado, kMar), [](os::Filtros &f) { f.funcionario = "1"; f.vendas = true; f.status = os::Status::Finalizada; })
        << QStringList{"OS101 REF-A", "OS101 T-PINT", "VENDA201 REF-A", "VENDA201 REF-C"};
    QTest::newRow("detalhado: brand") << com(detalhado, [](os::Filtros &f) { f.marca = "YAMAHA"; })
                                      << QStringList{"OS103N REF-B", "OS103S T-PINT"};

    const os::Filtros produtos = item(Item::Produtos);
    // Quantities are summed over the orders: REF-A is 2 from order 101 plus 1 from order 102.
    // Order 102 counts here although it has no vehicle.
    QTest::newRow("produtos") << produtos << QStringList{"REF-A 3.00", "REF-B 1.00", "REF-C 2.00"};
    // Only finished records count, so REF-A has 2 from order 101 and 3 from sale 201. The two
    // parts are not added into a single row of 5.
    QTest::newRow("produtos with sales: a product of both parts gives two rows")
        << com(filtros(Tipo::ProdutoServico, kMar), [](os::Filtros &f) { f.vendas = true; f.status = os::Status::Finalizada; })
        << QStringList{"REF-A 2.00", "REF-A 3.00", "REF-C 1.00"};
    // The lamp is the only product of group 2. The quote 103 gives 1, and sale 202 gives 1 - 1 =
    // 0, which still produces a row.
    QTest::newRow("produtos: group in orders and sales")
        << com(produtos, [](os::Filtros &f) { f.grupo = "2"; f.vendas = true; }) << QStringList{"REF-B 0.00", "REF-B 1.00"};
    // REF-B comes first because its group, ELETRICA, sorts before FERRAGENS by description. By
    // group code, 2 against 1, it would come last.
    QTest::newRow("produtos by group: group, then reference")
        << com(produtos, [](os::Filtros &f) { f.porGrupo = true; }) << QStringList{"REF-B 1.00", "REF-A 3.00", "REF-C 2.00"};
    // Both rows come from order 102, which has no vehicle. Had the brand been applied, the result
    // would be empty.
    QTest::newRow("produtos: employee, vehicle ignored")
        << com(produtos, [](os::Filtros &f) { f.funcionario = "2"; f.marca = "VW"; }) << QStringList{"REF-A 1.00", "REF-C 2.00"};
    // The balancing belongs to order 102, which has no vehicle, so its presence shows that the
    // brand is ignored. Asking for sales adds no rows to this kind of item.
    QTest::newRow("serviços: own services, vehicle ignored, no sales")
        << com(item(Item::Servicos), [](os::Filtros &f) { f.marca = "VW"; f.vendas = true; })
        << QStringList{"S-ALN 1.00", "S-BAL 1.00"};
    QTest::newRow("serviços: employee") << com(item(Item::Servicos), [](os::Filtros &f) { f.funcionario = "1"; })
                                        << QStringList{"S-BAL 1.00"};
    // The painting is summed over two orders, 1 in order 101 and 2 in quote 103.
    QTest::newRow("terceiros") << item(Item::Terceiros) << QStringList{"T-PINT 3.00"};
    // Unlike own services, this kind respects the brand: only order 101 has the VW, so 1 of the 3
    // units is left.
    QTest::newRow("terceiros: the vehicle filters apply")
        << com(item(Item::Terceiros), [](os::Filtros &f) { f.marca = "VW"; }) << QStringList{"T-PINT 1.00"};
    QTest::newRow("locomoção") << item(Item::Locomocao) << QStringList{"102"};
    // Employee 1 did the balancing in order 102, but its travel is recorded for employee 2. The
    // filter looks at FUNCIONARIO_LOC and not at the items, so nothing is found.
    QTest::newRow("locomoção: the travel employee")
        << com(item(Item::Locomocao), [](os::Filtros &f) { f.funcionario = "1"; }) << QStringList{};
    QTest::newRow("locomoção: the travel employee found")
        << com(item(Item::Locomocao), [](os::Filtros &f) { f.funcionario = "2"; }) << QStringList{"102"};
}

// The same filter goes to the query and to chaves, since it also decides the shape of the keys.
void TestRelatoriosOS::linhas()
{
    QFETCH(os::Filtros, filtros);
    QFETCH(QStringList, esperado);
    const RowSet linhas = ler(db(), filtros);
    QCOMPARE(chaves(linhas, filtros), esperado);
}

// Reads the item types in raw row order. With sales included the keys drop the type, and within a
// group they are sorted, so this test states the promised order directly: N rows before S rows in
// each order.
void TestRelatoriosOS::detalhadoPoeProdutosAntesDosServicos()
{
    const RowSet linhas = ler(db(), filtros(os::Tipo::Detalhado));
    QStringList tipos;
    for (int r = 0; r < linhas.rowCount(); ++r)
        tipos << texto(linhas.value(r, linhas.fieldIndex("NUMOS"))) + texto(linhas.value(r, linhas.fieldIndex("TIPO_PRODUTO")));
    QCOMPARE(tipos, (QStringList{"101N", "101S", "101S", "103N", "103S"}));
}

// Checks unit value and total of the product rows, which are reached by position here: column 0 is
// the reference, 5 the unit value and 6 the total. REF-A totals 20 + 10 = 30 over 3 units, which
// gives 10.00.
void TestRelatoriosOS::produtosValoresUnitarios()
{
    os::Filtros f = item(os::Item::Produtos);
    f.vendas = true;
    RowSet linhas;
    // The sale's lamp has a summed quantity of 0, so a plain division by it would make the
    // database raise an error during the read. The macro turns such an exception into a failed
    // test.
    QVERIFY_THROWS_NO_EXCEPTION(lerLinhas(db(), os::montar(f), linhas, os::campos(f)));
    QStringList valores;
    for (int r = 0; r < linhas.rowCount(); ++r)
        valores << texto(linhas.value(r, 0)) + u' ' + texto(linhas.value(r, 5)) + u' ' + texto(linhas.value(r, 6));
    valores.sort(); // the two lamp rows tie on the reference
    // The sale's lamp sums to 0 units; the free washers cost 0 each.
    QCOMPARE(valores, (QStringList{"REF-A 10.00 30.00", "REF-B 0.00 0.00", "REF-B 15.00 15.00", "REF-C 0.00 0.00"}));
}

// The discount shown is the sum of DESCONTO and DESCSERV, with null counted as 0: 5 + null is 5
// for order 101, null + 3 is 3 for 102, and 1 + 2 is 3 for 103. A plain SQL addition would give
// null for the first two.
void TestRelatoriosOS::descontoSomaAsDuasPartes()
{
    const RowSet linhas = ler(db(), filtros(os::Tipo::Resumido));
    QStringList descontos;
    for (int r = 0; r < linhas.rowCount(); ++r)
        descontos << texto(linhas.value(r, linhas.fieldIndex("DESCONTO")));
    QCOMPARE(descontos, (QStringList{"5.00", "3.00", "3.00"}));
}

// Pairs each choice with its template, dataset and title. The enums travel as int, so these
// columns need no metatype of their own.
void TestRelatoriosOS::escolha_data()
{
    using os::Item;
    using os::Tipo;
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("qual");
    QTest::addColumn<bool>("porGrupo");
    QTest::addColumn<bool>("vendas");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("conjunto");
    QTest::addColumn<QString>("titulo");
    const QString ps = QStringLiteral("RELATÓRIO DE PRODUTOS E SERVIÇOS");
    // Travel and grouping are set on purpose: the summary has to ignore both, as they matter only
    // for products and services.
    QTest::newRow("resumido") << int(Tipo::Resumido) << int(Item::Locomocao) << true << false
                              << "RelOrdemServicoResumido.fr3" << "frxDBResumido" << "RELATÓRIO DE ORDENS DE SERVIÇOS";
    QTest::newRow("resumido com vendas") << int(Tipo::Resumido) << 0 << false << true << "RelOrdemServicoResumido.fr3"
                                         << "frxDBResumido" << "RELATÓRIO DE ORDENS DE SERVIÇOS E VENDAS";
    QTest::newRow("detalhado") << int(Tipo::Detalhado) << 0 << false << false << "RelOrdemServicoDetalhado.fr3"
                               << "frxDBDetalhado" << "RELATÓRIO DE ORDENS DE SERVIÇOS - DETALHADO";
    QTest::newRow("detalhado com vendas") << int(Tipo::Detalhado) << 0 << false << true << "RelOrdemServicoDetalhado.fr3"
                                          << "frxDBDetalhado" << "RELATÓRIO DE ORDENS DE SERVIÇOS E VENDAS - DETALHADO";
    // Sales are included here, yet the title stays the same as without them. Only the summary and
    // detailed titles mention sales.
    QTest::newRow("produtos") << int(Tipo::ProdutoServico) << int(Item::Produtos) << false << true
                              << "RelOrdemServicoProduto.fr3" << "frxDBProduto" << ps;
    QTest::newRow("produtos por grupo") << int(Tipo::ProdutoServico) << int(Item::Produtos) << true << false
                                        << "RelOrdemServicoProdutoGrupo.fr3" << "frxDBProduto" << ps;
    QTest::newRow("serviços") << int(Tipo::ProdutoServico) << int(Item::Servicos) << false << false
                              << "RelOrdemServicoServico.fr3" << "frxDBServico" << ps;
    // Shares the dataset with own services and differs in the template file alone.
    QTest::newRow("terceiros") << int(Tipo::ProdutoServico) << int(Item::Terceiros) << false << false
                               << "RelOrdemServicoServicoTerceiro.fr3" << "frxDBServico" << ps;
    QTest::newRow("locomoção") << int(Tipo::ProdutoServico) << int(Item::Locomocao) << false << true
                               << "RelOrdemServicoLocomocao.fr3" << "frxDBLocacao" << ps;
}

void TestRelatoriosOS::escolha()
{
    QFETCH(int, tipo);
    QFETCH(int, qual);
    QFETCH(bool, porGrupo);
    QFETCH(bool, vendas);
    QFETCH(QString, arquivo);
    QFETCH(QString, conjunto);
    QFETCH(QString, titulo);
    os::Filtros f; // no period: the designer opens on the same file
    f.tipo = os::Tipo(tipo);
    f.item = os::Item(qual);
    f.porGrupo = porGrupo;
    f.vendas = vendas;
    const os::Escolha e = os::escolher(f);
    QCOMPARE(e.arquivo, arquivo);
    QCOMPARE(e.conjunto, conjunto);
    QCOMPARE(e.titulo, titulo);
    // The catalogue offers that dataset with exactly the fields the query gives.
    const modelos::Modelo *m = modelos::modelo(arquivo);
    // Stops the test before the pointer is used, in case the catalogue does not know the file.
    QVERIFY(m);
    QCOMPARE(m->conjuntos.size(), 1);
    QCOMPARE(m->conjuntos.first().nome, conjunto);
    QCOMPARE(m->conjuntos.first().campos, os::campos(f));
}

// Checks the lookup that answers a template's variables. A name the lookup does not know gives an
// empty optional rather than an empty text, so the two can be told apart.
void TestRelatoriosOS::variaveis()
{
    os::Valores v;
    v.fantasia = QStringLiteral("OFICINA TESTE");
    v.ordem = QStringLiteral("Data Entrega");
    v.periodo = QStringLiteral("Período : 01/03/2024 até 31/03/2024");
    v.titulo = QStringLiteral("RELATÓRIO DE ORDENS DE SERVIÇOS");
    v.tipo = QStringLiteral("Detalhado");
    QCOMPARE(os::valor(v, "FANTASIA"), std::optional<QVariant>(QStringLiteral("OFICINA TESTE")));
    // Asked in lower case on purpose: the names are matched without regard to case.
    QCOMPARE(os::valor(v, "ordem"), std::optional<QVariant>(QStringLiteral("Data Entrega")));
    QCOMPARE(os::valor(v, "PERIODO"), std::optional<QVariant>(v.periodo));
    QCOMPARE(os::valor(v, "TITULO"), std::optional<QVariant>(v.titulo));
    // STATUS is filled from the report type and not from the status filter, with a fixed prefix
    // before the value.
    QCOMPARE(os::valor(v, "STATUS"), std::optional<QVariant>(QStringLiteral("Status : Detalhado")));
    // With no employee chosen the variable counts as absent. Once a name is set, the same lookup
    // returns it with its prefix.
    QVERIFY(!os::valor(v, "FUNCIONARIO").has_value());
    QVERIFY(!os::valor(v, "OUTRO").has_value());
    v.funcionario = QStringLiteral("MARIA");
    QCOMPARE(os::valor(v, "FUNCIONARIO"), std::optional<QVariant>(QStringLiteral("Funcionário : MARIA")));
}

// Six services are stored and three can be listed in March: number 4 is dated in April, number 5
// names customer 9 and number 6 names service 99, neither of which exists.
void TestRelatoriosOS::servicoCliente_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QDate>("inicial");
    QTest::addColumn<QStringList>("esperado");
    // By customer name; a service whose customer or service row is gone is not listed.
    QTest::newRow("every customer") << QString() << kMar << QStringList{"ANA 1", "ANA 3", "BRUNO 2"};
    QTest::newRow("one customer") << QStringLiteral("12") << kMar << QStringList{"BRUNO 2"};
    // From 5 March on, services 1 and 2 of 3 and 4 March are out, which leaves only number 3 of 25
    // March.
    QTest::newRow("the day the service was done") << QString() << QDate(2024, 3, 5) << QStringList{"ANA 3"};
}

void TestRelatoriosOS::servicoCliente()
{
    QFETCH(QString, codigo);
    QFETCH(QDate, inicial);
    QFETCH(QStringList, esperado);
    RowSet linhas;
    lerLinhas(db(), consultaServicoCliente(codigo, inicial, kFim), linhas);
    QStringList obtido;
    for (int r = 0; r < linhas.rowCount(); ++r)
        obtido << texto(linhas.value(r, linhas.fieldIndex("NOME_CLI"))) + u' ' + texto(linhas.value(r, linhas.fieldIndex("ID")));
    // The services of one customer come in no fixed order among themselves.
    obtido.sort();
    QCOMPARE(obtido, esperado);
    // The template's fields must exist in the result, or they could not be filled. FANTASIA is
    // exempt because it is not a column of the query but a value handed to lerLinhas separately.
    for (const QString &campo : modelos::modelo("RelServicoCliente.fr3")->conjuntos.first().campos)
        QVERIFY2(campo == u"FANTASIA" || linhas.fieldIndex(campo) >= 0, qPrintable(campo));
}

// Sale 202 has a null salesman and is missing from every case, even the one that asks for all of
// them.
void TestRelatoriosOS::vendasVendedor_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QDate>("inicial");
    QTest::addColumn<QStringList>("esperado");
    // The sale without a salesman is never listed; quotes stored as sales are.
    QTest::newRow("every salesman, by sale date") << QString() << kMar << QStringList{"MARIA 203"};
    // Sale 201 is dated 25 January and finished on 2 March. It appears only when the period
    // reaches back to January, so the date that counts is DATA.
    QTest::newRow("the sale's date, not the day it was finished")
        << QString() << QDate(2024, 1, 1) << QStringList{"JOAO 201", "MARIA 203"};
    QTest::newRow("one salesman") << QStringLiteral("1") << QDate(2024, 1, 1) << QStringList{"JOAO 201"};
}

void TestRelatoriosOS::vendasVendedor()
{
    QFETCH(QString, codigo);
    QFETCH(QDate, inicial);
    QFETCH(QStringList, esperado);
    RowSet linhas;
    lerLinhas(db(), consultaVendasVendedor(codigo, inicial, kFim), linhas);
    QStringList obtido;
    for (int r = 0; r < linhas.rowCount(); ++r)
        obtido << texto(linhas.value(r, linhas.fieldIndex("NOME_FUNCIONARIO"))) + u' '
                      + texto(linhas.value(r, linhas.fieldIndex("ID_CONTROLE")));
    // The rows are compared unsorted, so the order in which the query lists the salesmen is part
    // of the check.
    QCOMPARE(obtido, esperado);
    for (const QString &campo : modelos::modelo("RelVendasVendedor.fr3")->conjuntos.first().campos)
        QVERIFY2(campo == u"FANTASIA" || linhas.fieldIndex(campo) >= 0, qPrintable(campo));
}

void TestRelatoriosOS::fantasiaLidaUmaVez_data()
{
    QTest::addColumn<int>("empresas");
    QTest::newRow("no company row") << 0;
    QTest::newRow("two company rows") << 2;
}

// The company name is read once and added to the rows as a constant. Joining the company table
// instead would give no rows when it is empty and 6 instead of 3 when it holds two.
void TestRelatoriosOS::fantasiaLidaUmaVez()
{
    QFETCH(int, empresas);
    // The shop's own row comes back whatever this case leaves behind.
    const auto restaurar = qScopeGuard([this] {
        run(db(), "delete from DADOSEMPRESA");
        run(db(), "insert into DADOSEMPRESA (FANTASIA, RAZAO) values ('OFICINA TESTE', 'OFICINA TESTE LTDA')");
    });
    run(db(), "delete from DADOSEMPRESA");
    for (int i = 0; i < empresas; ++i)
        run(db(), "insert into DADOSEMPRESA (FANTASIA) values (?)", {QStringLiteral("OFICINA %1").arg(i + 1)});
    RowSet linhas;
    lerLinhas(db(), consultaServicoCliente({}, kMar, kFim), linhas, {},
              {{QStringLiteral("FANTASIA"), nomeFantasia(db())}});
    // Services 1, 2 and 3 fall in March for existing customers, so three rows are due however many
    // companies there are.
    QCOMPARE(linhas.rowCount(), 3);
    // The table has no key, so which of two rows is read is the database's
    // choice; what matters is one name on every row, never the rows doubled.
    const QString fantasia = texto(linhas.value(0, linhas.fieldIndex("FANTASIA")));
    if (empresas == 0)
        QCOMPARE(fantasia, QString());
    else
        QVERIFY2(fantasia == QLatin1String("OFICINA 1") || fantasia == QLatin1String("OFICINA 2"), qPrintable(fantasia));
    for (int i = 1; i < linhas.rowCount(); ++i)
        QCOMPARE(texto(linhas.value(i, linhas.fieldIndex("FANTASIA"))), fantasia);
}

namespace {

// Names the form a data row is about. The tables store it as int and the tests convert it back.
enum class Form { OS, ServicoCliente, VendasVendedor };

// Creates the form and hands its ownership to the caller. VendasVendedor leaves the switch and is
// made by the last return, so each path yields a form.
std::unique_ptr<TfrmRelatorioBase> criar(Form qual)
{
    switch (qual) {
    case Form::OS: return std::make_unique<TfrmRelatorioOrdemServico>();
    case Form::ServicoCliente: return std::make_unique<TfrmRelatorioServicoCliente>();
    case Form::VendasVendedor: break;
    }
    return std::make_unique<TfrmRelatorioOrcamentoVendedor>();
}

// Waits until the window is active, because hasFocus is true only for a widget in the active
// window and some tests check where the focus lands.
void mostrar(QWidget &form)
{
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

// Clicks the button with this id as a user would, so what the form ties to a click runs too. A
// disabled button ignores click, and the rules test relies on that.
void marcar(QButtonGroup *grupo, int item)
{
    grupo->button(item)->click();
}

// The printing time is the only thing that changes between two runs.
QString semHora(QString texto)
{
    // Matches the words and the two blank-free parts after them, the date and the time, and puts a
    // fixed mark in their place so that the text can be compared with a stored one.
    static const QRegularExpression agora(QStringLiteral("Emitido em \\S+ \\S+"));
    return texto.replace(agora, QStringLiteral("Emitido em <agora>"));
}

} // namespace

void TestRelatoriosOS::modelosImprimemCadaCampo_data()
{
    QTest::addColumn<QString>("arquivo");
    for (const char *arquivo : {"RelOrdemServicoResumido.fr3", "RelOrdemServicoDetalhado.fr3", "RelOrdemServicoProduto.fr3",
                                "RelOrdemServicoProdutoGrupo.fr3", "RelOrdemServicoServico.fr3",
                                "RelOrdemServicoServicoTerceiro.fr3", "RelOrdemServicoLocomocao.fr3"})
        QTest::newRow(arquivo) << QString::fromLatin1(arquivo);
}

// Guards against a field that the query supplies and the built-in template never prints.
void TestRelatoriosOS::modelosImprimemCadaCampo()
{
    QFETCH(QString, arquivo);
    const qel::report::Template t = modelos::padrao(arquivo);
    QString textos;
    for (const qel::report::Band &b : t.report.bands) {
        // A field may be used only to group a band, so the group keys are searched together with
        // the element texts.
        textos += b.groupKey;
        for (const qel::report::Element &e : b.elements)
            textos += e.text;
    }
    for (const QString &campo : modelos::modelo(arquivo)->conjuntos.first().campos) {
        // A field counts as used when its name follows an opening bracket and is ended by a
        // closing bracket or a bar. The end matters: a longer name that merely starts with the
        // same letters is not taken for it.
        const QRegularExpression uso(QStringLiteral("\\[%1[\\]|]").arg(campo));
        QVERIFY2(textos.contains(uso), qPrintable(campo));
    }
}

// Each row sets up one form through a function and names the stored text its print must equal. The
// function receives the base form, so one column can serve all three forms.
void TestRelatoriosOS::impressao_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<std::function<void(TfrmRelatorioBase &)>>("escolher");
    QTest::addColumn<QString>("esperado");
    using Escolha = std::function<void(TfrmRelatorioBase &)>;
    // Wraps a function on the service-order form as one on the base form. The cast is unchecked,
    // so it may only be used in rows whose form is Form::OS. Inside this function the name hides
    // the namespace os.
    const auto os = [](std::function<void(TfrmRelatorioOrdemServico &)> f) -> Escolha {
        return [f](TfrmRelatorioBase &b) { f(static_cast<TfrmRelatorioOrdemServico &>(b)); };
    };
    const QString fev = QStringLiteral("01/02/2024");
    QTest::newRow("resumido com vendas") << int(Form::OS) << fev << os([](TfrmRelatorioOrdemServico &f) {
        f.chckbxVenda->setChecked(true);
        marcar(f.rdgrpOrdenar, 1); // the sales sorted with the orders
    }) << "reports/expected/os_resumido.txt";
    QTest::newRow("detalhado de um funcionário") << int(Form::OS) << fev << os([](TfrmRelatorioOrdemServico &f) {
        marcar(f.rdgrpTipoRelatorio, 1);
        // Setting the text alone is not enough: consultar looks the code up, and its result is
        // checked so that the report is not printed with an unresolved employee.
        f.funcionario->codigo->setText("1");
        QVERIFY(f.funcionario->consultar());
    }) << "reports/expected/os_detalhado.txt";
    QTest::newRow("produtos") << int(Form::OS) << fev << os([](TfrmRelatorioOrdemServico &f) {
        marcar(f.rdgrpTipoRelatorio, 2);
    }) << "reports/expected/os_produtos.txt";
    QTest::newRow("produtos por grupo") << int(Form::OS) << fev << os([](TfrmRelatorioOrdemServico &f) {
        marcar(f.rdgrpTipoRelatorio, 2);
        marcar(f.rdgrpAgrupar, 1);
    }) << "reports/expected/os_produtos_grupo.txt";
    QTest::newRow("serviços") << int(Form::OS) << fev << os([](TfrmRelatorioOrdemServico &f) {
        marcar(f.rdgrpTipoRelatorio, 2);
        marcar(f.rdgrpProdutoServico, 1);
    }) << "reports/expected/os_servicos.txt";
    QTest::newRow("serviços de terceiros") << int(Form::OS) << fev << os([](TfrmRelatorioOrdemServico &f) {
        marcar(f.rdgrpTipoRelatorio, 2);
        marcar(f.rdgrpProdutoServico, 2);
    }) << "reports/expected/os_terceiros.txt";
    QTest::newRow("locomoção") << int(Form::OS) << fev << os([](TfrmRelatorioOrdemServico &f) {
        marcar(f.rdgrpTipoRelatorio, 2);
        marcar(f.rdgrpProdutoServico, 3);
    }) << "reports/expected/os_locomocao.txt";
    QTest::newRow("serviços por cliente") << int(Form::ServicoCliente) << QStringLiteral("01/03/2024")
                                          << Escolha([](TfrmRelatorioBase &) {}) << "reports/expected/servico_cliente.txt";
    // Starts in January so that sale 201, dated 25 January, is printed together with sale 203.
    QTest::newRow("vendas por vendedor") << int(Form::VendasVendedor) << QStringLiteral("01/01/2024")
                                         << Escolha([](TfrmRelatorioBase &) {}) << "reports/expected/vendas_vendedor.txt";
}

// Prints through the real form and compares the text of the preview with a stored file. No message
// box may appear on the way.
void TestRelatoriosOS::impressao()
{
    QFETCH(int, form);
    QFETCH(QString, inicial);
    QFETCH(std::function<void(TfrmRelatorioBase &)>, escolher);
    QFETCH(QString, esperado);
    auto f = criar(Form(form));
    mostrar(*f);
    f->dtedtDataInicial->setText(inicial);
    // Ending on 20 March leaves out service 3 of the 25th. One service per customer remains, so
    // the printed order is fixed, which a comparison with a stored text needs.
    f->dtedtDataFinal->setText(form == int(Form::ServicoCliente) ? QStringLiteral("20/03/2024") : QStringLiteral("31/03/2024"));
    escolher(*f);
    testkit::FormDriver driver;
    QString texto;
    // Registered before the click, because the preview opens and is dealt with while click() is
    // still running. The handler copies the text first and then closes the preview, so the click
    // can return.
    driver.quando<qel::report::ReportPreview>([&](qel::report::ReportPreview &preview) {
        texto = qel::report::textDump(preview.pageLayout());
        preview.findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    // Has to exist before the click, so that the messages shown during printing are collected in
    // it.
    qel::msg::ScriptedAnswers boxes;
    f->btbtnImprimir->click();
    // Confirms that the preview really opened. Otherwise texto would be empty and the comparison
    // below would fail without telling why.
    QVERIFY2(driver.cumprido(), qPrintable(driver.pendentes().join(u',')));
    QVERIFY(boxes.texts().isEmpty());
    golden::comparar(semHora(texto), esperado);
}

// The messages are compared to the letter. Two forms end theirs with a full stop and the sales
// form does not, hence the two texts.
void TestRelatoriosOS::periodo_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("final_");
    QTest::addColumn<QString>("mensagem");
    const QString comPonto = QStringLiteral("Informe o período corretamente! Tecle <ENTER>.");
    const QString semPonto = QStringLiteral("Informe o período corretamente! Tecle <ENTER>");
    QTest::newRow("os: both empty") << int(Form::OS) << "" << "" << comPonto;
    QTest::newRow("os: final empty") << int(Form::OS) << "01/03/2024" << "" << comPonto;
    // A complete date that is not in the calendar is refused like an empty one.
    QTest::newRow("os: no such day") << int(Form::OS) << "01/03/2024" << "31/02/2024" << comPonto;
    QTest::newRow("os: initial no date") << int(Form::OS) << "32/01/2024" << "31/03/2024" << comPonto;
    QTest::newRow("services by customer") << int(Form::ServicoCliente) << "" << "31/03/2024" << comPonto;
    QTest::newRow("services by customer: no such day")
        << int(Form::ServicoCliente) << "30/02/2024" << "31/03/2024" << comPonto;
    QTest::newRow("sales by salesman: no full stop") << int(Form::VendasVendedor) << "01/03/2024" << "" << semPonto;
    QTest::newRow("sales by salesman: no such day")
        << int(Form::VendasVendedor) << "01/03/2024" << "31/04/2024" << semPonto;
}

void TestRelatoriosOS::periodo()
{
    QFETCH(int, form);
    QFETCH(QString, inicial);
    QFETCH(QString, final_);
    QFETCH(QString, mensagem);
    auto f = criar(Form(form));
    mostrar(*f);
    f->dtedtDataInicial->setText(inicial);
    f->dtedtDataFinal->setText(final_);
    // Puts the focus elsewhere first, so that finding it on the initial date afterwards proves the
    // refusal moved it there.
    f->btbtnFechar->setFocus();
    testkit::FormDriver driver;
    qel::msg::ScriptedAnswers boxes;
    f->btbtnImprimir->click();
    QCOMPARE(boxes.texts(), QStringList{mensagem});
    // The focus goes to the initial date even when only the final date is wrong.
    QVERIFY(f->dtedtDataInicial->hasFocus());
    QVERIFY(driver.atendidos().isEmpty() && driver.inesperados().isEmpty()); // no preview
}

// Each row types a code that does not exist and names the message the form must give, letter for
// letter, including its spelling.
void TestRelatoriosOS::codigoNaoEncontradoBloqueia_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("customer") << int(Form::OS) << "cmbedtCodigoCliente" << "999"
                              << "Cliente não encontrado! Informe corretamente.";
    // Customer 12 exists, so this text shows that a number followed by a letter is not cut down to
    // the number.
    QTest::newRow("customer, no number") << int(Form::OS) << "cmbedtCodigoCliente" << "12A"
                                         << "Cliente não encontrado! Informe corretamente.";
    QTest::newRow("employee, as written") << int(Form::OS) << "cmbedtCodigoFunc" << "77"
                                          << "Funcionáro não encontrado! Verifique.";
    QTest::newRow("group") << int(Form::OS) << "cmbedtCodigoGrupo" << "77" << "Grupo não encontrado! Verifique.";
    QTest::newRow("service") << int(Form::OS) << "cmbbxCodigoServico" << "77" << "Serviço não encontrado! Verifique.";
    QTest::newRow("services by customer") << int(Form::ServicoCliente) << "cmbedtCodigoCliente" << "999"
                                          << "Cliente não encontrado! Informe corretamente.";
    // Twelve digits do not fit a 32-bit integer. The code must still end in the usual not-found
    // message.
    QTest::newRow("salesman") << int(Form::VendasVendedor) << "cmbedtCodigoVendedor" << "999999999999"
                              << "Funcionário não encontrado! Informe corretamente.";
}

// A code that cannot be found stops the print: one message, the focus back on the field and no
// preview.
void TestRelatoriosOS::codigoNaoEncontradoBloqueia()
{
    QFETCH(int, form);
    QFETCH(QString, edit);
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    auto f = criar(Form(form));
    mostrar(*f);
    // Both dates are valid, so the period check passes and the message can only come from the
    // code.
    f->dtedtDataInicial->setText("01/03/2024");
    f->dtedtDataFinal->setText("31/03/2024");
    auto *codigo = f->findChild<qel::SearchEdit *>(edit);
    QVERIFY(codigo);
    codigo->setText(texto);
    f->btbtnFechar->setFocus();
    testkit::FormDriver driver;
    qel::msg::ScriptedAnswers boxes;
    f->btbtnImprimir->click();
    QCOMPARE(boxes.texts(), QStringList{mensagem});
    QVERIFY(codigo->hasFocus());
    // The typed text is kept, so that the user can correct it instead of typing it again.
    QCOMPARE(codigo->text(), texto);
    QVERIFY(driver.atendidos().isEmpty() && driver.inesperados().isEmpty()); // no preview
}

// The customer field accepts a code or a document, with or without punctuation, although the
// fixture stores the documents punctuated. After a match the field holds the customer's code.
void TestRelatoriosOS::clientePorDocumento_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("nome");
    QTest::newRow("code") << int(Form::OS) << "11" << "11" << "ANA";
    QTest::newRow("CPF with its punctuation") << int(Form::OS) << "529.982.247-25" << "11" << "ANA";
    QTest::newRow("CPF as digits") << int(Form::ServicoCliente) << "52998224725" << "11" << "ANA";
    QTest::newRow("CNPJ as 14 digits") << int(Form::OS) << "11222333000181" << "12" << "BRUNO";
    QTest::newRow("CNPJ with its punctuation") << int(Form::ServicoCliente) << "11.222.333/0001-81" << "12" << "BRUNO";
    // Ten digits, one fewer than a CPF has. It matches nothing, so the text stays as typed and the
    // name stays empty.
    QTest::newRow("a document of the wrong length") << int(Form::OS) << "5299822472" << "5299822472" << "";
}

void TestRelatoriosOS::clientePorDocumento()
{
    QFETCH(int, form);
    QFETCH(QString, digitado);
    QFETCH(QString, codigo);
    QFETCH(QString, nome);
    auto f = criar(Form(form));
    auto *cliente = f->findChild<relatorios::CampoCodigo *>();
    // findChild without a name returns the first field of this type, so the test makes sure it is
    // the customer's before typing into it.
    QVERIFY(cliente && cliente->codigo->objectName() == u"cmbedtCodigoCliente");
    cliente->codigo->setText(digitado);
    qel::msg::ScriptedAnswers boxes;
    // An empty expected name marks a case in which the lookup must return false and give exactly
    // one message. A match must give none.
    QCOMPARE(f->consultarCodigo(*cliente), !nome.isEmpty());
    QCOMPARE(cliente->codigo->text(), codigo);
    QCOMPARE(cliente->descricao->text(), nome);
    QCOMPARE(boxes.texts(),
             nome.isEmpty() ? QStringList{QStringLiteral("Cliente não encontrado! Informe corretamente.")} : QStringList{});
}

// Checks the starting state of the service-order form, then walks through the type, item and
// grouping choices in a fixed order. Each step builds on the one before, so moving a click changes
// what the later checks mean.
void TestRelatoriosOS::inicioERegras()
{
    TfrmRelatorioOrdemServico f;
    mostrar(f);
    QCOMPARE(f.windowTitle(), QStringLiteral("Relatório Ordem de Serviço"));
    QCOMPARE(f.rdgrpStatus->checkedId(), 0);
    QVERIFY(!f.chckbxVenda->isChecked());
    QCOMPARE(f.cmbbxTipoOS->currentText(), QStringLiteral("TODAS"));
    QCOMPARE(f.rdgrpTipoRelatorio->checkedId(), 0);
    QCOMPARE(f.rdgrpProdutoServico->checkedId(), 0);
    QCOMPARE(f.rdgrpAgrupar->checkedId(), 0);
    QCOMPARE(f.rdgrpOrdenar->checkedId(), 0);
    // Reads the state from the widget that holds the group's buttons, since the form enables and
    // disables the choices as a whole.
    const auto ativo = [](QButtonGroup *g) { return g->button(0)->parentWidget()->isEnabled(); };
    QVERIFY(!ativo(f.rdgrpProdutoServico) && !ativo(f.rdgrpAgrupar) && ativo(f.rdgrpOrdenar));
    // The vehicle lists: a blank item first, then the values in order.
    QStringList marcas;
    for (int i = 0; i < f.cmbbxMarca->count(); ++i)
        marcas << f.cmbbxMarca->itemText(i);
    QCOMPARE(marcas, (QStringList{"", "VW", "YAMAHA"}));
    QVERIFY(f.cmbbxEquipamento->isEditable());

    // Products and services open the item and grouping choices and close the ordering, which
    // applies to the summary.
    marcar(f.rdgrpTipoRelatorio, 2);
    QVERIFY(ativo(f.rdgrpProdutoServico) && ativo(f.rdgrpAgrupar) && !ativo(f.rdgrpOrdenar));
    marcar(f.rdgrpAgrupar, 1);
    // Travel cannot be grouped: choosing it sets the grouping back to 0 and disables it. Going
    // back to products enables it again.
    marcar(f.rdgrpProdutoServico, 3);
    QCOMPARE(f.rdgrpAgrupar->checkedId(), 0);
    QVERIFY(!ativo(f.rdgrpAgrupar));
    marcar(f.rdgrpProdutoServico, 0);
    QVERIFY(ativo(f.rdgrpAgrupar));
    marcar(f.rdgrpAgrupar, 1);
    marcar(f.rdgrpOrdenar, 3); // not reachable while disabled; set before it was
    // Leaving products and services resets both of its choices to 0, so a hidden selection cannot
    // reach another report. The ordering becomes available again.
    marcar(f.rdgrpTipoRelatorio, 0);
    QVERIFY(!ativo(f.rdgrpProdutoServico) && !ativo(f.rdgrpAgrupar) && ativo(f.rdgrpOrdenar));
    QCOMPARE(f.rdgrpAgrupar->checkedId(), 0);
    QCOMPARE(f.rdgrpProdutoServico->checkedId(), 0);
    // ORDEM is the order's caption also while the order does not apply.
    marcar(f.rdgrpOrdenar, 3);
    marcar(f.rdgrpTipoRelatorio, 1);
    QVERIFY(!ativo(f.rdgrpOrdenar));
    QCOMPARE(f.valores().ordem, QStringLiteral("Nome do Cliente"));
    QCOMPARE(f.valores().tipo, QStringLiteral("Detalhado"));
    QVERIFY(f.valores().funcionario.isEmpty());
    f.chckbxVenda->setChecked(true);
    QCOMPARE(f.valores().titulo, QStringLiteral("RELATÓRIO DE ORDENS DE SERVIÇOS E VENDAS - DETALHADO"));

    TfrmRelatorioServicoCliente servicos;
    // The leading blanks are part of the caption on this form, whereas the sales form has none.
    QCOMPARE(servicos.btbtnImprimir->text(), QStringLiteral("     Imprimir"));
    QVERIFY(servicos.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    TfrmRelatorioOrcamentoVendedor vendas;
    QCOMPARE(vendas.btbtnImprimir->text(), QStringLiteral("Imprimir"));
    QVERIFY(!vendas.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!vendas.windowFlags().testFlag(Qt::WindowSystemMenuHint));
}

void TestRelatoriosOS::editarRelatorio_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("arquivo");
    QTest::newRow("product totals by group") << int(Form::OS) << "RelOrdemServicoProdutoGrupo.fr3";
    QTest::newRow("services by customer") << int(Form::ServicoCliente) << "RelServicoCliente.fr3";
    QTest::newRow("sales by salesman") << int(Form::VendasVendedor) << "RelVendasVendedor.fr3";
}

// Opens the designer from the print button's action and checks that it shows the template
// belonging to the choices made.
void TestRelatoriosOS::editarRelatorio()
{
    QFETCH(int, form);
    QFETCH(QString, arquivo);
    auto f = criar(Form(form));
    // Only the service-order form has these choices. For the other two the cast gives null and
    // their single template is expected.
    if (auto *os = qobject_cast<TfrmRelatorioOrdemServico *>(f.get())) {
        marcar(os->rdgrpTipoRelatorio, 2);
        marcar(os->rdgrpProdutoServico, 0);
        marcar(os->rdgrpAgrupar, 1);
    }
    // The dates stay empty: the designer needs no period.
    QAction *editar = f->btbtnImprimir->findChild<QAction *>(QStringLiteral("EditarRelatrio1"));
    // The action must be attached to the button itself and not merely be its child.
    QVERIFY(editar && f->btbtnImprimir->actions().contains(editar));
    QCOMPARE(editar->text(), QStringLiteral("Editar Relatório"));
    testkit::FormDriver driver;
    QString titulo;
    // The designer is closed from inside the handler, so that trigger() can return. Its title is
    // copied before that.
    driver.quando<qel::report::ReportDesigner>([&](qel::report::ReportDesigner &designer) {
        titulo = designer.windowTitle();
        designer.close();
    });
    qel::msg::ScriptedAnswers boxes;
    editar->trigger();
    QVERIFY2(driver.cumprido(), qPrintable(driver.pendentes().join(u',')));
    QCOMPARE(titulo, QStringLiteral("Editor de Relatórios - ") + arquivo);
    QVERIFY(boxes.texts().isEmpty());
}

// A file in the template folder that cannot be read as a template gives one message naming its
// path, and the report is then printed with the built-in template.
void TestRelatoriosOS::modeloEstranhoDaOPadrao()
{
    const QString caminho = CaminhoRelatorio(QStringLiteral("RelServicoCliente.fr3"));
    {
        // The inner block closes the file, so its contents are on disk before the form reads them.
        QFile arquivo(caminho);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("<TfrxReport><TfrxReportPage/></TfrxReport>");
    }
    TfrmRelatorioServicoCliente f;
    mostrar(f);
    f.dtedtDataInicial->setText("01/03/2024");
    f.dtedtDataFinal->setText("31/03/2024");
    testkit::FormDriver driver;
    QString texto;
    driver.quando<qel::report::ReportPreview>([&](qel::report::ReportPreview &preview) {
        texto = qel::report::textDump(preview.pageLayout());
        preview.findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    qel::msg::ScriptedAnswers boxes;
    f.btbtnImprimir->click();
    // Removed before the checks, because a failed check returns at once and would leave the file
    // in place for later tests.
    QFile::remove(caminho);
    QVERIFY(driver.cumprido());
    QCOMPARE(boxes.texts().size(), 1);
    QVERIFY2(boxes.texts().first().contains(caminho), qPrintable(boxes.texts().first()));
    // The title shows that the built-in template was used, and the customer's name below shows
    // that it was filled with the rows of the period.
    QVERIFY2(texto.contains(QStringLiteral("LISTAGEM DE SERVIÇOS POR CLIENTE")), qPrintable(texto));
    QVERIFY(texto.contains(QStringLiteral("BRUNO")));
}

// The reversed period passes the form's check because both dates are valid. The query finds
// nothing, and the preview still shows the title and a count of 0.
void TestRelatoriosOS::semLinhasMostraOModelo()
{
    // A period whose final date comes first finds nothing: the preview still opens, without a word.
    TfrmRelatorioOrdemServico f;
    mostrar(f);
    f.dtedtDataInicial->setText("31/03/2024");
    f.dtedtDataFinal->setText("01/03/2024");
    testkit::FormDriver driver;
    QString texto;
    driver.quando<qel::report::ReportPreview>([&](qel::report::ReportPreview &preview) {
        texto = qel::report::textDump(preview.pageLayout());
        preview.findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    qel::msg::ScriptedAnswers boxes;
    f.btbtnImprimir->click();
    QVERIFY(driver.cumprido());
    QVERIFY(boxes.texts().isEmpty());
    QVERIFY2(texto.contains(QStringLiteral("RELATÓRIO DE ORDENS DE SERVIÇOS")) && texto.contains(QStringLiteral("Registros: 0")),
             qPrintable(texto));
}

// Supplies main with the application object that the widgets need and runs the slots. The class is
// declared in a source file, so the generated moc code is included after it.
QTEST_MAIN(TestRelatoriosOS)
#include "tst_relatorios_os.moc"
