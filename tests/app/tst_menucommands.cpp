/*
 * Checks the menu, toolbar and quick panel tables that the app code exposes against expected
 * values spelled out here. Menu entries are looked at in three ways: as a tree walked from
 * mainMenu(), as the flat numbered list from rightsPositions(), and by id through findMenuEntry().
 * Toolbar buttons and panel entries carry command strings, and these are tied back to menu ids, so
 * the tables must change together. The data-driven tests take their rows from a companion _data
 * slot and run once per row. Captions, hints, order, tags and positions are compared exactly, so
 * changing one of them in the app also means changing the expectation here.
 */
#include "app/MenuCommands.h"

#include <QSet>
#include <QTest>

#include <functional>

using namespace app;

// QtTest runs the private slots as tests. A slot whose name ends in _data is not a test itself: it
// is called first to fill the table for the slot with the same name minus the suffix, so the two
// must be renamed together.
class TestMenuCommands : public QObject {
    Q_OBJECT

private slots:
    void positions_data();
    void positions();
    void seventyEightPositionsOneReserved();
    void entriesWithoutHintHaveNoPosition_data();
    void entriesWithoutHintHaveNoPosition();
    void topLevelMenus();
    void shortcuts_data();
    void shortcuts();
    void tags_data();
    void tags();
    void idsAreUniqueAndCommandsResolve();
    void toolBar_data();
    void toolBar();
    void contasDropDown();
    void quickPanelEntries();
};

