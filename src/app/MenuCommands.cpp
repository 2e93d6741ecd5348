#include "app/MenuCommands.h"

namespace app {

namespace {

struct Item {
    const char *id;
    const char *caption;
    const char *hint = "";
    int tag = 0;
    const char *shortcut = "";
    const char *icon = "";
};

MenuEntry item(const Item &i)
{
    MenuEntry e;
    e.id = QString::fromUtf8(i.id);
    e.caption = QString::fromUtf8(i.caption);
    e.hint = QString::fromUtf8(i.hint);
    e.tag = i.tag;
    e.shortcut = QString::fromUtf8(i.shortcut);
    e.iconName = QString::fromUtf8(i.icon);
    return e;
}

MenuEntry submenu(const char *id, const char *caption, std::vector<MenuEntry> children)
{
    MenuEntry e;
    e.id = QString::fromUtf8(id);
    e.caption = QString::fromUtf8(caption);
    e.children = std::move(children);
    return e;
}

MenuEntry separator()
{
    MenuEntry e;
    e.caption = QStringLiteral("-");
    return e;
}

// Shops' stored rights strings have a character here that no command reads;
// the slot keeps the positions after it where they have always been.
MenuEntry reservedSlot()
{
    MenuEntry e;
    e.hint = QString::fromUtf8("Utilitários->(posição reservada)");
    e.visible = false;
    e.reserved = true;
    return e;
}

std::vector<MenuEntry> buildMainMenu()
{
    std::vector<MenuEntry> menu;

    menu.push_back(submenu("cadastro", "&Cadastro", {
        item({"cadastro.clientes", "Clientes", "Cadastro->Clientes", 1, "", "view-pim-contacts"}),
        item({"cadastro.fornecedores", "Fornecedores", "Cadastro->Fornecedores", 2, "", "address-book-new"}),
        item({"cadastro.produtos", "Produtos", "Cadastro->Produtos", 3, "", "view-barcode"}),
        item({"cadastro.servicoTerceiros", "Serviço de Terceiros", "Cadastro->Serviço de Terceiros"}),
        item({"cadastro.servicos", "Serviços", "Cadastro->Serviços"}),
        item({"cadastro.funcionarios", "Funcionários/Vendedor", "Cadastro->Funcionários/Vendedor"}),
        item({"cadastro.veiculosEmpresa", "Veículos da Empresa"}),
        separator(),
        submenu("cadastro.tabelasAuxiliares", "Tabelas Auxiliares", {
            item({"cadastro.tabelasAuxiliares.unidade", "Unidade", "Cadastro->Cadastro de Unidade"}),
            item({"cadastro.tabelasAuxiliares.grupoProdutos", "Grupo de Produtos", "Cadastro->Grupo de Produtos"}),
            item({"cadastro.tabelasAuxiliares.formaPagamento", "Forma de Pagamento", "Cadastro->Forma de Pagamento"}),
            item({"cadastro.tabelasAuxiliares.planoContas", "Plano de Contas", "Cadastro->Plano de Contas"}),
            item({"cadastro.tabelasAuxiliares.classificacaoFiscal", "Classificação Fiscal", "Cadastro->Classificação Fiscal"}),
            item({"cadastro.tabelasAuxiliares.bancos", "Bancos", "Cadastro->Bancos"}),
            item({"cadastro.tabelasAuxiliares.operadoraCartao", "Operadora de Cartão", "Cadastro->Opera de Cartão"}),
        }),
        separator(),
        item({kCmdSair, "Sair do Sistema", "Sair do Sistema", 0, "", "application-exit"}),
    }));

    menu.push_back(submenu("movimento", "&Movimento", {
        item({kCmdVenda, "Venda", "Movimento -> Venda", 4, "F3", "wallet-open"}),
        item({"movimento.orcamento", "Orçamento", "Movimento -> Orçamento", 5, "F4", "view-financial-budget"}),
        item({"movimento.consultaVenda", "Consulta de Venda", "Movimento->Consulta de Venda"}),
        item({"movimento.emissaoComprovante", "Emissão de Comprovante", "Movimento->Emissão de Comprovante", 0, "F12"}),
        separator(),
        item({"movimento.estoqueProduto", "Estoque de Produto", "Movimento->Estoque de Produtos", 6, "", "package"}),
        item({"movimento.transferenciaEstoque", "Transf. Estoque", "Movimento->Transferência de Estoque"}),
        item({"movimento.acertoEstoque", "Acerto de Estoque", "Movimento -> Acerto de Estoque"}),
        item({"movimento.pedidoCompra", "Pedido de Compra", "Movimento -> Pedido de Compra", 7, "", "view-form"}),
        separator(),
        // These two only carry the rights of the tool buttons of the same name.
        item({"movimento.ordemServico", "Ordem de Serviço", "Movimento->Controle de Ordem de Serviço", 10}),
        item({"movimento.estoqueMinimo", "Estoque Mínimo", "Movimento->Estoque Mínimo", 11}),
    }));

    menu.push_back(submenu("financeiro", "&Financeiro", {
        submenu("financeiro.caixa", "Caixa", {
            item({"financeiro.caixa.fluxoCaixa", "Fluxo de Caixa", "Financeiro->Caixa->Fluxo de Caixa"}),
            item({"financeiro.caixa.lancamento", "Lançamento", "Financeiro->Caixa->Lançamento"}),
        }),
        submenu("financeiro.contas", "Contas", {
            item({kCmdContasReceber, "Contas a Receber", "Financeiro->Contas->Contas a Receber", 8, "", "view-financial-list"}),
            item({kCmdContasPagar, "Contas a Pagar", "Financeiro->Contas->Contas a Pagar", 9, "", "view-financial-list"}),
            separator(),
            item({"financeiro.contas.recebimentoCliente", "Recebimento por Cliente", "Financeiro->Contas->Recebimento por Cliente"}),
            item({"financeiro.contas.pagamentoFornecedor", "Pagamento por Fornecedor", "Financeiro->Contas->Pagamento por Fornecedor"}),
        }),
        submenu("financeiro.faturamento", "Faturamento", {
            item({"financeiro.faturamento.emitirFaturas", "Emitir Faturas", "Financeiro->Faturamento->Emitir Faturas"}),
            item({"financeiro.faturamento.consultaBaixa", "Consulta/Baixa", "Financeiro->Faturamento->Consulta/Baixa"}),
        }),
        submenu("financeiro.cartao", "Cartão", {
            item({"financeiro.cartao.lancamento", "Lançamento", "Finaceirio->Lançamento de Cartão de Crédito"}),
            item({"financeiro.cartao.baixa", "Baixa", "Financeiro->Baixa de Cartão de Crédito"}),
        }),
        separator(),
        item({"financeiro.controleCheque", "Controle de Cheque", "Financeiro->Controle de Cheque"}),
    }));

    menu.push_back(submenu("relatorios", "&Relatórios", {
        submenu("relatorios.gerenciais", "Gerenciais", {
            submenu("relatorios.gerenciais.vendas", "Vendas", {
                item({"relatorios.gerenciais.vendas.porPeriodo", "Vendas por Período", "Relatorio->Gerenciais->Vendas->Por Período"}),
                item({"relatorios.gerenciais.vendas.porUsuario", "Vendas por Usuário", "Relatorio->Gerenciais->Venda->Por Funcionário"}),
                item({"relatorios.gerenciais.vendas.porCliente", "Vendas por Cliente", "Relatorio->Gerenciais->Venda->Vendas por Clientes"}),
                item({"relatorios.gerenciais.vendas.porProduto", "Vendas por Produto", "Relatorio->Gerenciais->Venda->Vendas por Produto"}),
                item({"relatorios.gerenciais.vendas.porVendedor", "Vendas por Vendedor"}),
                item({"relatorios.gerenciais.vendas.rankProdutos", "Rank de Produtos", "Relatório->Gerenciais->Orçamentos->Rank de Produtos"}),
            }),
            submenu("relatorios.gerenciais.compras", "Compras", {
                item({"relatorios.gerenciais.compras.porPeriodo", "Compras por Período", "Relatório->Gerenciais->Compras->Por Período"}),
                item({"relatorios.gerenciais.compras.porFornecedor", "Compras por Fornecedor", "Relatório->Gerenciais->Compras->Por Fornecedor"}),
            }),
            item({"relatorios.gerenciais.orcamentos", "Orçamentos", "Relatórios->Gerenciais->Orçamentos"}),
            item({"relatorios.gerenciais.totaisEstatisticas", "Totais e Estatísticas", "Relatórios -> Gerenciais -> Totais e Estatísticas"}),
            item({"relatorios.gerenciais.lucroEstatistico", "Lucro Estatístico de Produtos", "Relatórios -> Gerenciais -> Lucro Estatístico de Produtos"}),
            item({"relatorios.gerenciais.movimentacaoFornecedor", "Movimentação por Fornecedor", "Relatórios -> Gerenciais -> Movimentação por Fornecedor"}),
            item({"relatorios.gerenciais.pontoEquilibrio", "Ponto de Equilíbrio", "Relatório->Gerenciais-> Ponto de Equilíbrio"}),
            item({"relatorios.gerenciais.lucroProdutoFornecedor", "Lucro por Produto e Fornecedor", "Relatórios->Gerenciais->Lucro por Produto e Fornecedor"}),
            item({"relatorios.gerenciais.comissaoVendedor", "Comissão de Vendedor", "Relatórios->Gerenciais->Comissao de Vendedor"}),
        }),
        submenu("relatorios.financeiros", "Financeiros", {
            item({"relatorios.financeiros.contasPagar", "Contas a Pagar", "Relatório->Financeiro->Contas a Pagar"}),
            item({"relatorios.financeiros.contasReceber", "Contas a Receber", "Relatório->Financeiro->Contas a Receber"}),
            item({"relatorios.financeiros.faturas", "Faturas", "Relatório->Financeiro->Faturas"}),
            item({"relatorios.financeiros.fluxoCaixa", "Fluxo de Caixa", "Relatório->Financeiro->Fluxo de Caixa"}),
            item({"relatorios.financeiros.lancamentoCartoes", "Lançamento de Cartões", "Relatório->Financeiro->Lançamento Cartão"}),
        }),
        submenu("relatorios.fiscal", "Fiscal", {
            item({"relatorios.fiscal.inventarioEstoque", "Inventário de Estoque de Produtos", "Relatório->Fiscal->Inventário de Estoque Produto"}),
            item({"relatorios.fiscal.balancoProdutos", "Balanço de Produtos", "Relatório->Fiscal->Balanço de Produtos"}),
            item({"relatorios.fiscal.precoEstoque", "Listagem Preço X Estoque", "Relatório->Fiscal->Listagem Preço X Estoque"}),
        }),
        submenu("relatorios.comercial", "Comercial", {
            item({"relatorios.comercial.etiquetaCodigoBarras", "Etiqueta de Cód. Barras", "Relatório->Comercial->Etiqueta Cód. Barras"}),
            item({"relatorios.comercial.etiquetasEnderecamento", "Etiquetas Endereçamento", "Relatório->Comercial->Etiquetas Endereçamento"}),
            item({"relatorios.comercial.aniversariantes", "Aniversariantes/Início Contrato", "Relatórios->Comercial->Aniversariantes"}),
            item({"relatorios.comercial.tabelaPrecos", "Tabela de Preços", "Relatório->Comercial->Tabela de Preços"}),
            item({"relatorios.comercial.folhaPonto", "Folha de Ponto Individual", "Relatório->Comercial->Folha de Ponto Individual"}),
        }),
        submenu("relatorios.cadastro", "Cadastro", {
            item({"relatorios.cadastro.clientes", "Listagem de Clientes", "Relatório->Cadastro->Listagem de Clientes"}),
            item({"relatorios.cadastro.fornecedores", "Listagem de Fornecedores", "Relatório->Cadastro->Listagem de Fornecedores"}),
            item({"relatorios.cadastro.produtos", "Listagem de Produtos", "Relatório->Cadastro->Listagem de Produtos"}),
            item({"relatorios.cadastro.produtosResumida", "Listagem de Produtos Resumida", "Relatório->Cadastro->Listagem de Produtos Resumida"}),
        }),
        separator(),
        item({"relatorios.ordemServico", "Ordem Serviço", "Relatório->Ordem de Serviço"}),
        item({"relatorios.servicosCliente", "Serviços por Cliente"}),
    }));

    std::vector<MenuEntry> utilitarios = {
        item({"utilitarios.dadosEmpresa", "Dados da Empresa", "Utilitários->Dados da Empresa"}),
        submenu("utilitarios.usuarios", "Usuários", {
            item({"utilitarios.usuarios.cadastro", "Cadastro de Usuários", "Utilitários->Cadastro de Usuários"}),
            item({"utilitarios.usuarios.controleAcesso", "Controle de Acesso", "Utilitários->Controle de Acesso"}),
            item({kCmdMudarUsuario, "Mudar Usuário", "Utilitários->Usuários->Mudar Usuário", 0, "F8", "system-switch-user"}),
        }),
        item({"utilitarios.visualSistema", "Visual do Sistema", "Utilitários->Visual do Sistema"}),
        item({kCmdParametrosSistema, "Parâmetros do Sistema", "Utilitários->Parâmetros do Sistema"}),
        separator(),
        item({"utilitarios.backup", "Gerenciador de backup", "Utilitários->Gerenciador de Backup"}),
        item({"utilitarios.reorganizarDados", "Reorganizar Dados", "Utilitários->Reorganizar Dados"}),
        item({"utilitarios.zerarEstoque", "Zerar Estoque de Produtos", "Utilitários->Zerar Estoque de Produtos"}),
        separator(),
        item({"utilitarios.importarHuvSystem", "Importar HuvSystem"}),
    };
    utilitarios.push_back(reservedSlot());
    utilitarios.push_back(item({"utilitarios.exportarRegistradora", "Exportar para Registradora",
                                "Utilitários -> Exportar para Registradora"}));
    utilitarios.push_back(item({"utilitarios.importarCadastroProduto", "Importar Cadastro Produto"}));
    menu.push_back(submenu("utilitarios", "&Utilitários", std::move(utilitarios)));

    menu.push_back(submenu("ajuda", "?", {
        item({"ajuda.sobre", "Sobre...", "", 0, "", "help-about"}),
        item({"ajuda.help", "Help", "", 0, "F1", "help-contents"}),
    }));

    return menu;
}

DropDownEntry dropDown(const char *name, const char *caption, int tag, const char *command)
{
    return {QString::fromUtf8(name), QString::fromUtf8(caption), tag, QString::fromUtf8(command)};
}

ToolButton button(const char *name, const char *caption, const char *hint, int tag,
                  const char *command, const char *icon)
{
    ToolButton b;
    b.name = QString::fromUtf8(name);
    b.caption = QString::fromUtf8(caption);
    b.hint = QString::fromUtf8(hint);
    b.tag = tag;
    b.command = QString::fromUtf8(command);
    b.iconName = QString::fromUtf8(icon);
    return b;
}

ToolButton toolSeparator()
{
    ToolButton b;
    b.name = QStringLiteral("-");
    return b;
}

std::vector<ToolButton> buildToolBar()
{
    ToolButton contas = button("tlbttnConta", "Contas", "", 0, "", "view-bank");
    contas.dropDown = {
        dropDown("mniContaReceber", "Contas a Receber", 8, kCmdContasReceber),
        dropDown("", "-", 0, ""),
        dropDown("mniContaPagar", "Contas a Pagar", 9, kCmdContasPagar),
    };
    return {
        button("tlbttnCliente", "Clientes", "Cadastro de Clientes", 1, "cadastro.clientes", "view-pim-contacts"),
        button("tlbttnFornecedor", "Fornecedores", "Cadastro de Fornecedores", 2, "cadastro.fornecedores", "address-book-new"),
        button("tlbttnProduto", "Produto", "Cadastro de Produtos", 3, "cadastro.produtos", "view-barcode"),
        toolSeparator(),
        button("tlbttnVenda", "Venda F3", "Controle de Venda", 4, kCmdVenda, "wallet-open"),
        button("tlbttnOrcamento", "Orçamento F4", "Controle de Orçamento", 5, "movimento.orcamento", "view-financial-budget"),
        button("tlbttnOrdemServico", "Ordem Serviço", "Controle de Ordem de Serviço", 10, kCmdNovaOrdemServico, "view-pim-tasks"),
        button("tlbttnEstoqueProduto", "Estoque Prod.", "Controle de Estoque", 6, "movimento.estoqueProduto", "package"),
        button("tlbttnPedidoCompra", "Pedido", "", 7, "movimento.pedidoCompra", "view-form"),
        button("tlbttnEstoqueMinimo", "Est. Mínimo", "Estoque Mínimo", 11, kCmdRelatorioEstoqueMinimo, "dialog-warning"),
        toolSeparator(),
        contas,
        button("tlbttnCalculadora", "Calculadora", "Abre Calculadora do Windows", 0, kCmdCalculadora, "accessories-calculator"),
        toolSeparator(),
        button("tlbttnSair", "Sair", "Sair do Sistema", 0, kCmdSair, "application-exit"),
        button("tlbttnAlteraUsuario", "Logoff", "Alternar entre usuários", 0, kCmdMudarUsuario, "system-switch-user"),
    };
}

void collectPositions(const std::vector<MenuEntry> &entries, std::vector<RightsPosition> &out)
{
    for (const MenuEntry &e : entries) {
        if (e.isCounted())
            out.push_back({int(out.size()) + 1, &e});
        collectPositions(e.children, out);
    }
}

} // namespace

const std::vector<MenuEntry> &mainMenu()
{
    static const std::vector<MenuEntry> menu = buildMainMenu();
    return menu;
}

const MenuEntry *findMenuEntry(const QString &id, const std::vector<MenuEntry> &menu)
{
    if (id.isEmpty())
        return nullptr;
    for (const MenuEntry &e : menu) {
        if (e.id == id)
            return &e;
        if (const MenuEntry *found = findMenuEntry(id, e.children))
            return found;
    }
    return nullptr;
}

std::vector<RightsPosition> rightsPositions(const std::vector<MenuEntry> &menu)
{
    std::vector<RightsPosition> out;
    collectPositions(menu, out);
    return out;
}

const std::vector<ToolButton> &toolBar()
{
    static const std::vector<ToolButton> bar = buildToolBar();
    return bar;
}

const std::vector<QuickPanelEntry> &quickPanel()
{
    static const std::vector<QuickPanelEntry> panel = {
        {QStringLiteral("Contas a Receber"), QString::fromLatin1(kCmdContasReceber)},
        {QStringLiteral("Contas a Pagar"), QString::fromLatin1(kCmdContasPagar)},
    };
    return panel;
}

} // namespace app
