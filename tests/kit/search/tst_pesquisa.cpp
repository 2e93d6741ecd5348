// The quick search and the master-data browser over a real database, driven
// as the user drives them: typing, clicking titles, choosing, the buttons of
// the browser, and the layout written when they close.

#include "data/untDados.h"
#include "kit/search/Cadastros.h"
#include "kit/search/PesquisasPadrao.h"
#include "kit/search/untPesquisaPadrao.h"
#include "kit/search/untPesquisaRapidaPadrao.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "support/Captura.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/TestEnv.h"
#include "util/IniFile.h"
#include "util/untBiblioteca.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QtTest>

using shopsql::run;

namespace {

// One call received by a registered form callback. Tests collect these to check how many times a
// form was opened, and with which operation and code. The code is kept as text, so an empty list
// can be told apart from a numeric code.
struct Chamada {
    QString operacao;
    QString codigo;
};

// Lists customers by name. Only the column count varies: the field lists, titles and widths always
// describe three columns, so passing 2 shows what happens to a field that is selected but lies
// beyond the count. The trailing zeros fill up the eight widths the call takes.
void configurarClientes(TfrmPesquisaRapidaPadrao &f, int colunas)
{
    f.ConfigurarPesquisa("Clientes", "CLIENTE", " ORDER BY NOME_CLI ", "", "CODIGO_CLI, NOME_CLI, CIDADE_CLI",
                         "CODIGO_CLI, NOME_CLI, CIDADE_CLI", "Código,Nome,Cidade", colunas, 60, 300, 150, 0, 0, 0,
                         0, 0);
}

// Finds a child widget by object name and type. A missing widget ends the whole run through
// qFatal, so callers use the returned pointer without checking it.
template <class T>
T *filho(QWidget *form, const char *nome)
{
    T *w = form->findChild<T *>(QLatin1String(nome));
    if (!w)
        qFatal("sem %s", nome);
    return w;
}

} // namespace

// One database serves all the test functions, and Qt Test runs them in declaration order, so
// changes to the data carry over. For example, filterByABoundValue needs two customers in UBA and
// must stay ahead of editingCustomer1LandsOn1Not15, which moves customer 1 to another city.
class TestPesquisa : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;

    // Removing a file that does not exist only returns false, so this also works before any window
    // has written a layout.
    void apagarLayouts()
    {
        QFile::remove(ArquivoPrograma("GridPesquisaRapida.ini"));
        QFile::remove(ArquivoPrograma("GridPesquisa.ini"));
    }