void TestMenuCommands::positions_data()
{
    // Column names and types must match the QFETCH calls in positions(), because QtTest looks the
    // values up by name at run time and rejects a type mismatch.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");

    struct Row { int pos; const char *caption; const char *hint; };
    // The number, not the caption, identifies a row: "Lançamento" stands at both 26 and 33, and
    // "Contas a Pagar" at 28 and 50. Inserting an entry in the middle would shift all later
    // positions, so these numbers guard the order of the counted entries.
    const Row rows[] = {
        {1, "Clientes", "Cadastro->Clientes"},
        {2, "Fornecedores", "Cadastro->Fornecedores"},
        {3, "Produtos", "Cadastro->Produtos"},
        {4, "Serviço de Terceiros", "Cadastro->Serviço de Terceiros"},
        {5, "Serviços", "Cadastro->Serviços"},
        {6, "Funcionários/Vendedor", "Cadastro->Funcionários/Vendedor"},
        {7, "Unidade", "Cadastro->Cadastro de Unidade"},
        {8, "Grupo de Produtos", "Cadastro->Grupo de Produtos"},
        {9, "Forma de Pagamento", "Cadastro->Forma de Pagamento"},
        {10, "Plano de Contas", "Cadastro->Plano de Contas"},
        {11, "Classificação Fiscal", "Cadastro->Classificação Fiscal"},
        {12, "Bancos", "Cadastro->Bancos"},
        {13, "Operadora de Cartão", "Cadastro->Opera de Cartão"},
        {14, "Sair do Sistema", "Sair do Sistema"},
        {15, "Venda", "Movimento -> Venda"},
        {16, "Orçamento", "Movimento -> Orçamento"},
        {17, "Consulta de Venda", "Movimento->Consulta de Venda"},
        {18, "Emissão de Comprovante", "Movimento->Emissão de Comprovante"},
        {19, "Estoque de Produto", "Movimento->Estoque de Produtos"},
        {20, "Transf. Estoque", "Movimento->Transferência de Estoque"},
        {21, "Acerto de Estoque", "Movimento -> Acerto de Estoque"},
        {22, "Pedido de Compra", "Movimento -> Pedido de Compra"},
        {23, "Ordem de Serviço", "Movimento->Controle de Ordem de Serviço"},
        {24, "Estoque Mínimo", "Movimento->Estoque Mínimo"},
        {25, "Fluxo de Caixa", "Financeiro->Caixa->Fluxo de Caixa"},
        {26, "Lançamento", "Financeiro->Caixa->Lançamento"},
        {27, "Contas a Receber", "Financeiro->Contas->Contas a Receber"},
        {28, "Contas a Pagar", "Financeiro->Contas->Contas a Pagar"},
        {29, "Recebimento por Cliente", "Financeiro->Contas->Recebimento por Cliente"},
        {30, "Pagamento por Fornecedor", "Financeiro->Contas->Pagamento por Fornecedor"},
        {31, "Emitir Faturas", "Financeiro->Faturamento->Emitir Faturas"},
        {32, "Consulta/Baixa", "Financeiro->Faturamento->Consulta/Baixa"},
        {33, "Lançamento", "Finaceirio->Lançamento de Cartão de Crédito"},
        {34, "Baixa", "Financeiro->Baixa de Cartão de Crédito"},
        {35, "Controle de Cheque", "Financeiro->Controle de Cheque"},
        {36, "Vendas por Período", "Relatorio->Gerenciais->Vendas->Por Período"},
        {37, "Vendas por Usuário", "Relatorio->Gerenciais->Venda->Por Funcionário"},
        {38, "Vendas por Cliente", "Relatorio->Gerenciais->Venda->Vendas por Clientes"},
        {39, "Vendas por Produto", "Relatorio->Gerenciais->Venda->Vendas por Produto"},
        {40, "Rank de Produtos", "Relatório->Gerenciais->Orçamentos->Rank de Produtos"},
        {41, "Compras por Período", "Relatório->Gerenciais->Compras->Por Período"},
        {42, "Compras por Fornecedor", "Relatório->Gerenciais->Compras->Por Fornecedor"},
        {43, "Orçamentos", "Relatórios->Gerenciais->Orçamentos"},
        {44, "Totais e Estatísticas", "Relatórios -> Gerenciais -> Totais e Estatísticas"},
        {45, "Lucro Estatístico de Produtos", "Relatórios -> Gerenciais -> Lucro Estatístico de Produtos"},
        {46, "Movimentação por Fornecedor", "Relatórios -> Gerenciais -> Movimentação por Fornecedor"},
        {47, "Ponto de Equilíbrio", "Relatório->Gerenciais-> Ponto de Equilíbrio"},
        {48, "Lucro por Produto e Fornecedor", "Relatórios->Gerenciais->Lucro por Produto e Fornecedor"},
        {49, "Comissão de Vendedor", "Relatórios->Gerenciais->Comissao de Vendedor"},
        {50, "Contas a Pagar", "Relatório->Financeiro->Contas a Pagar"},
        {51, "Contas a Receber", "Relatório->Financeiro->Contas a Receber"},
        {52, "Faturas", "Relatório->Financeiro->Faturas"},
        {53, "Fluxo de Caixa", "Relatório->Financeiro->Fluxo de Caixa"},
        {54, "Lançamento de Cartões", "Relatório->Financeiro->Lançamento Cartão"},
        {55, "Inventário de Estoque de Produtos", "Relatório->Fiscal->Inventário de Estoque Produto"},
        {56, "Balanço de Produtos", "Relatório->Fiscal->Balanço de Produtos"},
        {57, "Listagem Preço X Estoque", "Relatório->Fiscal->Listagem Preço X Estoque"},
        {58, "Etiqueta de Cód. Barras", "Relatório->Comercial->Etiqueta Cód. Barras"},
        {59, "Etiquetas Endereçamento", "Relatório->Comercial->Etiquetas Endereçamento"},
        {60, "Aniversariantes/Início Contrato", "Relatórios->Comercial->Aniversariantes"},
        {61, "Tabela de Preços", "Relatório->Comercial->Tabela de Preços"},
        {62, "Folha de Ponto Individual", "Relatório->Comercial->Folha de Ponto Individual"},
        {63, "Listagem de Clientes", "Relatório->Cadastro->Listagem de Clientes"},
        {64, "Listagem de Fornecedores", "Relatório->Cadastro->Listagem de Fornecedores"},
        {65, "Listagem de Produtos", "Relatório->Cadastro->Listagem de Produtos"},
        {66, "Listagem de Produtos Resumida", "Relatório->Cadastro->Listagem de Produtos Resumida"},
        {67, "Ordem Serviço", "Relatório->Ordem de Serviço"},
        {68, "Dados da Empresa", "Utilitários->Dados da Empresa"},
        {69, "Cadastro de Usuários", "Utilitários->Cadastro de Usuários"},
        {70, "Controle de Acesso", "Utilitários->Controle de Acesso"},
        {71, "Mudar Usuário", "Utilitários->Usuários->Mudar Usuário"},
        {72, "Visual do Sistema", "Utilitários->Visual do Sistema"},
        {73, "Parâmetros do Sistema", "Utilitários->Parâmetros do Sistema"},
        {74, "Gerenciador de backup", "Utilitários->Gerenciador de Backup"},
        {75, "Reorganizar Dados", "Utilitários->Reorganizar Dados"},
        {76, "Zerar Estoque de Produtos", "Utilitários->Zerar Estoque de Produtos"},
        {77, "", nullptr}, // reserved: no command, hint not checked
        {78, "Exportar para Registradora", "Utilitários -> Exportar para Registradora"},
    };
    for (const Row &r : rows) {
        // The position becomes the row name, so a failure report points straight at the number. A
        // null hint pointer becomes a null QString, which positions() can tell apart from an empty
        // but non-null one. Literals go through fromUtf8 because many contain accented letters.
        QTest::addRow("%d", r.pos) << r.pos << QString::fromUtf8(r.caption)
                                   << (r.hint ? QString::fromUtf8(r.hint) : QString());
    }
}

void TestMenuCommands::positions()
{
    QFETCH(int, position);
    QFETCH(QString, caption);
    QFETCH(QString, hint);

    const auto all = rightsPositions();
    // Checked before indexing, so a list that has become too short fails the row instead of
    // reading past its end.
    QVERIFY(position <= int(all.size()));
    // Positions count from 1 and the list from 0, so position 15 ("Venda") is read from index 14.
    // The next check confirms that the stored number agrees with the place in the list.
    const RightsPosition &p = all[position - 1];
    QCOMPARE(p.position, position);
    QCOMPARE(p.entry->caption, caption);
    // Only row 77 passes a null hint and skips this comparison. For the others the match is
    // character for character, including the spaces around arrows: position 15 expects "Movimento
    // -> Venda", while 17 expects "Movimento->Consulta de Venda".
    if (!hint.isNull())
        QCOMPARE(p.entry->hint, hint);
    // Works in both directions: 77 must be reserved, and no other position in the table may be.
    QCOMPARE(p.entry->reserved, position == 77);
}

void TestMenuCommands::seventyEightPositionsOneReserved()
{
    const auto all = rightsPositions();
    QCOMPARE(int(all.size()), 78);
    // Index 76 is position 77. The reserved entry has no id and is not visible, yet it still takes
    // up a number, which keeps "Exportar para Registradora" at 78 rather than 77.
    const MenuEntry &reserved = *all[76].entry;
    QVERIFY(reserved.reserved);
    QVERIFY(reserved.id.isEmpty());
    QVERIFY(!reserved.visible);
    // The neighbours at positions 76 and 78 are checked too, so the reserved slot cannot drift to
    // another place while the total stays at 78.
    QCOMPARE(all[75].entry->caption, QStringLiteral("Zerar Estoque de Produtos"));
    QCOMPARE(all[77].entry->caption, QStringLiteral("Exportar para Registradora"));
}

void TestMenuCommands::entriesWithoutHintHaveNoPosition_data()
{
    // These captions must exist in the menu tree but stay out of the numbering. The list mixes
    // commands such as "Help" with grouping names such as "Caixa", which appears as a path step in
    // the hints of positions 25 and 26.
    QTest::addColumn<QString>("caption");
    for (const char *c : {"Veículos da Empresa", "Tabelas Auxiliares", "Vendas por Vendedor", "Serviços por Cliente",
                          "Importar HuvSystem", "Importar Cadastro Produto", "Sobre...", "Help", "Caixa", "Gerenciais"})
        QTest::newRow(c) << QString::fromUtf8(c);
}