private slots:
    // Leaves exactly three customers, because later tests compare exact row counts. Codes 1 and 15
    // share their first digit, numeric and text order of the codes differ, and the lower-case
    // 'maria' separates case-sensitive from case-insensitive matching.
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        run(m_loja->conexao(), "DELETE FROM CLIENTE");
        run(m_loja->conexao(), "INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, CIDADE_CLI) VALUES (1, 'ZULMIRA', 'UBA')");
        run(m_loja->conexao(), "INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, CIDADE_CLI) VALUES (15, 'ANTONIO', 'MURIAE')");
        run(m_loja->conexao(), "INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, CIDADE_CLI) VALUES (3, 'maria', 'UBA')");
    }

    // Runs before every test function and every data row. Saved layouts, the customer form and the
    // permission callback all outlive a single window, so each test starts from none of them.
    // Other registrations, such as BANCO, are removed by the tests that make them.
    void init()
    {
        apagarLayouts();
        search::removerCadastro("CLIENTE");
        search::definirPermissaoInclusao(nullptr);
    }

    void choosingReturnsTheFirstColumns_data()
    {
        QTest::addColumn<int>("colunas");
        QTest::addColumn<QString>("complemento");
        QTest::newRow("three columns") << 3 << "MURIAE";
        QTest::newRow("two columns leave the third empty") << 2 << "";
    }
    // The window is shown rather than executed, so click() returns here and the dialog result can
    // be read directly. ANTONIO, code 15, is the first row by name and therefore the one chosen
    // without moving the cursor.
    void choosingReturnsTheFirstColumns()
    {
        QFETCH(int, colunas);
        QFETCH(QString, complemento);
        TfrmPesquisaRapidaPadrao f;
        configurarClientes(f, colunas);
        f.show();
        filho<QPushButton>(&f, "btbtnSelecionar")->click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(f.RetornoCodigo, QStringLiteral("15"));
        QCOMPARE(f.RetornoDescricao, QStringLiteral("ANTONIO"));
        QCOMPARE(f.RetornoComplemento, complemento);
    }

    // The first window lives in its own block, so it is gone before its layout file is read and a
    // second window is configured from it.
    void closingWithoutChoosingReturnsNothingAndWritesEveryKey()
    {
        {
            TfrmPesquisaRapidaPadrao f;
            configurarClientes(f, 3);
            f.show();
            filho<QCheckBox>(&f, "chckbxPesquisa")->setChecked(true);
            // Differs from the caller's 300, so finding 222 in the file shows that the width came
            // from the grid and not from the configuration.
            filho<qel::DataGrid>(&f, "dbgrdDados")->setColumnWidth(1, 222);
            filho<QPushButton>(&f, "btbtnFechar")->click();
            QVERIFY(f.RetornoCodigo.isEmpty());
        }
        const IniFile ini(ArquivoPrograma("GridPesquisaRapida.ini"));
        QCOMPARE(ini.value("CONFIGURACAO", "pesquisa_parte"), QStringLiteral("S"));
        // Keys count from 1 while grid columns count from 0: grid column 1 is stored as "coluna2".
        // All eight keys are written, with 0 for the five columns not in use.
        const QStringList larguras{"60", "222", "150", "0", "0", "0", "0", "0"};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(ini.value("CLIENTE", QStringLiteral("coluna%1").arg(i + 1)), larguras.at(i));
        // No title was clicked in this window, and the order is then stored as -1.
        QCOMPARE(ini.value("CLIENTE", "ordem"), QStringLiteral("-1"));

        // Opened again, the saved layout comes back.
        TfrmPesquisaRapidaPadrao again;
        configurarClientes(again, 3);
        QCOMPARE(again.larguras()[1], 222);
        QVERIFY(filho<QCheckBox>(&again, "chckbxPesquisa")->isChecked());
    }

    // init() has deleted the layout files, so the widths can come only from the call. With a count
    // of 3, column 2 is the last visible one and column 3 the first hidden one.
    void missingLayoutKeepsTheCallersWidths()
    {
        TfrmPesquisaRapidaPadrao f;
        configurarClientes(f, 3);
        QCOMPARE(f.larguras(), (search::ColumnWidths{60, 300, 150, 0, 0, 0, 0, 0}));
        QVERIFY(!filho<QCheckBox>(&f, "chckbxPesquisa")->isChecked());
        auto *grid = filho<qel::DataGrid>(&f, "dbgrdDados");
        QVERIFY(!grid->isColumnHidden(2));
        QVERIFY(grid->isColumnHidden(3));
    }

    void typingSearches()
    {
        TfrmPesquisaRapidaPadrao f;
        configurarClientes(f, 3);
        f.show();
        f.definirColunaPesquisa(1);
        auto *edit = filho<qel::MaskEdit>(&f, "edtTextoPesquisa");
        // With the box unchecked, typing moves the current row and removes none: "MAR" lands on
        // "maria" whatever the case, and all three rows stay listed.
        QTest::keyClicks(edit, "MAR");
        QCOMPARE(f.textoColuna(1), QStringLiteral("maria"));
        QCOMPARE(f.resultado().rowCount(), 3);

        edit->clear();
        // With the box checked, the text filters the list by case-sensitive containment. The edit
        // is cleared first so that "U" is the whole search text and not an addition to "MAR".
        filho<QCheckBox>(&f, "chckbxPesquisa")->setChecked(true);
        QTest::keyClicks(edit, "U");
        QCOMPARE(f.resultado().rowCount(), 1); // ZULMIRA; "maria" has no upper-case U
        QCOMPARE(f.textoColuna(0), QStringLiteral("1"));
        testkit::capturar(f, "TfrmPesquisaRapidaPadrao", {edit, filho<QWidget>(&f, "dbgrdDados")});
    }

    void titleClicksToggleTheOrder()
    {
        TfrmPesquisaRapidaPadrao f;
        configurarClientes(f, 3);
        f.show();
        auto *grid = filho<qel::DataGrid>(&f, "dbgrdDados");
        // The first click sorts ascending and the second descending. The codes compare as numbers:
        // descending gives 15, 3, 1, whereas a text comparison would put "3" on top.
        grid->clickTitle(0);
        QCOMPARE(f.resultado().valueText(0, 0), QStringLiteral("1"));
        grid->clickTitle(0);
        QCOMPARE(f.resultado().valueText(0, 0), QStringLiteral("15"));
        // A title click also makes that column the one searched, which shows in the group caption,
        // the bold header and colunaPesquisa().
        QCOMPARE(filho<QGroupBox>(&f, "grpbxPesquisa")->title(), QStringLiteral("Pesquisar por (Código)"));
        QVERIFY(grid->model()->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
        QCOMPARE(f.colunaPesquisa(), 0);
    }

    // The value travels as a parameter and is compared as a whole. No city is literally named UBA'
    // or 'x'='x, so no row matches; read as SQL, the same text would have matched all of them.
    // Configuring the same window again replaces the result, and plain UBA finds ZULMIRA and
    // maria.
    void filterByABoundValue()
    {
        TfrmPesquisaRapidaPadrao f;
        f.ConfigurarPesquisa("Clientes", "CLIENTE", " ORDER BY NOME_CLI ", " where CIDADE_CLI = :CIDADE ",
                             "CODIGO_CLI, NOME_CLI", "CODIGO_CLI, NOME_CLI", "Código,Nome", 2, 60, 300, 0, 0, 0, 0, 0,
                             0, {{"CIDADE", "UBA' or 'x'='x"}});
        QCOMPARE(f.resultado().rowCount(), 0);
        f.ConfigurarPesquisa("Clientes", "CLIENTE", " ORDER BY NOME_CLI ", " where CIDADE_CLI = :CIDADE ",
                             "CODIGO_CLI, NOME_CLI", "CODIGO_CLI, NOME_CLI", "Código,Nome", 2, 60, 300, 0, 0, 0, 0, 0,
                             0, {{"CIDADE", "UBA"}});
        QCOMPARE(f.resultado().rowCount(), 2);
    }

    // The permission callback decides only for CLIENTE: VEICULO shows the button even when it
    // answers false, and GRUPO hides it even when it answers true.
    void addButton_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<bool>("permitido");
        QTest::addColumn<bool>("visivel");
        QTest::newRow("customers with the right") << "CLIENTE" << true << true;
        QTest::newRow("customers without it") << "CLIENTE" << false << false;
        QTest::newRow("vehicles always") << "VEICULO" << false << true;
        QTest::newRow("groups never") << "GRUPO" << true << false;
    }
    void addButton()
    {
        QFETCH(QString, tabela);
        QFETCH(bool, permitido);
        QFETCH(bool, visivel);
        // Captures by value because the callback stays registered after this function returns,
        // until the next init() clears it.
        search::definirPermissaoInclusao([permitido](const QString &) { return permitido; });
        TfrmPesquisaRapidaPadrao f;
        f.ConfigurarPesquisa("T", tabela, "", "", "*", "", "", 1, 50, 0, 0, 0, 0, 0, 0, 0);
        // isVisible() is false for every child of a window that has not been shown, so the check
        // needs this call first.
        f.show();
        QCOMPARE(filho<QPushButton>(&f, "btbtnIncluir")->isVisible(), visivel);
    }

    void vehicleWithoutCustomerOpensNothing()
    {
        int abertos = 0;
        search::registrarInclusaoVeiculo([&](QWidget *, const QString &) { ++abertos; });
        // Collects the message texts, so the warning raised by F5 can be compared afterwards.
        qel::msg::ScriptedAnswers answers;
        TfrmPesquisaRapidaPadrao f;
        f.ConfigurarPesquisa("Veículos", "VEICULO", "", "", "CHAVE, DESCRICAO", "CHAVE, DESCRICAO", "Código,Descrição",
                             2, 50, 300, 0, 0, 0, 0, 0, 0);
        f.show();
        // CodigoCliente is still empty, so F5 gives the message and the counter stays at 0. Once
        // the code is set, the same key reaches the registered callback.
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(answers.texts(),
                 QStringList{"É necessário informar o cliente para cadastrar o veículo! Tecle <ENTER>."});
        QCOMPARE(abertos, 0);
        f.CodigoCliente = "15";
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(abertos, 1);
        // The callback refers to the local counter, and init() does not clear this registration,
        // so it is removed here.
        search::registrarInclusaoVeiculo(nullptr);
    }

    // Ctrl+E, pressed in the search text, first hides the stock column and then brings it back
    // under another title, with width 100 in place of the configured 80. ESTOQUE_FISICO is the
    // ninth selected field and has no grid column of its own in the configuration.
    void stockColumnToggles()
    {
        TfrmPesquisaRapidaPadrao f;
        f.ConfigurarPesquisa("Produtos", "PRODUTO", " ORDER BY DESCRICAO_PRODUTO ", "",
                             "ID_PRODUTO,REFERENCIA, DESCRICAO_PRODUTO,LOCACAO, PRECO_VENDA, ESTOQUE_CONTABIL, "
                             "MARCA_PRODUTO, ESTOQUE_MINIMO, ESTOQUE_FISICO",
                             "ID_PRODUTO,REFERENCIA, DESCRICAO_PRODUTO,LOCACAO, PRECO_VENDA, ESTOQUE_CONTABIL, "
                             "MARCA_PRODUTO, ESTOQUE_MINIMO",
                             "Código,Referência, Descrição,Locação, Pr. Venda, Estoque, Marca, Est. Mínimo", 8, 50,
                             140, 300, 140, 80, 80, 140, 90);
        f.show();
        auto *grid = filho<qel::DataGrid>(&f, "dbgrdDados");
        QTest::keyClick(filho<qel::MaskEdit>(&f, "edtTextoPesquisa"), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(grid->isColumnHidden(5));
        QTest::keyClick(filho<qel::MaskEdit>(&f, "edtTextoPesquisa"), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(!grid->isColumnHidden(5));
        QCOMPARE(grid->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Estoque Físico"));
        QCOMPARE(grid->columnWidth(5), 100);
    }

    // A keystroke that cannot narrow the previous result (backspace, a paste,
    // a text typed over a pass still under way) over a million rows: the
    // window never tests more than one slice of rows before it goes back to
    // the event loop, never shows a row of an older text, and ends with what
    // a plain scan finds.
    void typingOverAMillionRowsNeverHoldsTheWindow()
    {
        constexpr int kRows = 1000000;
        // A selectable procedure generates the rows, so nothing has to be inserted. Identifiers
        // run from 0 to N - 1, and the name follows from the identifier: 100 gives MOD 97 = 3 and
        // 700 MOD 1013 = 700, hence "PARAFUSO 3 X 700".
        run(m_loja->conexao(),
            "CREATE OR ALTER PROCEDURE PRODUTOS_GERADOS (N INTEGER) RETURNS (ID_PRODUTO INTEGER, "
            "DESCRICAO_PRODUTO VARCHAR(60)) AS BEGIN ID_PRODUTO = 0; WHILE (ID_PRODUTO < N) DO BEGIN "
            "DESCRICAO_PRODUTO = 'PARAFUSO ' || MOD(ID_PRODUTO, 97) || ' X ' || MOD(ID_PRODUTO * 7, 1013); "
            "SUSPEND; ID_PRODUTO = ID_PRODUTO + 1; END END");
        TfrmPesquisaRapidaPadrao f;
        // The procedure call, argument included, stands where a table name normally goes.
        f.ConfigurarPesquisa("Produtos", QStringLiteral("PRODUTOS_GERADOS(%1)").arg(kRows), "", "",
                             "ID_PRODUTO, DESCRICAO_PRODUTO", "ID_PRODUTO, DESCRICAO_PRODUTO", "Código,Descrição", 2,
                             60, 300, 0, 0, 0, 0, 0, 0);
        f.show();
        f.definirColunaPesquisa(1);
        const search::SearchGrid &grid = f.resultado();
        QCOMPARE(grid.rowCount(), kRows);
        // Names copied before any filter is applied, while displayed row and record number are
        // still the same. From here on the vector is indexed by record number.
        std::vector<QString> plain;
        plain.reserve(kRows);
        for (int row = 0; row < kRows; ++row)
            plain.push_back(grid.valueText(row, 1));
        // The reference answer: a case-sensitive containment test over every name, returning
        // record numbers in ascending order.
        auto plainScan = [&](const QString &text) {
            std::vector<int> records;
            for (int r = 0; r < kRows; ++r)
                if (plain[size_t(r)].contains(text))
                    records.push_back(r);
            return records;
        };
        // Translates displayed rows into record numbers, so comparing with plainScan checks both
        // which rows are listed and their order.
        auto shown = [&] {
            std::vector<int> records;
            for (int row = 0; row < grid.rowCount(); ++row)
                records.push_back(grid.recordOf(row));
            return records;
        };
        auto *edit = filho<qel::MaskEdit>(&f, "edtTextoPesquisa");
        auto *model = filho<qel::DataGrid>(&f, "dbgrdDados")->model();
        filho<QCheckBox>(&f, "chckbxPesquisa")->setChecked(true);

        int longest = 0;
        int turns = 0;
        // One turn of the event loop or one keystroke, with the rows it tested.
        auto counted = [&](const auto &work) {
            // rowsTested() is a running total, so the difference is the work of this one step. The
            // largest difference is kept and compared with the slice limit at the end.
            const qint64 before = grid.rowsTested();
            work();
            longest = std::max(longest, int(grid.rowsTested() - before));
            ++turns;
            // Checked after every step, also while a pass is unfinished: the list may still be
            // incomplete, but each row in it must contain the text now in the edit.
            for (int row = 0; row < grid.rowCount(); ++row)
                if (!plain[size_t(grid.recordOf(row))].contains(edit->text()))
                    QFAIL(qPrintable(QStringLiteral("row of another text shown for \"%1\"").arg(edit->text())));
            QCOMPARE(model->rowCount(), grid.rowCount());
        };
        auto untilDone = [&] {
            // Each processEvents() call lets a pending pass go on, and counting the calls one by
            // one keeps the work of each turn measurable.
            while (grid.filterPending())
                counted([] { QCoreApplication::processEvents(); });
        };

        // Typed one character at a time so that each keystroke is measured alone. The final text
        // matches names whose last number is 100 or 1000 to 1009.
        for (const QChar c : QStringLiteral("X 100"))
            counted([&] { QTest::keyClicks(edit, QString(c)); });
        untilDone();
        QVERIFY(shown() == plainScan("X 100"));
        QVERIFY(!shown().empty());

        // Backspace: every row must be tested again.
        turns = 0;
        counted([&] { QTest::keyClick(edit, Qt::Key_Backspace); });
        // The keystroke has returned with rows still untested; the rest is left to the event loop.
        QVERIFY(grid.filterPending());
        untilDone();
        // A million rows at no more than kRowsPerSlice a turn need at least this many turns. The
        // counter was reset before the backspace, so earlier typing does not help to reach it.
        QVERIFY(turns >= kRows / search::SearchFormBase::kRowsPerSlice);
        QVERIFY(shown() == plainScan("X 10"));
        // After the pass the current row is the first of the new list.
        QCOMPARE(f.linhaAtual(), 0);

        // A paste, then more typing while that pass is still under way.
        counted([&] { edit->setText("PARAFUSO 1"); });
        counted([] { QCoreApplication::processEvents(); });
        QVERIFY(grid.filterPending());
        // "PARAFUSO 12" extends the previous text, but that pass has not finished, so its partial
        // list cannot serve as the starting point.
        counted([&] { QTest::keyClicks(edit, "2"); });
        counted([] { QCoreApplication::processEvents(); });
        counted([&] { edit->setText("X 7"); }); // neither narrows
        untilDone();
        // Only the last text counts: nothing from the two interrupted passes may remain in the
        // list.
        QVERIFY(shown() == plainScan("X 7"));
        QVERIFY(longest <= search::SearchFormBase::kRowsPerSlice);
    }

    // ---------------------------------------------------------------- browser

    void editingCustomer1LandsOn1Not15()
    {
        QList<Chamada> chamadas;
        // Stands in for the customer form: it records the call and changes the row in the
        // database, as a saved edit would.
        search::registrarCadastro("CLIENTE", [&](QWidget *, const QString &operacao, const QString &codigo) {
            chamadas.append({operacao, codigo});
            run(Dados->Conexao, "UPDATE CLIENTE SET CIDADE_CLI = 'CATAGUASES' WHERE CODIGO_CLI = ?", {codigo.toInt()});
        });
        TfrmPesquisaPadrao f;
        search::configurarPesquisaPadrao(f, search::pesquisaPadrao(search::PesquisaPadrao::Clientes));
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Pesquisa de Clientes"));
        QCOMPARE(f.resultado().valueText(0, 0), QStringLiteral("15")); // ANTONIO first by name
        f.definirColunaPesquisa(1);
        // Moves from ANTONIO to ZULMIRA, so the code handed to the form comes from the current row
        // and not from the first one.
        QTest::keyClicks(filho<qel::MaskEdit>(&f, "edtTextoPesquisa"), "ZUL");
        QCOMPARE(f.textoColuna(0), QStringLiteral("1"));
        filho<QPushButton>(&f, "btbtnAlterar")->click();
        QCOMPARE(chamadas.size(), 1);
        QCOMPARE(chamadas.at(0).operacao, QStringLiteral("Alterar"));
        QCOMPARE(chamadas.at(0).codigo, QStringLiteral("1"));
        // After the form returns, the cursor must be on code 1 exactly. Code 15 also begins with
        // "1" and comes first by name, so a prefix match would stop there.
        QCOMPARE(f.textoColuna(0), QStringLiteral("1"));
        testkit::capturar(f, "TfrmPesquisaPadrao", {filho<QWidget>(&f, "edtTextoPesquisa"), filho<QWidget>(&f, "dbgrdDados")});
    }

    void addingListsTheNewRowAndKeepsTheCurrentOne()
    {
        // 'AAA NOVO' sorts ahead of ANTONIO and pushes the existing rows down by one. Keeping the
        // row number would therefore land on another customer; the window has to find "maria"
        // again.
        search::registrarCadastro("CLIENTE", [](QWidget *, const QString &, const QString &) {
            run(Dados->Conexao, "INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI) VALUES (40, 'AAA NOVO')");
        });
        TfrmPesquisaPadrao f;
        search::configurarPesquisaPadrao(f, search::pesquisaPadrao(search::PesquisaPadrao::Clientes));
        f.show();
        const int antes = f.resultado().rowCount();
        f.definirColunaPesquisa(1);
        QTest::keyClicks(filho<qel::MaskEdit>(&f, "edtTextoPesquisa"), "MAR");
        filho<QPushButton>(&f, "btbtnIncluir")->click();
        QCOMPARE(f.resultado().rowCount(), antes + 1);
        QCOMPARE(f.textoColuna(1), QStringLiteral("maria"));
        // Restores the three customers for the tests that follow.
        run(Dados->Conexao, "DELETE FROM CLIENTE WHERE CODIGO_CLI = 40");
    }

    void changingOnAnEmptyListPassesAnEmptyCode()
    {
        QList<Chamada> chamadas;
        search::registrarCadastro("BANCO", [&](QWidget *, const QString &operacao, const QString &codigo) {
            chamadas.append({operacao, codigo});
        });
        // Deletes only banks that no OPERADORA row refers to. If some remain, the list is not
        // empty and the test is skipped further down.
        run(Dados->Conexao, "DELETE FROM BANCO WHERE NOT EXISTS (SELECT 1 FROM OPERADORA O WHERE O.ID_BANCO = BANCO.ID_BANCO)");
        TfrmPesquisaPadrao f;
        search::configurarPesquisaPadrao(f, search::pesquisaPadrao(search::PesquisaPadrao::Bancos));
        f.show();
        if (f.resultado().rowCount() != 0)
            QSKIP("the seed keeps banks referenced");
        // Return in the grid acts as the change button. With no current row the form is still
        // called, once, with an empty code.
        QTest::keyClick(filho<qel::DataGrid>(&f, "dbgrdDados"), Qt::Key_Return);
        QCOMPARE(chamadas.size(), 1);
        QCOMPARE(chamadas.at(0).operacao, QStringLiteral("Alterar"));
        QVERIFY(chamadas.at(0).codigo.isEmpty());
        search::removerCadastro("BANCO");
    }

    // init() has removed the CLIENTE registration, so the button finds no form to open and gives
    // the message instead.
    void unregisteredFormIsNotAvailable()
    {
        qel::msg::ScriptedAnswers answers;
        TfrmPesquisaPadrao f;
        search::configurarPesquisaPadrao(f, search::pesquisaPadrao(search::PesquisaPadrao::Clientes));
        f.show();
        filho<QPushButton>(&f, "btbtnConsultar")->click();
        QCOMPARE(answers.texts(), QStringList{"Função ainda não disponível."});
    }

    void historyButtonOnlyForProducts()
    {
        run(Dados->Conexao, "DELETE FROM PRODUTO");
        // The group goes in first because the product row refers to it by COD_GRUPO.
        run(Dados->Conexao, "INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (77, 'FERRAGENS')");
        run(Dados->Conexao, "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO, PRECO_VENDA) "
                            "VALUES ('789', 'PARAFUSO', 77, 1234.5)");
        QString codigo, descricao;
        search::registrarHistoricoProduto([&](QWidget *, const QString &c, const QString &d) {
            codigo = c;
            descricao = d;
        });
        TfrmPesquisaPadrao produtos;
        search::configurarPesquisaPadrao(produtos, search::pesquisaPadrao(search::PesquisaPadrao::Produtos));
        produtos.show();
        // displayText() gives the value as the user sees it, with a point for thousands and a
        // comma for decimals: 1234.5 becomes "1.234,50". The column is looked up by field name, so
        // its position does not matter.
        QCOMPARE(produtos.resultado().displayText(0, produtos.resultado().fieldIndex("PRECO_VENDA")),
                 QStringLiteral("1.234,50"));
        auto *botao = filho<QPushButton>(&produtos, "btbtnVisualizaCompra");
        QVERIFY(botao->isVisible());
        botao->click();
        QCOMPARE(codigo, QStringLiteral("789"));
        QCOMPARE(descricao, QStringLiteral("PARAFUSO"));

        TfrmPesquisaPadrao clientes;
        search::configurarPesquisaPadrao(clientes, search::pesquisaPadrao(search::PesquisaPadrao::Clientes));
        clientes.show();
        QVERIFY(!filho<QPushButton>(&clientes, "btbtnVisualizaCompra")->isVisible());
        // The callback writes into two local strings, so it is unregistered before they go away.
        search::registrarHistoricoProduto(nullptr);
    }

    void cashEntriesListOnlyManualOnes()
    {
        run(Dados->Conexao, "DELETE FROM CAIXA");
        // Any existing account and payment form will do. MIN over an empty table yields NULL,
        // which leads to the skip below.
        const QVariant conta = shopsql::scalar(Dados->Conexao, "SELECT MIN(ID_PLANO_CONTA) FROM PLANO_CONTA");
        const QVariant pagamento = shopsql::scalar(Dados->Conexao, "SELECT MIN(COD_PAGAMENTO) FROM FORMA_PAGAMENTO");
        if (conta.isNull() || pagamento.isNull())
            QSKIP("the seed has no account or payment form");
        // The two entries differ only in AUTOMATICO and in the description built from it, so the
        // one left in the list shows which value was kept.
        for (const char *automatico : {"N", "S"})
            run(Dados->Conexao,
                "INSERT INTO CAIXA (DATA, DESCRICAO, CREDITO, ID_PLANO_CONTA, COD_PAGAMENTO, AUTOMATICO) "
                "VALUES (CURRENT_DATE, ?, 10, ?, ?, ?)",
                {QStringLiteral("LANC %1").arg(automatico), conta, pagamento, automatico});
        // The window is never shown here: configuring it already loads the result.
        TfrmPesquisaPadrao f;
        search::configurarPesquisaPadrao(f, search::pesquisaPadrao(search::PesquisaPadrao::Lancamentos));
        QCOMPARE(f.resultado().rowCount(), 1);
        QCOMPARE(f.resultado().valueText(0, 1), QStringLiteral("LANC N"));
    }

    void everyMenuConfigurationOpens_data()
    {
        QTest::addColumn<int>("indice");
        // One data row per configuration, named after its command, so an entry added to the list
        // is tested without changing this function.
        for (size_t i = 0; i < search::pesquisasPadrao().size(); ++i)
            QTest::newRow(search::pesquisasPadrao()[i].comando) << int(i);
    }
    void everyMenuConfigurationOpens()
    {
        QFETCH(int, indice);
        const auto &c = search::pesquisasPadrao().at(size_t(indice));
        // Compares addresses, so the lookup must return the very element of the list. This is why
        // c is a reference; a copy would have another address.
        QCOMPARE(search::pesquisaPadraoDoComando(QLatin1String(c.comando)), &c);
        TfrmPesquisaPadrao f;
        search::configurarPesquisaPadrao(f, c);
        // Every grid column is bound to a field of the result.
        auto *grid = filho<qel::DataGrid>(&f, "dbgrdDados");
        for (int i = 0; i < c.NumColunas; ++i)
            QVERIFY2(f.resultado().fieldIndex(c.CamposGrade.split(',').at(i)) >= 0, qPrintable(c.CamposGrade));
        // The grid has eight columns, and those beyond the configured count must be hidden.
        for (int i = c.NumColunas; i < 8; ++i)
            QVERIFY(grid->isColumnHidden(i));
    }
};

// Supplies a main() with the QApplication that widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPesquisa)
#include "tst_pesquisa.moc"