void TestMenuCommands::entriesWithoutHintHaveNoPosition()
{
    QFETCH(QString, caption);
    int found = 0;
    // A std::function is used because the lambda has to call itself for the children; a plain auto
    // lambda could not name itself. A failed QVERIFY inside it records the failure but returns
    // only from the current call of the lambda, not from the test slot.
    std::function<void(const std::vector<MenuEntry> &)> walk = [&](const std::vector<MenuEntry> &entries) {
        for (const MenuEntry &e : entries) {
            if (e.caption == caption) {
                // Counted before the checks, so the total reflects the matches met even when one
                // of the checks below fails.
                ++found;
                QVERIFY(!e.isCounted());
                QVERIFY(!e.id.isEmpty());
            }
            walk(e.children);
        }
    };
    walk(mainMenu());
    // Exactly one match is required. Zero would mean the caption was renamed or removed and the
    // checks in the walk never ran; two would make the caption ambiguous.
    QCOMPARE(found, 1);
}

void TestMenuCommands::topLevelMenus()
{
    QStringList captions;
    // Top-level entries must be submenus and take no position of their own, so the numbering
    // starts with the entries beneath them.
    for (const MenuEntry &e : mainMenu()) {
        captions << e.caption;
        QVERIFY(e.isSubmenu());
        QVERIFY(!e.isCounted());
    }
    // The list comparison fixes order as well as text. The ampersand marks the mnemonic letter in
    // Qt menu captions and is part of the stored string.
    QCOMPARE(captions, QStringList({"&Cadastro", "&Movimento", "&Financeiro", QString::fromUtf8("&Relatórios"),
                                    QString::fromUtf8("&Utilitários"), "?"}));
}

void TestMenuCommands::shortcuts_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::newRow("venda") << "movimento.venda" << "Venda" << "F3";
    QTest::newRow("orcamento") << "movimento.orcamento" << QString::fromUtf8("Orçamento") << "F4";
    QTest::newRow("comprovante") << "movimento.emissaoComprovante" << QString::fromUtf8("Emissão de Comprovante") << "F12";
    QTest::newRow("mudar usuario") << "utilitarios.usuarios.mudarUsuario" << QString::fromUtf8("Mudar Usuário") << "F8";
    QTest::newRow("help") << "ajuda.help" << "Help" << "F1";
}

void TestMenuCommands::shortcuts()
{
    QFETCH(QString, id);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    // Looking the entry up by id also proves that the id resolves. The null check must come before
    // the two comparisons that dereference the pointer.
    const MenuEntry *e = findMenuEntry(id);
    QVERIFY(e);
    QCOMPARE(e->caption, caption);
    QCOMPARE(e->shortcut, shortcut);

    // No other entry carries a shortcut: F5 belongs to the window itself.
    int withShortcut = 0;
    std::function<void(const std::vector<MenuEntry> &)> walk = [&](const std::vector<MenuEntry> &entries) {
        for (const MenuEntry &m : entries) {
            // Adds one for each entry with a non-empty shortcut, at any depth of the tree.
            withShortcut += m.shortcut.isEmpty() ? 0 : 1;
            walk(m.children);
        }
    };
    walk(mainMenu());
    // Five matches the number of rows in shortcuts_data(). Adding a shortcut to the menu therefore
    // needs a new row there and a higher count here.
    QCOMPARE(withShortcut, 5);
}

void TestMenuCommands::tags_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("position");
    // Tags and positions are separate numberings. They agree for 1 to 3 and then part: tag 4 is
    // position 15, and tag 10 is position 23, ahead of tag 11 at position 24.
    QTest::newRow("clientes") << 1 << 1;
    QTest::newRow("fornecedores") << 2 << 2;
    QTest::newRow("produtos") << 3 << 3;
    QTest::newRow("venda") << 4 << 15;
    QTest::newRow("orcamento") << 5 << 16;
    QTest::newRow("estoque de produto") << 6 << 19;
    QTest::newRow("pedido de compra") << 7 << 22;
    QTest::newRow("contas a receber") << 8 << 27;
    QTest::newRow("contas a pagar") << 9 << 28;
    QTest::newRow("ordem de servico") << 10 << 23;
    QTest::newRow("estoque minimo") << 11 << 24;
}

void TestMenuCommands::tags()
{
    QFETCH(int, tag);
    QFETCH(int, position);
    // Collects all positions carrying the tag rather than stopping at the first, so the comparison
    // fails both when the tag is missing and when two counted entries share it.
    QList<int> positionsWithTag;
    for (const RightsPosition &p : rightsPositions()) {
        if (p.entry->tag == tag)
            positionsWithTag << p.position;
    }
    QCOMPARE(positionsWithTag, QList<int>{position});
}

void TestMenuCommands::idsAreUniqueAndCommandsResolve()
{
    QSet<QString> ids;
    std::function<void(const std::vector<MenuEntry> &)> walk = [&](const std::vector<MenuEntry> &entries) {
        for (const MenuEntry &e : entries) {
            // Separators and the reserved entry may lack an id. Everything else needs one,
            // submenus included, because the walk does not exempt them.
            if (!e.isSeparator() && !e.reserved) {
                // With an empty id there is nothing to print but the caption, so that is the
                // message here; the duplicate check below prints the id itself. The id is inserted
                // only after that check, otherwise it would always find itself.
                QVERIFY2(!e.id.isEmpty(), qPrintable(e.caption));
                QVERIFY2(!ids.contains(e.id), qPrintable(e.id));
                ids.insert(e.id);
            }
            walk(e.children);
        }
    };
    walk(mainMenu());

    // Commands a toolbar button may use without a menu entry of the same id. A new button that
    // runs something absent from the menu has to be added here.
    const QSet<QString> ownCommands = {kCmdNovaOrdemServico, kCmdRelatorioEstoqueMinimo, kCmdCalculadora};
    // The app:: qualifier is needed because this class has a test slot called toolBar, which would
    // hide the free function inside its member functions.
    for (const ToolButton &b : app::toolBar()) {
        // Separators run nothing, and a button with a drop-down leaves the commands to its items,
        // so neither has a command to resolve.
        if (b.isSeparator() || !b.dropDown.empty())
            continue;
        QVERIFY2(findMenuEntry(b.command) || ownCommands.contains(b.command), qPrintable(b.name));
    }
    // A panel entry must show the same caption as the menu entry its command leads to, so renaming
    // one without the other fails.
    for (const QuickPanelEntry &q : quickPanel())
        QCOMPARE(findMenuEntry(q.command)->caption, q.caption);
}

void TestMenuCommands::toolBar_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("command");

    struct Row { const char *name, *caption, *hint; int tag; const char *command; };
    // Row order is button order, since the loop below numbers the rows from 0. Separators are rows
    // too: leaving one out would shift the expected index of the buttons after it.
    const Row rows[] = {
        {"tlbttnCliente", "Clientes", "Cadastro de Clientes", 1, "cadastro.clientes"},
        {"tlbttnFornecedor", "Fornecedores", "Cadastro de Fornecedores", 2, "cadastro.fornecedores"},
        {"tlbttnProduto", "Produto", "Cadastro de Produtos", 3, "cadastro.produtos"},
        {"-", "", "", 0, ""},
        {"tlbttnVenda", "Venda F3", "Controle de Venda", 4, "movimento.venda"},
        {"tlbttnOrcamento", "Orçamento F4", "Controle de Orçamento", 5, "movimento.orcamento"},
        {"tlbttnOrdemServico", "Ordem Serviço", "Controle de Ordem de Serviço", 10, kCmdNovaOrdemServico},
        {"tlbttnEstoqueProduto", "Estoque Prod.", "Controle de Estoque", 6, "movimento.estoqueProduto"},
        {"tlbttnPedidoCompra", "Pedido", "", 7, "movimento.pedidoCompra"},
        {"tlbttnEstoqueMinimo", "Est. Mínimo", "Estoque Mínimo", 11, kCmdRelatorioEstoqueMinimo},
        {"-", "", "", 0, ""},
        {"tlbttnConta", "Contas", "", 0, ""},
        {"tlbttnCalculadora", "Calculadora", "Abre Calculadora do Windows", 0, kCmdCalculadora},
        {"-", "", "", 0, ""},
        {"tlbttnSair", "Sair", "Sair do Sistema", 0, "cadastro.sair"},
        {"tlbttnAlteraUsuario", "Logoff", "Alternar entre usuários", 0, "utilitarios.usuarios.mudarUsuario"},
    };
    int i = 0;
    for (const Row &r : rows) {
        // The index goes into the row name because three separators share the name "-"; they
        // become "3 -", "10 -" and "13 -".
        QTest::addRow("%d %s", i, r.name) << i << QString::fromUtf8(r.name) << QString::fromUtf8(r.caption)
                                            << QString::fromUtf8(r.hint) << r.tag << QString::fromUtf8(r.command);
        ++i;
    }
}

void TestMenuCommands::toolBar()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(int, tag);
    QFETCH(QString, command);

    // The size is checked before indexing and equals the number of rows in toolBar_data(), so an
    // extra button at the end, which no row would look at, is still noticed.
    QCOMPARE(int(app::toolBar().size()), 16);
    const ToolButton &b = app::toolBar()[index];
    QCOMPARE(b.name, name);
    QCOMPARE(b.caption, caption);
    QCOMPARE(b.hint, hint);
    QCOMPARE(b.tag, tag);
    QCOMPARE(b.command, command);
    // An icon name must be missing exactly when the button is a separator: a button without an
    // icon fails, and so does a separator with one.
    QCOMPARE(b.iconName.isEmpty(), b.isSeparator());
}

void TestMenuCommands::contasDropDown()
{
    const ToolButton *contas = nullptr;
    // The address taken here is used after the loop ends, so app::toolBar() has to hand out a list
    // that outlives the loop, not a temporary copy.
    for (const ToolButton &b : app::toolBar()) {
        if (b.name == QLatin1String("tlbttnConta"))
            contas = &b;
    }
    QVERIFY(contas);
    // The size covers two commands and the separator between them, which takes index 1 and puts
    // "Contas a Pagar" at index 2. Tags 8 and 9 are the ones tags_data() ties to positions 27 and
    // 28.
    QCOMPARE(int(contas->dropDown.size()), 3);
    QCOMPARE(contas->dropDown[0].caption, QStringLiteral("Contas a Receber"));
    QCOMPARE(contas->dropDown[0].tag, 8);
    QCOMPARE(contas->dropDown[0].command, QString::fromLatin1(kCmdContasReceber));
    QCOMPARE(contas->dropDown[1].caption, QStringLiteral("-"));
    QCOMPARE(contas->dropDown[2].caption, QStringLiteral("Contas a Pagar"));
    QCOMPARE(contas->dropDown[2].tag, 9);
    QCOMPARE(contas->dropDown[2].command, QString::fromLatin1(kCmdContasPagar));
}

void TestMenuCommands::quickPanelEntries()
{
    // The panel offers the same two commands as the toolbar drop-down, in the same order but with
    // no separator, so its size is 2 instead of 3.
    const auto &panel = quickPanel();
    QCOMPARE(int(panel.size()), 2);
    QCOMPARE(panel[0].caption, QStringLiteral("Contas a Receber"));
    QCOMPARE(panel[0].command, QString::fromLatin1(kCmdContasReceber));
    QCOMPARE(panel[1].caption, QStringLiteral("Contas a Pagar"));
    QCOMPARE(panel[1].command, QString::fromLatin1(kCmdContasPagar));
    QCOMPARE(QString::fromLatin1(kQuickPanelCaption), QStringLiteral("Consulta rapida"));
}

// Generates a main() with a QCoreApplication instead of a GUI application, which is enough because
// the tests read plain tables and create no widgets. The moc include after it is required because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestMenuCommands)
#include "tst_menucommands.moc"
